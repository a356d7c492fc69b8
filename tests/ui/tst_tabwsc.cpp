#include "support/DataHome.h"
#include "support/DeviceLinks.h"
#include "ScriptedChooser.h"
#include "ScriptedQuestion.h"
#include "FakeVolumeWatcher.h"
#include "TabControls.h"
#include "ui/Console.h"
#include "ui/FileChooser.h"
#include "ui/SettingWSC.h"
#include "ui/TabWSC.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace korvo;

namespace {

const QString kStartLine = QStringLiteral("Korvo Driver Series for WS/ZIR 1.0 started.");
// The dump's save dialog: one filter per suffix, then every file.
const QString kColourFilter = QStringLiteral("WonderSwan Color ROM (*.wsc)");
const QString kMonoFilter = QStringLiteral("WonderSwan ROM (*.ws)");
const QString kAllFilter = QStringLiteral("All files (*)");
const QString kRomFilters = kColourFilter + QStringLiteral(";;") + kMonoFilter + QStringLiteral(";;") + kAllFilter;

void verifyIdle(TabWSC& tab)
{
    const korvotest::TabControls ui(tab);
    for (QPushButton* button : ui.operationButtons())
        QVERIFY2(button->isEnabled(), qPrintable(button->text()));
    QVERIFY(!ui.cancelButton->isEnabled());
    QVERIFY(ui.settings->isEnabled());
    QCOMPARE(ui.progressBar->minimum(), 0);
    QCOMPARE(ui.progressBar->maximum(), 1);
    QCOMPARE(ui.progressBar->value(), 0);
}

void verifyRunning(TabWSC& tab, bool cancelOffered)
{
    const korvotest::TabControls ui(tab);
    for (QPushButton* button : ui.operationButtons())
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
    QCOMPARE(ui.cancelButton->isEnabled(), cancelOffered);
    // The panel was read when the run started; it cannot be changed during it.
    QVERIFY(!ui.settings->isEnabled());
}

void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Waits for the worker threads to end, then lets their queued signals (sent
// before the end) reach the tab.
bool waitForEnd(TabWSC& tab)
{
    if (!tab.waitForWorkers(30000))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// The last line of the log that has text (the rule and its empty line follow it).
QString lastTextLine(const Console* console)
{
    QStringList lines = console->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.value(lines.size() - 1);
}

QString makeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return QString();
    return path;
}

const QThread* workerFor(const TabWSC& tab, const QString& slot)
{
    if (slot == "dump")
        return &tab.dumpWorker();
    if (slot == "readRam")
        return &tab.saveReadWorker();
    if (slot == "flash")
        return &tab.flashWorker();
    return &tab.saveWriteWorker();
}

QPushButton* buttonFor(TabWSC& tab, const QString& slot)
{
    const korvotest::TabControls ui(tab);
    if (slot == "dump")
        return ui.dumpButton;
    if (slot == "readRam")
        return ui.readRamButton;
    if (slot == "flash")
        return ui.flashButton;
    return ui.writeRamButton;
}

} // namespace

class TestTabWSC : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void captionsAndLayout();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void runAndResult_data();
    void runAndResult();
    void printError_data();
    void printError();
    void membersWritten_data();
    void membersWritten();
    void panelChangeDoesNotReachRunningDump();
    void fileOfTwoGigabytesRefused_data();
    void fileOfTwoGigabytesRefused();
    void updateStartsWithoutDialog();
    void cancelReachesCartridgeWorkers();
    void infoWithoutDevice();
    void startLineTranslated();
    void dialogsOpenInLastFolder();
    void saveDialogName_data();
    void saveDialogName();
    void savedNameOfDialogAnswer_data();
    void savedNameOfDialogAnswer();
    void saveDialogAsksForAddedSuffix_data();
    void saveDialogAsksForAddedSuffix();
    void noDeviceSaysWhereBeforeDialog_data();
    void noDeviceSaysWhereBeforeDialog();
    void openDialogsOfferCopyFolders_data();
    void openDialogsOfferCopyFolders();
    void openDialogSideBar();

private:
    QTemporaryDir m_home;
    QString m_dataHome;  // the data folder the program uses: m_home's, through useTestDataHome
};

void TestTabWSC::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataHome = korvotest::useTestDataHome(m_home.path());
}

void TestTabWSC::startState()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    QCOMPARE(ui.console->toPlainText(), kStartLine);
    verifyIdle(tab);
    for (const QThread* worker : {static_cast<const QThread*>(&tab.dumpWorker()),
                                  static_cast<const QThread*>(&tab.updateWorker())})
        QVERIFY(!worker->isRunning() && !worker->isFinished());  // the device is not contacted at start
}

