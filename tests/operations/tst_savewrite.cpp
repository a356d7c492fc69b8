/*
 * Checks writing a save file into the cartridge's SRAM through writeRam on a simulated device. A
 * test builds a rig, makes a patterned file, fills a SaveWriteRequest and compares the report
 * sequence, the recorded commands and the SRAM before and after. The cases follow the order of a
 * run: size and file checks, header check, question, copy of the old save, write phase, optional
 * check phase. The temporary folders and the last file's content are shared by the whole class,
 * and tests that change the environment put it back for those that follow.
 */
#include "operations/SaveWrite.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using korvotest::Event;
using korvotest::SimRig;
using korvotest::toBytes;

// Lets SaveKind be a column type for QTest::addColumn and QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(korvosim::SaveKind)

namespace {

constexpr int kBank = 0x10000;
// Eight banks of kBank bytes, so a file of 0x80000 bytes fills it exactly.
constexpr uint32_t kSram = 0x80000;  // 4 Mbit of SRAM, room for every save size
// The write phase alone; the copy of the current save made before it has tests of its own.
const korvo::SaveBackup kNoCopy{false, QString()};

korvosim::DeviceConfig cartWithSram()
{
    // The header's save code and the SRAM size agree here, so files up to 512 KB pass the header
    // check and a test can look at the later phases.
    return korvotest::maskRomWithSram(0x400000, 0x06, kSram, 0x05);
}

// The reports as one line each, for comparing whole sequences.
QStringList trace(const korvotest::RecordingReporter& r)
{
    // Log lines are kept as they are, a progress report becomes "(65536,131072)" and the result
    // "=1", so one list comparison covers the texts, their number and their order.
    QStringList out;
    for (const Event& e : r.events) {
        switch (e.kind) {
        case Event::Log: out << e.text; break;
        case Event::Progress: out << QStringLiteral("(%1,%2)").arg(e.a).arg(e.b); break;
        case Event::Result: out << QStringLiteral("=%1").arg(e.a); break;
        }
    }
    return out;
}

// Every file and folder under `folder`, relative to it.
QStringList filesBelow(const QString& folder)
{
    // Folders are listed as well as files, and hidden ones too, so that even an empty folder made
    // by a run shows up as a difference.
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // A directory iterator promises no order; sorting lets two listings be compared directly.
    out.sort();
    return out;
}

// Must give the same text as trace() does for a progress report, since the expected lists are
// built with it.
QString pair(int a, int b)
{
    return QStringLiteral("(%1,%2)").arg(a).arg(b);
}

// The note of a file smaller than the 512 KB SRAM of cartWithSram().
QString smallerLine(int fileSize)
{
    // The 524288 in the text is kSram; a cartridge with another SRAM size needs another line.
    return QStringLiteral("The file (%1 bytes) is smaller than the cartridge's save memory (524288 bytes); the rest "
                          "of the save memory keeps its content.")
        .arg(fileSize);
}

// A cartridge whose header names `saveCode`, with the save memory `save` of
// `sramSize` bytes behind it.
korvosim::DeviceConfig cartWithHeader(uint8_t saveCode, korvosim::SaveKind save, uint32_t sramSize)
{
    // The save code goes into the header while the kind and size describe the memory really there,
    // so a row can make the two disagree.
    korvosim::DeviceConfig cfg = korvotest::maskRomWithSram(0x400000, 0x06, sramSize, saveCode);
    cfg.save = save;
    return cfg;
}

} // namespace

class TestSaveWrite : public QObject {
    Q_OBJECT
private slots:
    // Copies made by default go under the test's data folder: never the real home.
    void initTestCase() { m_dataHome = korvotest::useTestDataHome(m_home.path()); }
    // Runs before each test function, so an unusable temporary folder is reported here.
    void init() { QVERIFY(m_dir.isValid()); }
    void copyHoldsTheOldSave_data();
    void copyHoldsTheOldSave();
    void copyThatCannotBeMadeWritesNothing_data();
    void copyThatCannotBeMadeWritesNothing();
    void copyInterruptedNamesItsFile_data();
    void copyInterruptedNamesItsFile();
    void noCopyWhenAskedNot();
    void copyFolderFromTheEnvironment_data();
    void copyFolderFromTheEnvironment();
    void questionBeforeCopyAndWrite_data();
    void questionBeforeCopyAndWrite();
    void smallFileWithoutCheck();
    void twoBanksWithCheck();
    void eepromSizedFile();
    void checkFindsBadBank_data();
    void checkFindsBadBank();
    void emptyFile();
    void unsupportedSizeRefusedBeforeDevice_data();
    void unsupportedSizeRefusedBeforeDevice();
    void fileChangedSinceChosen();
    void fileShortenedDuringRun();
    void cancelInWritePhase();
    void cancelInCheckPhase();
    void unplugDuringWrite();
    void cartridgeRefusedBeforeAnyWrite_data();
    void cartridgeRefusedBeforeAnyWrite();
    void largerFileWrittenWhenAsked_data();
    void largerFileWrittenWhenAsked();

private:
    // A save file of `size` bytes with its own pattern.
    QString saveFile(int size, uint32_t seed = 77)
    {
        // The name depends on the size alone: a second call with the same size writes over the
        // earlier file, even with another seed.
        const QString p = m_dir.filePath(QStringLiteral("in-%1.sav").arg(size));
        // Kept for the comparisons after the run. A test that makes two files has the content of
        // the later one here.
        m_content = toBytes(korvotest::makePattern(uint32_t(size), seed));
        // An empty name tells the caller that the file could not be written.
        return korvotest::writeFile(p, m_content) ? p : QString();
    }
    QTemporaryDir m_dir;
    // Stands in for the user's home, so that a request which leaves its backup settings at their
    // defaults puts the copy here.
    QTemporaryDir m_home;
    QString m_dataHome;  // the folder the program uses for m_home
    // What saveFile() wrote last, the bytes the SRAM should hold after a good run.
    QByteArray m_content;
};

