#include "FakeVolumeWatcher.h"
#include "ScriptedChooser.h"
#include "ScriptedNotice.h"
#include "ScriptedQuestion.h"
#include "Screenshot.h"
#include "TabControls.h"
#include "support/DataHome.h"
#include "support/SimFixture.h"
#include "ConsoleLines.h"
#include "ui/Console.h"
#include "ui/SettingWSC.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"
#include "workers/Workers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>

using namespace korvo;

namespace {

using korvotest::makeRomImage;

// The cartridge tab over an in-process simulated device.
struct SimulatedSetup {
    explicit SimulatedSetup(const korvosim::DeviceConfig& config)
        : rig(config), tab(std::make_unique<TabWSC>(rig.links.access))
    {
    }

    korvotest::SimRig rig;
    std::unique_ptr<TabWSC> tab;
};

} // namespace

class TestTabWSCSimulated : public QObject {
    Q_OBJECT

private slots:
    void init();
    void info_data();
    void info();
    void windowAnswersWhileInfoWaitsForDevice();
    void dumpAfterCancelClickSucceeds();
    void doubtfulDumpKeepsFileAndTells_data();
    void doubtfulDumpKeepsFileAndTells();
    void cancelNamesIncompleteFile_data();
    void cancelNamesIncompleteFile();
    void updateBringsOlderFirmwareUp();
    void flashEraseCannotBeStopped();
    void flashOnlyChangesStopsAfterSector();
    void largerSaveAsksBeforeWriting_data();
    void largerSaveAsksBeforeWriting();
    void dumpShowsRateAndTimeLeft();
    void checkPassedInTheLog_data();
    void checkPassedInTheLog();
    void deviceLineFollowsVolumes();
    void deviceNotLookedAtDuringRun();
    void dumpSizeAskedBeforeInfo_data();
    void dumpSizeAskedBeforeInfo();
    void dumpDialogFilterFromHeader_data();
    void dumpDialogFilterFromHeader();
    void readRamTakesHeaderSave_data();
    void readRamTakesHeaderSave();
    void panelAfterHeaderSizedDump();
    void headerReadOffInterfaceThread();

private:
    // Copies of the saves the tests overwrite go here, never into the real home.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestTabWSCSimulated::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    korvotest::useTestDataHome(m_home->path());
}

void TestTabWSCSimulated::info_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<uint>("romBytes");
    QTest::addColumn<int>("romCode");
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("panel");  // ROM SIZE, RAM TYPE, RAM SIZE as shown

    QTest::newRow("4 MB mask ROM, 32 KB SRAM")
        << false << 0x400000u << 6 << 0x02
        << QStringList{"--Game information--", "ROM SIZE: 4096KB", "RAM SIZE: 32768B", "RAM TYPE: SRAM"}
        << QStringList{"32 Mb", "SRAM", "256 Kbit"};
    QTest::newRow("8 MB mask ROM, 128 B EEPROM")
        << false << 0x800000u << 0x08 << 0x10
        << QStringList{"--Game information--", "ROM SIZE: 8192KB", "RAM SIZE: 128B", "RAM TYPE: EEP"}
        << QStringList{"64 Mb", "EEP", "1 Kbit"};
    QTest::newRow("8 MB flash 0x01/0x7E, no save")
        << true << 0x800000u << 0x08 << 0x00
        << QStringList{"--Flash cart information--", "FLASH SIZE: 8192KB", "FLASH TYPE: FAST SPEED",
                       "--Game information--", "ROM SIZE: 8192KB", "RAM SIZE: 0B", "RAM TYPE: NONE"}
        << QStringList{"64 Mb", "NONE", "NONE"};
    // An erased flash chip reads 0xFF everywhere: a blank cartridge, not a
    // failure, and the panel stays as it was.
    QTest::newRow("blank 8 MB flash 0x01/0x7E")
        << true << 0u << 0 << 0x00
        << QStringList{"--Flash cart information--", "FLASH SIZE: 8192KB", "FLASH TYPE: FAST SPEED",
                       "Blank flash cartridge (erased): no game on it yet."}
        << QStringList{"4 Mb", "NONE", "NONE"};
    // An unknown size code leaves the panel as it was.
    QTest::newRow("ROM code 0x0A")
        << false << 0x100000u << 0x0A << 0x02
        << QStringList{"Can not detect cartridge infomation.10"}
        << QStringList{"4 Mb", "NONE", "NONE"};
}

void TestTabWSCSimulated::info()
{
    QFETCH(bool, flash);
    QFETCH(uint, romBytes);
    QFETCH(int, romCode);
    QFETCH(int, saveCode);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, panel);

    korvosim::DeviceConfig config;
    config.cartridge = flash ? korvosim::CartridgeKind::Flash : korvosim::CartridgeKind::MaskRom;
    config.romImage = makeRomImage(romBytes, static_cast<uint8_t>(romCode), static_cast<uint8_t>(saveCode));
    if (saveCode == 0x02) {
        config.save = korvosim::SaveKind::Sram;
        config.sramSize = 0x8000;
    } else if (saveCode == 0x10) {
        config.save = korvosim::SaveKind::Eeprom;
    }
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    tab.show();

    QTest::mouseClick(ui.infoButton, Qt::LeftButton);
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();  // the report, then the thread's end
    screenshot(QStringLiteral("info-") + QLatin1String(QTest::currentDataTag()));
    QCOMPARE(reportLines(ui.console), lines);
    QVERIFY(ruleAtEnd(ui.console, lines.last()));
    QCOMPARE(ui.settings->romSizeBox->currentText(), panel[0]);
    QCOMPARE(ui.settings->ramTypeBox->currentText(), panel[1]);
    QCOMPARE(ui.settings->ramSizeBox->currentText(), panel[2]);
    // Info leaves the buttons as they are.
    QVERIFY(ui.infoButton->isEnabled() && ui.dumpButton->isEnabled());
    QVERIFY(!ui.cancelButton->isEnabled());
    QCOMPARE(setup.rig.volume.protocolErrors(), 0u);
}

