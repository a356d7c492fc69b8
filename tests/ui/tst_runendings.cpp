/*
 * Presses the window's buttons over a simulated device, then reads back the log, the worker's
 * result signal, the progress bar and the commands the simulator received. A data row picks the
 * operation and a disturbance: configFor() shapes the hardware, prepare() sets file and panel, and
 * scripted objects answer the questions and collect the notices. Workers run on threads of their
 * own, so the tests wait by running the event loop, and a hook on the spy can hold a worker at a
 * chosen command while the window acts. Hooks, answers and spies must be in place before the
 * click.
 */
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
#include "ui/DeviceLine.h"
#include "ui/RunEndings.h"
#include "ui/SettingWSC.h"
#include "ui/TabDialog.h"
#include "ui/TabWSC.h"
#include "workers/Workers.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

using namespace korvo;

// How every run ends in the window: for each operation and each way a run
// can end, the log's last lines, the result the worker hands the tab, the
// line under the bar, and what reached the simulated device.

namespace {

// Selects a row's hardware, button, worker and file. A new value needs its own case in
// configFor(), buttonFor(), workerFor() and prepare(): without one, configFor() hands it the mask
// ROM cartridge, the next two answer with Update's button and worker, and prepare() leaves its
// file name empty.
enum class Op { Dump, ReadRam, WriteRam, Flash, Update };

// What changes the cartridge or the device: a save write block, a flash
// program command, the chip or sector erase's set-up and start words, and
// every system command but the page check.
int destructiveCommands(const korvotest::SpyPlatform& spy)
{
    int n = 0;
    for (const korvotest::SentCommand& c : spy.commands) {
        // Each comparison adds 0 or 1. For opcode 0x07 the value decides: other words, such as
        // those that identify the chip, add nothing, which is why a FLASH stopped at its first
        // 0x07 can expect 0. A save of two banks gives two commands 0x06, the 2 that a completed
        // Write RAM expects.
        if (c.cls == 0x0A)
            n += c.opcode == 0x06 || (c.opcode >= 0x0A && c.opcode <= 0x0C)
                 || (c.opcode == 0x07 && (c.value == 0x80 || c.value == 0x10 || c.value == 0x30));
        else
            n += c.opcode != 0xE2;
    }
    return n;
}

// 0x20000 is 131072 bytes, the 128 KB of the summary lines; at 0x10000 bytes a bank it makes the 2
// banks that the rows' texts count. Size and texts must change together.
constexpr uint32_t kSram = 0x20000;  // two banks of save memory
constexpr int kFlashFile = 0x20000;  // two banks of image

korvosim::DeviceConfig configFor(Op op)
{
    switch (op) {
    case Op::Flash: {
        // The chip starts filled with 0x5A, not with the 0xFF of erased flash. With erase time and
        // latency both at zero a run may show no rate, which the FLASH success row allows for by
        // making the rate optional.
        korvosim::DeviceConfig config = korvotest::flashCart(0x20, 0xCB, 0x400000, std::vector<uint8_t>(0x400000, 0x5A));
        config.eraseMs = 0;
        config.latencyMs = 0;
        return config;
    }
    case Op::Update: {
        korvosim::DeviceConfig config;
        // One firmware behind the ZIV_ADI02_ZU301 that the success row expects, so a report of the
        // newer name shows that the update took effect.
        config.identity = "ZIV_ADI02_ZU300";
        config.latencyMs = 0;
        return config;
    }
    // Dump, Read RAM and Write RAM leave the switch here and share one cartridge: 4 MB of mask ROM
    // with 128 KB of save memory.
    default:
        break;
    }
    korvosim::DeviceConfig config = korvotest::maskRomWithSram(0x400000, 0x06, kSram, 0x03);
    // Gives the image a checksum that agrees with its content, so an undisturbed dump ends in
    // success; endings() breaks the agreement later for its doubtful row.
    config.romImage = korvotest::withHeaderChecksum(config.romImage);
    config.latencyMs = 1;  // time passes, so the line under the bar has a rate
    return config;
}

QPushButton* buttonFor(TabWSC& tab, Op op)
{
    const korvotest::TabControls ui(tab);
    switch (op) {
    case Op::Dump: return ui.dumpButton;
    case Op::ReadRam: return ui.readRamButton;
    case Op::WriteRam: return ui.writeRamButton;
    case Op::Flash: return ui.flashButton;
    case Op::Update: break;
    }
    return ui.updateButton;
}

// Returns the common base, because the tests need just the signals that the workers share: error
// with the result number, set_progress and phaseStarted. The pointer leads to an object reached
// through the tab, so it must not be used after the tab is gone.
const Worker* workerFor(const TabWSC& tab, Op op)
{
    switch (op) {
    case Op::Dump: return &tab.dumpWorker();
    case Op::ReadRam: return &tab.saveReadWorker();
    case Op::WriteRam: return &tab.saveWriteWorker();
    case Op::Flash: return &tab.flashWorker();
    case Op::Update: break;
    }
    return &tab.updateWorker();
}

// A cartridge command that a row waits for: the `nth` (from 1) with this opcode.
struct Trigger {
    int opcode = 0;  // 0: none
    // Counts only commands that match both opcode and address: Trigger{0x09, 2, 0xC0002} passes
    // over 0x09 commands for other ports and fires at the second one for port 0xC0002.
    int nth = 1;
    uint32_t address = 0;  // for a port write: the port; 0 any
};

// One run through the tab over the simulator, its file and answers set up.
struct Run {
    // The configuration goes into the simulator here, so a fault that lives in it has to be set
    // beforehand. Tests create the Run before the tab or dialog: destruction goes in reverse, so
    // the window ends before the links it works on and before the temporary folder is deleted.
    explicit Run(Op op, const korvosim::DeviceConfig& config) : op(op), rig(config) {}

