#include "operations/FlashWrite.h"
#include "operations/KeptCopies.h"
#include "operations/RomDump.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using korvotest::Event;
using korvotest::SentCommand;
using korvotest::SimRig;
using korvotest::toBytes;

namespace {

constexpr int kBank = 0x10000;
// The runs that are not about the copy of the chip make none.
const korvo::FlashBackup kNoCopy{false, QString()};
constexpr uint8_t kOpWriteWord = 0x07;
constexpr uint8_t kOpProgramLow = 0x0A;
constexpr uint8_t kOpProgramHigh = 0x0B;
constexpr uint8_t kOpProgramFast = 0x0C;

// A flash cartridge whose chip still holds an old image, so that an erase
// shows; 1 ms per command moves the virtual clock while the erase is polled.
korvosim::DeviceConfig flashCart(uint8_t manufacturer, uint8_t device, uint32_t size)
{
    korvosim::DeviceConfig cfg =
        korvotest::flashCart(manufacturer, device, size, korvotest::makePattern(size, 0x5EED0001u));
    cfg.latencyMs = 1;
    cfg.eraseMs = 1500;
    return cfg;
}

korvosim::DeviceConfig fourMegabyteChip()
{
    return flashCart(0x20, 0xCB, 0x400000);  // 4 MB, HIGH SPEED
}

// Records the erase notices among the other reports, as "<erasing>" and
// "<erased>" log events.
class EraseAwareReporter : public korvotest::RecordingReporter {
public:
    void erasing(bool running) override { log(running ? QStringLiteral("<erasing>") : QStringLiteral("<erased>")); }
};

// The commands that erase or program the chip: the erase set-up and chip
// erase words, and every program command.
int eraseOrProgramCommands(const korvotest::SpyPlatform& spy)
{
    int n = 0;
    for (const SentCommand& c : spy.commands) {
        const bool eraseWord = c.cls == 0x0A && c.opcode == kOpWriteWord && (c.value == 0x80 || c.value == 0x10);
        const bool program = (c.cls == 0x0A || c.cls == 0x00) && c.opcode >= kOpProgramLow && c.opcode <= kOpProgramFast;
        n += eraseWord || program;
    }
    return n;
}

std::vector<SentCommand> programCommands(const korvotest::SpyPlatform& spy)
{
    std::vector<SentCommand> out;
    for (const SentCommand& c : spy.commands)
        if ((c.cls == 0x0A || c.cls == 0x00) && c.opcode >= kOpProgramLow && c.opcode <= kOpProgramFast)
            out.push_back(c);
    return out;
}

// Index (1-based) of the command file that was the n-th (1-based) to match.
template <typename Match>
int commandIndex(const korvotest::SpyPlatform& spy, int n, Match match)
{
    for (size_t i = 0; i < spy.commands.size(); ++i)
        if (match(spy.commands[i]) && --n == 0)
            return int(i) + 1;
    return -1;
}

bool isProgram(const SentCommand& c)
{
    return (c.cls == 0x0A || c.cls == 0x00) && c.opcode >= kOpProgramLow && c.opcode <= kOpProgramFast;
}

bool isGetInfo(const SentCommand& c)
{
    return c.cls == 0xF0 && c.opcode == 0x04;
}

QByteArray erased(int size)
{
    return QByteArray(size, char(0xFF));
}

// Progress pairs against `total`.
QList<QPair<int, int>> pairsOf(const korvotest::RecordingReporter& r, int total)
{
    QList<QPair<int, int>> out;
    for (const auto& p : r.progressPairs())
        if (p.second == total)
            out << p;
    return out;
}

} // namespace

class TestFlashWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { korvotest::useTestDataHome(m_home.path()); }
    void init() { QVERIFY(m_dir.isValid()); }
    void threeBanksIntoTopBanks();
    void programCommandByClassAndBurnType_data();
    void programCommandByClassAndBurnType();
    void eraseTimesOut();
    void bankTimeLimit_data();
    void bankTimeLimit();
    void cancelDuringEraseStopsAfterFirstBank();
    void checkFindsBadBank();
    void refusedBeforeErase_data();
    void refusedBeforeErase();
    void notAFlashCartridge();
    void deviceKeyUnreadable();
    void unplugged_data();
    void unplugged();
    void commandRefusedOrFileShort_data();
    void commandRefusedOrFileShort();
    void roundTripWithRomDump();
    void fileChangedDuringWrite_data();
    void fileChangedDuringWrite();
    void unknownChipWarned_data();
    void unknownChipWarned();
    void copyBeforeTheErase_data();
    void copyBeforeTheErase();
    void copyThatCannotBeMadeErasesNothing_data();
    void copyThatCannotBeMadeErasesNothing();
    void twoCopiesInOneSecond();
    void noFolderForTheCopy();

private:
    QString romFile(int size, uint32_t seed = 99)
    {
        const QString p = m_dir.filePath(QStringLiteral("image-%1-%2.wsc").arg(size).arg(seed));
        m_content = toBytes(korvotest::makePattern(uint32_t(size), seed));
        return korvotest::writeFile(p, m_content) ? p : QString();
    }
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    QByteArray m_content;
};