// Info talks to the device on a thread of its own: while the device has not
// yet answered the header read, the interface thread still takes events (a
// zero timer posted then runs before Info's report arrives), the buttons
// are disabled, and the report comes in full once the device answers.
void TestTabWSCSimulated::windowAnswersWhileInfoWaitsForDevice()
{
    SimulatedSetup setup(korvotest::maskRomWithSram(0x400000, 0x06, 0x8000, 0x02));
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    tab.show();

    // The device answers the header read only when the test lets it. The
    // deadline only keeps an Info on the interface thread from hanging the
    // test: it then finds the timer not yet run.
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool answer = false;
    setup.rig.spy.beforeRead = [&](const QString& path, qint64 offset) {
        if (!path.endsWith(QLatin1String("/DUMP.ROM")) || offset != 0xFFC00)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return answer; });
    };
    QStringList events;
    connect(&tab.infoWorker(), &InfoThread::reported, &tab, [&] { events << QStringLiteral("report"); });

    QTest::mouseClick(ui.infoButton, Qt::LeftButton);
    {
        std::unique_lock<std::mutex> lock(mutex);
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting; }));
    }
    QVERIFY(!ui.infoButton->isEnabled() && !ui.dumpButton->isEnabled());
    QVERIFY(!ui.cancelButton->isEnabled());
    QTimer::singleShot(0, &tab, [&] {
        events << QStringLiteral("timer");
        const std::lock_guard<std::mutex> lock(mutex);
        answer = true;
        changed.notify_all();
    });
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events, (QStringList{QStringLiteral("timer"), QStringLiteral("report")}));
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();
    QCOMPARE(reportLines(ui.console),
             (QStringList{"--Game information--", "ROM SIZE: 4096KB", "RAM SIZE: 32768B", "RAM TYPE: SRAM"}));
    QVERIFY(ruleAtEnd(ui.console, QStringLiteral("RAM TYPE: SRAM")));
    QVERIFY(ui.infoButton->isEnabled() && ui.dumpButton->isEnabled());
    QVERIFY(!ui.cancelButton->isEnabled());
}

// A Cancel click reaches all four cartridge workers; the flag is cleared
// when the next run starts, so the dump runs to its end.
void TestTabWSCSimulated::dumpAfterCancelClickSucceeds()
{
    korvosim::DeviceConfig config;
    config.romImage = korvotest::withHeaderChecksum(makeRomImage(0x400000, 6, 0));
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.ws"));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab.show();
    // The whole ROM: a dump of its top part only is complete but doubtful
    // (doubtfulDumpKeepsFileAndTells).
    ui.settings->setRomSizeBytes(0x400000);

    tab.setEnabledButtons(false);
    QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
    tab.setEnabledButtons(true);
    QCOMPARE(tab.dumpWorker().cancelRequested.load(), 1);

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();

    const QStringList lines = reportLines(ui.console);
    QCOMPARE(lines.value(lines.size() - 1), QStringLiteral(">Success!"));
    QVERIFY(ruleAtEnd(ui.console, QStringLiteral(">Success!")));
    QVERIFY(ui.dumpButton->isEnabled() && !ui.cancelButton->isEnabled());
    QCOMPARE(ui.progressBar->maximum(), 1);
    QCOMPARE(ui.progressBar->value(), 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::vector<uint8_t> rom = setup.rig.device.romContent();
    QCOMPARE(bytes.size(), 0x400000);
    QVERIFY(std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const char*>(rom.data())));
}

void TestTabWSCSimulated::doubtfulDumpKeepsFileAndTells_data()
{
    QTest::addColumn<bool>("goodChecksum");
    QTest::addColumn<int>("panelRomSize");
    QTest::addColumn<bool>("verify");        // the panel's check box: every bank read twice
    QTest::addColumn<QString>("flaky");      // the unstable bit's pattern; empty: none
    QTest::addColumn<QString>("reasonPart"); // empty: a good dump
    QTest::addColumn<QString>("lastReport"); // the line before the final one

    const QString unknownGood = QStringLiteral(
        "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or "
        "an unlisted revision).");
    QTest::newRow("good") << true << 0x400000 << false << QString() << QString() << unknownGood;
    QTest::newRow("good, read twice") << true << 0x400000 << true << QString() << QString() << unknownGood;
    QTest::newRow("checksum differs") << false << 0x400000 << false << QString()
                                      << "does not match the sum of the dumped bytes" << QString();
    QTest::newRow("panel's default size, before Info") << true << 0x80000 << false << QString()
                                                       << "is smaller than the ROM size the header gives" << QString();
    QTest::newRow("a bank settled after a difference") << true << 0x400000 << true << "1000"
                                                       << "the reads of bank 0xC3 differed" << QString();
}

// Doubtful: the file is kept, the log ends with its own line (not ">Success!",
// not ">Operation failure."), and a message names every reason.
void TestTabWSCSimulated::doubtfulDumpKeepsFileAndTells()
{
    QFETCH(bool, goodChecksum);
    QFETCH(int, panelRomSize);
    QFETCH(bool, verify);
    QFETCH(QString, flaky);
    QFETCH(QString, reasonPart);
    QFETCH(QString, lastReport);

    QTemporaryDir dir;
    korvotest::useTestDataHome(dir.filePath(QStringLiteral("share")));
    korvosim::DeviceConfig config;
    config.romImage = makeRomImage(0x400000, 6, 0);
    if (goodChecksum)
        config.romImage = korvotest::withHeaderChecksum(config.romImage);
    config.flakyEnabled = !flaky.isEmpty();
    config.flakyPattern = flaky.toStdString();
    config.flakyAddress = 0x20100;
    config.flakyBank = 0xC3;
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    const QString path = dir.filePath(QStringLiteral("game.ws"));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto notice = std::make_unique<ScriptedNotice>();
    ScriptedNotice* told = notice.get();
    tab.setNotice(std::move(notice));
    // The panel's size, where it differs from the header's: the user keeps it.
    auto question = std::make_unique<ScriptedQuestion>(false);
    question->choice = 1;
    tab.setQuestion(std::move(question));
    tab.show();
    ui.settings->setRomSizeBytes(panelRomSize);
    ui.settings->verifyBox->setChecked(verify);

    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    // The size question is asked on this thread while the dump waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    const QStringList lines = reportLines(ui.console);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), qint64(panelRomSize));
    QVERIFY(ui.dumpButton->isEnabled());
    if (reasonPart.isEmpty()) {
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral(">Success!"));
        QCOMPARE(lines.value(lines.size() - 2), lastReport);
        QVERIFY(told->texts.isEmpty());
        return;
    }
    const QString ending = QStringLiteral(">Dump complete, but it does not look right; the file is kept.");
    QCOMPARE(lines.value(lines.size() - 1), ending);
    QVERIFY(ruleAtEnd(ui.console, ending));
    QVERIFY(lines.value(lines.size() - 2).startsWith(QStringLiteral("The dump does not look right: ")));
    QVERIFY(!lines.contains(QStringLiteral(">Success!")) && !lines.contains(QStringLiteral(">Operation failure.")));
    QCOMPARE(told->texts.size(), 1);
    QCOMPARE(told->titles.value(0), QStringLiteral("The dump does not look right"));
    QVERIFY2(told->texts[0].contains(path) && told->texts[0].contains(reasonPart), qPrintable(told->texts[0]));
}