void TestTabWSC::captionsAndLayout()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    const QList<QPair<QString, QString>> expected{
        {"Info", "Show cartridge information!"},
        {"Dump", "Dump ROM from cartridge!"},
        {"Read RAM", "Read SRAM from cartridge!"},
        {"FLASH", "Flash ROM to a writeable cartridge!"},
        {"Write RAM", "Write SRAM to cartridge!"},
        {"Update", "Update Firmwaree!"},
    };
    const QList<QPushButton*> buttons = ui.operationButtons();
    QLayout* buttonLayout = korvotest::tabChild<QLayout>(tab, "buttonLayout");
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), expected[i].first);
        QCOMPARE(buttons[i]->toolTip(), expected[i].second);
        QCOMPARE(buttonLayout->itemAt(i)->widget(), buttons[i]);
    }
    QCOMPARE(ui.cancelButton->text(), QStringLiteral("Cancel"));
    QVERIFY(ui.cancelButton->toolTip().isEmpty());
    QVERIFY(!ui.updateButton->icon().isNull());
    QCOMPARE(ui.updateButton->icon().availableSizes().value(0, QSize(512, 512)), QSize(512, 512));
    QVERIFY(!QIcon(QStringLiteral(":/src/images/update.png")).pixmap(QSize(512, 512)).isNull());
    QLayout* mainLayout = korvotest::tabChild<QLayout>(tab, "mainLayout");
    QLayout* topLayout = korvotest::tabChild<QLayout>(tab, "topLayout");
    QLayout* consoleLayout = korvotest::tabChild<QLayout>(tab, "consoleLayout");
    QLayout* progressLayout = korvotest::tabChild<QLayout>(tab, "progressLayout");
    QCOMPARE(tab.layout(), mainLayout);
    QCOMPARE(mainLayout->itemAt(0)->layout(), topLayout);
    QCOMPARE(mainLayout->itemAt(1)->layout(), consoleLayout);
    QCOMPARE(mainLayout->itemAt(2)->layout(), progressLayout);
    QCOMPARE(topLayout->itemAt(0)->widget(), ui.settings);
    QCOMPARE(topLayout->itemAt(1)->layout(), buttonLayout);
    QCOMPARE(progressLayout->itemAt(0)->widget(), ui.progressBar);
    QCOMPARE(progressLayout->itemAt(1)->widget(), ui.cancelButton);
    // Rate and time left, and after a run what it did, on a line under the bar.
    QCOMPARE(mainLayout->itemAt(3)->widget(), ui.rateLabel);
    QCOMPARE(consoleLayout->itemAt(0)->widget(), ui.deviceLabel);  // the device line above the log
    QCOMPARE(consoleLayout->itemAt(1)->widget(), ui.console);
    QVERIFY(!ui.deviceLabel->isVisibleTo(&tab));  // shown once volumes are watched
}

void TestTabWSC::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("selected");
    // No device, so no header: the dump's dialog starts on the plain .ws.
    QTest::newRow("Dump") << "dump" << "save" << "Read ROM to..." << kRomFilters << "WonderSwan ROM (*.ws)";
    QTest::newRow("Read RAM") << "readRam" << "save" << "Read SRAM to..." << "WS/ZIR Save (*.sav)" << "";
    QTest::newRow("FLASH") << "flash" << "open" << "Get ROM File." << "WS/ZIR ROM Files (*.ws *.wsc)" << "";
    QTest::newRow("Write RAM") << "writeRam" << "open" << "Get Save File." << "WS/ZIR Save Files (*.sav)" << "";
}

void TestTabWSC::cancelledDialogChangesNothing()
{
    QFETCH(QString, slot);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, selected);
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>();
    ScriptedChooser* asked = chooser.get();
    tab.setFileChooser(std::move(chooser));
    tab.show();

    QTest::mouseClick(buttonFor(tab, slot), Qt::LeftButton);
    QCOMPARE(asked->asked.size(), 1);
    QCOMPARE(asked->asked[0].kind, kind);
    QCOMPARE(asked->asked[0].caption, caption);
    QCOMPARE(asked->asked[0].filter, filter);
    QCOMPARE(asked->asked[0].selected, selected);
    QCOMPARE(asked->asked[0].dir, QStringLiteral("."));
    QCOMPARE(ui.console->toPlainText(), kStartLine);
    verifyIdle(tab);
    QVERIFY(!workerFor(tab, slot)->isRunning() && !workerFor(tab, slot)->isFinished());
}

void TestTabWSC::runAndResult_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("logCaption");
    QTest::newRow("Dump") << "dump" << "Reading data from ROM to file:";
    QTest::newRow("Read RAM") << "readRam" << "Reading save to file:";
    QTest::newRow("FLASH") << "flash" << "Writing rom to cartridge from file:";
    QTest::newRow("Write RAM") << "writeRam" << "Writing save to cartridge from file:";
}