    Op op;
    korvotest::SimRig rig;
    QTemporaryDir dir;
    // The path inside dir that the chooser answers with. It is set by prepare() and stays empty
    // for Update, which asks for no file here.
    QString file;
};

// Sets the tab up for `op`: the file (written for the writes), the panel.
void prepare(TabWSC& tab, Run& run)
{
    const korvotest::TabControls ui(tab);
    switch (run.op) {
    case Op::Dump:
        run.file = run.dir.filePath(QStringLiteral("game.ws"));
        ui.settings->setRomSizeBytes(0x400000);  // the header's: no size question
        break;
    case Op::ReadRam:
        run.file = run.dir.filePath(QStringLiteral("game.sav"));
        // States save type and size on the panel: 0x20000 bytes give the 128 KB that the Read RAM
        // summary reports.
        ui.settings->showHeader(0x400000, SaveType::Sram, int32_t(kSram));
        break;
    case Op::WriteRam:
        run.file = run.dir.filePath(QStringLiteral("new.sav"));
        QVERIFY(korvotest::writeFile(run.file, korvotest::toBytes(korvotest::makePattern(kSram, 77))));
        // The check after writing belongs to the run only when this box is ticked. The rows that
        // end in "Check passed" or "Check error" depend on it, here and for FLASH below.
        ui.settings->verifyBox->setChecked(true);
        break;
    case Op::Flash:
        run.file = run.dir.filePath(QStringLiteral("game.wsc"));
        QVERIFY(korvotest::writeFile(run.file, korvotest::toBytes(korvotest::makePattern(kFlashFile, 31))));
        ui.settings->verifyBox->setChecked(true);
        break;
    case Op::Update:
        break;
    }
    // Comes after the switch, because the chooser is built from the name set there.
    tab.setFileChooser(std::make_unique<ScriptedChooser>(run.file));
}

// Compares beginnings, so a row can leave out the times and paths that vary between runs. With 10
// lines and a tail of 2, mid(8) takes the last two, and their order must agree. A log shorter than
// the tail fails; an empty tail matches any log.
bool matchesTail(const QStringList& lines, const QStringList& tail)
{
    if (lines.size() < tail.size())
        return false;
    const QStringList last = lines.mid(lines.size() - tail.size());
    for (int i = 0; i < tail.size(); ++i) {
        if (!last[i].startsWith(tail[i]))
            return false;
    }
    return true;
}

} // namespace

// Qt Test carries column values by their metatype, so addColumn() and QFETCH need both
// declarations. The macro has to stand at global scope and after the full type, hence outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Trigger)

class TestRunEndings : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Qt Test pairs a test with the slot of the same name plus _data and calls it once per row, so
    // the two names must be changed together.
    void endings_data();
    void endings();
    void closedDuringRun_data();
    void closedDuringRun();
    void closeConsequenceOfFlash_data();
    void closeConsequenceOfFlash();
    void barNeverGoesBack_data();
    void barNeverGoesBack();
    void deviceStatesByName_data();
    void deviceStatesByName();
    void bootloaderThenUpdate();
    void deviceLookOffInterfaceThread();

private:
    // Kept as a member so that the folder lasts for the whole row, not just for init().
    std::unique_ptr<QTemporaryDir> m_home;
};

// Qt Test calls this before each test function and again for each data row. A fresh folder becomes
// the data home before a tab is built, so what one run stores there does not reach the next.
// Assigning the new folder deletes the previous one from disk.
void TestRunEndings::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    korvotest::useTestDataHome(m_home->path());
}