void TestTabWSCSimulated::cancelNamesIncompleteFile_data()
{
    QTest::addColumn<bool>("dump");  // else a save read
    QTest::addColumn<uint>("port");  // the bank port of the run
    QTest::newRow("dump") << true << 0xC0002u;
    QTest::newRow("save read") << false << 0xC0001u;
}

// Cancel clicked while the first bank is selected: the log says the run was
// cancelled and which file holds the part that was read, then the failure.
void TestTabWSCSimulated::cancelNamesIncompleteFile()
{
    QFETCH(bool, dump);
    QFETCH(uint, port);
    korvosim::DeviceConfig config = korvotest::maskRomWithSram(0x400000, 6, 0x20000, 0x03);
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(dump ? QStringLiteral("game.ws") : QStringLiteral("game.sav"));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<ScriptedQuestion>(false);
    question->choice = 1;  // the panel's ROM size, not the header's 4 MB
    tab.setQuestion(std::move(question));
    tab.show();
    for (auto [box, index] : {std::pair{ui.settings->ramTypeBox, 1},    // SRAM
                              std::pair{ui.settings->ramSizeBox, 2}}) {  // 1 Mbit: two banks
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    int selections = 0;
    setup.rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode == 0x09 && c.address == port && ++selections == 1)
            QMetaObject::invokeMethod(ui.cancelButton, "click", Qt::BlockingQueuedConnection);
    };
    const QThread* worker = dump ? static_cast<const QThread*>(&tab.dumpWorker()) : &tab.saveReadWorker();
    QSignalSpy ended(worker, &QThread::finished);
    QTest::mouseClick(dump ? ui.dumpButton : ui.readRamButton, Qt::LeftButton);
    QVERIFY(ended.wait(60000));
    QCoreApplication::processEvents();

    const QStringList lines = reportLines(ui.console);
    const QString part = korvotest::partFile(path);
    QVERIFY(!part.isEmpty());
    QCOMPARE(lines.mid(lines.size() - 2),
             QStringList() << QStringLiteral("Cancelled. The file %1 is incomplete.").arg(part)
                           << QStringLiteral(">Operation failure."));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QFileInfo(part).size(), qint64(0x10000));  // the bank before the click
}

// Update on a device with the older firmware: Cancel stays disabled through
// every report of the run, the log counts the restart down, and the device
// then runs the carried release.
void TestTabWSCSimulated::updateBringsOlderFirmwareUp()
{
    korvosim::DeviceConfig config;
    config.identity = "ZIV_ADI02_ZU300";
    config.latencyMs = 0;
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    tab.show();
    int reports = 0;
    int cancelEnabled = 0;
    // The bar and the label beside it as each report left them (the tab's
    // own slot, connected first, has run).
    QList<QPair<int, int>> bar;
    QStringList timeLeft;
    tab.setQuestion(std::make_unique<ScriptedQuestion>(true));  // the question before the restart
    connect(&tab.updateWorker(), &UpFWThread::set_progress, this, [&] {
        ++reports;
        cancelEnabled += ui.cancelButton->isEnabled();
        bar << qMakePair(ui.progressBar->value(), ui.progressBar->maximum());
        timeLeft << ui.rateLabel->text();
    });

    QTest::mouseClick(ui.updateButton, Qt::LeftButton);
    QVERIFY(!ui.cancelButton->isEnabled() && !ui.updateButton->isEnabled());
    // The question is answered on this thread: wait with the event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(tab.updateWorker().isFinished(), 60000);
    QCoreApplication::processEvents();

    QCOMPARE(reports, 26);  // the restart's five seconds, 20 pages and the final (100, 100)
    QCOMPARE(cancelEnabled, 0);
    // The countdown and the pages share one scale, half each by their
    // estimates (five seconds, 20 x 250 ms): the bar never goes back. The
    // label says about how long is left: the countdown's seconds and the
    // pages still to come.
    QCOMPARE(bar.mid(0, 6), (QList<QPair<int, int>>{{100, 1000}, {200, 1000}, {300, 1000}, {400, 1000}, {500, 1000},
                                                     {525, 1000}}));
    for (int i = 1; i < bar.size(); ++i)
        QVERIFY2(bar[i].first >= bar[i - 1].first, qPrintable(QStringLiteral("report %1").arg(i)));
    QCOMPARE(bar.last(), qMakePair(1000, 1000));
    QCOMPARE(timeLeft.mid(0, 5), (QStringList{"0:09 left", "0:08 left", "0:07 left", "0:06 left", "0:05 left"}));
    const QStringList lines = reportLines(ui.console);
    const int zero = int(lines.indexOf(QStringLiteral("System reboot....0s")));
    QVERIFY(zero > 4);
    QCOMPARE(lines.mid(zero - 4, 5), (QStringList{QStringLiteral("System reboot....4s"), QStringLiteral("System reboot....3s"),
                                                 QStringLiteral("System reboot....2s"), QStringLiteral("System reboot....1s"),
                                                 QStringLiteral("System reboot....0s")}));
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{QStringLiteral("The device now reports firmware ZIV_ADI02_ZU301."),
                                                       QStringLiteral("Update firmware successful."),
                                                       QStringLiteral(">Success!")}));
    // Once ended, the line under the bar says what was done.
    QVERIFY2(ui.rateLabel->text().startsWith(QStringLiteral("Firmware updated to ZIV_ADI02_ZU301 in ")),
             qPrintable(ui.rateLabel->text()));
    QVERIFY(ui.updateButton->isEnabled() && !ui.cancelButton->isEnabled());
    QCOMPARE(setup.rig.device.identity(), std::string("ZIV_ADI02_ZU301"));
}