// With no device every run fails: buttons flip while it runs and back after,
// the log shows the caption with the path, the worker's line, the failure
// and the rule.
void TestTabWSC::runAndResult()
{
    QFETCH(QString, slot);
    QFETCH(QString, logCaption);
    QTemporaryDir dir;
    const QString path = makeFile(dir, slot == "flash" ? "game.ws" : "game.sav", 0x10000);
    QVERIFY(!path.isEmpty());
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab.show();
    choose(ui.settings->ramTypeBox, 1);  // a save read with a size to read

    QTest::mouseClick(buttonFor(tab, slot), Qt::LeftButton);
    verifyRunning(tab, true);
    QCOMPARE(ui.console->toPlainText(), kStartLine + "\n" + logCaption + "\n" + path);

    QVERIFY(waitForEnd(tab));
    verifyIdle(tab);
    const QString log = ui.console->toPlainText();
    // Caption and path, the worker's reason, the result.
    QVERIFY2(log.startsWith(kStartLine + "\n" + logCaption + "\n" + path + "\n"), qPrintable(log));
    QVERIFY2(log.count(QLatin1Char('\n')) > 4, qPrintable(log));
    QCOMPARE(lastTextLine(ui.console), QStringLiteral(">Operation failure."));
    const QString html = ui.console->toHtml();
    const int failure = html.lastIndexOf(QStringLiteral("&gt;Operation failure."));
    QVERIFY(failure >= 0);
    QVERIFY(html.indexOf(QStringLiteral("<hr"), failure) > failure);
}

void TestTabWSC::printError_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("line");
    QTest::newRow("failure") << 0 << ">Operation failure.";
    QTest::newRow("success") << 1 << ">Success!";
    QTest::newRow("other value") << 2 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestTabWSC::printError()
{
    QFETCH(int, err);
    QFETCH(QString, line);
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setEnabledButtons(false);
    tab.setProgress(5, 10);
    QCOMPARE(ui.progressBar->maximum(), 10);
    QCOMPARE(ui.progressBar->value(), 5);
    const int blocksBefore = ui.console->document()->blockCount();

    tab.print_error(err);
    verifyIdle(tab);
    QTextDocument* doc = ui.console->document();
    const QString html = ui.console->toHtml();
    QCOMPARE(html.count(QStringLiteral("<hr")), 1);
    if (line.isEmpty()) {
        QVERIFY(!ui.console->toPlainText().contains(QLatin1Char('>')));
    } else {
        QCOMPARE(doc->findBlockByNumber(blocksBefore).text(), line);
        // The rule comes after the result line.
        QVERIFY(html.indexOf(line.toHtmlEscaped()) < html.indexOf(QStringLiteral("<hr")));
    }
}

void TestTabWSC::membersWritten_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("romIndex");
    QTest::addColumn<int>("ramType");
    QTest::addColumn<int>("ramIndex");
    QTest::addColumn<int>("burnIndex");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<qint64>("fileBytes");
    QTest::newRow("dump 64 Mb") << "dump" << 4 << 0 << 0 << 0 << false << qint64(0);
    QTest::newRow("read SRAM 1 Mbit") << "readRam" << 0 << 1 << 2 << 0 << false << qint64(0);
    QTest::newRow("read EEP 16 Kbit") << "readRam" << 0 << 2 << 2 << 0 << false << qint64(0);
    QTest::newRow("flash STABLE verify") << "flash" << 0 << 0 << 0 << 0 << true << qint64(0x30000);
    QTest::newRow("flash FAST no verify") << "flash" << 0 << 0 << 0 << 1 << false << qint64(0x20000);
    QTest::newRow("write RAM verify") << "writeRam" << 0 << 0 << 0 << 0 << true << qint64(0x8000);
    QTest::newRow("write RAM no verify") << "writeRam" << 0 << 0 << 0 << 1 << false << qint64(0x2000);
}

void TestTabWSC::membersWritten()
{
    QFETCH(QString, slot);
    QFETCH(int, romIndex);
    QFETCH(int, ramType);
    QFETCH(int, ramIndex);
    QFETCH(int, burnIndex);
    QFETCH(bool, verify);
    QFETCH(qint64, fileBytes);
    QTemporaryDir dir;
    const QString path = fileBytes ? makeFile(dir, "in.bin", fileBytes) : dir.filePath("out.bin");
    QVERIFY(!path.isEmpty());
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab.show();
    choose(ui.settings->romSizeBox, romIndex);
    choose(ui.settings->ramTypeBox, ramType);
    choose(ui.settings->ramSizeBox, ramIndex);
    choose(ui.settings->burnTypeBox, burnIndex);
    ui.settings->verifyBox->setChecked(verify);
    choose(ui.settings->eraseModeBox, verify ? 1 : 0);

    QTest::mouseClick(buttonFor(tab, slot), Qt::LeftButton);
    QVERIFY(waitForEnd(tab));
    if (slot == "dump") {
        QCOMPARE(tab.dumpWorker().fileName, path);
        QCOMPARE(tab.dumpWorker().romSize, ui.settings->choices().romSize);
        QCOMPARE(tab.dumpWorker().romSize, 0x800000);
    } else if (slot == "readRam") {
        QCOMPARE(tab.saveReadWorker().fileName, path);
        QCOMPARE(code(tab.saveReadWorker().saveType), ramType);
        QCOMPARE(tab.saveReadWorker().saveSize, ramType == 1 ? 0x20000 : 0x800);
    } else if (slot == "flash") {
        QCOMPARE(tab.flashWorker().fileName, path);
        QCOMPARE(tab.flashWorker().burnType, burnIndex == 0 ? BurnType::Stable : BurnType::Fast);
        QCOMPARE(tab.flashWorker().verifyAfterWrite, verify);
        QCOMPARE(qint64(tab.flashWorker().fileSize), fileBytes);
        QCOMPARE(tab.flashWorker().erase, verify ? FlashErase::Changed : FlashErase::Chip);
    } else {
        QCOMPARE(tab.saveWriteWorker().fileName, path);
        QCOMPARE(tab.saveWriteWorker().verifyAfterWrite, verify);
        QCOMPARE(qint64(tab.saveWriteWorker().fileSize), fileBytes);
    }
}