void TestRunEndings::endings_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("fault");     // "", "checksum", "unplug", "flip", "badpage", "smallPanel", "noanswer"
    QTest::addColumn<Trigger>("cancelAt");  // Cancel clicked when this command has been sent
    QTest::addColumn<bool>("answer");       // to the run's question
    QTest::addColumn<QStringList>("tail");  // the log's last lines (each a line's beginning)
    QTest::addColumn<int>("result");        // the worker's result value
    QTest::addColumn<int>("destructive");   // -1: some; otherwise exactly this many
    QTest::addColumn<QString>("summary");   // the line under the bar, a pattern

    // Its opcode stays 0, so endings() installs no hook and nobody presses Cancel.
    const Trigger none;
    const QString failure = QStringLiteral(">Operation failure.");
    // Pieces of regular expressions, filled in for %1 and %2: time accepts 0:07 or 12:30, rate
    // accepts ", 850 KB/s" or ", 1.5 MB/s". The patterns are anchored at both ends, so a summary
    // with extra words fails.
    const QString time = QStringLiteral("\\d+:\\d\\d");
    const QString rate = QStringLiteral(", \\d+(\\.\\d)? (B|KB|MB)/s");
    // A refused question has a result of its own, neither success nor failure: endings() then
    // expects neither closing line, and the declined rows ask for an empty summary and no
    // destructive command.
    const int declined = kDeclinedResult;

    QTest::newRow("Dump, succeeded")
        << Op::Dump << QString() << none << true
        << QStringList{"The header checksum matches", ">Success!"} << 1 << 0
        << QStringLiteral("^Dumped 4 MB in %1%2$").arg(time, rate);
    // The result is 1 although the log does not end in >Success!, so endings() takes the expected
    // count of that line from the tail and not from the result.
    QTest::newRow("Dump, doubtful")
        << Op::Dump << "checksum" << none << true
        << QStringList{"The dump does not look right: ", ">Dump complete, but it does not look right; the file is kept."}
        << 1 << 0 << QStringLiteral("^Dumped 4 MB in %1%2; it does not look right$").arg(time, rate);
    QTest::newRow("Dump, failed: the device went away")
        << Op::Dump << "unplug" << none << true
        << QStringList{"Device removed.", failure} << 0 << 0 << QStringLiteral("^Failed after %1$").arg(time);
    QTest::newRow("Dump, cancelled")
        << Op::Dump << QString() << Trigger{0x09, 2, 0xC0002} << true
        << QStringList{"Cancelled. The file ", failure} << 0 << 0 << QStringLiteral("^Stopped after %1$").arg(time);
    QTest::newRow("Dump, declined: the size question cancelled")
        << Op::Dump << "smallPanel" << none << false
        << QStringList{"Nothing was dumped: no size was chosen."} << declined << 0 << QStringLiteral("^$");

    QTest::newRow("Read RAM, succeeded")
        << Op::ReadRam << QString() << none << true << QStringList{"Read finished, time : ", ">Success!"} << 1 << 0
        << QStringLiteral("^Read 128 KB of save memory in %1%2$").arg(time, rate);
    QTest::newRow("Read RAM, cancelled")
        << Op::ReadRam << QString() << Trigger{0x09, 1, 0xC0001} << true
        << QStringList{"Cancelled. The file ", failure} << 0 << 0 << QStringLiteral("^Stopped after %1$").arg(time);

    QTest::newRow("Write RAM, succeeded")
        << Op::WriteRam << QString() << none << true
        << QStringList{"Check passed: every bank equals the file.", ">Success!"} << 1 << 2
        << QStringLiteral("^Wrote 128 KB of save memory in %1$").arg(time);
    // Still 2 destructive commands: both banks are written before the check compares them and
    // finds the difference.
    QTest::newRow("Write RAM, failed: the check differs")
        << Op::WriteRam << "flip" << none << true << QStringList{"Check error, bolock  :0", failure} << 0 << 2
        << QStringLiteral("^Failed after %1$").arg(time);
    // This row and the next stand on either side of the first save write. The 0x09 command comes
    // while the old save is still being copied, so nothing is written; the 0x06 command is itself
    // a write, so one bank of two already counts when Cancel arrives.
    QTest::newRow("Write RAM, cancelled before the first write")
        << Op::WriteRam << QString() << Trigger{0x09, 1, 0xC0001} << true
        << QStringList{"Stopped before writing: the save memory is unchanged.", failure} << 0 << 0
        << QStringLiteral("^Stopped after %1$").arg(time);
    QTest::newRow("Write RAM, cancelled after the first write")
        << Op::WriteRam << QString() << Trigger{0x06, 1, 0} << true
        << QStringList{"Cancelled. The save memory is only partly written: 1 of 2 banks hold the file. Its earlier "
                       "content is in ",
                       failure}
        << 0 << 1 << QStringLiteral("^Stopped after %1$").arg(time);
    QTest::newRow("Write RAM, declined")
        << Op::WriteRam << QString() << none << false
        << QStringList{"Nothing was written: the cartridge's save is unchanged."} << declined << 0 << QStringLiteral("^$");

    QTest::newRow("FLASH, succeeded")
        << Op::Flash << QString() << none << true
        << QStringList{"Check passed: every bank equals the file.", ">Success!"} << 1 << -1
        << QStringLiteral("^Flashed 128 KB in %1(%2)?$").arg(time, rate);
    QTest::newRow("FLASH, failed: the check differs")
        << Op::Flash << "flip" << none << true << QStringList{"Check error, bolock  :", failure} << 0 << -1
        << QStringLiteral("^Failed after %1$").arg(time);
    // The first word of the chip's identification: the stop is seen before the erase.
    QTest::newRow("FLASH, cancelled before the erase")
        << Op::Flash << QString() << Trigger{0x07, 1, 0} << true
        << QStringList{"Stopped before erasing: the cartridge is unchanged.", failure} << 0 << 0
        << QStringLiteral("^Stopped after %1$").arg(time);
    // By the first 0x0A the chip has been erased, so this stop can no longer leave the cartridge
    // unchanged. Banks are numbered from 0: "bank 0 of 2" means that one bank was written.
    QTest::newRow("FLASH, cancelled after the first bank")
        << Op::Flash << QString() << Trigger{0x0A, 1, 0} << true
        << QStringList{"Cancelled. The flash cartridge holds only part of the file. The last bank written is the "
                       "file's bank 0 of 2.",
                       failure}
        << 0 << -1 << QStringLiteral("^Stopped after %1$").arg(time);
    QTest::newRow("FLASH, declined")
        << Op::Flash << QString() << none << false
        << QStringList{"Nothing was erased or written: the cartridge is unchanged."} << declined << 0
        << QStringLiteral("^$");

    QTest::newRow("Update, succeeded")
        << Op::Update << QString() << none << true
        << QStringList{"The device now reports firmware ZIV_ADI02_ZU301.", "Update firmware successful.", ">Success!"}
        << 1 << -1 << QStringLiteral("^Firmware updated to ZIV_ADI02_ZU301 in %1$").arg(time);
    QTest::newRow("Update, failed: a page refuses its write")
        << Op::Update << "badpage" << none << true
        << QStringList{"Error Write Firmware: 5", "Upgrade firmware failed!", failure} << 0 << -1
        << QStringLiteral("^Failed after %1$").arg(time);
    // The search finds no device: the words say what the volumes hold instead.
    QTest::newRow("Update, no device answers")
        << Op::Update << "noanswer" << none << true
        << QStringList{"Can not found device Driver.",
                       "No volume holds the device: " + QDir::toNativeSeparators(QStringLiteral("/sim/ZIR"))
                           + " (identity record unreadable). Plug it in, or set KORVO_DEVICE to its folder;",
                       failure}
        << 0 << 0 << QStringLiteral("^Failed after %1$").arg(time);
    QTest::newRow("Update, declined")
        << Op::Update << QString() << none << false
        << QStringList{"The firmware was not updated: the device is unchanged."} << declined << 0 << QStringLiteral("^$");
}