// Closing the window or clicking Cancel while the flash chip erases: the log
// says the erase cannot be stopped half-way; the cancel takes effect after
// the first bank.
void TestTabWSCSimulated::flashEraseCannotBeStopped()
{
    korvosim::DeviceConfig config;
    config.cartridge = korvosim::CartridgeKind::Flash;
    config.flashManufacturer = 0x20;
    config.flashDevice = 0xCB;
    config.flashSize = 0x400000;
    // No latency: virtual time stands still, and the erase with it, until
    // the test lets it pass.
    config.latencyMs = 0;
    config.eraseMs = 20000;
    korvosim::VirtualClock clock;
    korvosim::DeviceModel device(config, clock);
    korvosim::InProcessVolume volume(device);
    CartridgeLink cartridge(volume);
    SystemLink system(volume);
    TabDialog dialog(DeviceAccess{cartridge, system, clock});
    auto* tab = qobject_cast<TabWSC*>(dialog.tabWidget->widget(0));
    QVERIFY(tab);
    const korvotest::TabControls ui(*tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.wsc"));
    const std::vector<uint8_t> image = makeRomImage(0x20000, 0, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
    file.close();
    tab->setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab->setQuestion(std::make_unique<ScriptedQuestion>(true));  // the question before the erase
    dialog.show();

    const QString note = QStringLiteral("The flash chip is being erased, which cannot be stopped half-way. "
                                        "The write stops after the first bank has been programmed.");
    QTest::mouseClick(ui.flashButton, Qt::LeftButton);
    // The chip has taken the erase command, at virtual time 0.
    QTRY_VERIFY_WITH_TIMEOUT(device.flashBusy(), 20000);
    QVERIFY(tab->isErasingFlash());
    dialog.reject();
    QMessageBox* question = dialog.closeQuestion();
    QVERIFY(question);
    // It names what a stop leaves now, and No is what Enter answers.
    QVERIFY2(question->text().contains(QStringLiteral("The cartridge will hold only part of the image")),
             qPrintable(question->text()));
    QVERIFY2(question->text().contains(QStringLiteral("cannot be stopped half-way")), qPrintable(question->text()));
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
    question->button(QMessageBox::No)->click();  // the user keeps the window open
    QVERIFY(!dialog.closeQuestion());
    QVERIFY(dialog.isVisible());
    // Nothing was stopped, so the log says nothing of a stop.
    QCOMPARE(reportLines(ui.console).count(note), 0);
    QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
    QCOMPARE(reportLines(ui.console).count(note), 1);
    QVERIFY(tab->isErasingFlash());

    clock.advance(20000);
    QVERIFY(tab->waitForWorkers(60000));
    QCoreApplication::processEvents();
    const QStringList lines = reportLines(ui.console);
    // The line before the failure says what the stop left.
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{QStringLiteral("Cancelled. The flash cartridge holds only part of the file. The last bank "
                                         "written is the file's bank 0 of 2."),
                          QStringLiteral(">Operation failure.")}));
    QVERIFY(lines.contains(QStringLiteral("Start flashing,please wait")));
    QVERIFY(!tab->isErasingFlash());
    // The erase ran to its end and the first of the two banks was programmed.
    const std::vector<uint8_t> rom = device.romContent();
    QVERIFY(std::equal(image.begin(), image.begin() + 0x10000, rom.end() - 0x20000));
    QVERIFY(std::all_of(rom.end() - 0x10000, rom.end(), [](uint8_t b) { return b == 0xFF; }));
    QCOMPARE(reportLines(ui.console).count(note), 1);
}