void TestSaveWrite::smallFileWithoutCheck()
{
    SimRig rig(cartWithSram());
    // Taken before the run, so that the part of the SRAM past the file can be compared afterwards.
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(0x8000);
    korvo::SaveWriteRequest request{file, 0x8000};
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);

    // A file under one bank has no bank pairs: (0,1) opens the write phase and (1,1) closes the
    // run.
    QCOMPARE(trace(rig.reporter), QStringList() << smallerLine(0x8000) << QStringLiteral("Start writing,please wait")
                                                << pair(0, 1) << QStringLiteral("Writing finished, time : 0ms")
                                                << pair(1, 1) << QStringLiteral("=1"));
    // One selection of bank 0, one write command of 66 blocks (500 bytes each,
    // the last 268) at the start of the SRAM window.
    QCOMPARE(rig.spy.portValues(0xC0001), std::vector<uint16_t>{0});
    const auto writes = rig.spy.withOpcode(0x06);
    QCOMPARE(writes.size(), size_t(1));
    // 65 blocks of 500 bytes make 32500, and the last 268 bring it to 32768, which is 0x8000.
    QCOMPARE(writes[0].blocks, 66);
    QCOMPARE(writes[0].address, 0x10000u);
    QCOMPARE(rig.device.protocolErrors(), 0u);

    const std::vector<uint8_t> after = rig.device.sramContent();
    QCOMPARE(toBytes(after, 0, 0x8000), m_content);
    QCOMPARE(toBytes(after, 0x8000), toBytes(before, 0x8000));  // nothing past the file touched
}

void TestSaveWrite::twoBanksWithCheck()
{
    SimRig rig(cartWithSram());
    const QString file = saveFile(0x20000);
    korvo::SaveWriteRequest request{file, 0x20000};
    request.verifyAfterWrite = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);

    // The check phase starts with a (0,1) of its own and counts the banks again from the first, so
    // the pairs of the write phase appear twice.
    QCOMPARE(trace(rig.reporter),
             QStringList() << smallerLine(0x20000) << QStringLiteral("Start writing,please wait") << pair(0, 1)
                           << pair(65536, 131072)
                           << pair(131072, 131072) << QStringLiteral("Writing finished, time : 0ms") << pair(0, 1)
                           << QStringLiteral("Start checking,please wait") << pair(65536, 131072)
                           << pair(131072, 131072) << QStringLiteral("Check passed: every bank equals the file.")
                           << pair(1, 1) << QStringLiteral("=1"));
    // The first 0, 1 are the selections of the write phase and the second 0, 1 those of the check,
    // which starts over at bank 0.
    QCOMPARE(rig.spy.portValues(0xC0001), (std::vector<uint16_t>{0, 1, 0, 1}));
    // One write command for each bank; the check adds none.
    QCOMPARE(rig.spy.withOpcode(0x06).size(), size_t(2));
    QCOMPARE(toBytes(rig.device.sramContent(), 0, 0x20000), m_content);
}

void TestSaveWrite::eepromSizedFile()
{
    // A 128-byte file goes through the SRAM window like any other.
    SimRig rig(cartWithSram());
    const QString file = saveFile(128);
    korvo::SaveWriteRequest request{file, 128};
    request.verifyAfterWrite = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 1);
    const auto writes = rig.spy.withOpcode(0x06);
    QCOMPARE(writes.size(), size_t(1));
    // 128 bytes fit in one block, and its count is the file's real length, not padded to a full
    // block.
    QCOMPARE(int(writes[0].count), 128);
    QCOMPARE(toBytes(rig.device.sramContent(), 0, 128), m_content);
}

void TestSaveWrite::checkFindsBadBank_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("flipBank");
    QTest::addColumn<QString>("checkLine");
    QTest::addColumn<int>("checkPairs");
    // The number in the line is the byte offset of the bank, 1 * 65536, and not its index. 0x80000
    // bytes are eight banks, hence eight pairs.
    QTest::newRow("512 KB, second bank") << 0x80000 << 1 << QStringLiteral("Check error, bolock  :65536") << 8;
    // A file under one bank is checked without bank pairs, so 0 are expected.
    QTest::newRow("small file") << 0x8000 << 0 << QStringLiteral("Check error, bolock  :0") << 0;
}