// The whole run: the erase sequence in bank 0, three banks into 253..255 with
// the high-speed command, the check, and a chip that holds the image at its
// top and nothing of its old content.
void TestFlashWrite::threeBanksIntoTopBanks()
{
    SimRig rig(fourMegabyteChip());
    EraseAwareReporter reporter;
    korvo::OperationContext ctx{rig.link, reporter, rig.cancel, rig.clock};
    const QString file = romFile(0x30000);
    korvo::FlashWriteRequest request{file, 0x30000};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(ctx, request);

    QCOMPARE(reporter.logs(), QStringList() << QStringLiteral("Eraseing rewriteable cartridge, please wait.")
                                            << QStringLiteral("<erasing>") << QStringLiteral("<erased>")
                                            << QStringLiteral("Eraseing finished, time : 1S")
                                            << QStringLiteral("Start flashing,please wait")
                                            << QStringLiteral("Flashing finished, time : 0S")
                                            << QStringLiteral("Start checking,please wait")
                                            << QStringLiteral("Check passed: every bank equals the file."));
    QCOMPARE(reporter.contractResult(), 1);

    // Identification leaves bank 0xFF; the erase selects bank 0; programming
    // and the check go through 253, 254, 255.
    QCOMPARE(rig.spy.portValues(0xC0002), (std::vector<uint16_t>{0xFF, 0, 253, 254, 255, 253, 254, 255}));
    std::vector<std::pair<uint32_t, uint16_t>> words;
    for (const SentCommand& c : rig.spy.withOpcode(kOpWriteWord))
        words.emplace_back(c.address, c.value);
    const std::vector<std::pair<uint32_t, uint16_t>> expectedWords = {
        {0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x90}, {0x20000, 0xF0},                    // identification
        {0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x80}, {0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x10}};
    QCOMPARE(words, expectedWords);
    const auto programs = programCommands(rig.spy);
    QCOMPARE(programs.size(), size_t(3));
    for (const SentCommand& c : programs) {
        QCOMPARE(c.opcode, kOpProgramHigh);
        QCOMPARE(c.address, 0x20000u);
        QCOMPARE(c.blocks, 132);
    }
    // The key was asked for after the erase and before the first program command.
    const int key = commandIndex(rig.spy, 1, isGetInfo);
    QVERIFY(key > commandIndex(rig.spy, 1, [](const SentCommand& c) { return c.value == 0x10; }));
    QVERIFY(key < commandIndex(rig.spy, 1, isProgram));

    // The erase ran in milliseconds against 80000, then bytes against the file.
    const auto erasePairs = pairsOf(reporter, 80000);
    QVERIFY(erasePairs.size() > 100);
    QVERIFY(std::is_sorted(erasePairs.begin(), erasePairs.end()));
    QVERIFY(erasePairs.last().first >= 1400 && erasePairs.last().first < 1600);
    QCOMPARE(pairsOf(reporter, 0x30000), (QList<QPair<int, int>>{{65536, 0x30000}, {131072, 0x30000}, {196608, 0x30000},
                                                                  {65536, 0x30000}, {131072, 0x30000}, {196608, 0x30000}}));

    const std::vector<uint8_t> chip = rig.device.romContent();
    QCOMPARE(toBytes(chip, 0x400000 - 0x30000), m_content);
    QCOMPARE(toBytes(chip, 0, 0x400000 - 0x30000), erased(0x400000 - 0x30000));
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void TestFlashWrite::programCommandByClassAndBurnType_data()
{
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("chipSize");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<int>("opcode");
    QTest::addColumn<int>("blocks");
    struct Chip {
        const char* name;
        int manufacturer, device, size, fastOpcode;
    };
    const Chip chips[] = {
        {"class 0 (04/0C)", 0x04, 0x0C, 0x80000, kOpProgramLow},
        {"class 1 (20/CB)", 0x20, 0xCB, 0x400000, kOpProgramHigh},
        {"class 2 (01/7E)", 0x01, 0x7E, 0x800000, kOpProgramFast},
        {"unknown ids (20/7E)", 0x20, 0x7E, 0x100000, kOpProgramLow},
    };
    for (const Chip& chip : chips) {
        // STABLE takes the low-speed command whatever the class.
        QTest::addRow("%s, STABLE", chip.name) << chip.manufacturer << chip.device << chip.size << true
                                               << int(kOpProgramLow) << 132;
        QTest::addRow("%s, FAST", chip.name) << chip.manufacturer << chip.device << chip.size << false
                                             << chip.fastOpcode << (chip.fastOpcode == kOpProgramFast ? 137 : 132);
    }
}

void TestFlashWrite::programCommandByClassAndBurnType()
{
    QFETCH(int, manufacturer);
    QFETCH(int, device);
    QFETCH(int, chipSize);
    QFETCH(bool, stable);
    QFETCH(int, opcode);
    QFETCH(int, blocks);
    SimRig rig(flashCart(uint8_t(manufacturer), uint8_t(device), uint32_t(chipSize)));
    const QString file = romFile(2 * kBank);
    korvo::FlashWriteRequest request{file, 2 * kBank};
    request.burnType = stable ? korvo::BurnType::Stable : korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 1);
    const auto programs = programCommands(rig.spy);
    QCOMPARE(programs.size(), size_t(2));
    for (const SentCommand& c : programs) {
        QCOMPARE(int(c.opcode), opcode);
        QCOMPARE(c.blocks, blocks);
    }
    // The device deciphered with the key the program asked for: the data landed intact.
    QCOMPARE(toBytes(rig.device.romContent(), size_t(chipSize - 2 * kBank)), m_content);
}