// A save file larger than the save memory the header names: the write is
// refused, nothing sent but the initialisation, and once the worker has ended
// the tab asks; Yes runs the write again with the larger file allowed.
// FLASH with ONLY CHANGES: the chip holds the image but for its first bank,
// which is erased with one sector erase. Cancel during it says so; the run
// stops once that erase has ended, before anything is programmed.
void TestTabWSCSimulated::flashOnlyChangesStopsAfterSector()
{
    const std::vector<uint8_t> image = makeRomImage(0x20000, 0, 0);
    std::vector<uint8_t> chip(0x400000, 0xFF);
    std::copy(image.begin(), image.end(), chip.end() - 0x20000);
    for (size_t k = 0; k < 0x10000; ++k)
        chip[0x400000 - 0x20000 + k] ^= 0xA5;  // bank 254 needs an erase
    korvosim::DeviceConfig config = korvotest::flashCart(0x20, 0xCB, 0x400000, chip);
    config.latencyMs = 0;  // virtual time stands still until the test lets it pass
    // Within the program's 10 s per sector, or a poll that read "busy" just
    // before the clock moves would see the limit passed.
    config.sectorEraseMs = 5000;
    SimulatedSetup setup(config);
    TabWSC* tab = setup.tab.get();
    const korvotest::TabControls ui(*tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.wsc"));
    QVERIFY(korvotest::writeFile(path, korvotest::toBytes(image)));
    tab->setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<ScriptedQuestion>(true);  // the question before the first erase
    ScriptedQuestion* asked = question.get();
    tab->setQuestion(std::move(question));
    tab->show();
    ui.settings->eraseModeBox->setCurrentIndex(1);

    QTest::mouseClick(ui.flashButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(setup.rig.device.flashBusy(), 20000);
    // The question says what this mode erases, not that the whole cartridge is lost.
    QCOMPARE(asked->texts.size(), 1);
    QVERIFY2(asked->texts[0].contains(QStringLiteral("the banks that differ from")), qPrintable(asked->texts[0]));
    QVERIFY(!asked->texts[0].contains(QStringLiteral("everything on the cartridge is lost")));
    QVERIFY(tab->isErasingFlash());
    QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
    const QString note = QStringLiteral("A sector of the flash chip is being erased, which cannot be stopped half-way. "
                                        "The write stops when that erase has ended.");
    QCOMPARE(reportLines(ui.console).count(note), 1);

    setup.rig.clock.advance(5000);
    QVERIFY(tab->waitForWorkers(60000));
    QCoreApplication::processEvents();
    const QStringList lines = reportLines(ui.console);
    QCOMPARE(lines.value(lines.size() - 1), QStringLiteral(">Operation failure."));
    QVERIFY2(lines.contains(QStringLiteral("Cancelled. The flash cartridge holds only part of the file.")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!lines.contains(QStringLiteral("Start flashing,please wait")));
    const std::vector<uint8_t> rom = setup.rig.device.romContent();
    QVERIFY(std::all_of(rom.end() - 0x20000, rom.end() - 0x10000, [](uint8_t b) { return b == 0xFF; }));
    QVERIFY(std::equal(image.begin() + 0x10000, image.end(), rom.end() - 0x10000));
}

void TestTabWSCSimulated::largerSaveAsksBeforeWriting_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestTabWSCSimulated::largerSaveAsksBeforeWriting()
{
    QFETCH(bool, answer);
    // The header names 32 KB of SRAM; 512 KB sit behind it.
    SimulatedSetup setup(korvotest::maskRomWithSram(0x400000, 6, 0x80000, 0x02));
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.sav"));
    const QByteArray content = korvotest::toBytes(korvotest::makePattern(0x10000, 9));
    QVERIFY(korvotest::writeFile(path, content));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    auto question = std::make_unique<ScriptedQuestion>(answer);
    ScriptedQuestion* asked = question.get();
    tab.setQuestion(std::move(question));
    const std::vector<uint8_t> before = setup.rig.device.sramContent();
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    tab.show();

    QTest::mouseClick(ui.writeRamButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    QCOMPARE(asked->texts.value(0), QStringLiteral("The file %1 (65536 bytes) is larger than the save memory that "
                                                   "the cartridge header names (32768 bytes). Write its first 32768 "
                                                   "bytes anyway? The rest of the file is left out.")
                                        .arg(path));
    // Yes runs the write again, which asks before it writes over the save.
    QCOMPARE(asked->titles.mid(1), answer ? QStringList{QStringLiteral("Write over the cartridge's save?")} : QStringList());
    const QStringList lines = reportLines(ui.console);
    QVERIFY(lines.contains(QStringLiteral("The file (65536 bytes) is larger than the cartridge's save memory (32768 "
                                          "bytes). Nothing was written.")));
    const std::vector<uint8_t> after = setup.rig.device.sramContent();
    if (!answer) {
        // The question came before any ending line; No leaves it at the
        // refusal, which already says nothing was written: no failure line.
        QCOMPARE(lines.last(), QStringLiteral("The file (65536 bytes) is larger than the cartridge's save memory "
                                              "(32768 bytes). Nothing was written."));
        QVERIFY(!lines.contains(QStringLiteral(">Operation failure.")));
        QCOMPARE(setup.rig.spy.commands.size(), size_t(1));  // the initialisation alone
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(lines.last(), QStringLiteral(">Success!"));
    QVERIFY(lines.contains(QStringLiteral("The file (65536 bytes) is larger than the cartridge's save memory (32768 "
                                          "bytes); as asked, its first 32768 bytes are written and its last 32768 "
                                          "bytes (from offset 0x8000) are left out.")));
    QCOMPARE(setup.rig.spy.withOpcode(0x06).size(), size_t(1));
    QCOMPARE(korvotest::toBytes(after, 0, 0x8000), content.left(0x8000));
    QCOMPARE(korvotest::toBytes(after, 0x8000), korvotest::toBytes(before, 0x8000));
    QVERIFY(ui.writeRamButton->isEnabled());
}

// A dump shows the rate and the time left under the bar while it runs, in
// the words of the terminal's bar, and once it has ended what it did and how
// long it took.
void TestTabWSCSimulated::dumpShowsRateAndTimeLeft()
{
    korvosim::DeviceConfig config;
    // A whole 512 KB ROM with its header checksum: the panel's default size
    // dumps all of it, and the verdict is good.
    config.romImage = korvotest::withHeaderChecksum(makeRomImage(0x80000, 2, 0));
    config.latencyMs = 5;  // virtual time passes with every command
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    tab.setFileChooser(std::make_unique<ScriptedChooser>(dir.filePath(QStringLiteral("game.ws"))));
    tab.show();
    QStringList shown;
    connect(&tab.dumpWorker(), &ReadROMThread::set_progress, this, [&](int, int total) {
        if (total > 1)
            shown << ui.rateLabel->text();
    });

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);  // 4 Mb: eight banks
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();

    QCOMPARE(shown.size(), 8);
    static const QRegularExpression form(QStringLiteral("^\\d+(\\.\\d)? (B|KB|MB)/s  \\d+:\\d\\d left$"));
    for (const QString& text : shown)
        QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
    QCOMPARE(shown.last().section(QStringLiteral("  "), 1), QStringLiteral("0:00 left"));
    static const QRegularExpression summary(QStringLiteral("^Dumped 512 KB in 0:\\d\\d, \\d+(\\.\\d)? (B|KB|MB)/s$"));
    QVERIFY2(summary.match(ui.rateLabel->text()).hasMatch(), qPrintable(ui.rateLabel->text()));
    QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
}

void TestTabWSCSimulated::checkPassedInTheLog_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<bool>("flip");  // a cell that reads back wrong
    QTest::newRow("Write RAM, good") << false << false;
    QTest::newRow("Write RAM, a bad bank") << false << true;
    QTest::newRow("FLASH, good") << true << false;
    QTest::newRow("FLASH, a bad bank") << true << true;
}

// With the check after writing on, a check that found every bank equal says
// so before the result; one that found a difference does not.
void TestTabWSCSimulated::checkPassedInTheLog()
{
    QFETCH(bool, flash);
    QFETCH(bool, flip);
    korvosim::DeviceConfig config = korvotest::maskRomWithSram(0x400000, 6, 0x20000, 0x03);
    if (flash) {
        config.cartridge = korvosim::CartridgeKind::Flash;
        config.flashManufacturer = 0x20;
        config.flashDevice = 0xCB;
        config.flashSize = 0x400000;
        config.eraseMs = 0;
    }
    config.flipEnabled = flip;
    config.flipAddress = flash ? 0x20000 + 0x80 : 0x10000 + 0x80;
    config.flipBit = 1;
    config.flipBank = flash ? 255 : 0;
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(flash ? QStringLiteral("game.wsc") : QStringLiteral("game.sav"));
    QVERIFY(korvotest::writeFile(path, korvotest::toBytes(korvotest::makePattern(0x10000, 77))));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    ui.settings->verifyBox->setChecked(true);
    tab.setQuestion(std::make_unique<ScriptedQuestion>(true));  // the question before the erase or the write
    tab.show();

    QTest::mouseClick(flash ? ui.flashButton : ui.writeRamButton, Qt::LeftButton);
    const QThread* worker = flash ? static_cast<const QThread*>(&tab.flashWorker()) : &tab.saveWriteWorker();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 60000);
    QCoreApplication::processEvents();

    const QStringList lines = reportLines(ui.console);
    const QString passed = QStringLiteral("Check passed: every bank equals the file.");
    if (flip) {
        QVERIFY(!lines.contains(passed));
        QCOMPARE(lines.last(), QStringLiteral(">Operation failure."));
    } else {
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{passed, QStringLiteral(">Success!")}));
    }
}

