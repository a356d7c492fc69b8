/*
 * Runs the cartridge dump, save read and save write against a simulated device and compares the
 * log lines, progress pairs and final result they report. The first three tests call the operation
 * functions directly on the test thread, with a hook on sent commands to cancel or to move the
 * clock at an exact point. The last two start the real worker threads and check what arrives
 * through their signals. The tests share one set of file paths in a temporary directory, so output
 * left by one test is still there for the next.
 */
#include "operations/FlashWrite.h"
#include "operations/RomDump.h"
#include "operations/SaveRead.h"
#include "operations/SaveWrite.h"
#include "workers/Workers.h"

#include "device/SystemLink.h"
#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using korvotest::Event;
using korvotest::SimRig;

namespace {

// One of the three operations, started the way its worker starts it.
enum class Op { Dump, ReadSave, WriteSave };

// Paths only: input is written once by initTestCase, while dump and save are outputs that
// successive runs reuse.
struct Files {
    QString dump, save, input;
};

// inputSize matters to WriteSave alone; a dump asks for 0x80000 bytes and a save read for 0x8000
// whatever is passed.
void runOp(Op op, SimRig& rig, const Files& f, int inputSize)
{
    switch (op) {
    case Op::Dump: korvo::readRom(rig.ctx, {f.dump, 0x80000}); break;
    case Op::ReadSave: korvo::readRam(rig.ctx, {f.save, 0x8000, korvo::SaveType::Sram}); break;
    // The write alone: the copy of the current save made before it has its own
    // bank selections and is tested in tst_savewrite.
    case Op::WriteSave: {
        korvo::SaveWriteRequest request{f.input, inputSize};
        request.verifyAfterWrite = true;
        request.backup = korvo::SaveBackup{false, QString()};
        korvo::writeRam(rig.ctx, request);
        break;
    }
    }
}

// The 0x20000 bytes of save memory equal the saveSize of the threaded tests, so the file read
// there can be compared with the whole simulated save.
korvosim::DeviceConfig cart()
{
    return korvotest::maskRomWithSram(0x400000, 0x06, 0x20000, 0x03);
}

// Flattens the recording into one string so that a single comparison checks content, order and the
// absence of extra events. A log line, progress 1 of 1 and result 0 become "text|(1,1)|=0".
QString events(const korvotest::RecordingReporter& r)
{
    QStringList out;
    for (const Event& e : r.events)
        out << (e.kind == Event::Log ? e.text
                : e.kind == Event::Progress ? QStringLiteral("(%1,%2)").arg(e.a).arg(e.b)
                                            : QStringLiteral("=%1").arg(e.a));
    return out.join(QLatin1Char('|'));
}

} // namespace

// Needed for Op to be stored in a QVariant by addColumn and QFETCH; the macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Op)

class TestWorkerContract : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void openingFailureEmitsThreeSignals_data();
    void openingFailureEmitsThreeSignals();
    void cancelOutsideLoopIgnored_data();
    void cancelOutsideLoopIgnored();
    void finishLineTiming_data();
    void finishLineTiming();
    void threadedSignalsArriveInOrder();
    void oldClickLeavesNoTrace();

private:
    QTemporaryDir m_dir;
    Files m_files;
};

void TestWorkerContract::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The copies the save writes make of the save they overwrite.
    korvotest::useTestDataHome(m_dir.filePath(QStringLiteral("share")));
    m_files = {m_dir.filePath(QStringLiteral("c.ws")), m_dir.filePath(QStringLiteral("c.sav")),
               m_dir.filePath(QStringLiteral("in.sav"))};
    // The 0x8000 bytes match the inputSize the tests pass to runOp.
    QVERIFY(korvotest::writeFile(m_files.input, korvotest::toBytes(korvotest::makePattern(0x8000, 5))));
}

void TestWorkerContract::openingFailureEmitsThreeSignals_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("failure");  // 0 no ZIR volume, 1 bootloader, 2 command file not writable
    QTest::addColumn<QString>("message");
    const QString notFound = QStringLiteral("Can not found ZIR Driver.");
    const QString initError = QStringLiteral("Initialize device error.");
    QTest::newRow("dump, no volume") << Op::Dump << 0 << notFound;
    QTest::newRow("read save, no volume") << Op::ReadSave << 0 << notFound;
    QTest::newRow("write save, no volume") << Op::WriteSave << 0 << notFound;
    // A device in its bootloader is expected to give the same message as a missing volume; only
    // the command file failure has its own text.
    QTest::newRow("dump, bootloader") << Op::Dump << 1 << notFound;
    QTest::newRow("dump, init") << Op::Dump << 2 << initError;
    QTest::newRow("read save, init") << Op::ReadSave << 2 << initError;
    QTest::newRow("write save, init") << Op::WriteSave << 2 << initError;
}