void TestSaveWrite::checkFindsBadBank()
{
    QFETCH(int, fileSize);
    QFETCH(int, flipBank);
    QFETCH(QString, checkLine);
    QFETCH(int, checkPairs);
    korvosim::DeviceConfig cfg = cartWithSram();
    cfg.flipEnabled = true;
    // 0x10000 is the start of the SRAM window, so the changed bit lies at offset 0x1234 of the
    // bank that flipBank names.
    cfg.flipAddress = 0x10000 + 0x1234;
    cfg.flipBit = 3;
    cfg.flipBank = flipBank;
    SimRig rig(cfg);
    const QString file = saveFile(fileSize);
    korvo::SaveWriteRequest request{file, fileSize};
    request.verifyAfterWrite = true;
    korvo::writeRam(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    // Exactly one line: a single bad bank must not make the other banks fail as well.
    QCOMPARE(logs.filter(QStringLiteral("Check error")), QStringList() << checkLine);
    // The check went on to the last bank: one pair per bank after the check began.
    const QStringList all = trace(rig.reporter);
    // indexOf gives -1 when the line is missing. The check after it stops the test then, since
    // mid(-1) would not cut off the write phase.
    const int checkStart = all.indexOf(QStringLiteral("Start checking,please wait"));
    QVERIFY(checkStart > 0);
    // Counts reports such as "(65536,524288)", whose second number is the file size. (0,1) and
    // (1,1) do not match, and the pairs of the write phase lie before checkStart.
    QCOMPARE(all.mid(checkStart).filter(QRegularExpression(QStringLiteral("^\\(\\d+,%1\\)$").arg(fileSize))).size(),
             checkPairs);
    // A difference is no success, and the check does not say it passed.
    QCOMPARE(rig.reporter.contractResult(), 0);
    QVERIFY(logs.filter(QStringLiteral("Check passed")).isEmpty());
}

void TestSaveWrite::emptyFile()
{
    SimRig rig(cartWithSram());
    const QString file = saveFile(0);
    korvo::SaveWriteRequest request{file, 0};
    request.verifyAfterWrite = true;
    korvo::writeRam(rig.ctx, request);
    // The refusal still closes with (1,1) and the result, so whoever listens sees the run end in
    // the usual way.
    QCOMPARE(trace(rig.reporter), QStringList() << QStringLiteral("Error file size.") << pair(1, 1)
                                                << QStringLiteral("=0"));
    QCOMPARE(rig.volume.deviceContacts(), 0u);
}

void TestSaveWrite::unsupportedSizeRefusedBeforeDevice_data()
{
    QTest::addColumn<int>("fileSize");
    // 0x18000 is one and a half banks. From one bank up a size has to be a whole number of banks,
    // while smaller files such as 128 or 33000 bytes pass this check.
    QTest::newRow("96 KB, not whole banks") << 0x18000;
    QTest::newRow("one byte over a bank") << 0x10001;
    // 0x90000 is nine whole banks, one more than the largest save, so the upper limit is what
    // refuses it.
    QTest::newRow("576 KB, over the largest save") << 0x90000;
    QTest::newRow("1 MB") << 0x100000;
    QTest::newRow("negative (2 GiB and more)") << -2;
}

void TestSaveWrite::unsupportedSizeRefusedBeforeDevice()
{
    QFETCH(int, fileSize);
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    // The file any.sav is not made by this test. The size message instead of a read error shows
    // that the size is judged before the file is opened.
    korvo::SaveWriteRequest request{m_dir.filePath(QStringLiteral("any.sav")), fileSize};
    request.verifyAfterWrite = true;
    korvo::writeRam(rig.ctx, request);
    QCOMPARE(trace(rig.reporter), QStringList() << QStringLiteral("Save file size not supported: %1 bytes.").arg(fileSize)
                                                << pair(1, 1) << QStringLiteral("=0"));
    QCOMPARE(rig.volume.deviceContacts(), 0u);
    QVERIFY(rig.device.sramContent() == before);
}

void TestSaveWrite::fileChangedSinceChosen()
{
    // Two cases with a rig each: first a file that shrank, then one that is gone.
    SimRig rig(cartWithSram());
    const QString file = saveFile(0x10000);
    // Chosen at 128 KB, 64 KB by the time the run starts.
    korvo::SaveWriteRequest request{file, 0x20000};
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    // Both sizes are named. The file that is there now decides, even though 64 KB would be a valid
    // size by itself.
    QCOMPARE(rig.reporter.logs(),
             QStringList() << QStringLiteral("Save file size changed since it was chosen: %1 (65536 bytes, was "
                                             "131072 bytes).").arg(file));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.volume.deviceContacts(), 0u);

    SimRig gone(cartWithSram());
    const QString missing = m_dir.filePath(QStringLiteral("deleted.sav"));
    // The request keeps the default backup settings; the unreadable file ends the run before any
    // copy would need the device.
    korvo::writeRam(gone.ctx, {missing, 0x8000});
    QCOMPARE(gone.reporter.logs(),
             QStringList() << QStringLiteral("Can not read file: %1 (No such file or directory).").arg(missing));
    QCOMPARE(gone.volume.deviceContacts(), 0u);
}

void TestSaveWrite::fileShortenedDuringRun()
{
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(0x20000);
    // Another program cuts the file once the first bank has gone out.
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        // Opcode 0x06 carries the data of a bank. Cutting the file at the first one leaves bank 0
        // complete and 100 bytes of bank 1 to read.
        if (c.opcode == 0x06)
            QFile::resize(file, 0x10000 + 100);
    };
    korvo::SaveWriteRequest request{file, 0x20000};
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 0);
    const QString last = rig.reporter.logs().last();
    // The start and the end of the line are compared, and the cause between the brackets is left
    // open.
    QVERIFY2(last.startsWith(QStringLiteral("Can not read file: %1 (").arg(file))
                 && last.endsWith(QStringLiteral("The save memory is only partly written.")),
             qPrintable(last));
    // Bank 1 got none of the 100 bytes that were read, nor anything else.
    QCOMPARE(rig.spy.withOpcode(0x06).size(), size_t(1));
    const std::vector<uint8_t> after = rig.device.sramContent();
    // Bank 0 went out before the file was cut, so it must equal the first 0x10000 bytes of the
    // original content.
    QCOMPARE(toBytes(after, 0, 0x10000), m_content.left(0x10000));
    QCOMPARE(toBytes(after, 0x10000), toBytes(before, 0x10000));
}