// The device line follows the volumes: found, gone (its files missing, as
// after an unmount), back; each look reads identity records and sends nothing.
void TestTabWSCSimulated::deviceLineFollowsVolumes()
{
    SimulatedSetup setup(korvotest::maskRomWithSram(0x400000, 6, 0x8000, 0x02));
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    auto watcher = std::make_unique<FakeVolumeWatcher>();
    FakeVolumeWatcher* mounts = watcher.get();
    QVERIFY(!ui.deviceLabel->isVisibleTo(&tab));  // not watched: no line
    tab.setVolumeWatcher(std::move(watcher));
    tab.show();

    // The window names folders the system's way. Each look runs on a thread
    // of its own: the line changes once it has reported.
    const QString at = QDir::toNativeSeparators(QStringLiteral("/sim/ZIR"));
    const QString found = QStringLiteral("Device: ZIR at %1, firmware ZIV_ADI02_ZU301").arg(at);
    const QString gone = QStringLiteral("No volume holds the device: %1 (identity record unreadable). Plug it in, or "
                                        "set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.")
                             .arg(at);
    QTRY_COMPARE(ui.deviceLabel->text(), found);
    setup.rig.volume.setFileState(korvosim::DeviceFile::Answer, korvosim::FileState::Missing);
    QTest::qWait(50);
    QCOMPARE(ui.deviceLabel->text(), found);  // nothing looks until the mount table says so
    mounts->fire();
    QTRY_COMPARE(ui.deviceLabel->text(), gone);
    setup.rig.volume.setFileState(korvosim::DeviceFile::Answer, korvosim::FileState::Present);
    mounts->fire();
    QTRY_COMPARE(ui.deviceLabel->text(), found);
    QCOMPARE(setup.rig.volume.commandsExecuted(), 0u);
    QVERIFY(setup.rig.spy.commands.empty());
}

// A change of the mount table during a run is looked at only when the run
// has ended: the look never touches a device a run holds.
void TestTabWSCSimulated::deviceNotLookedAtDuringRun()
{
    SimulatedSetup setup(korvotest::maskRomWithSram(0x400000, 6, 0x20000, 0x03));
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    auto watcher = std::make_unique<FakeVolumeWatcher>();
    FakeVolumeWatcher* mounts = watcher.get();
    tab.setVolumeWatcher(std::move(watcher));
    QTemporaryDir dir;
    tab.setFileChooser(std::make_unique<ScriptedChooser>(dir.filePath(QStringLiteral("game.sav"))));
    tab.show();
    for (auto [box, index] : {std::pair{ui.settings->ramTypeBox, 1},    // SRAM
                              std::pair{ui.settings->ramSizeBox, 2}}) {  // 1 Mbit: two banks
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QTRY_VERIFY(ui.deviceLabel->text().startsWith(QStringLiteral("Device: ZIR at ")));
    const QString found = ui.deviceLabel->text();
    QVERIFY(found.startsWith(QStringLiteral("Device: ZIR at ") + QDir::toNativeSeparators(QStringLiteral("/sim/ZIR"))));

    // At the first bank selection the worker waits while the window hears of
    // a mount change; whatever the window did in that time shows in the
    // volume's counters.
    std::uint64_t contactsDuring = 0;
    std::uint64_t queriesDuring = 0;
    int selections = 0;
    setup.rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode != 0x09 || c.address != 0xC0001u || ++selections != 1)
            return;
        QMetaObject::invokeMethod(
            &tab,
            [&] {
                const std::uint64_t contacts = setup.rig.volume.deviceContacts();
                const std::uint64_t queries = setup.rig.volume.catalogueQueries();
                mounts->fire();
                contactsDuring = setup.rig.volume.deviceContacts() - contacts;
                queriesDuring = setup.rig.volume.catalogueQueries() - queries;
            },
            Qt::BlockingQueuedConnection);
    };
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    QTest::mouseClick(ui.readRamButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    QCOMPARE(selections, 2);
    QCOMPARE(contactsDuring, 0u);
    QCOMPARE(queriesDuring, 0u);
    QCOMPARE(ui.deviceLabel->text(), found);
    QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
}

void TestTabWSCSimulated::dumpSizeAskedBeforeInfo_data()
{
    QTest::addColumn<bool>("infoFirst");
    QTest::addColumn<int>("panelRomSize");  // set after Info, where Info runs
    QTest::addColumn<int>("choice");        // 0 the header's size, 1 the panel's, 2 Cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("fileSize");      // 0: no file, nothing read

    QTest::newRow("sizes differ: the header's") << false << 0x80000 << 0 << true << 0x400000;
    QTest::newRow("sizes differ: the panel's") << false << 0x80000 << 1 << true << 0x80000;
    QTest::newRow("sizes differ: Cancel") << false << 0x80000 << 2 << true << 0;
    // A question here would be answered Cancel, and nothing would be read.
    QTest::newRow("sizes equal") << false << 0x400000 << 2 << false << 0x400000;
    QTest::newRow("after Info, the panel changed") << true << 0x80000 << 2 << false << 0x80000;
}