void TestRunEndings::endings()
{
    QFETCH(Op, op);
    QFETCH(QString, fault);
    QFETCH(Trigger, cancelAt);
    QFETCH(bool, answer);
    QFETCH(QStringList, tail);
    QFETCH(int, result);
    QFETCH(int, destructive);
    QFETCH(QString, summary);

    // Faults go in at three moments: those of the cartridge and device before the Run copies the
    // configuration into its simulator, the panel's size after prepare(), which sets it too, and
    // the unanswering device on the volume once that exists.
    korvosim::DeviceConfig config = configFor(op);
    // Flips the lowest bit of the last byte after configFor() has made checksum and content agree,
    // so the dump itself succeeds but the comparison with the header does not.
    if (fault == QLatin1String("checksum"))
        config.romImage[config.romImage.size() - 1] ^= 0x01;
    if (fault == QLatin1String("unplug"))
        config.unplugAfter = 6;  // the initialisation, then a few banks
    // Disturbs one bit at offset 0x80 of a bank: address 0x10080 in bank 0 for the save, whose row
    // expects the error to name block 0, and address 0x20080 in bank 254 for FLASH.
    if (fault == QLatin1String("flip")) {
        config.flipEnabled = true;
        config.flipAddress = op == Op::Flash ? 0x20000 + 0x80 : 0x10000 + 0x80;
        config.flipBit = 1;
        config.flipBank = op == Op::Flash ? 254 : 0;
    }
    // Page 5 starts at 0x08004000 + 5 * 0x400 = 0x08005400; it is the 5 in the expected "Error
    // Write Firmware: 5".
    if (fault == QLatin1String("badpage"))
        config.badPage = 0x08004000 + 5 * 0x400;
    Run run(op, config);
    TabWSC tab(run.rig.links.access);
    const korvotest::TabControls ui(tab);
    prepare(tab, run);
    // Replaces the 4 MB that prepare() chose by 512 KB. The panel then disagrees with the header,
    // which brings up the size question.
    if (fault == QLatin1String("smallPanel"))
        ui.settings->setRomSizeBytes(0x80000);
    if (fault == QLatin1String("noanswer"))
        run.rig.volume.setFileState(korvosim::DeviceFile::Answer, korvosim::FileState::Missing);
    // One object answers both kinds of question: yes or no from the row, and a numbered choice for
    // the sizes. It is filled in before the move, since the tab owns it afterwards.
    auto question = std::make_unique<ScriptedQuestion>(answer);
    question->choice = 2;  // the size question: Cancel
    tab.setQuestion(std::move(question));
    auto notice = std::make_unique<ScriptedNotice>();
    // Taken before the move, because the unique_ptr is empty after it; told can be read as long as
    // the tab keeps the notice.
    ScriptedNotice* told = notice.get();
    tab.setNotice(std::move(notice));
    int seen = 0;
    if (cancelAt.opcode != 0) {
        // Runs on the worker's thread. The && chain raises seen only for a command with the right
        // class, opcode and address, so the last test holds once. The blocking call keeps the
        // worker at that command until the window has handled the click, so the cancel is in place
        // before the next command goes out. From the window's own thread the call would deadlock.
        run.rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
            if (c.cls == 0x0A && c.opcode == cancelAt.opcode && (cancelAt.address == 0 || c.address == cancelAt.address)
                && ++seen == cancelAt.nth)
                QMetaObject::invokeMethod(ui.cancelButton, "click", Qt::BlockingQueuedConnection);
        };
    }
    // A spy records only what is emitted after it is made, so both come before the click.
    QSignalSpy results(workerFor(tab, op), &Worker::error);
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    tab.resize(900, 680);
    tab.show();

    QTest::mouseClick(buttonFor(tab, op), Qt::LeftButton);
    // Waits by running the event loop, which the hook's queued click needs in order to be
    // delivered; a plain sleep would leave the worker blocked.
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);
    screenshot(QStringLiteral("ending-") + QLatin1String(QTest::currentDataTag()));

    const QStringList lines = reportLines(ui.console);
    QVERIFY2(matchesTail(lines, tail), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(ruleAtEnd(ui.console, lines.last()));
    // One ending line at most, and only the system's own.
    QCOMPARE(lines.count(QStringLiteral(">Operation failure.")), result == 0 ? 1 : 0);
    // The doubtful dump and the declined runs have no success line, though their results are not
    // 0.
    QCOMPARE(lines.count(QStringLiteral(">Success!")), tail.last() == QLatin1String(">Success!") ? 1 : 0);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results[0][0].toInt(), result);
    // For -1 one command is enough: those rows care that the cartridge or device was touched, not
    // how often.
    const int sent = destructiveCommands(run.rig.spy);
    if (destructive < 0)
        QVERIFY(sent > 0);
    else
        QCOMPARE(sent, destructive);
    // The declined rows use ^$, so for them the label must be empty.
    const QRegularExpression line(summary);
    QVERIFY2(line.match(ui.rateLabel->text()).hasMatch(), qPrintable(ui.rateLabel->text()));
    // The bar is back at 0 of 1; the buttons are usable again.
    QCOMPARE(ui.progressBar->maximum(), 1);
    QCOMPARE(ui.progressBar->value(), 0);
    QVERIFY(ui.dumpButton->isEnabled() && !ui.cancelButton->isEnabled());
    // The doubtful dump is the one ending here that also tells the user in a notice.
    QCOMPARE(told->titles.size(), fault == QLatin1String("checksum") ? 1 : 0);
    QVERIFY(tab.lastOutcome());
    // The outcome kept by the tab must translate to the same number that the worker signalled, so
    // the two reports of one run cannot drift apart.
    QCOMPARE(workerResult(*tab.lastOutcome()), result);
}