void TestTabWSC::panelChangeDoesNotReachRunningDump()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    tab.show();
    // As Info leaves the panel: Dump reads no header first, so the search
    // held is the worker's.
    ui.settings->showHeader(0x200000, SaveType::None, 0);
    device.platform.holdNextSearch();
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());
    choose(ui.settings->romSizeBox, 5);
    QCOMPARE(tab.dumpWorker().romSize, 0x200000);
    // The panel was read when the run started and is read-only during it.
    QVERIFY(!ui.settings->isEnabled());
    device.platform.release();
    QVERIFY(waitForEnd(tab));
    QCOMPARE(tab.dumpWorker().romSize, 0x200000);
}

void TestTabWSC::fileOfTwoGigabytesRefused_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("FLASH 2 GiB") << "flash" << qint64(0x80000000LL) << true;
    QTest::newRow("Write RAM 4 GiB + 64 KB") << "writeRam" << qint64(0x100010000LL) << true;
    QTest::newRow("FLASH 2 GiB - 1") << "flash" << qint64(0x7FFFFFFF) << false;
}

// A size that does not fit the workers' 32-bit count is refused before
// anything starts; 4 GiB + 64 KB would otherwise pass as 64 KB.
void TestTabWSC::fileOfTwoGigabytesRefused()
{
    QFETCH(QString, slot);
    QFETCH(qint64, bytes);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = makeFile(dir, "huge.bin", bytes);  // sparse
    if (path.isEmpty())
        QSKIP("cannot make a sparse file of this size here");
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setFileChooser(std::make_unique<ScriptedChooser>(path));
    tab.show();

    QTest::mouseClick(buttonFor(tab, slot), Qt::LeftButton);
    const QThread* worker = workerFor(tab, slot);
    if (refused) {
        verifyIdle(tab);
        QVERIFY(!worker->isRunning() && !worker->isFinished());
        QCOMPARE(ui.console->toPlainText(),
                 kStartLine + "\nThe file is 2 GB or larger and cannot be written to the cartridge: " + path);
    } else {
        verifyRunning(tab, true);
        QVERIFY(waitForEnd(tab));
        QCOMPARE(tab.flashWorker().fileSize, 0x7FFFFFFF);
    }
}

void TestTabWSC::updateStartsWithoutDialog()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/x"));
    ScriptedChooser* asked = chooser.get();
    tab.setFileChooser(std::move(chooser));
    tab.show();

    QTest::mouseClick(ui.updateButton, Qt::LeftButton);
    verifyRunning(tab, false);  // the firmware update cannot be cancelled
    QCOMPARE(ui.console->toPlainText(), kStartLine);  // no line of the tab's own
    QVERIFY(asked->asked.isEmpty());
    QVERIFY(tab.updateWorker().isRunning() || tab.updateWorker().isFinished());
    QVERIFY(waitForEnd(tab));
    verifyIdle(tab);
    QCOMPARE(lastTextLine(ui.console), QStringLiteral(">Operation failure."));
}

void TestTabWSC::cancelReachesCartridgeWorkers()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.setFileChooser(std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/korvo-never-written.ws")));
    tab.show();
    tab.setEnabledButtons(false);  // Cancel is offered only while running
    QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
    QCOMPARE(tab.dumpWorker().cancelRequested.load(), 1);
    QCOMPARE(tab.saveReadWorker().cancelRequested.load(), 1);
    QCOMPARE(tab.saveWriteWorker().cancelRequested.load(), 1);
    QCOMPARE(tab.flashWorker().cancelRequested.load(), 1);
    // Cancel is not wired to the firmware update, which cannot stop part-way.
    QVERIFY(!QObject::disconnect(ui.cancelButton, nullptr, &tab.updateWorker(), nullptr));
    tab.setEnabledButtons(true);

    // The next run starts with its flag cleared. (The panel as Info leaves
    // it: Dump reads no header first, so the search held is the worker's.)
    ui.settings->showHeader(0x80000, SaveType::None, 0);
    device.platform.holdNextSearch();
    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(device.platform.waitUntilHeld());
    QCOMPARE(tab.dumpWorker().cancelRequested.load(), 0);
    device.platform.release();
    QVERIFY(waitForEnd(tab));
}