// Dump before Info reads the header on the dump's own thread, once, and,
// when the panel says another size, asks which through the worker's question
// before any file is made; Cancel ends the run with nothing read and no
// failure. After a run that read the header the panel shows its sizes.
void TestTabWSCSimulated::dumpSizeAskedBeforeInfo()
{
    QFETCH(bool, infoFirst);
    QFETCH(int, panelRomSize);
    QFETCH(int, choice);
    QFETCH(bool, asked);
    QFETCH(int, fileSize);

    QTemporaryDir dir;
    korvotest::useTestDataHome(dir.filePath(QStringLiteral("share")));
    korvosim::DeviceConfig config;
    config.romImage = korvotest::withHeaderChecksum(makeRomImage(0x400000, 6, 0));
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    const QString path = dir.filePath(QStringLiteral("game.ws"));
    auto chooser = std::make_unique<ScriptedChooser>(path);
    ScriptedChooser* dialogs = chooser.get();
    tab.setFileChooser(std::move(chooser));
    auto question = std::make_unique<ScriptedQuestion>(false);
    question->choice = choice;
    ScriptedQuestion* questions = question.get();
    tab.setQuestion(std::move(question));
    tab.setNotice(std::make_unique<ScriptedNotice>());  // a part of the ROM is a doubtful dump
    tab.show();
    if (infoFirst) {
        QTest::mouseClick(ui.infoButton, Qt::LeftButton);
        // Info runs on its own thread; the buttons come back with its report.
        QTRY_VERIFY_WITH_TIMEOUT(ui.dumpButton->isEnabled(), 20000);
    }
    ui.settings->setRomSizeBytes(panelRomSize);
    setup.rig.spy.commands.clear();
    int headerReads = 0;
    setup.rig.spy.beforeRead = [&](const QString& file, qint64 offset) {
        headerReads += file.endsWith(QLatin1String("/DUMP.ROM")) && offset == 0xFFC00;
    };
    QSignalSpy result(&tab.dumpWorker(), &Worker::error);

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 60000);
    QTRY_VERIFY(tab.dumpWorker().isFinished() && ui.dumpButton->isEnabled());

    QCOMPARE(questions->texts.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(questions->titles.value(0), QStringLiteral("ROM size"));
        QCOMPARE(questions->texts.value(0),
                 QStringLiteral("The cartridge header gives a ROM size of 4 MB (32 Mbit), but the settings panel is "
                                "set to 512 KB (4 Mbit). Which size should be dumped?"));
        QCOMPARE(questions->offered.value(0),
                 (QStringList{"Dump 4 MB (32 Mbit) (the header's)", "Dump 512 KB (4 Mbit) (the panel's)", "Cancel"}));
        QCOMPARE(questions->preferredAnswers.value(0), 0);
    }
    // The header is read once per run, by the dump itself.
    QCOMPARE(headerReads, 1);
    QCOMPARE(dialogs->asked.size(), 1);
    const QStringList lines = reportLines(ui.console);
    if (!fileSize) {
        // Cancel: declined, no bank selected or read, no file, no failure line.
        QCOMPARE(result.value(0).value(0).toInt(), int(kDeclinedResult));
        QCOMPARE(lines.last(), QStringLiteral("Nothing was dumped: no size was chosen."));
        QVERIFY(ruleAtEnd(ui.console, lines.last()));
        QVERIFY(!lines.contains(QStringLiteral(">Operation failure.")));
        QVERIFY(setup.rig.spy.withOpcode(0x09).empty());
        QCOMPARE(setup.rig.spy.commands.size(), size_t(1));  // the dump's CART_INIT
        QVERIFY(!QFile::exists(path) && korvotest::partFiles(path).isEmpty());
        return;
    }
    QCOMPARE(QFileInfo(path).size(), qint64(fileSize));
    QCOMPARE(setup.rig.spy.portValues(0xC0002).size(), size_t(fileSize / 0x10000));
    // The panel shows the header's sizes, as after Info: the next Dump asks nothing.
    QCOMPARE(ui.settings->choices().romSize, 0x400000);
    QVERIFY(ui.settings->choices().romSizeFromHeader);
}

// The panel after a dump that took the header's size: the next Dump reads the
// header's size without a question.
void TestTabWSCSimulated::panelAfterHeaderSizedDump()
{
    QTemporaryDir dir;
    korvosim::DeviceConfig config;
    config.romImage = korvotest::withHeaderChecksum(makeRomImage(0x100000, 3, 0x02));  // 1 MB, 32 KB SRAM
    config.save = korvosim::SaveKind::Sram;
    config.sramSize = 0x8000;
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>(dir.filePath(QStringLiteral("one.ws")));
    ScriptedChooser* files = chooser.get();
    tab.setFileChooser(std::move(chooser));
    auto question = std::make_unique<ScriptedQuestion>(false);
    question->choice = 0;  // the header's size
    ScriptedQuestion* questions = question.get();
    tab.setQuestion(std::move(question));
    tab.show();
    QCOMPARE(ui.settings->romSizeBox->currentText(), QStringLiteral("4 Mb"));
    QSignalSpy idle(&tab, &TabWSC::workersIdle);

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);
    QCOMPARE(questions->texts.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("one.ws"))).size(), qint64(0x100000));
    // As Info shows a header: ROM SIZE, RAM TYPE and RAM SIZE.
    QCOMPARE(ui.settings->romSizeBox->currentText(), QStringLiteral("8 Mb"));
    QCOMPARE(ui.settings->ramTypeBox->currentText(), QStringLiteral("SRAM"));
    QCOMPARE(ui.settings->ramSizeBox->currentText(), QStringLiteral("256 Kbit"));

    files->answer = dir.filePath(QStringLiteral("two.ws"));
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 2, 60000);
    QCOMPARE(questions->texts.size(), 1);  // asked nothing the second time
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("two.ws"))).size(), qint64(0x100000));
}

// Dump before Info: the header is read on the dump's thread. While the device
// holds its answer to that read, the window keeps taking events (a zero timer
// posted then runs before the run's result) and the buttons show the run.
void TestTabWSCSimulated::headerReadOffInterfaceThread()
{
    korvosim::DeviceConfig config;
    config.romImage = korvotest::withHeaderChecksum(makeRomImage(0x80000, 2, 0));  // the panel's 512 KB
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    tab.setFileChooser(std::make_unique<ScriptedChooser>(dir.filePath(QStringLiteral("game.ws"))));
    tab.setNotice(std::make_unique<ScriptedNotice>());
    tab.show();
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool answer = false;
    setup.rig.spy.beforeRead = [&](const QString& path, qint64 offset) {
        if (!path.endsWith(QLatin1String("/DUMP.ROM")) || offset != 0xFFC00)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return answer; });
    };
    QStringList events;
    connect(&tab.dumpWorker(), &Worker::error, &tab, [&] { events << QStringLiteral("result"); });

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    {
        std::unique_lock<std::mutex> lock(mutex);
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting; }));
    }
    QVERIFY(!ui.infoButton->isEnabled() && !ui.dumpButton->isEnabled());
    QVERIFY(ui.cancelButton->isEnabled());
    QTimer::singleShot(0, &tab, [&] {
        events << QStringLiteral("timer");
        const std::lock_guard<std::mutex> lock(mutex);
        answer = true;
        changed.notify_all();
    });
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 60000);
    QCOMPARE(events, (QStringList{QStringLiteral("timer"), QStringLiteral("result")}));
    QTRY_VERIFY(ui.dumpButton->isEnabled());
    QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
}