void TestSaveWrite::cancelInWritePhase()
{
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(0x40000);
    rig.reporter.onProgress = [&](int done, int) {
        // 0x20000 is reported after the second of four banks, so the stop must come before bank 2
        // is written.
        if (done == 0x20000)
            rig.cancel.store(1);
    };
    korvo::SaveWriteRequest request{file, 0x40000};
    request.verifyAfterWrite = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    // The line before the end says what the stop left.
    QCOMPARE(trace(rig.reporter), QStringList() << smallerLine(0x40000) << QStringLiteral("Start writing,please wait")
                                                << pair(0, 1) << pair(0x10000, 0x40000) << pair(0x20000, 0x40000)
                                                << QStringLiteral("Cancelled. The save memory is only partly written: "
                                                                  "2 of 4 banks hold the file.")
                                                << pair(1, 1)
                                                << QStringLiteral("=0"));
    // The outcome carries the same facts as the log line in a form that a caller can act on
    // without reading text.
    const korvo::RunOutcome& outcome = *rig.reporter.outcome;
    QCOMPARE(outcome.ending, korvo::Ending::Cancelled);
    QCOMPARE(outcome.memory, korvo::MemoryState::PartlyWritten);
    QCOMPARE(outcome.banksWritten, 2);
    // A bank index counted from zero: two banks written means banks 0 and 1, so the last one is 1.
    QCOMPARE(outcome.lastBankWritten, 1);
    const std::vector<uint8_t> after = rig.device.sramContent();
    QCOMPARE(toBytes(after, 0, 0x20000), m_content.left(0x20000));
    // Everything from bank 2 on keeps its old bytes.
    QCOMPARE(toBytes(after, 0x20000), toBytes(before, 0x20000));
}

void TestSaveWrite::cancelInCheckPhase()
{
    SimRig rig(cartWithSram());
    const QString file = saveFile(0x40000);
    // The write phase also reports 0x10000 when its first bank is done. Without this flag the
    // cancel would land there and the check would never start.
    bool checking = false;
    rig.reporter.onLog = [&](const QString& line) { checking |= line.startsWith(QStringLiteral("Start checking")); };
    rig.reporter.onProgress = [&](int done, int) {
        if (checking && done == 0x10000)
            rig.cancel.store(1);
    };
    korvo::SaveWriteRequest request{file, 0x40000};
    request.verifyAfterWrite = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 0);
    // 0 to 3 are the four banks written; the last 0 is the first bank of the check, and bank 1 is
    // not selected again.
    QCOMPARE(rig.spy.portValues(0xC0001), (std::vector<uint16_t>{0, 1, 2, 3, 0}));  // the check stopped
}

void TestSaveWrite::unplugDuringWrite()
{
    korvosim::DeviceConfig cfg = cartWithSram();
    cfg.unplugAfter = 4;  // CART_INIT, bank 0, its data, bank 1; the data of bank 1 cannot be sent
    SimRig rig(cfg);
    const QString file = saveFile(0x20000);
    korvo::SaveWriteRequest request{file, 0x20000};
    request.verifyAfterWrite = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 0);
    const QStringList logs = rig.reporter.logs();
    // The failed step and the state of the save memory come first, the missing device last.
    // Earlier lines are not compared here.
    QCOMPARE(logs.mid(logs.size() - 2),
             QStringList() << QStringLiteral("Can not write save bank 1 (Input/output error). The save memory is only "
                                             "partly written.")
                           << QStringLiteral("Device removed."));
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Writing finished")));
}

void TestSaveWrite::cartridgeRefusedBeforeAnyWrite_data()
{
    using korvosim::SaveKind;
    // A row sets the header's save code and the real memory apart from each other, and names the
    // single log line expected before the run ends.
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<bool>("emptySlot");
    QTest::addColumn<bool>("shortHeader");
    QTest::addColumn<int>("saveCode");
    QTest::addColumn<SaveKind>("save");
    QTest::addColumn<int>("sramSize");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("largerThan");  // the outcome's header save size when refused for size, else 0

    QTest::newRow("empty slot") << 0x8000 << true << false << 0 << SaveKind::None << 0
                                << QStringLiteral("No cartridge found (ROM size code 255 in the header). Nothing was "
                                                  "written.")
                                << 0;
    QTest::newRow("header read short") << 0x8000 << false << true << 0x02 << SaveKind::Sram << 0x8000
                                       << QStringLiteral("Can not read cartridge header. Nothing was written.") << 0;
    // The header's save code is what refuses this row, after the device was opened. The file size
    // of 0x800 bytes passes the size check.
    QTest::newRow("EEPROM") << 0x800 << false << false << 0x20 << SaveKind::Eeprom << 0
                            << QStringLiteral("Not support.") << 0;
    QTest::newRow("no save memory") << 0x2000 << false << false << 0x00 << SaveKind::None << 0
                                    << QStringLiteral("The cartridge has no save memory. Nothing was written.") << 0;
    // Both sizes appear in the message: 0x10000 is 65536 bytes and 0x8000 is 32768.
    QTest::newRow("64 KB file, 32 KB SRAM") << 0x10000 << false << false << 0x02 << SaveKind::Sram << 0x8000
                                            << QStringLiteral("The file (65536 bytes) is larger than the cartridge's "
                                                              "save memory (32768 bytes). Nothing was written.")
                                            << 0x8000;
    QTest::newRow("512 KB file, 256 KB SRAM") << 0x80000 << false << false << 0x04 << SaveKind::Sram << 0x40000
                                              << QStringLiteral("The file (524288 bytes) is larger than the "
                                                                "cartridge's save memory (262144 bytes). Nothing was "
                                                                "written.")
                                              << 0x40000;
    // The header decides here: 8 KB of SRAM are present and would hold the file, yet the EEPROM
    // code leads to the refusal.
    QTest::newRow("8 KB file, 8 KB SRAM but header says 1 KB EEPROM") << 0x2000 << false << false << 0x50
                                                                      << SaveKind::Sram << 0x2000
                                                                      << QStringLiteral("Not support.") << 0;
}