// Info runs on its own thread and leaves the buttons usable at its end; with
// no device the report stops at its first line, without the rule, followed
// by what the volumes hold instead.
void TestTabWSC::infoWithoutDevice()
{
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.show();
    QTest::mouseClick(ui.infoButton, Qt::LeftButton);
    QVERIFY(tab.waitForWorkers(60000));
    QCoreApplication::processEvents();  // the report, then the thread's end
    verifyIdle(tab);
    QCOMPARE(ui.console->toPlainText(), kStartLine + "\nCan not found ZIR Driver.\nNo removable volume is mounted. Plug "
                                                     "it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` "
                                                     "tells more.");
    QVERIFY(!ui.console->toHtml().contains(QStringLiteral("<hr")));
}

void TestTabWSC::startLineTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(KORVO_UI_TEST_QM)));
    QCoreApplication::installTranslator(&translator);
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    tab.print_error(1);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ui.console->document()->firstBlock().text(), QStringLiteral("Korvo 驱动系列 WS/ZIR 1.0 已启动。"));
    QVERIFY(ui.console->toPlainText().contains(QStringLiteral(">成功！")));
}

// The first dialog opens in the working folder; each later one, of any
// button, in the folder of the file last chosen; a cancelled one changes nothing.
void TestTabWSC::dialogsOpenInLastFolder()
{
    QTemporaryDir dir;
    const QString rom = dir.filePath(QStringLiteral("game.ws"));
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>(rom);
    ScriptedChooser* asked = chooser.get();
    tab.setFileChooser(std::move(chooser));
    tab.show();

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    QVERIFY(waitForEnd(tab));
    asked->answer.clear();  // the next dialogs are cancelled
    QTest::mouseClick(ui.writeRamButton, Qt::LeftButton);
    QTest::mouseClick(ui.readRamButton, Qt::LeftButton);
    QCOMPARE(asked->asked.size(), 3);
    QCOMPARE(asked->asked[0].dir, QStringLiteral("."));
    QCOMPARE(asked->asked[1].dir, QFileInfo(rom).absolutePath());
    QCOMPARE(asked->asked[2].dir, QFileInfo(rom).absolutePath());
}

namespace {

// Answers the file dialogs the chooser opens, one step per dialog, in order:
// picks a filter as the user would (by its index in the dialog's list; -1
// keeps the one shown), types a name and accepts (an empty name: cancels).
// Remembers what each dialog showed when it opened.
class DialogScript : public QObject {
public:
    struct Step {
        int filter = -1;
        QString typed;
    };
    struct Seen {
        QStringList filters;
        QString selected;
        QString name;  // the file name field's text
        QList<QUrl> sidebar;
    };

    explicit DialogScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogScript::answer);
        m_timer.start(10);
    }

    QList<Seen> seen;

private:
    void answer()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.append({dialog->nameFilters(), dialog->selectedNameFilter(), name ? name->text() : QString(),
                     dialog->sidebarUrls()});
        const Step step = m_steps.value(int(seen.size()) - 1);
        if (step.typed.isEmpty() || !name) {
            dialog->reject();
            return;
        }
        if (step.filter >= 0) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            if (!types)
                return dialog->reject();
            types->setCurrentIndex(step.filter);
            emit types->activated(step.filter);
            emit types->textActivated(types->currentText());
        }
        name->setText(step.typed);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QFileDialog> m_answered;
};

} // namespace