void TestWorkerContract::openingFailureEmitsThreeSignals()
{
    QFETCH(Op, op);
    QFETCH(int, failure);
    QFETCH(QString, message);
    korvosim::DeviceConfig cfg = cart();
    korvosim::VolumeOptions options;
    if (failure == 0)
        options.label = QStringLiteral("USBSTICK");
    // Must be set before the rig is built from cfg, unlike failCommands, which is switched on the
    // finished rig.
    cfg.startInBootloader = failure == 1;
    SimRig rig(cfg, options);
    rig.spy.failCommands = failure == 2;
    // Earlier rows and tests use the same paths, and a leftover file would make the existence
    // checks below fail.
    QFile::remove(m_files.dump);
    QFile::remove(m_files.save);
    runOp(op, rig, m_files, 0x8000);
    // An exact match: a start line or a second progress pair before the result would fail it.
    QCOMPARE(events(rig.reporter), message + QStringLiteral("|(1,1)|=0"));
    // Nothing was created before the device answered.
    QVERIFY(!QFile::exists(m_files.dump));
    QVERIFY(!QFile::exists(m_files.save));
}

void TestWorkerContract::cancelOutsideLoopIgnored_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("result");
    // A read below one bank has no stop point once the bank is selected; a
    // write still stops before its first block and leaves the save as it was.
    QTest::newRow("32 KB save read") << Op::ReadSave << QStringLiteral("Read finished, time : ") << 1;
    QTest::newRow("32 KB save write and check")
        << Op::WriteSave << QStringLiteral("Stopped before writing: the save memory is unchanged.") << 0;
}

void TestWorkerContract::cancelOutsideLoopIgnored()
{
    QFETCH(Op, op);
    QFETCH(QString, lastLine);
    QFETCH(int, result);
    SimRig rig(cart());
    // Clicked during the single transfer: after the bank selection.
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode == 0x09)
            rig.cancel.store(1);
    };
    runOp(op, rig, m_files, 0x8000);
    // Shows that the hook did fire; without it the save read row would also pass if no cancel had
    // been made.
    QVERIFY(rig.cancel.load() == 1);
    QVERIFY2(rig.reporter.hasLogStartingWith(lastLine), qPrintable(rig.reporter.logs().join(QLatin1Char('|'))));
    QCOMPARE(rig.reporter.contractResult(), result);
    if (op == Op::WriteSave)
        QVERIFY(rig.spy.withOpcode(0x06).empty());  // no write block went out
}

void TestWorkerContract::finishLineTiming_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QString>("line");
    // Dumps report whole seconds, rounded down, so 999 ms gives 0S and 37800 ms gives 37S; the
    // save operations report milliseconds.
    QTest::newRow("dump 999 ms") << Op::Dump << 999 << QStringLiteral("Dump finished, time : 0S");
    QTest::newRow("dump 37.8 s") << Op::Dump << 37800 << QStringLiteral("Dump finished, time : 37S");
    QTest::newRow("save read 850 ms") << Op::ReadSave << 850 << QStringLiteral("Read finished, time : 850ms");
    QTest::newRow("save write 1234 ms") << Op::WriteSave << 1234 << QStringLiteral("Writing finished, time : 1234ms");
}

void TestWorkerContract::finishLineTiming()
{
    QFETCH(Op, op);
    QFETCH(int, elapsedMs);
    QFETCH(QString, line);
    SimRig rig(cart());
    // If this were counted, the 850 ms row would print 5850ms.
    rig.clock.advance(5000);  // time before the run does not count
    // The time passes during the first bank selection, inside the timed phase.
    bool first = true;
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        // The flag limits the advance to one command; a dump selects several banks and would
        // otherwise add elapsedMs for each.
        if (c.opcode == 0x09 && first) {
            first = false;
            rig.clock.advance(elapsedMs);
        }
    };
    runOp(op, rig, m_files, 0x8000);
    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY2(rig.reporter.logs().contains(line), qPrintable(rig.reporter.logs().join('|')));
}