void TestSaveWrite::cartridgeRefusedBeforeAnyWrite()
{
    QFETCH(int, fileSize);
    QFETCH(bool, emptySlot);
    QFETCH(bool, shortHeader);
    QFETCH(int, saveCode);
    QFETCH(korvosim::SaveKind, save);
    QFETCH(int, sramSize);
    QFETCH(QString, message);
    QFETCH(int, largerThan);

    korvosim::DeviceConfig cfg = cartWithHeader(uint8_t(saveCode), save, uint32_t(sramSize));
    if (emptySlot)
        cfg.cartridge = korvosim::CartridgeKind::None;
    SimRig rig(cfg);
    if (shortHeader) {
        // The hook runs before a read and arms the short answer when the path is the ROM dump
        // file, so the read that is cut short is the one that fetches the header.
        rig.spy.beforeRead = [&](const QString& path, qint64) {
            if (path.endsWith(QLatin1String("DUMP.ROM")))
                rig.spy.shortenNextDeviceRead = true;
        };
    }
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(fileSize);
    // The request keeps the default backup settings and asks for the check, so the single command
    // counted below also shows that neither copying nor checking began.
    korvo::SaveWriteRequest request{file, fileSize};
    request.verifyAfterWrite = true;
    korvo::writeRam(rig.ctx, request);

    // The row's message is the whole log: no "Start writing" line and no note about the size.
    QCOMPARE(trace(rig.reporter), QStringList() << message << pair(1, 1) << QStringLiteral("=0"));
    QVERIFY(rig.reporter.outcome);
    const korvo::RunOutcome& end = *rig.reporter.outcome;
    QCOMPARE(end.ending, korvo::Ending::Failed);
    // The size obstacle must be set for the rows with a nonzero largerThan and for no other, so
    // that a caller offers to write anyway just where that can help.
    QCOMPARE(end.obstacle == korvo::Obstacle::LargerThanSave, largerThan != 0);
    // The size the header names, for example 32768 in the 64 KB row. Rows refused for another
    // reason have 0 here.
    QCOMPARE(end.headerSaveBytes, largerThan);
    QCOMPARE(end.memory, korvo::MemoryState::Untouched);
    // The device saw the initialisation and nothing else: the header is a
    // read of the bus, no command; no bank selected, nothing written.
    QCOMPARE(rig.spy.commands.size(), size_t(1));
    QCOMPARE(int(rig.spy.commands[0].opcode), 0x01);
    // Compares the whole SRAM and not just the part that the file would cover.
    QVERIFY(rig.device.sramContent() == before);
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void TestSaveWrite::largerFileWrittenWhenAsked_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("sramSize");  // the cartridge's SRAM; its header names 32 KB
    // The save memory repeats on the bus: bytes past its end would wrap onto its start.
    QTest::newRow("33,000 bytes into 32 KB") << 33000 << 0x8000;
    // The header's 32 KB is the limit even though 512 KB are fitted; the rest of the SRAM must
    // stay as it was.
    QTest::newRow("128 KB into a larger SRAM than the header names") << 0x20000 << 0x80000;
}

// As asked, a file larger than the header's save memory is written, but only
// as much of it as the save memory holds, and the log says what was left out.
void TestSaveWrite::largerFileWrittenWhenAsked()
{
    QFETCH(int, fileSize);
    QFETCH(int, sramSize);
    // Save code 0x02 names 32 KB whatever sramSize says.
    SimRig rig(cartWithHeader(0x02, korvosim::SaveKind::Sram, uint32_t(sramSize)));
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(fileSize);
    korvo::SaveWriteRequest request{file, fileSize};
    request.verifyAfterWrite = true;
    // Without this the same file would be refused with the obstacle LargerThanSave, as
    // cartridgeRefusedBeforeAnyWrite shows.
    request.writeBeyondHeader = true;
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);

    QCOMPARE(rig.reporter.outcome->obstacle, korvo::Obstacle::None);
    QCOMPARE(rig.reporter.contractResult(), 1);
    // For the 33000-byte file the last 232 bytes are left out, for the 128 KB file the last 98304.
    QCOMPARE(rig.reporter.logs().first(),
             QStringLiteral("The file (%1 bytes) is larger than the cartridge's save memory (32768 bytes); as asked, its "
                            "first 32768 bytes are written and its last %2 bytes (from offset 0x8000) are left out.")
                 .arg(fileSize)
                 .arg(fileSize - 0x8000));
    const std::vector<korvotest::SentCommand> blocks = rig.spy.withOpcode(0x06);
    // The 32768 bytes that remain fit in bank 0, so a single write command is enough even for the
    // 128 KB file.
    QCOMPARE(blocks.size(), size_t(1));
    const std::vector<uint8_t> sram = rig.device.sramContent();
    QCOMPARE(toBytes(sram, 0, 0x8000), m_content.left(0x8000));
    // This matters for the row with 0x80000 bytes of SRAM, where bytes past the header's 32 KB
    // exist and could have been overwritten.
    QCOMPARE(toBytes(sram, 0x8000), toBytes(before, 0x8000));
}

// A cartridge with 512 KB of SRAM whose header names publisher and game id.
korvosim::DeviceConfig cartNamed(int publisher, int gameId)
{
    korvosim::DeviceConfig cfg = cartWithSram();
    // The header is the last ten bytes of the ROM image, so size - 10 is its byte 0, size - 8 its
    // byte 2 and size - 7 its byte 3.
    cfg.romImage[cfg.romImage.size() - 10] = uint8_t(publisher);
    cfg.romImage[cfg.romImage.size() - 8] = uint8_t(gameId);
    cfg.romImage[cfg.romImage.size() - 7] = 0;  // revision
    return cfg;
}