void TestRunEndings::closedDuringRun_data()
{
    // The rows use the triggers of the cancel rows in endings_data(), so closing the window is
    // tried at points where Cancel is tried too. In the texts %1 becomes the chosen file and %P
    // its partial file.
    QTest::addColumn<Op>("op");
    QTest::addColumn<Trigger>("closeAt");     // the window is closed when this command has been sent
    QTest::addColumn<QString>("consequence"); // in the close question
    QTest::addColumn<QString>("state");       // in the message before the window goes
    QTest::addColumn<QString>("lastReport");  // the line before the failure
    QTest::addColumn<int>("destructive");     // -1: some

    QTest::newRow("Dump, at its second bank")
        << Op::Dump << Trigger{0x09, 2, 0xC0002} << "what was read into %1 is kept as an incomplete file"
        << "%P holds what was read before the stop and is incomplete; %1 is unchanged." << "Cancelled. The file "
        << 0;
    QTest::newRow("Read RAM, at its first bank")
        << Op::ReadRam << Trigger{0x09, 1, 0xC0001} << "what was read into %1 is kept as an incomplete file"
        << "%P holds what was read before the stop and is incomplete; %1 is unchanged." << "Cancelled. The file "
        << 0;
    QTest::newRow("Write RAM, during the copy")
        << Op::WriteRam << Trigger{0x09, 1, 0xC0001} << "Nothing has been written to the save memory yet"
        << "The cartridge's save is unchanged." << "Stopped before writing: the save memory is unchanged." << 0;
    QTest::newRow("Write RAM, after its first write")
        << Op::WriteRam << Trigger{0x06, 1, 0} << "The save will be partly written; the copy of what it held is at "
        << "The save memory is only partly written: 1 of 2 banks hold the file. The save it held before is kept in "
        << "Cancelled. The save memory is only partly written" << 1;
    QTest::newRow("FLASH, after its first bank")
        << Op::Flash << Trigger{0x0A, 1, 0} << "The cartridge will hold only part of the image %1"
        << "The flash cartridge holds only part of %1: 1 of its 2 banks were written. Write it again."
        << "Cancelled. The flash cartridge holds only part of the file." << -1;
}