void TestFlashWrite::eraseTimesOut()
{
    korvosim::DeviceConfig cfg = fourMegabyteChip();
    cfg.eraseNeverEnds = true;
    cfg.latencyMs = 20;  // fewer polls to reach 80 virtual seconds
    SimRig rig(cfg);
    EraseAwareReporter reporter;
    korvo::OperationContext ctx{rig.link, reporter, rig.cancel, rig.clock};
    korvo::FlashWriteRequest request{romFile(kBank), kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(ctx, request);

    const QStringList logs = reporter.logs();
    QCOMPARE(logs.mid(logs.size() - 2), QStringList() << QStringLiteral("<erased>")
                                                      << QStringLiteral("Time out. connection is not good."));
    QCOMPARE(reporter.contractResult(), 0);
    const auto erasePairs = pairsOf(reporter, 80000);
    QCOMPARE(erasePairs.last(), qMakePair(80000, 80000));
    QVERIFY(rig.clock.nowMs() >= 80000 && rig.clock.nowMs() < 81000);
    // Nothing after the erase: no key, no program command.
    QCOMPARE(commandIndex(rig.spy, 1, isGetInfo), -1);
    QVERIFY(programCommands(rig.spy).empty());
}

void TestFlashWrite::bankTimeLimit_data()
{
    QTest::addColumn<int>("extraMs");
    QTest::addColumn<bool>("timesOut");
    // The bank timer measures the program exchange only (here 1 ms of
    // latency plus the extra time); the limit is "more than 5000 ms".
    QTest::newRow("4999 ms") << 3998 << false;
    QTest::newRow("5000 ms") << 4999 << false;
    QTest::newRow("5001 ms") << 5000 << true;
    QTest::newRow("8 s") << 8000 << true;
}

void TestFlashWrite::bankTimeLimit()
{
    QFETCH(int, extraMs);
    QFETCH(bool, timesOut);
    korvosim::DeviceConfig cfg = fourMegabyteChip();
    cfg.programExtraMs = extraMs;
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{romFile(3 * kBank), 3 * kBank};
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    if (timesOut) {
        QCOMPARE(logs.last(), QStringLiteral("Time out! Please try stable burn/flash mode!"));
        QCOMPARE(programCommands(rig.spy).size(), size_t(1));  // judged after the first bank returned
        QCOMPARE(rig.reporter.contractResult(), 0);
    } else {
        QVERIFY(logs.last().startsWith(QStringLiteral("Flashing finished, time : ")));
        QCOMPARE(programCommands(rig.spy).size(), size_t(3));
        QCOMPARE(rig.reporter.contractResult(), 1);
    }
}

void TestFlashWrite::cancelDuringEraseStopsAfterFirstBank()
{
    SimRig rig(fourMegabyteChip());
    int cancelledAtMs = -1;
    rig.reporter.onProgress = [&](int done, int total) {
        if (total == 80000 && cancelledAtMs < 0) {
            cancelledAtMs = done;
            rig.cancel.store(1);
        }
    };
    const QString file = romFile(4 * kBank);
    korvo::FlashWriteRequest request{file, 4 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    QVERIFY(cancelledAtMs >= 0 && cancelledAtMs < 100);
    // The erase went on to its end; the first bank was programmed, then the
    // run stopped, saying the cartridge holds only part of the file.
    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.mid(logs.size() - 2),
             QStringList() << QStringLiteral("Start flashing,please wait")
                           << QStringLiteral("Cancelled. The flash cartridge holds only part of the file. The last "
                                             "bank written is the file's bank 0 of 4."));
    const korvo::RunOutcome& outcome = *rig.reporter.outcome;
    QCOMPARE(outcome.ending, korvo::Ending::Cancelled);
    QCOMPARE(outcome.memory, korvo::MemoryState::PartlyWritten);
    QCOMPARE(outcome.lastBankWritten, 0);
    QVERIFY(logs.contains(QStringLiteral("Eraseing finished, time : 1S")));
    QCOMPARE(programCommands(rig.spy).size(), size_t(1));
    QCOMPARE(pairsOf(rig.reporter, 4 * kBank), (QList<QPair<int, int>>{{kBank, 4 * kBank}}));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(toBytes(rig.device.romContent(), 0x400000 - 4 * kBank, kBank), m_content.left(kBank));
}

void TestFlashWrite::checkFindsBadBank()
{
    korvosim::DeviceConfig cfg = fourMegabyteChip();
    cfg.flipEnabled = true;  // one bit of the second bank reads back wrong
    cfg.flipAddress = 0x20000 + 0x4321;
    cfg.flipBit = 5;
    cfg.flipBank = 253;
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{romFile(4 * kBank), 4 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.filter(QStringLiteral("Check error")), QStringList() << QStringLiteral("Check error, bolock  :65536"));
    QCOMPARE(logs.last(), QStringLiteral("Check error, bolock  :65536"));
    QVERIFY(logs.filter(QStringLiteral("Check passed")).isEmpty());
    // Every bank was still checked: four pairs in the programming, four in the check.
    QCOMPARE(pairsOf(rig.reporter, 4 * kBank).size(), 8);
    QCOMPARE(rig.spy.portValues(0xC0002).size(), size_t(2 + 4 + 4));
    QCOMPARE(rig.reporter.contractResult(), 0);
}

void TestFlashWrite::refusedBeforeErase_data()
{
    QTest::addColumn<int>("fileSize");      // the size the run is given
    QTest::addColumn<int>("actualSize");    // the file on disk; -1: no file
    QTest::addColumn<QString>("message");   // %F: the file's path
    QTest::addColumn<bool>("identifies");   // the device is reached (identification only)
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("chipSize");

    const QString notWhole = QStringLiteral("ROM file %F is %1 bytes, not a whole number of 64 KB banks (65536 bytes each).");
    QTest::newRow("empty") << 0 << 0 << QStringLiteral("Error file size.") << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("under one bank") << 0x8000 << 0x8000 << notWhole.arg(0x8000) << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("96 KB") << 0x18000 << 0x18000 << notWhole.arg(0x18000) << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("2 GiB or more") << -2 << -1 << notWhole.arg(-2) << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("over 16 MB") << 0x1010000 << -1
                                << QStringLiteral("ROM file %F is 16842752 bytes, more than the 16777216 bytes (16 MB) a cartridge holds.")
                                << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("missing file") << 0x20000 << -1 << QStringLiteral("Can not read file: %F (No such file or directory).")
                                  << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("changed since chosen") << 0x20000 << 0x10000
                                          << QStringLiteral("ROM file size changed since it was chosen: %F (65536 bytes, was 131072 bytes).")
                                          << false << 0x20 << 0xCB << 0x400000;
    QTest::newRow("8 MB into a 4 MB chip") << 0x800000 << 0x800000
                                           << QStringLiteral("ROM file %F is 8388608 bytes, more than the flash chip's 4194304 bytes.")
                                           << true << 0x20 << 0xCB << 0x400000;
    QTest::newRow("1 MB into a 512 KB chip") << 0x100000 << 0x100000
                                             << QStringLiteral("ROM file %F is 1048576 bytes, more than the flash chip's 524288 bytes.")
                                             << true << 0x04 << 0x0C << 0x80000;
}

// A refusal sends no erase or program command and leaves the chip as it was;
// the checks that need no device do not reach it at all.
void TestFlashWrite::refusedBeforeErase()
{
    QFETCH(int, fileSize);
    QFETCH(int, actualSize);
    QFETCH(QString, message);
    QFETCH(bool, identifies);
    QFETCH(int, manufacturer);
    QFETCH(int, device);
    QFETCH(int, chipSize);
    SimRig rig(flashCart(uint8_t(manufacturer), uint8_t(device), uint32_t(chipSize)));
    const std::vector<uint8_t> before = rig.device.romContent();
    const QString file = actualSize >= 0 ? romFile(actualSize) : m_dir.filePath(QStringLiteral("none.wsc"));
    korvo::FlashWriteRequest request{file, fileSize};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    QCOMPARE(rig.reporter.logs(), QStringList() << QString(message).replace(QStringLiteral("%F"), file));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(eraseOrProgramCommands(rig.spy), 0);
    QVERIFY(rig.device.romContent() == before);
    if (identifies) {
        // CART_INIT, the bank port, the autoselect words, the reset to reading.
        QCOMPARE(rig.spy.commands.size(), size_t(1 + 1 + 3 + 1));
    } else {
        QCOMPARE(rig.volume.deviceContacts(), 0u);
    }
}

void TestFlashWrite::notAFlashCartridge()
{
    SimRig rig(korvotest::maskRomWithSram(0x400000, 0x06, 0, 0));
    const std::vector<uint8_t> before = rig.device.romContent();
    korvo::FlashWriteRequest request{romFile(kBank), kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);
    QCOMPARE(rig.reporter.logs(), QStringList() << QStringLiteral("Can not flash rewriteable wsc cartridge.")
                                                << QStringLiteral("No flash chip answered: this cartridge is not "
                                                                  "rewritable."));
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(eraseOrProgramCommands(rig.spy), 0);
    QVERIFY(rig.device.romContent() == before);
}

// The device key's answer cannot be read (the device went away right after
// it took the request): no program command with a key that is not the device's.
void TestFlashWrite::deviceKeyUnreadable()
{
    const QString file = romFile(2 * kBank);
    int keyCommand = -1;
    {
        SimRig probe(fourMegabyteChip());
        korvo::FlashWriteRequest request{file, 2 * kBank};
        request.burnType = korvo::BurnType::Fast;
        request.backup = kNoCopy;
        korvo::writeFlash(probe.ctx, request);
        QCOMPARE(probe.reporter.contractResult(), 1);
        keyCommand = commandIndex(probe.spy, 1, isGetInfo);
    }
    QVERIFY(keyCommand > 0);
    korvosim::DeviceConfig cfg = fourMegabyteChip();
    cfg.unplugAfter = keyCommand;
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{file, 2 * kBank};
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.size(), 4);
    QVERIFY2(logs.at(2).startsWith(QStringLiteral("Can not read the device key (")), qPrintable(logs.at(2)));
    QVERIFY(logs.at(2).endsWith(QStringLiteral("Nothing was programmed; the flash chip is erased.")));
    QCOMPARE(logs.at(3), QStringLiteral("Device removed."));
    QVERIFY(programCommands(rig.spy).empty());
    QCOMPARE(rig.reporter.contractResult(), 0);
}