// Before the first write block, the bytes about to be written over are read
// into a file named after the game and the time; its bytes are the old save.
void TestSaveWrite::copyHoldsTheOldSave_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("publisher");
    QTest::addColumn<int>("gameId");
    QTest::addColumn<bool>("defaultFolder");  // $XDG_DATA_HOME/korvo/save-backups
    QTest::addColumn<QString>("game");
    // Publisher and game id go into the name as two upper-case hex digits each: 0x01 and 0x2F give
    // pub01 and game2F.
    QTest::newRow("32 KB, one transfer") << 0x8000 << 0x01 << 0x2F << false << QStringLiteral("pub01-game2F-rev00");
    QTest::newRow("128 KB, two banks") << 0x20000 << 0xB5 << 0x0A << true << QStringLiteral("pubB5-game0A-rev00");
    // With both bytes zero the header identifies no game, so a fixed word takes the place of the
    // three parts.
    QTest::newRow("no publisher, no game id") << 0x10000 << 0 << 0 << true << QStringLiteral("cartridge");
}

void TestSaveWrite::copyHoldsTheOldSave()
{
    QFETCH(int, fileSize);
    QFETCH(int, publisher);
    QFETCH(int, gameId);
    QFETCH(bool, defaultFolder);
    QFETCH(QString, game);
    SimRig rig(cartNamed(publisher, gameId));
    const std::vector<uint8_t> before = rig.device.sramContent();
    // The folder in m_dir does not exist beforehand, nor do its parents, so that row also shows
    // that the whole path is created.
    const QString folder = defaultFolder ? m_dataHome + QStringLiteral("/korvo/save-backups")
                                         : m_dir.filePath(QStringLiteral("copies/of/saves"));
    // Two rows and several other tests put copies into the default folder. Without clearing it the
    // count of one file below would fail.
    QDir(folder).removeRecursively();
    const QString file = saveFile(fileSize);
    korvo::SaveWriteRequest request{file, fileSize};
    // An empty folder name stands for the default place under the data folder.
    request.backup = korvo::SaveBackup{true, defaultFolder ? QString() : folder};
    korvo::writeRam(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 1);
    const QStringList copies = QDir(folder).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    // The name ends with eight digits, a dash and six more, for the date and the time. They are
    // matched by shape because the clock is not fixed.
    const QRegularExpression name(QStringLiteral("^%1-\\d{8}-\\d{6}\\.sav$").arg(game));
    QVERIFY2(name.match(copies[0]).hasMatch(), qPrintable(copies[0]));
    const QString copy = QDir(folder).filePath(copies[0]);
    // The copy covers as many bytes as the file will overwrite, not the whole 512 KB of SRAM.
    QCOMPARE(korvotest::readWholeFile(copy), toBytes(before, 0, size_t(fileSize)));
    QVERIFY(rig.reporter.logs().contains(
        QStringLiteral("The current save is copied to %1.").arg(QDir::toNativeSeparators(copy))));
    // Every read of the copy came before the first write block.
    int lastRead = -1;
    int firstWrite = -1;
    // Keeps the last read command and the first write command. The test asks for no check, so
    // there are no reads after the write to confuse the order.
    for (int i = 0; i < int(rig.spy.commands.size()); ++i) {
        if (rig.spy.commands[size_t(i)].opcode == 0x04)
            lastRead = i;
        if (rig.spy.commands[size_t(i)].opcode == 0x06 && firstWrite < 0)
            firstWrite = i;
    }
    // lastRead >= 0 makes sure that the copy was read at all; without it a run that made no reads
    // would pass.
    QVERIFY(lastRead >= 0 && firstWrite > lastRead);
    QCOMPARE(toBytes(rig.device.sramContent(), 0, size_t(fileSize)), m_content);
}

// A copy that cannot be made ends the run before any byte of the save memory
// is written.
void TestSaveWrite::copyThatCannotBeMadeWritesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only folder") << QStringLiteral("read-only") << QStringLiteral("Permission denied");
#ifdef Q_OS_WIN
    QTest::newRow("a file where the folder goes") << QStringLiteral("file") << QStringLiteral("Permission denied");
#else
    QTest::newRow("a file where the folder goes") << QStringLiteral("file") << QStringLiteral("File exists");
#endif
    // The five faults hit different steps: creating the file, making the folder, writing, syncing
    // and renaming. Any of them must keep the write from starting.
    QTest::newRow("disk full") << QStringLiteral("full") << QStringLiteral("No space left on device");
    QTest::newRow("sync fails") << QStringLiteral("sync") << QStringLiteral("Input/output error");
    QTest::newRow("rename fails") << QStringLiteral("rename") << QStringLiteral("Invalid cross-device link");
}

void TestSaveWrite::copyThatCannotBeMadeWritesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
#ifdef Q_OS_WIN
    if (fault == QLatin1String("read-only"))
        QSKIP("a folder's read-only attribute does not stop files being made in it on Windows");