void TestTabWSC::saveDialogName_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("selected");  // the one the chooser is asked to show first
    QTest::addColumn<int>("picked");        // the one the user then picks (-1: none)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    const struct {
        const char* filter;
        const char* suffix;
    } roms[] = {{"WonderSwan Color ROM (*.wsc)", "wsc"}, {"WonderSwan ROM (*.ws)", "ws"}};
    for (const auto& rom : roms) {
        const QString under = QStringLiteral(" under *.%1").arg(QLatin1String(rom.suffix));
        QTest::newRow(qPrintable("no suffix" + under)) << kRomFilters << rom.filter << -1 << "game"
                                                       << QStringLiteral("game.%1").arg(QLatin1String(rom.suffix));
        QTest::newRow(qPrintable(".wsc" + under)) << kRomFilters << rom.filter << -1 << "game.wsc" << "game.wsc";
        QTest::newRow(qPrintable(".ws" + under)) << kRomFilters << rom.filter << -1 << "game.ws" << "game.ws";
        QTest::newRow(qPrintable(".WSC in capitals" + under)) << kRomFilters << rom.filter << -1 << "GAME.WSC"
                                                              << "GAME.WSC";
        // A dot in the name is no suffix of ours.
        QTest::newRow(qPrintable("a version number" + under))
            << kRomFilters << rom.filter << -1 << "Game v1.2"
            << QStringLiteral("Game v1.2.%1").arg(QLatin1String(rom.suffix));
        QTest::newRow(qPrintable("another suffix" + under))
            << kRomFilters << rom.filter << -1 << "game.bin"
            << QStringLiteral("game.bin.%1").arg(QLatin1String(rom.suffix));
    }
    QTest::newRow("no suffix under every file") << kRomFilters << kAllFilter << -1 << "game" << "game";
    QTest::newRow(".wsc under every file") << kRomFilters << kAllFilter << -1 << "game.wsc" << "game.wsc";
    QTest::newRow("another suffix under every file") << kRomFilters << kAllFilter << -1 << "game.bin" << "game.bin";
    // The user picks another filter in the dialog: its suffix is the one added.
    QTest::newRow("*.ws shown, *.wsc picked, no suffix") << kRomFilters << kMonoFilter << 0 << "game" << "game.wsc";
    QTest::newRow("*.wsc shown, *.ws picked, no suffix") << kRomFilters << kColourFilter << 1 << "game" << "game.ws";
    QTest::newRow("*.wsc shown, every file picked") << kRomFilters << kColourFilter << 2 << "game" << "game";
    QTest::newRow("*.ws shown, *.wsc picked, .ws typed") << kRomFilters << kMonoFilter << 0 << "game.ws" << "game.ws";
    QTest::newRow("save, no suffix") << "WS/ZIR Save (*.sav)" << "" << -1 << "backup" << "backup.sav";
    QTest::newRow("save, own suffix") << "WS/ZIR Save (*.sav)" << "" << -1 << "backup.sav" << "backup.sav";
}

// The save dialog itself (Qt's own here, not the seam): the name the chooser
// returns for a name typed with and without a suffix, under each filter.
void TestTabWSC::saveDialogName()
{
    QFETCH(QString, filters);
    QFETCH(QString, selected);
    QFETCH(int, picked);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    DialogScript script({{picked, typed}});
    korvo::DialogFileChooser chooser;
    const QString chosen = chooser.saveFileName(nullptr, QStringLiteral("Save"), dir.path(), filters, selected);
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(script.seen[0].filters, filters.split(QStringLiteral(";;")));
    QCOMPARE(script.seen[0].selected, selected.isEmpty() ? filters.split(QStringLiteral(";;")).first() : selected);
    QCOMPARE(chosen, dir.filePath(saved));
    QVERIFY(!QFile::exists(chosen));  // choosing makes no file
}

void TestTabWSC::savedNameOfDialogAnswer_data()
{
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("appends");  // the dialog adds the filter's suffix to a name with another
    QTest::addColumn<QString>("saved");

    QTest::newRow("Windows' dialog: .wsc typed under *.ws")
        << "C:/roms/game.wsc.ws" << kMonoFilter << true << "C:/roms/game.wsc";
    QTest::newRow("Windows' dialog: .ws typed under *.wsc")
        << "C:/roms/game.ws.wsc" << kColourFilter << true << "C:/roms/game.ws";
    QTest::newRow("Windows' dialog: .WSC typed under *.ws")
        << "C:/roms/GAME.WSC.ws" << kMonoFilter << true << "C:/roms/GAME.WSC";
    QTest::newRow("Windows' dialog: no suffix typed") << "C:/roms/game.ws" << kMonoFilter << true << "C:/roms/game.ws";
    // Windows' dialog leaves a name with the filter's own suffix alone: a
    // doubled suffix was typed so.
    QTest::newRow("Windows' dialog: .ws.ws") << "C:/roms/game.ws.ws" << kMonoFilter << true << "C:/roms/game.ws.ws";
    QTest::newRow("Windows' dialog: another suffix typed")
        << "C:/roms/game.bin.ws" << kMonoFilter << true << "C:/roms/game.bin.ws";
    QTest::newRow("Windows' dialog: only a suffix's worth") << "C:/roms/.wsc.ws" << kMonoFilter << true
                                                            << "C:/roms/.wsc.ws";
    QTest::newRow("Qt's dialog: a doubled suffix is as typed")
        << "/roms/game.wsc.ws" << kMonoFilter << false << "/roms/game.wsc.ws";
    QTest::newRow("a folder's suffix is not the name's") << "/roms.wsc/game" << kColourFilter << false
                                                         << "/roms.wsc/game.wsc";
    QTest::newRow("a name that is only the suffix") << "/roms/.wsc" << kColourFilter << false << "/roms/.wsc.wsc";
    QTest::newRow("cancelled") << "" << kColourFilter << false << "";
}

// The rule behind the chooser's answer, with the answers Windows' own dialog
// gives (it cannot run here).
void TestTabWSC::savedNameOfDialogAnswer()
{
    QFETCH(QString, returned);
    QFETCH(QString, selected);
    QFETCH(bool, appends);
    QFETCH(QString, saved);
    QCOMPARE(korvo::savedFileName(returned, kRomFilters, selected, appends), saved);
}