// Closing the window during a run asks first, naming what a stop leaves, with
// No as the default; only after Yes is the stop logged. The window then waits
// for the run's next safe point, shows the state it left, and closes.
void TestRunEndings::closedDuringRun()
{
    QFETCH(Op, op);
    QFETCH(Trigger, closeAt);
    QFETCH(QString, consequence);
    QFETCH(QString, state);
    QFETCH(QString, lastReport);
    QFETCH(int, destructive);

    // Declared ahead of the dialog, which works on its links until it is destroyed.
    Run run(op, configFor(op));
    TabDialog dialog(run.rig.links.access);
    auto* tab = qobject_cast<TabWSC*>(dialog.tabWidget->widget(0));
    QVERIFY(tab);
    const korvotest::TabControls ui(*tab);
    prepare(*tab, run);
    tab->setQuestion(std::make_unique<ScriptedQuestion>(true));
    auto notice = std::make_unique<ScriptedNotice>();
    ScriptedNotice* told = notice.get();
    tab->setNotice(std::move(notice));
    const QString file = QDir::toNativeSeparators(run.file);
    QString askedText;
    // This and noIsDefault start with the values that fail the test, so a question that never
    // appears cannot pass unnoticed.
    bool stopLoggedBeforeYes = true;
    bool noIsDefault = false;
    int seen = 0;
    // At the command the worker waits while the window is closed and the
    // question answered: what the question said is what the run had reached.
    run.rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        // The || chain raises seen only for matching commands. Later matches carry it past nth, so
        // the window is closed once even though the run goes on to its next stopping point.
        if (c.cls != 0x0A || c.opcode != closeAt.opcode || (closeAt.address != 0 && c.address != closeAt.address)
            || ++seen != closeAt.nth)
            return;
        // The inner lambda runs on the window's thread while the worker stands still. It captures
        // locals by reference, which works because the blocking call returns before they can go
        // out of scope.
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                dialog.reject();
                // reject() returns with the question still open, so its text and default button
                // can be read here before Yes is clicked.
                QMessageBox* question = dialog.closeQuestion();
                if (!question)
                    return;
                askedText = question->text();
                screenshot(QStringLiteral("close-question-") + QLatin1String(QTest::currentDataTag()));
                // Read before the click on Yes: the stop must not be logged while the user can
                // still say No.
                stopLoggedBeforeYes = ui.console->toPlainText().contains(QStringLiteral("Stopping the operation"));
                noIsDefault = question->defaultButton() == question->button(QMessageBox::No);
                question->button(QMessageBox::Yes)->click();
            },
            Qt::BlockingQueuedConnection);
    };
    QSignalSpy results(workerFor(*tab, op), &Worker::error);
    dialog.resize(900, 720);
    dialog.show();

    QTest::mouseClick(buttonFor(*tab, op), Qt::LeftButton);
    // The window disappears only after the run has ended, so from here on the log, the result and
    // the notice are complete.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 60000);

    QVERIFY2(askedText.contains(consequence.arg(file)), qPrintable(askedText));
    QVERIFY(askedText.endsWith(QStringLiteral("Stop it and close the window?")));
    QVERIFY(noIsDefault);
    QVERIFY(!stopLoggedBeforeYes);
    const QStringList lines = reportLines(ui.console);
    QVERIFY(lines.contains(QStringLiteral("Stopping the operation; the window closes when it has ended.")));
    QCOMPARE(lines.last(), QStringLiteral(">Operation failure."));
    // value() gives an empty string for an index out of range, so a log of one line fails the
    // comparison instead of breaking the list access.
    QVERIFY2(lines.value(lines.size() - 2).startsWith(lastReport), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(results.count(), 1);
    // Closing the window counts as a cancelled run, so the worker reports 0 and the log ends with
    // the failure line.
    QCOMPARE(results[0][0].toInt(), 0);
    // The state, shown before the window went.
    QCOMPARE(told->titles, QStringList{QStringLiteral("The operation was stopped")});
    // %P: the run's own partial file beside the one asked for.
    const QString partial = QDir::toNativeSeparators(korvotest::partFile(run.file));
    // %P is replaced first, on a copy because replace() edits in place; arg() then fills %1. Only
    // the beginning is compared, which lets the text go on with a path that the row does not know.
    QVERIFY2(told->texts[0].startsWith(QString(state).replace(QLatin1String("%P"), partial).arg(file)),
             qPrintable(told->texts[0]));
    const int sent = destructiveCommands(run.rig.spy);
    if (destructive < 0)
        QVERIFY(sent > 0);
    else
        QCOMPARE(sent, destructive);
}

void TestRunEndings::barNeverGoesBack_data()
{
    QTest::addColumn<Op>("op");
    // Only the number of names is compared, with the count of phaseStarted signals; the names
    // themselves are for the reader.
    QTest::addColumn<QStringList>("phases");  // the phases the bar went through, by their place on the scale
    QTest::newRow("Write RAM with its copy and check") << Op::WriteRam << QStringList{"copy", "write", "check"};
    QTest::newRow("FLASH, whole chip, with its check") << Op::Flash << QStringList{"copy", "erase", "program", "check"};
    QTest::newRow("Update from the firmware") << Op::Update << QStringList{"countdown", "pages", "return"};
}

// One bar per run: whatever its phases, it only moves forward, reaches its
// end and only then returns to 0 of 1. The flash erase shows its time against
// the chip's typical erase time.
void TestRunEndings::barNeverGoesBack()
{
    QFETCH(Op, op);
    QFETCH(QStringList, phases);
    korvosim::DeviceConfig config = configFor(op);
    if (op == Op::Flash) {
        // Overrides the zero times of configFor(), so that the erase lasts long enough to be
        // polled and to show its label.
        config.eraseMs = 300;
        config.latencyMs = 1;  // the erase's polls move virtual time
    }
    Run run(op, config);
    TabWSC tab(run.rig.links.access);
    const korvotest::TabControls ui(tab);
    prepare(tab, run);
    tab.setQuestion(std::make_unique<ScriptedQuestion>(true));
    QList<int> values;
    QList<int> maxima;
    QStringList eraseLabels;
    int starts = 0;
    const Worker* worker = workerFor(tab, op);
    // Samples the widget itself rather than the signal's arguments, so the test sees what a user
    // would. With the tab as context the lambda runs on the window's thread, where reading widgets
    // is allowed.
    connect(worker, &Worker::set_progress, &tab, [&] {
        maxima << ui.progressBar->maximum();
        values << ui.progressBar->value();
        if (ui.rateLabel->text().startsWith(QStringLiteral("erasing ")))
            eraseLabels << ui.rateLabel->text();
    });
    connect(worker, &Worker::phaseStarted, &tab, [&] { ++starts; });
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    tab.show();

    QTest::mouseClick(buttonFor(tab, op), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);

    QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
    QCOMPARE(starts, phases.size());
    // Asks for more reports than phases, which also rules out an empty list before last() is
    // called below.
    QVERIFY(values.size() > phases.size());
    // Neighbours may be equal: 300, 300, 450 passes, while 450, 449 fails and the message names
    // the report.
    for (int i = 1; i < values.size(); ++i)
        QVERIFY2(values[i] >= values[i - 1], qPrintable(QStringLiteral("report %1: %2 after %3").arg(i).arg(values[i]).arg(values[i - 1])));
    QCOMPARE(values.last(), kRunScale);
    // The maximum must stay at kRunScale throughout: if a phase set a range of its own, growing
    // values could still look like a bar moving back.
    QVERIFY(std::all_of(maxima.begin(), maxima.end(), [](int m) { return m == kRunScale; }));
    QCOMPARE(ui.progressBar->maximum(), 1);
    QCOMPARE(ui.progressBar->value(), 0);
    if (op == Op::Flash) {
        // 4 MB of chip: 64 blocks at their typical 0.8 s each.
        QVERIFY(!eraseLabels.isEmpty());
        // 64 * 0.8 s is 51.2 s, shown rounded up as 0:52. The simulated erase takes 300 ms, less
        // than a second, so the elapsed part reads 0:00.
        static const QRegularExpression erase(QStringLiteral("^erasing 0:00 of about 0:52$"));
        for (const QString& label : eraseLabels)
            QVERIFY2(erase.match(label).hasMatch(), qPrintable(label));
    }
}