void TestTabWSCSimulated::dumpDialogFilterFromHeader_data()
{
    QTest::addColumn<int>("cartridge");  // 0 none (every byte 0xFF), 1 WonderSwan, 2 WonderSwan Color
    QTest::addColumn<QString>("before");  // what read the header before the dialog: "", "info" or "dump"
    QTest::addColumn<QString>("selected");

    const QString colour = QStringLiteral("WonderSwan Color ROM (*.wsc)");
    const QString mono = QStringLiteral("WonderSwan ROM (*.ws)");
    QTest::newRow("Color, no header read yet") << 2 << QString() << mono;
    QTest::newRow("Color, from Info") << 2 << QStringLiteral("info") << colour;
    QTest::newRow("Color, from an earlier dump") << 2 << QStringLiteral("dump") << colour;
    QTest::newRow("WonderSwan, from Info") << 1 << QStringLiteral("info") << mono;
    QTest::newRow("WonderSwan, from an earlier dump") << 1 << QStringLiteral("dump") << mono;
    // Every byte 0xFF would read as a Color flag: no header is known.
    QTest::newRow("no cartridge, Info first") << 0 << QStringLiteral("info") << mono;
    QTest::newRow("no cartridge, an earlier dump") << 0 << QStringLiteral("dump") << mono;
}

// Dump's save dialog offers one filter per suffix and shows first the one the
// last header read names (.wsc for a Color cartridge); with none known, .ws.
// The dialog comes before the run reads the header, so a first Dump cannot
// know it.
void TestTabWSCSimulated::dumpDialogFilterFromHeader()
{
    QFETCH(int, cartridge);
    QFETCH(QString, before);
    QFETCH(QString, selected);

    korvosim::DeviceConfig config;
    config.romImage = cartridge == 0 ? std::vector<uint8_t>(0x400000, 0xFF)
                                     : korvotest::withHeaderChecksum(makeRomImage(0x400000, 6, 0));
    if (cartridge != 0)
        config.romImage[0x400000 - 10 + 1] = cartridge == 2 ? 1 : 0;
    SimulatedSetup setup(config);
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    auto chooser = std::make_unique<ScriptedChooser>();  // cancels: nothing is read
    ScriptedChooser* dialogs = chooser.get();
    tab.setFileChooser(std::move(chooser));
    auto question = std::make_unique<ScriptedQuestion>(false);  // No: no read without a cartridge
    question->choice = 0;  // the header's size, where the panel's differs
    tab.setQuestion(std::move(question));
    tab.setNotice(std::make_unique<ScriptedNotice>());
    tab.show();
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    if (before == QLatin1String("info")) {
        QTest::mouseClick(ui.infoButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui.dumpButton->isEnabled(), 20000);
    } else if (before == QLatin1String("dump")) {
        dialogs->answer = dir.filePath(QStringLiteral("first.ws"));
        QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.dumpButton->isEnabled(), 20000);
        dialogs->answer.clear();
        dialogs->asked.clear();
    }
    setup.rig.spy.commands.clear();

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QCOMPARE(dialogs->asked.size(), 1);
    QCOMPARE(dialogs->asked[0].kind, QStringLiteral("save"));
    QCOMPARE(dialogs->asked[0].filter,
             QStringLiteral("WonderSwan Color ROM (*.wsc);;WonderSwan ROM (*.ws);;All files (*)"));
    QCOMPARE(dialogs->asked[0].selected, selected);
    // The dialog reads nothing: the run reads the header once it has a name.
    QCOMPARE(setup.rig.spy.commands.size(), size_t(0));
}

void TestTabWSCSimulated::readRamTakesHeaderSave_data()
{
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<int>("sramSize");
    QTest::addColumn<QStringList>("expected");  // lines of the log, in order, after the start line
    QTest::addColumn<int>("fileSize");          // 0: no file

    QTest::newRow("header names 32 KB of SRAM")
        << 0x02 << 0x8000
        << QStringList{"Reading save to file:",
                       "No save size chosen: reading the save memory the cartridge header names, SRAM 32 KB (256 Kbit).",
                       ">Success!"}
        << 0x8000;
    QTest::newRow("header names no save memory")
        << 0x00 << 0
        << QStringList{"Reading save to file:", "Error save size.",
                       "Choose the save size, or press Info to read it from the cartridge header.",
                       ">Operation failure."}
        << 0;
}

// Read RAM with no save size chosen takes the header's, read on the save
// read's own thread, and says so; with none in the header it ends saying
// what to do. Afterwards the panel shows the header's sizes.
void TestTabWSCSimulated::readRamTakesHeaderSave()
{
    QFETCH(int, saveCode);
    QFETCH(int, sramSize);
    QFETCH(QStringList, expected);
    QFETCH(int, fileSize);

    SimulatedSetup setup(korvotest::maskRomWithSram(0x400000, 6, uint32_t(sramSize), uint8_t(saveCode)));
    TabWSC& tab = *setup.tab;
    const korvotest::TabControls ui(tab);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.sav"));
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab.show();
    QCOMPARE(ui.settings->choices().saveSize, 0);
    int headerReads = 0;
    setup.rig.spy.beforeRead = [&](const QString& file, qint64 offset) {
        headerReads += file.endsWith(QLatin1String("/DUMP.ROM")) && offset == 0xFFC00;
    };

    QTest::mouseClick(ui.readRamButton, Qt::LeftButton);
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();

    const QStringList lines = reportLines(ui.console);
    int from = 0;
    for (const QString& line : expected) {
        const int at = int(lines.indexOf(line, from));
        QVERIFY2(at >= from, qPrintable(line + QStringLiteral("\nnot in order in:\n") + lines.join(QLatin1Char('\n'))));
        from = at + 1;
    }
    QCOMPARE(headerReads, 1);
    // The panel shows what the header read says, as after Info.
    QCOMPARE(ui.settings->choices().saveSize, sramSize);
    if (!fileSize) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(korvotest::readWholeFile(path), korvotest::toBytes(setup.rig.device.sramContent(), 0, size_t(fileSize)));
}

QTEST_MAIN(TestTabWSCSimulated)
#include "tst_tabwsc_sim.moc"