void TestTabWSC::saveDialogAsksForAddedSuffix_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("Yes: the file is replaced") << true;
    QTest::newRow("No: the dialog again, at that name") << false;
}

// A suffix added after the dialog makes a name the dialog did not ask about:
// when that file exists, the chooser asks before replacing it.
void TestTabWSC::saveDialogAsksForAddedSuffix()
{
    QFETCH(bool, replace);
    QTemporaryDir dir;
    const QString existing = makeFile(dir, QStringLiteral("Game v1.2.wsc"), 0x10000);
    QVERIFY(!existing.isEmpty());
    DialogScript script({{-1, QStringLiteral("Game v1.2")}});  // then cancels
    auto question = std::make_unique<ScriptedQuestion>(replace);
    ScriptedQuestion* asked = question.get();
    korvo::DialogFileChooser chooser(std::move(question));
    const QString chosen = chooser.saveFileName(nullptr, QStringLiteral("Read ROM to..."), dir.path(), kRomFilters,
                                                kColourFilter);
    QCOMPARE(asked->texts, QStringList{QDir::toNativeSeparators(existing) +
                                       QStringLiteral(" already exists.\nDo you want to replace it?")});
    QCOMPARE(asked->titles, QStringList{QStringLiteral("Read ROM to...")});
    if (replace) {
        QCOMPARE(chosen, existing);
        QCOMPARE(script.seen.size(), 1);
    } else {
        QCOMPARE(chosen, QString());
        QCOMPARE(script.seen.size(), 2);
        QCOMPARE(script.seen[1].name, QStringLiteral("Game v1.2.wsc"));
        QCOMPARE(script.seen[1].selected, kColourFilter);
    }
    QCOMPARE(QFileInfo(existing).size(), qint64(0x10000));
}

void TestTabWSC::noDeviceSaysWhereBeforeDialog_data()
{
    QTest::addColumn<QString>("button");
    // root|label|removable|named|identity|missing, in the catalogue's order
    QTest::addColumn<QStringList>("volumes");
    QTest::addColumn<QString>("line");

    const QString plugIn = QStringLiteral(" Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.");
    QTest::newRow("Info, nothing mounted") << "info" << QStringList() << "No removable volume is mounted." + plugIn;
    QTest::newRow("Dump, the named folder is empty")
        << "dump" << QStringList{"/tmp/korvo/ZIR||1|1||0"}
        << "No volume holds the device: /tmp/korvo/ZIR (identity record unreadable). Plug the device in at "
           "/tmp/korvo/ZIR (named by KORVO_DEVICE).";
    QTest::newRow("Dump, the named folder does not exist")
        << "dump" << QStringList{"/no/such/folder||1|1||1"}
        << "The folder /no/such/folder does not exist. Name the device's folder with KORVO_DEVICE.";
    QTest::newRow("Read RAM, a ZIR stick without the device's files")
        << "readRam" << QStringList{"/media/me/ZIR|ZIR|1|0||0"}
        << "No volume holds the device: /media/me/ZIR (identity record unreadable)." + plugIn;
    QTest::newRow("FLASH, two sticks and a fixed disk")
        << "flash" << QStringList{"/|ROOT|0|0||0", "/media/me/STICK|STICK|1|0||0", "/media/me/ZIR|ZIR|1|0||0"}
        << "No volume holds the device: /media/me/STICK (label \"STICK\" does not begin with \"ZIR\"); /media/me/ZIR "
           "(identity record unreadable)." + plugIn;
    QTest::newRow("Write RAM, a fixed disk labelled ZIR") << "writeRam" << QStringList{"/data|ZIR|0|0||0"}
                                                          << "No removable volume is mounted." + plugIn;
    // The one thing not to say here is "plug it in": Update finishes the job.
    QTest::newRow("Dump, the device in its bootloader")
        << "dump" << QStringList{"/media/me/ZIR|ZIR|1|0|RIZA_RID300|0"}
        << "The device is in its bootloader, so its last firmware update did not finish: press Update "
           "(`korvo-cli update-firmware`) to finish it.";
}