void TestFlashWrite::unplugged_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("detail");  // how a bank's failure line ends: what to do next
    QTest::newRow("during the erase") << "erase" << "Can not read the erase status (" << QString();
    // The bank named once, as the file's bank with its offset.
    QTest::newRow("during programming") << "program"
                                        << "Can not select the file's bank 1 of 3 (file offset 0x10000) on the cartridge: "
                                        << "The flash cartridge holds only part of the file. Plug the device back in and flash again.";
    QTest::newRow("during the check") << "check"
                                      << "Can not read the file's bank 0 of 3 (file offset 0x0) from the cartridge: "
                                      << "The check is incomplete. Plug the device back in and flash again.";
}

// A pulled cable ends the run at once with "Device removed.", never with a
// time-out.
void TestFlashWrite::unplugged()
{
    QFETCH(QString, phase);
    QFETCH(QString, failure);
    QFETCH(QString, detail);
    const QString file = romFile(3 * kBank);
    int unplugAfter = 20;  // CART_INIT, 5 identification, 7 erase commands, then polls
    if (phase != QLatin1String("erase")) {
        SimRig probe(fourMegabyteChip());
        korvo::FlashWriteRequest request{file, 3 * kBank};
        request.verifyAfterWrite = true;
        request.burnType = korvo::BurnType::Fast;
        request.backup = kNoCopy;
        korvo::writeFlash(probe.ctx, request);
        QCOMPARE(probe.reporter.contractResult(), 1);
        // After the first program command, or after the check's first bank
        // selection (bank port writes: 0xFF, 0, three to program, then the check's).
        unplugAfter = phase == QLatin1String("program")
                          ? commandIndex(probe.spy, 1, isProgram)
                          : commandIndex(probe.spy, 6, [](const SentCommand& c) {
                                return c.cls == 0x0A && c.opcode == 0x09 && c.address == 0xC0002;
                            });
    }
    korvosim::DeviceConfig cfg = fourMegabyteChip();
    cfg.unplugAfter = unplugAfter;
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{file, 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QVERIFY2(logs.size() >= 2, qPrintable(logs.join(QLatin1Char('|'))));
    QVERIFY2(logs.at(logs.size() - 2).startsWith(failure), qPrintable(logs.at(logs.size() - 2)));
    if (!detail.isEmpty())
        QVERIFY2(logs.at(logs.size() - 2).endsWith(detail), qPrintable(logs.at(logs.size() - 2)));
    QCOMPARE(logs.last(), QStringLiteral("Device removed."));
    QVERIFY(logs.filter(QStringLiteral("Time out")).isEmpty());
    QVERIFY(rig.clock.nowMs() < 5000);
    QCOMPARE(rig.reporter.contractResult(), 0);
}

void TestFlashWrite::commandRefusedOrFileShort_data()
{
    QTest::addColumn<bool>("shortenFile");
    QTest::addColumn<QString>("failure");
    QTest::newRow("bank selection not written") << false
                                                << "Can not select the file's bank 1 of 3 (file offset 0x10000) on the "
                                                   "cartridge: Permission denied. The flash cartridge holds only part "
                                                   "of the file. Flash again.";
}

// After the first bank the command file can no longer be written: the run
// stops there, with no more commands. (A file that changes meanwhile no
// longer matters: fileChangedDuringWrite.)
void TestFlashWrite::commandRefusedOrFileShort()
{
    QFETCH(bool, shortenFile);
    QFETCH(QString, failure);
    SimRig rig(fourMegabyteChip());
    const QString file = romFile(3 * kBank);
    rig.spy.onCommand = [&](const SentCommand& c) {
        if (!isProgram(c))
            return;
        if (shortenFile)
            QFile::resize(file, kBank + 100);
        else
            rig.spy.failCommands = true;
    };
    korvo::FlashWriteRequest request{file, 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.last(), QString(failure).replace(QStringLiteral("%F"), file));
    QCOMPARE(programCommands(rig.spy).size(), size_t(1));
    QCOMPARE(rig.reporter.contractResult(), 0);
}

// Flash an image, dump it with the ROM dump: the same bytes, and the bank
// below the image reads erased.
void TestFlashWrite::roundTripWithRomDump()
{
    SimRig rig(flashCart(0x01, 0x7E, 0x800000));
    const QString file = romFile(0x100000, 4242);
    korvo::FlashWriteRequest request{file, 0x100000};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY(rig.reporter.logs().filter(QStringLiteral("Check error")).isEmpty());
    QCOMPARE(programCommands(rig.spy).front().opcode, kOpProgramFast);

    korvotest::RecordingReporter dumpReporter;
    korvo::OperationContext dumpCtx{rig.link, dumpReporter, rig.cancel, rig.clock};
    const QString dump = m_dir.filePath(QStringLiteral("dump.wsc"));
    korvo::readRom(dumpCtx, {dump, 0x200000});
    QCOMPARE(dumpReporter.contractResult(), 1);
    const QByteArray bytes = korvotest::readWholeFile(dump);
    QCOMPARE(bytes.size(), 0x200000);
    QCOMPARE(bytes.left(0x100000), erased(0x100000));
    QCOMPARE(bytes.mid(0x100000), m_content);
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void TestFlashWrite::fileChangedDuringWrite_data()
{
    QTest::addColumn<int>("change");  // 0 rewritten, 1 shortened, 2 removed
    QTest::newRow("rewritten with other bytes") << 0;
    QTest::newRow("shortened") << 1;
    QTest::newRow("removed") << 2;
}

// The image is read once at the start: whatever happens to the file after
// the first bank, the chip gets, and is checked against, the file as it was.
void TestFlashWrite::fileChangedDuringWrite()
{
    QFETCH(int, change);
    SimRig rig(fourMegabyteChip());
    const QString file = romFile(3 * kBank);
    const QByteArray original = m_content;
    rig.spy.onCommand = [&](const SentCommand& c) {
        if (!isProgram(c) || programCommands(rig.spy).size() != 1)
            return;
        switch (change) {
        case 0: korvotest::writeFile(file, toBytes(korvotest::makePattern(3 * kBank, 777))); break;
        case 1: QFile::resize(file, kBank + 100); break;
        default: QFile::remove(file); break;
        }
    };
    korvo::FlashWriteRequest request{file, 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 1);
    QVERIFY(rig.reporter.logs().filter(QStringLiteral("Check error")).isEmpty());
    QCOMPARE(programCommands(rig.spy).size(), size_t(3));
    QCOMPARE(toBytes(rig.device.romContent(), 0x400000 - 3 * kBank), original);
}

void TestFlashWrite::unknownChipWarned_data()
{
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("warned");
    QTest::newRow("unknown ids, nothing asked") << 0x5A << 0x3C << false << true;
    QTest::newRow("unknown ids, the question names the chip") << 0x5A << 0x3C << true << false;
    QTest::newRow("known chip, nothing asked") << 0x20 << 0xCB << false << false;
}

// A chip whose ids are not in the table has no known size: without a
// question the log says so before the erase.
void TestFlashWrite::unknownChipWarned()
{
    QFETCH(int, manufacturer);
    QFETCH(int, device);
    QFETCH(bool, asked);
    QFETCH(bool, warned);
    SimRig rig(flashCart(uint8_t(manufacturer), uint8_t(device), 0x400000));
    korvo::FlashEraseConfirm confirm;
    if (asked)
        confirm = [](const korvo::FlashWritePlan&) { return true; };
    korvo::FlashWriteRequest request{romFile(kBank), kBank};
    request.burnType = korvo::BurnType::Fast;
    request.confirmErase = confirm;
    request.backup = kNoCopy;
    korvo::writeFlash(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 1);
    const QString warning = QStringLiteral("Warning: the flash chip's ids 0x5a/0x3c are not in the table of known chips; its "
                                           "size is unknown, so the image is only checked against the 16 MB limit.");
    QCOMPARE(rig.reporter.logs().contains(warning), warned);
    if (warned)
        QCOMPARE(rig.reporter.logs().first(), warning);  // before the erase
}

// What the chip holds before a write that keeps a copy of it.
enum class Before { OldData, Blank, TheResult, NoCopyAsked };

void TestFlashWrite::copyBeforeTheErase_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("line");  // the line about the copy; empty: none
    QTest::newRow("an old image: copied whole") << int(Before::OldData) << QStringLiteral("The cartridge's current content is kept in %1.");
    QTest::newRow("blank: no copy") << int(Before::Blank) << QStringLiteral("No copy is kept: the cartridge reads blank.");
    QTest::newRow("already what the write leaves: no copy")
        << int(Before::TheResult) << QStringLiteral("No copy is kept: the cartridge already holds what the write leaves.");
    QTest::newRow("--no-backup") << int(Before::NoCopyAsked) << QString();
}

// Before the chip erase, the whole chip is read into a copy named after the
// header it holds: the copy is the chip as it was, and every read of it came
// before the first erase command. A blank chip, or one that already holds
// what the write leaves, needs none; none is made when none is asked for.
void TestFlashWrite::copyBeforeTheErase()
{
    QFETCH(int, before);
    QFETCH(QString, line);
    constexpr uint32_t kChip = 0x400000;
    const QString file = romFile(3 * kBank, 1234);
    std::vector<uint8_t> chip = korvotest::makePattern(kChip, 0x0DDBA11);
    if (Before(before) == Before::Blank || Before(before) == Before::TheResult)
        chip.assign(kChip, 0xFF);
    if (Before(before) == Before::TheResult)
        std::copy(m_content.begin(), m_content.end(), chip.end() - m_content.size());
    korvosim::DeviceConfig cfg = korvotest::flashCart(0x20, 0xCB, kChip, chip);
    cfg.latencyMs = 1;
    cfg.eraseMs = 1500;
    SimRig rig(cfg);
    const QString folder = m_dir.filePath(QStringLiteral("copies-%1").arg(before));
    const korvo::FlashBackup backup{Before(before) != Before::NoCopyAsked, folder};
    korvo::FlashWriteRequest request{file, 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = backup;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QVERIFY2(rig.reporter.contractResult() == 1, qPrintable(logs.join('\n')));
    QCOMPARE(toBytes(rig.device.romContent(), kChip - 3 * kBank), m_content);
    const QStringList copies = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // The selections before the erase words: identification's, the copy's,
    // and the erase's own bank 0.
    int selectsBeforeErase = 0;
    for (const SentCommand& c : rig.spy.commands) {
        if (c.opcode == kOpWriteWord && c.value == 0x80)
            break;
        selectsBeforeErase += c.opcode == 0x09 && c.address == 0xC0002;
    }
    if (Before(before) == Before::NoCopyAsked) {
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(selectsBeforeErase, 1 + 1);
        QVERIFY(logs.filter(QStringLiteral("copy")).isEmpty());
        return;
    }
    QCOMPARE(selectsBeforeErase, 1 + 64 + 1);
    if (Before(before) != Before::OldData) {
        QCOMPARE(copies, QStringList());  // and no partial file either
        QVERIFY2(logs.contains(line), qPrintable(logs.join('\n')));
        return;
    }
    QCOMPARE(copies.size(), 1);
    const QString copy = QDir(folder).filePath(copies[0]);
    QCOMPARE(korvotest::readWholeFile(copy), toBytes(chip));
    korvo::CartridgeHeader header;
    korvo::decodeHeader(chip.data() + kChip - 10, header);
    const QString name = QStringLiteral("^pub%1-game%2-rev%3-\\d{8}-\\d{6}\\.%4$")
                             .arg(header.publisher, 2, 16, QLatin1Char('0'))
                             .arg(header.gameId, 2, 16, QLatin1Char('0'))
                             .arg(header.revision, 2, 16, QLatin1Char('0'))
                             .arg(header.colour ? QStringLiteral("wsc") : QStringLiteral("ws"));
    QVERIFY2(QRegularExpression(name, QRegularExpression::CaseInsensitiveOption).match(copies[0]).hasMatch(),
             qPrintable(copies[0] + QStringLiteral(" against ") + name));
    QVERIFY(logs.contains(line.arg(QDir::toNativeSeparators(copy))));
}

void TestFlashWrite::copyThatCannotBeMadeErasesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("lines");  // the last lines; %F the folder, %P the copy's partial file
    // The system's own words for it: Windows refuses to make a folder
    // where a file is as it refuses access.
#ifdef Q_OS_WIN
    const QString fileWhereFolderGoes = QStringLiteral("Permission denied");
#else
    const QString fileWhereFolderGoes = QStringLiteral("File exists");
#endif
    QTest::newRow("a file where the folder goes")
        << QStringLiteral("file")
        << QStringList{QStringLiteral("Can not keep a copy of the cartridge in %F (") + fileWhereFolderGoes
                       + QStringLiteral("). Nothing was erased.")};
    QTest::newRow("disk full") << QStringLiteral("full")
                               << QStringList{QStringLiteral("Can not keep a copy of the cartridge in %P (No space left on device). Nothing was erased."),
                                              QStringLiteral("The incomplete copy is kept as %P.")};
    QTest::newRow("rename fails") << QStringLiteral("rename")
                                  << QStringList{QStringLiteral("Can not keep a copy of the cartridge in %P (Invalid cross-device link). Nothing was erased.")};
    QTest::newRow("device gone during the copy")
        << QStringLiteral("unplug")
        << QStringList{QStringLiteral("Can not read cartridge bank 208 for the copy (No such file or directory). The cartridge is unchanged."),
                       QStringLiteral("The incomplete copy is kept as %P."), QStringLiteral("Device removed.")};
    QTest::newRow("stopped during the copy") << QStringLiteral("stop")
                                             << QStringList{QStringLiteral("The incomplete copy is kept as %P."),
                                                            QStringLiteral("Stopped before erasing: the cartridge is unchanged.")};
}

// A copy that cannot be made ends the run before the first erase command,
// with the cartridge unchanged and a line that names where the copy went.
void TestFlashWrite::copyThatCannotBeMadeErasesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, lines);
    SimRig rig(fourMegabyteChip());
    const std::vector<uint8_t> before = rig.device.romContent();
    const QString folder = m_dir.filePath(QStringLiteral("copies-") + fault);
    if (fault == QLatin1String("file"))
        QVERIFY(korvotest::writeFile(folder, QByteArray("not a folder")));
    rig.spy.outputByteLimit = fault == QLatin1String("full") ? 100000 : -1;
    rig.spy.failRename = fault == QLatin1String("rename");
    rig.spy.onCommand = [&](const SentCommand& c) {
        if (c.opcode != 0x09 || c.address != 0xC0002 || c.value != 0xD0)
            return;
        if (fault == QLatin1String("stop"))
            rig.cancel.store(1);
        else if (fault == QLatin1String("unplug"))
            for (auto f : {korvosim::DeviceFile::Command, korvosim::DeviceFile::Answer, korvosim::DeviceFile::Bus})
                rig.volume.setFileState(f, korvosim::FileState::Missing);
    };
    korvo::FlashWriteRequest request{romFile(3 * kBank), 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = korvo::FlashBackup{true, folder};
    korvo::writeFlash(rig.ctx, request);

    QCOMPARE(rig.reporter.contractResult(), 0);
    const QStringList parts = QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files);
    const QString part = parts.isEmpty() ? QString() : QDir(folder).filePath(parts.first());
    QStringList expected;
    for (const QString& line : lines)
        expected << QString(line)
                        .replace(QLatin1String("%F"), QDir::toNativeSeparators(folder))
                        .replace(QLatin1String("%P"), QDir::toNativeSeparators(part));
    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.mid(logs.size() - expected.size()), expected);
    QCOMPARE(eraseOrProgramCommands(rig.spy), 0);
    QVERIFY(rig.device.romContent() == before);
}