void TestRunEndings::deviceStatesByName_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<QString>("line");
    // A device in its bootloader is the one that cannot dump; an older firmware still can, and its
    // line merely offers the update.
    QTest::addColumn<bool>("runs");  // Dump runs (else the line is logged instead)
    QTest::newRow("current firmware") << QByteArray("ZIV_ADI02_ZU301") << false
                                      << "Device: ZIR at %1, firmware ZIV_ADI02_ZU301" << true;
    QTest::newRow("older firmware") << QByteArray("ZIV_ADI02_ZU300") << false
                                    << "Device: ZIR at %1, firmware ZIV_ADI02_ZU300 (firmware ZIV_ADI02_ZU301 is "
                                       "available: press Update)"
                                    << true;
    QTest::newRow("in its bootloader") << QByteArray("ZIV_ADI02_ZU300") << true
                                       << "The device is in its bootloader, so its last firmware update did not "
                                          "finish: press Update (`korvo-cli update-firmware`) to finish it."
                                       << false;
}

// The device line names what it sees, and the buttons act on it.
void TestRunEndings::deviceStatesByName()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, bootloader);
    QFETCH(QString, line);
    QFETCH(bool, runs);
    korvosim::DeviceConfig config = configFor(Op::Dump);
    // Replaces the identity set by configFor(), before the Run takes the configuration.
    config.identity = identity.toStdString();
    config.startInBootloader = bootloader;
    Run run(Op::Dump, config);
    TabWSC tab(run.rig.links.access);
    const korvotest::TabControls ui(tab);
    prepare(tab, run);
    tab.setVolumeWatcher(std::make_unique<FakeVolumeWatcher>());
    tab.resize(900, 680);
    tab.show();
    const QString expected = line.arg(QDir::toNativeSeparators(QStringLiteral("/sim/ZIR")));
    // The look at the device ends some time after show(), so the label is polled. Waiting here
    // also makes sure that the click meets a known device state.
    QTRY_COMPARE(ui.deviceLabel->text(), expected);

    QTest::mouseClick(ui.dumpButton, Qt::LeftButton);
    if (runs) {
        // Waits for both the worker's end and the button's return, so the last log line is read
        // after the tab has finished with the run.
        QTRY_VERIFY_WITH_TIMEOUT(tab.dumpWorker().isFinished() && ui.dumpButton->isEnabled(), 60000);
        screenshot(QStringLiteral("device-") + QLatin1String(QTest::currentDataTag()));
        QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
        return;
    }
    // The log must hold this one line and nothing else: the click explains the state in the same
    // words as the label and starts no run.
    QTRY_COMPARE(reportLines(ui.console), QStringList{expected});
    screenshot(QStringLiteral("device-") + QLatin1String(QTest::currentDataTag()));
    QVERIFY(!tab.isBusy());
    // Not a single command reached the simulator, so the refusal came before the cartridge was
    // touched.
    QVERIFY(run.rig.spy.commands.empty());
}

// In its bootloader the device is not "not found": Update, the way out, runs
// and brings it back to its firmware, and the line says so.
void TestRunEndings::bootloaderThenUpdate()
{
    korvosim::DeviceConfig config = configFor(Op::Update);
    config.startInBootloader = true;
    Run run(Op::Update, config);
    TabWSC tab(run.rig.links.access);
    const korvotest::TabControls ui(tab);
    // prepare() is not needed, as the update reads no file chosen by the user.
    tab.setVolumeWatcher(std::make_unique<FakeVolumeWatcher>());
    tab.setQuestion(std::make_unique<ScriptedQuestion>(true));
    QSignalSpy idle(&tab, &TabWSC::workersIdle);
    tab.show();
    // The bootloader line must be there before the click; otherwise the update could start before
    // the tab knows the state under test.
    QTRY_VERIFY(ui.deviceLabel->text().startsWith(QStringLiteral("The device is in its bootloader")));

    QTest::mouseClick(ui.updateButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 60000);
    QCOMPARE(reportLines(ui.console).last(), QStringLiteral(">Success!"));
    // The simulator was configured with ZU300, so ZU301 in the label shows a new look after the
    // update. It may come later than workersIdle, hence the polling.
    QTRY_COMPARE(ui.deviceLabel->text(), QStringLiteral("Device: ZIR at %1, firmware ZIV_ADI02_ZU301")
                                              .arg(QDir::toNativeSeparators(QStringLiteral("/sim/ZIR"))));
}