#else
    // Permission bits do not stop root, so the fault cannot be produced when the tests run as that
    // user.
    if (fault == QLatin1String("read-only") && ::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
#endif
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    // A folder for each fault, so that what one row leaves behind does not disturb the next.
    const QString folder = m_dir.filePath(QStringLiteral("copies-") + fault);
    if (fault == QLatin1String("file")) {
        // A plain file now has the name that the copy's folder should get, so the folder cannot be
        // made.
        QVERIFY(korvotest::writeFile(folder, QByteArray("not a folder")));
    } else {
        QVERIFY(QDir().mkpath(folder));
        if (fault == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // 1000 bytes run out within the first bank of the copy; -1 sets no limit.
    rig.spy.outputByteLimit = fault == QLatin1String("full") ? 1000 : -1;
    rig.spy.failSync = fault == QLatin1String("sync");
    rig.spy.failRename = fault == QLatin1String("rename");
    const QString file = saveFile(0x20000);
    korvo::SaveWriteRequest request{file, 0x20000};
    request.verifyAfterWrite = true;
    request.backup = korvo::SaveBackup{true, folder};
    korvo::writeRam(rig.ctx, request);
    // The right to write is given back before the comparisons, because a failed one returns at
    // once and the temporary folder could then not be cleaned up normally.
    if (fault == QLatin1String("read-only"))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(rig.reporter.contractResult(), 0);
    const QString last = rig.reporter.logs().last();
    QVERIFY2(last.startsWith(QStringLiteral("Can not make a copy of the current save in ")), qPrintable(last));
    // The cause in brackets is the system's own text for the step that failed, followed by the
    // assurance about the cartridge.
    QVERIFY2(last.endsWith(QStringLiteral(" (") + cause + QStringLiteral("). Nothing was written.")), qPrintable(last));
    // No write command was sent, and the SRAM comparison below confirms it from the side of the
    // device.
    QVERIFY(rig.spy.withOpcode(0x06).empty());
    QVERIFY(rig.device.sramContent() == before);
    QVERIFY(!rig.reporter.hasLogStartingWith(QStringLiteral("Start writing")));
}

void TestSaveWrite::copyInterruptedNamesItsFile_data()
{
    QTest::addColumn<bool>("unplug");  // else a cancel
    QTest::newRow("device gone at the copy's second bank") << true;
    QTest::newRow("cancelled during the copy's first bank") << false;
}

// A copy that ends half-way writes nothing to the cartridge, and its file,
// which holds the whole banks read, is named as incomplete.
void TestSaveWrite::copyInterruptedNamesItsFile()
{
    QFETCH(bool, unplug);
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString folder = m_dir.filePath(QStringLiteral("copies-interrupted-%1").arg(unplug ? "unplug" : "cancel"));
    rig.spy.onCommand = [&](const korvotest::SentCommand& c) {
        // Waits for a save bank to be selected: bank 1 for the unplug, when bank 0 is already
        // copied, and bank 0 for the cancel, while it is about to be read.
        if (c.opcode != 0x09 || c.address != 0xC0001 || c.value != (unplug ? 1 : 0))
            return;
        if (!unplug) {
            rig.cancel.store(1);
            return;
        }
        // All three device files vanish together, as they would with the cable pulled, so the next
        // access fails whichever file it uses.
        for (auto file : {korvosim::DeviceFile::Command, korvosim::DeviceFile::Answer, korvosim::DeviceFile::Bus})
            rig.volume.setFileState(file, korvosim::FileState::Missing);
    };
    korvo::SaveWriteRequest request{saveFile(0x20000), 0x20000};
    request.verifyAfterWrite = true;
    request.backup = korvo::SaveBackup{true, folder};
    korvo::writeRam(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 0);
    // The unfinished copy keeps the ending .part; exactly one such file may be left.
    const QStringList parts = QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files);
    QCOMPARE(parts.size(), 1);
    const QString part = QDir::toNativeSeparators(QDir(folder).filePath(parts[0]));
    // Both rows end with one whole bank. The unplug comes after bank 0 was read, and the cancel
    // lets the bank under way finish first.
    QCOMPARE(korvotest::readWholeFile(part), toBytes(before, 0, 0x10000));
    QStringList expected;
    // The two endings differ in order: a failed read gives its cause before the kept file is
    // named, while a cancel names the file first and then says that the save is unchanged.
    if (unplug)
        expected << QStringLiteral("Can not read save bank 1 for the copy (No such file or directory). Nothing was written.")
                 << QStringLiteral("The incomplete copy is kept as %1.").arg(part) << QStringLiteral("Device removed.");
    else
        expected << QStringLiteral("The incomplete copy is kept as %1.").arg(part)
                 << QStringLiteral("Stopped before writing: the save memory is unchanged.");
    // Just the end of the log is compared, so the lines before the copy may change without
    // touching this test.
    QCOMPARE(rig.reporter.logs().mid(rig.reporter.logs().size() - expected.size()), expected);
    QVERIFY(rig.spy.withOpcode(0x06).empty());
    QVERIFY(rig.device.sramContent() == before);
}

// --no-backup: no copy, no folder made, the write as before.
void TestSaveWrite::noCopyWhenAskedNot()
{
    SimRig rig(cartWithSram());
    const QString file = saveFile(0x10000);
    // A home of its own, where nothing may appear. On Windows the data folder
    // is Qt's test folder whatever the home (earlier cases left copies there):
    // nothing may be added to it.
    QTemporaryDir home;
    const QString folder = korvotest::useTestDataHome(home.path());
    // Taken before the run, since the folder need not be empty; the test asks that nothing is
    // added.
    const QStringList before = filesBelow(folder);
    korvo::SaveWriteRequest request{file, 0x10000};
    request.backup = kNoCopy;
    korvo::writeRam(rig.ctx, request);
    // The data folder is a setting of the whole process, so it goes back to m_home before the
    // comparisons, any of which may leave the function.
    korvotest::useTestDataHome(m_home.path());
    QCOMPARE(rig.reporter.contractResult(), 1);
    QCOMPARE(filesBelow(folder), before);
    QVERIFY(rig.spy.withOpcode(0x04).empty());  // the header is read without a command; nothing else is read
    QCOMPARE(toBytes(rig.device.sramContent(), 0, 0x10000), m_content);
}

// The copy's folder comes from XDG_DATA_HOME or HOME, each only when it is
// an absolute path (the XDG rule: a relative one is ignored). With neither
// there is no place for the copy: the run is refused before the device is
// reached, never writing under the current folder or "/".
void TestSaveWrite::copyFolderFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("xdg");   // "<unset>": not set
    QTest::addColumn<bool>("home");        // HOME set to a folder of the test's
    QTest::addColumn<bool>("refused");
    // The text "<unset>" is needed because an empty value is a case of its own: set but empty,
    // against not set at all.
    QTest::newRow("neither set") << QByteArray("<unset>") << false << true;
    QTest::newRow("an empty XDG_DATA_HOME, no HOME") << QByteArray("") << false << true;
    QTest::newRow("a relative XDG_DATA_HOME, no HOME") << QByteArray("share") << false << true;
    // With HOME set the relative value is passed over and the copy goes below HOME, so the run
    // succeeds.
    QTest::newRow("a relative XDG_DATA_HOME is ignored") << QByteArray("share") << true << false;
}