// Two writes in one second each keep their own copy: the second is numbered,
// never put over the first.
void TestFlashWrite::twoCopiesInOneSecond()
{
    SimRig rig(fourMegabyteChip());
    const std::vector<uint8_t> original = rig.device.romContent();
    const QString folder = m_dir.filePath(QStringLiteral("copies-twice"));
    const QString first = romFile(2 * kBank, 1);
    korvo::FlashWriteRequest request{first, 2 * kBank};
    request.burnType = korvo::BurnType::Fast;
    request.backup = korvo::FlashBackup{true, folder};
    korvo::writeFlash(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 1);
    const std::vector<uint8_t> afterFirst = rig.device.romContent();
    korvotest::RecordingReporter second;
    korvo::OperationContext ctx{rig.link, second, rig.cancel, rig.clock};
    korvo::FlashWriteRequest other{romFile(2 * kBank, 2), 2 * kBank};
    other.burnType = korvo::BurnType::Fast;
    other.backup = korvo::FlashBackup{true, folder};
    korvo::writeFlash(ctx, other);
    QCOMPARE(second.contractResult(), 1);

    const QStringList copies = QDir(folder).entryList(QDir::Files, QDir::Time | QDir::Reversed);
    QCOMPARE(copies.size(), 2);
    QByteArrayList contents;
    for (const QString& copy : copies)
        contents << korvotest::readWholeFile(QDir(folder).filePath(copy));
    QVERIFY(contents.contains(toBytes(original)));
    QVERIFY(contents.contains(toBytes(afterFirst)));
    for (const QString& copy : copies)
        QVERIFY2(korvo::parseKeptCopyName(copy), qPrintable(copy));
}