void TestWorkerContract::threadedSignalsArriveInOrder()
{
    SimRig rig(cart());
    korvo::SystemLink system(rig.spy);
    korvo::ReadRamThread worker(korvo::DeviceAccess{rig.link, system, rig.clock});
    worker.fileName = m_files.save;
    worker.saveSize = 0x20000;
    worker.saveType = korvo::SaveType::Sram;

    QStringList received;  // in the order the slots ran on this thread
    // With this as context, signals emitted on the worker thread are queued to the test thread, so
    // received needs no lock.
    connect(&worker, &korvo::ReadRamThread::log, this, [&](const QString& t) { received << t; });
    connect(&worker, &korvo::ReadRamThread::set_progress, this,
            [&](int a, int b) { received << QStringLiteral("(%1,%2)").arg(a).arg(b); });
    connect(&worker, &korvo::ReadRamThread::error, this, [&](int e) { received << QStringLiteral("=%1").arg(e); });
    QSignalSpy done(&worker, &korvo::ReadRamThread::error);
    worker.start();
    QVERIFY(done.wait(30000));
    QVERIFY(worker.wait(30000));
    // worker.wait() blocks without running the event loop, so slot calls still queued are
    // delivered here before the comparison.
    QCoreApplication::processEvents();
    // The 0x20000 byte save is read as two 65536 byte banks, with progress after each, then the
    // finish line, (1,1) and the result.
    QCOMPARE(received, QStringList() << QStringLiteral("Start reading,please wait") << QStringLiteral("(65536,131072)")
                                     << QStringLiteral("(131072,131072)") << QStringLiteral("Read finished, time : 0ms")
                                     << QStringLiteral("(1,1)") << QStringLiteral("=1"));
    QCOMPARE(done.count(), 1);
    QCOMPARE(korvotest::readWholeFile(m_files.save), korvotest::toBytes(rig.device.sramContent()));
}

void TestWorkerContract::oldClickLeavesNoTrace()
{
    SimRig rig(cart());
    korvo::SystemLink system(rig.spy);
    const korvo::DeviceAccess access{rig.link, system, rig.clock};
    korvo::ReadROMThread dump(access);
    korvo::ReadRamThread read(access);
    dump.fileName = m_files.dump;
    dump.romSize = 0x80000;
    read.fileName = m_files.save;
    read.saveSize = 0x20000;
    read.saveType = korvo::SaveType::Sram;

    // Runs a worker once and returns its result, or -1 if none came in time or more than one did.
    // Clearing the spy makes the count apply to this run, and waiting for the thread to end lets
    // the same object be started again.
    auto runToResult = [](QThread& worker, QSignalSpy& spy) {
        spy.clear();
        worker.start();
        const bool arrived = spy.wait(30000);
        worker.wait(30000);
        return arrived && spy.count() == 1 ? spy.at(0).at(0).toInt() : -1;
    };
    QSignalSpy dumpResult(&dump, &korvo::ReadROMThread::error);
    QSignalSpy readResult(&read, &korvo::ReadRamThread::error);

    // A Cancel click reaches every cartridge worker; it lands in the dump's
    // third bank, on the worker's own thread, as a click would arrive mid-run.
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        if (c.opcode == 0x09 && c.address == 0xC0002 && c.value == 0xFA) {
            dump.canceled();
            read.canceled();
        }
    };
    QCOMPARE(runToResult(dump, dumpResult), 0);
    // The bank being selected when the click lands is still completed, so the part file keeps 3 *
    // 65536 = 196608 bytes.
    QCOMPARE(QFileInfo(korvotest::partFile(m_files.dump)).size(), 3 * 0x10000);
    // Left in place, the hook would cancel the second dump at the same bank.
    rig.spy.onCommand = nullptr;

    // The click left the flag set in both; neither next run notices it.
    QCOMPARE(read.cancelRequested.load(), 1);
    // This worker was cancelled before it ever ran, so a result of 1 shows that a flag set before
    // the start does not stop it.
    QCOMPARE(runToResult(read, readResult), 1);
    QCOMPARE(runToResult(dump, dumpResult), 1);
    // The repeated dump ends with the full 524288 bytes under the final name, not the part name.
    QCOMPARE(QFileInfo(m_files.dump).size(), 0x80000);
}

// Creates a QCoreApplication, which gives the queued signals an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestWorkerContract)
#include "tst_workercontract.moc"