void TestSaveWrite::copyFolderFromTheEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("the copies go to Qt's AppData folder on Windows");
#else
    QFETCH(QByteArray, xdg);
    QFETCH(bool, home);
    QFETCH(bool, refused);
    SimRig rig(cartWithSram());
    const std::vector<uint8_t> before = rig.device.sramContent();
    const QString file = saveFile(0x8000);
    QTemporaryDir where;  // the current folder and HOME of this run
    // The current folder and the environment belong to the whole process, so both are remembered
    // here and put back right after the run.
    const QString here = QDir::currentPath();
    const QByteArray oldHome = qgetenv("HOME");
    // Moving to an empty folder makes a stray relative path visible: a copy written to "share"
    // would appear in it.
    QVERIFY(QDir::setCurrent(where.path()));
    if (xdg == "<unset>")
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg);
    if (home)
        qputenv("HOME", where.filePath(QStringLiteral("home")).toLocal8Bit());
    else
        qunsetenv("HOME");
    // The backup settings stay at their defaults, so the folder has to come from the environment.
    korvo::SaveWriteRequest request{file, 0x8000};
    korvo::writeRam(rig.ctx, request);
    // Put back before the results are compared, because a failed comparison returns and would
    // leave the later tests with the wrong folder and environment.
    QVERIFY(QDir::setCurrent(here));
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());

    // Nothing under the current folder but what HOME names.
    QCOMPARE(QDir(where.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             home ? QStringList{QStringLiteral("home")} : QStringList());
    if (refused) {
        QCOMPARE(trace(rig.reporter),
                 QStringList() << QStringLiteral("Can not make a copy of the current save: neither XDG_DATA_HOME nor HOME "
                                                 "names a folder (an absolute path) to keep it in. Set one of them. "
                                                 "Nothing was written.")
                               << pair(1, 1) << QStringLiteral("=0"));
        // A missing place for the copy is found out before the device is contacted, so nothing has
        // to be undone.
        QCOMPARE(rig.volume.deviceContacts(), 0u);
        QVERIFY(rig.device.sramContent() == before);
    } else {
        QCOMPARE(rig.reporter.contractResult(), 1);
        // With XDG_DATA_HOME ignored the base is .local/share below HOME. The home folder itself
        // did not exist before the run.
        const QDir copies(where.filePath(QStringLiteral("home/.local/share/korvo/save-backups")));
        QCOMPARE(copies.entryList(QDir::Files).size(), 1);
        QCOMPARE(toBytes(rig.device.sramContent(), 0, 0x8000), m_content);
    }
#endif
}

// The question comes after the header check and names the file, the save
// memory and where the copy goes; No reads and writes nothing.
void TestSaveWrite::questionBeforeCopyAndWrite_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestSaveWrite::questionBeforeCopyAndWrite()
{
    QFETCH(bool, answer);
    SimRig rig(cartNamed(0x01, 0x2F));
    const std::vector<uint8_t> before = rig.device.sramContent();
    // A folder for each answer, so that the No row can show that its folder was never made.
    const QString folder = m_dir.filePath(answer ? QStringLiteral("asked-yes") : QStringLiteral("asked-no"));
    const QString file = saveFile(0x8000);
    QList<korvo::SaveWritePlan> plans;
    size_t commandsWhenAsked = 0;
    korvo::SaveWriteRequest request{file, 0x8000};
    request.backup = korvo::SaveBackup{true, folder};
    // Records the plan and how many commands had gone out at that moment, then gives the row's
    // answer. The count shows where in the run the question is asked.
    request.confirm = [&](const korvo::SaveWritePlan& plan) {
        plans << plan;
        commandsWhenAsked = rig.spy.commands.size();
        return answer;
    };
    korvo::writeRam(rig.ctx, request);

    // The question is asked exactly once, whatever the answer.
    QCOMPARE(plans.size(), 1);
    QCOMPARE(plans[0].fileName, file);
    QCOMPARE(plans[0].fileSize, 0x8000);
    QCOMPARE(plans[0].saveType, korvo::SaveType::Sram);
    // The save memory of the cartridge, 524288 bytes, and not the 32768 bytes of the file.
    QCOMPARE(plans[0].saveSize, int32_t(kSram));
    QCOMPARE(QFileInfo(plans[0].backupPath).absolutePath(), folder);
    QVERIFY(QFileInfo(plans[0].backupPath).fileName().startsWith(QStringLiteral("pub01-game2F-rev00-")));
    QCOMPARE(commandsWhenAsked, size_t(1));  // the initialisation: the header is read without a command
    if (!answer) {
        // A No ends like a refusal with result 0. The size note comes before the question, so it
        // is in the log for both answers.
        QCOMPARE(trace(rig.reporter), QStringList() << smallerLine(0x8000) << pair(1, 1) << QStringLiteral("=0"));
        QCOMPARE(rig.spy.commands.size(), size_t(1));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(rig.device.sramContent() == before);
        return;
    }
    QCOMPARE(rig.reporter.contractResult(), 1);
    // The path shown in the question is the one really used, so the old save can be found under
    // the name the user saw.
    QCOMPARE(korvotest::readWholeFile(plans[0].backupPath), toBytes(before, 0, 0x8000));
    QCOMPARE(toBytes(rig.device.sramContent(), 0, 0x8000), m_content);
}

// Supplies main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestSaveWrite)
#include "tst_savewrite.moc"