// With neither an absolute XDG_DATA_HOME nor an absolute HOME there is no
// folder for the copy: the run ends before the device is reached, and
// nothing is made under the current folder.
void TestFlashWrite::noFolderForTheCopy()
{
#ifdef Q_OS_WIN
    QSKIP("the copies go to Qt's AppData folder on Windows");
#else
    SimRig rig(fourMegabyteChip());
    const std::vector<uint8_t> before = rig.device.romContent();
    const QString file = romFile(kBank);
    QTemporaryDir where;
    const QString here = QDir::currentPath();
    const QByteArray oldHome = qgetenv("HOME");
    QVERIFY(QDir::setCurrent(where.path()));
    qputenv("XDG_DATA_HOME", "relative/share");
    qunsetenv("HOME");
    korvo::FlashWriteRequest request{file, kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.backup = korvo::FlashBackup{};
    korvo::writeFlash(rig.ctx, request);
    QVERIFY(QDir::setCurrent(here));
    qputenv("HOME", oldHome);
    korvotest::useTestDataHome(m_home.path());

    QCOMPARE(rig.reporter.logs(),
             QStringList{QStringLiteral("Can not keep a copy of the cartridge: neither XDG_DATA_HOME nor HOME names a "
                                        "folder (an absolute path) to keep it in. Set one of them. Nothing was erased.")});
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(rig.volume.deviceContacts(), 0u);
    QVERIFY(rig.device.romContent() == before);
    QCOMPARE(QDir(where.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
#endif
}

QTEST_GUILESS_MAIN(TestFlashWrite)
#include "tst_flashwrite.moc"