// With volumes watched, a button pressed while no volume holds the device
// says at once what the last look saw, in the log and in the device line,
// before any file dialog; nothing is started and nothing is sent.
void TestTabWSC::noDeviceSaysWhereBeforeDialog()
{
    QFETCH(QString, button);
    QFETCH(QStringList, volumes);
    QFETCH(QString, line);
    korvotest::NoDevice device;
    for (const QString& v : volumes) {
        const QStringList f = v.split(QLatin1Char('|'));
        const QByteArray identity = f[4].isEmpty() ? QByteArray() : f[4].toLatin1();  // none: no K-DRIVER.DMP
        Volume& volume = device.platform.addVolume(f[0], f[1], f[2] == "1", identity, f[3] == "1");
        volume.missing = f[5] == "1";
    }
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>(QStringLiteral("/tmp/never-used.ws"));
    ScriptedChooser* asked = chooser.get();
    tab.setFileChooser(std::move(chooser));
    tab.setVolumeWatcher(std::make_unique<FakeVolumeWatcher>());
    tab.show();
    // The folders as the user's system writes them.
    QString guidance = line;
    for (const QString& v : volumes) {
        const QString root = v.section(QLatin1Char('|'), 0, 0);
        if (root != QLatin1String("/"))
            guidance.replace(root, QDir::toNativeSeparators(root));
    }
    // The look runs on a thread of its own.
    QTRY_COMPARE(ui.deviceLabel->text(), guidance);
    QVERIFY(ui.deviceLabel->isVisible());

    QPushButton* pressed = button == "info" ? ui.infoButton : buttonFor(tab, button);
    QTest::mouseClick(pressed, Qt::LeftButton);
    // The press looks again, then says what it saw.
    QTRY_COMPARE(lastTextLine(ui.console), guidance);
    QVERIFY(asked->asked.isEmpty());
    QVERIFY(!tab.isBusy());
    QCOMPARE(ui.console->toPlainText(), kStartLine + "\n" + guidance);
    verifyIdle(tab);
    QVERIFY(device.platform.writes.empty());
}


void TestTabWSC::openDialogsOfferCopyFolders_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<QStringList>("places");  // under the data folder

    QTest::newRow("FLASH") << "flash" << true << QStringList{"korvo/flash-backups", "korvo/save-backups"};
    QTest::newRow("Write RAM") << "writeRam" << true << QStringList{"korvo/save-backups", "korvo/flash-backups"};
#ifndef Q_OS_WIN
    QTest::newRow("FLASH, no data folder") << "flash" << false << QStringList();
    QTest::newRow("Write RAM, no data folder") << "writeRam" << false << QStringList();
#endif
}

// FLASH and Write RAM offer the folders of the program's copies in their
// dialog's side bar, the operation's own kind first; without a data folder
// (neither an absolute XDG_DATA_HOME nor HOME) there are none to offer.
void TestTabWSC::openDialogsOfferCopyFolders()
{
    QFETCH(QString, slot);
    QFETCH(bool, dataFolder);
    QFETCH(QStringList, places);
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    if (!dataFolder) {
        qputenv("HOME", "");
        qputenv("XDG_DATA_HOME", "");
    }
    korvotest::NoDevice device;
    TabWSC tab(device.access);
    const korvotest::TabControls ui(tab);
    auto chooser = std::make_unique<ScriptedChooser>();
    ScriptedChooser* asked = chooser.get();
    tab.setFileChooser(std::move(chooser));
    tab.show();
    QTest::mouseClick(buttonFor(tab, slot), Qt::LeftButton);
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);

    QCOMPARE(asked->asked.size(), 1);
    QCOMPARE(asked->asked[0].kind, QStringLiteral("open"));
    QStringList expected;
    for (const QString& place : places)
        expected << m_dataHome + QLatin1Char('/') + place;
    QCOMPARE(asked->asked[0].places, expected);
    QCOMPARE(ui.console->toPlainText(), kStartLine);  // cancelled: nothing else
}

// The open dialog itself (Qt's own): the places come after the side bar's
// usual folders, an empty one is left out, the file chosen is returned, and
// the places are not kept for later dialogs.
void TestTabWSC::openDialogSideBar()
{
    QTemporaryDir dir;
    const QString copies = dir.filePath(QStringLiteral("copies"));
    const QString others = dir.filePath(QStringLiteral("others"));
    QVERIFY(QDir().mkpath(copies) && QDir().mkpath(others));
    QFile file(dir.filePath(QStringLiteral("game.sav")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("save") == 4);
    file.close();
    const QList<QUrl> usual = QFileDialog(nullptr, QString(), dir.path()).sidebarUrls();

    DialogScript script({{-1, QStringLiteral("game.sav")}});
    korvo::DialogFileChooser chooser;
    const QString chosen = chooser.openFileName(nullptr, QStringLiteral("Get Save File."), dir.path(),
                                                QStringLiteral("WS/ZIR Save Files (*.sav)"),
                                                {copies, QString(), others});
    QCOMPARE(script.seen.size(), 1);
    const QList<QUrl> expected = usual + QList<QUrl>{QUrl::fromLocalFile(copies), QUrl::fromLocalFile(others)};
    QCOMPARE(script.seen[0].sidebar, expected);
    QCOMPARE(chosen, dir.filePath(QStringLiteral("game.sav")));
    // The places were that dialog's only: the toolkit keeps a dialog's side
    // bar for the next one, and the next one lists the usual folders alone.
    QCOMPARE(QFileDialog(nullptr, QString(), dir.path()).sidebarUrls(), usual);
}

QTEST_MAIN(TestTabWSC)
#include "tst_tabwsc.moc"