// The device line's look reads the identity record on a thread of its own:
// while the device holds its answer the window keeps taking events (a zero
// timer posted then runs first), and the line follows once it answers.
void TestRunEndings::deviceLookOffInterfaceThread()
{
    Run run(Op::Dump, configFor(Op::Dump));
    // Guards waiting and answer, which the look's thread and the window's thread share. These
    // locals are declared before the tab, so they outlive it and a look that is still going can
    // use them.
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool answer = false;
    run.rig.spy.beforeRead = [&](const QString& path, qint64 offset) {
        // Holds back just one read, the one at offset 0x8000 of this file; other reads go through
        // at once.
        if (!path.endsWith(QLatin1String("/K-DRIVER.DMP")) || offset != 0x8000)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        waiting = true;
        changed.notify_all();
        // The predicate covers an answer given before the wait begins and wake-ups without cause.
        // The 20 second limit lets the look go on if the answer never comes, so a failing test
        // still ends.
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return answer; });
    };
    TabWSC tab(run.rig.links.access);
    const korvotest::TabControls ui(tab);
    tab.setVolumeWatcher(std::make_unique<FakeVolumeWatcher>());
    tab.show();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Blocks the window's thread without running its event loop. The hook can still set
        // waiting because it runs elsewhere, and a finished look could not be delivered meanwhile,
        // so the label below must still be the searching text.
        QVERIFY(changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting; }));
    }
    QCOMPARE(ui.deviceLabel->text(), QStringLiteral("Looking for the device..."));
    QStringList events;
    connect(tab.deviceLine(), &DeviceLine::looked, &tab, [&] { events << QStringLiteral("looked"); });
    // The answer is released only from inside the timer, so the look can finish only if the window
    // handles events while the device is silent. Both entries are added on the window's thread and
    // need no lock; answer does.
    QTimer::singleShot(0, &tab, [&] {
        events << QStringLiteral("timer");
        const std::lock_guard<std::mutex> lock(mutex);
        answer = true;
        changed.notify_all();
    });
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 60000);
    // The order is the proof: a look on the window's own thread would not let the timer run first.
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(events, (QStringList{QStringLiteral("timer"), QStringLiteral("looked")}));
    QTRY_COMPARE(ui.deviceLabel->text(), QStringLiteral("Device: ZIR at %1, firmware ZIV_ADI02_ZU301")
                                              .arg(QDir::toNativeSeparators(QStringLiteral("/sim/ZIR"))));
    // Looking at the device reads files only; it must send no command to the cartridge or the
    // system.
    QVERIFY(run.rig.spy.commands.empty());
}

void TestRunEndings::closeConsequenceOfFlash_data()
{
    QTest::addColumn<int>("phase");  // -1: none has reached the window yet
    QTest::addColumn<bool>("erasingNow");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<bool>("eraseNote");  // the chip's erase cannot be stopped half-way

    // The dividing line is the start of the erase: before it a stop costs nothing, after it the
    // cartridge is left with part of the image.
    const QString untouched = QStringLiteral("Nothing on the cartridge has been erased yet");
    const QString part = QStringLiteral("The cartridge will hold only part of the image");
    QTest::newRow("before the erase") << -1 << false << untouched << false;
    // The enum values are cast to int because the column also needs -1 for no phase.
    QTest::newRow("copying the chip first") << int(Phase::FlashCopy) << false << untouched << false;
    // The worker knows the chip erases before the window has its phase.
    QTest::newRow("erasing, its phase not yet in the window") << -1 << true << part << true;
    QTest::newRow("chip erase") << int(Phase::ChipErase) << true << part << true;
    QTest::newRow("programming") << int(Phase::Programming) << false << part << false;
    // When checking starts the whole image has been written, so a stop no longer leaves a partial
    // cartridge.
    QTest::newRow("checking") << int(Phase::Checking) << false << QStringLiteral("The cartridge already holds")
                              << false;
}

// What the close question says a stop leaves during FLASH.
void TestRunEndings::closeConsequenceOfFlash()
{
    QFETCH(int, phase);
    QFETCH(bool, erasingNow);
    QFETCH(QString, begins);
    QFETCH(bool, eraseNote);
    // The state is filled in by hand, with no window or simulator, so combinations that last only
    // a moment in a real run can be tested.
    RunningRun run;
    run.kind = RunKind::FlashWrite;
    run.file = QStringLiteral("/roms/game.wsc");
    run.erasingNow = erasingNow;
    // For -1 the phase stays unset, as it is before the first phase reaches the window; erasingNow
    // alone then decides the text.
    if (phase >= 0) {
        PhaseStart start;
        start.phase = Phase(phase);
        run.phase = start;
    }
    const QString text = closeConsequence(run);
    QVERIFY2(text.startsWith(begins), qPrintable(text));
    // Compared in both directions: the note must appear during the chip erase and must be absent
    // otherwise.
    QCOMPARE(text.contains(QStringLiteral("cannot be stopped half-way")), eraseNote);
}

QTEST_MAIN(TestRunEndings)
#include "tst_runendings.moc"
