#include "operations/FlashWrite.h"
#include "operations/RomDump.h"

#include "support/DataHome.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using korvo::FlashErase;
using korvosim::SectorLayout;
using korvotest::SentCommand;
using korvotest::SimRig;
using korvotest::toBytes;

Q_DECLARE_METATYPE(korvosim::SectorLayout)

namespace {

constexpr int kBank = 0x10000;
constexpr uint32_t kChip = 0x400000;  // every chip here: 4 MB, banks 192..255

bool isProgram(const SentCommand& c)
{
    return (c.cls == 0x0A || c.cls == 0x00) && c.opcode >= 0x0A && c.opcode <= 0x0C;
}

bool isWord(const SentCommand& c, uint16_t value)
{
    return c.cls == 0x0A && c.opcode == 0x07 && c.value == value;
}

// What the run did to the chip, from the command files it sent: every sector
// erase as "BANK:OFFSET" (the bank in the window, the offset the 0x30 went
// to), every program command's bank, and whether a chip erase was sent.
struct ChipWork {
    QStringList sectorErases;
    QList<int> programmed;
    int chipErases = 0;
    int eraseSetups = 0;  // the 0x80 words that open either erase
};

ChipWork chipWork(const korvotest::SpyPlatform& spy)
{
    ChipWork w;
    int bank = -1;
    for (const SentCommand& c : spy.commands) {
        if (c.cls == 0x0A && c.opcode == 0x09 && c.address == 0xC0002)
            bank = c.value;
        else if (isWord(c, 0x30))
            w.sectorErases << QStringLiteral("%1:%2").arg(bank).arg(c.address - 0x20000, 4, 16, QLatin1Char('0'));
        else if (isWord(c, 0x10))
            ++w.chipErases;
        else if (isWord(c, 0x80))
            ++w.eraseSetups;
        else if (isProgram(c))
            w.programmed << bank;
    }
    return w;
}

// An image of `banks` banks and a chip holding an older build of it in its
// top banks, bank by bank as `states` says: e equal, d differing (bits the
// image needs as 1 are 0: an erase is needed), p only bits to clear (the
// image's bytes with two more bits set), f erased. Below the image the chip
// holds other data.
struct OldBuild {
    std::vector<uint8_t> image;
    std::vector<uint8_t> chip;
};

OldBuild oldBuild(const QString& states, uint32_t seed = 77)
{
    const int banks = int(states.size());
    OldBuild b;
    b.image = korvotest::makePattern(uint32_t(banks * kBank), seed);
    b.chip = korvotest::makePattern(kChip, seed + 1);
    const size_t top = kChip - size_t(banks) * kBank;
    for (int i = 0; i < banks; ++i) {
        for (int k = 0; k < kBank; ++k) {
            const uint8_t want = b.image[size_t(i) * kBank + size_t(k)];
            uint8_t& at = b.chip[top + size_t(i) * kBank + size_t(k)];
            switch (states.at(i).toLatin1()) {
            case 'e': at = want; break;
            case 'd': at = uint8_t(want ^ 0xA5); break;
            case 'p': at = uint8_t(want | 0x81); break;
            default: at = 0xFF; break;
            }
        }
    }
    return b;
}

korvosim::DeviceConfig chipWith(const std::vector<uint8_t>& content, SectorLayout layout)
{
    korvosim::DeviceConfig cfg = korvotest::flashCart(0x20, 0xCA, kChip, content);  // 4 MB, HIGH SPEED
    cfg.sectorLayout = layout;
    cfg.latencyMs = 1;
    cfg.eraseMs = 1500;
    return cfg;
}

QString summary(int equal, int programmed, int erased, int sectors)
{
    return QStringLiteral("%1 banks already equal, %2 programmed without erasing, %3 erased (%4 sectors).")
        .arg(equal)
        .arg(programmed)
        .arg(erased)
        .arg(sectors);
}

QByteArray erased(int size)
{
    return QByteArray(size, char(0xFF));
}

QStringList bootSteps(int bank)
{
    QStringList out;
    for (int part = 0; part < 8; ++part)
        out << QStringLiteral("%1:%2").arg(bank).arg(part * 0x2000, 4, 16, QLatin1Char('0'));
    return out;
}

} // namespace

class TestFlashChanges : public QObject {
    Q_OBJECT
private slots:
    // Copies of the chip that a test does not place itself go under a data folder of its own.
    void initTestCase() { korvotest::useTestDataHome(m_home.path()); }
    void init() { QVERIFY(m_dir.isValid()); }
    void plan_data();
    void plan();
    void checkCoversBanksNotProgrammed();
    void refusedBeforeAnyErase_data();
    void refusedBeforeAnyErase();
    void sectorNeverReadsErased();
    void stoppedDuringSectorErase_data();
    void stoppedDuringSectorErase();
    void roundTrip_data();
    void roundTrip();
    void noDecisionOnOneRead_data();
    void noDecisionOnOneRead();

private:
    QString imageFile(const std::vector<uint8_t>& image)
    {
        const QString p = m_dir.filePath(QStringLiteral("image-%1.wsc").arg(++m_files));
        return korvotest::writeFile(p, toBytes(image)) ? p : QString();
    }
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
    int m_files = 0;
};

void TestFlashChanges::plan_data()
{
    QTest::addColumn<SectorLayout>("layout");
    QTest::addColumn<QString>("states");          // the chip's top banks against the image (see oldBuild)
    QTest::addColumn<QStringList>("sectorErases");
    QTest::addColumn<QList<int>>("programmed");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("notes");       // the lines about neighbours a sector reached
    QTest::addColumn<bool>("belowErased");        // the bank under the image was erased with a sector

    const SectorLayout u64 = SectorLayout::Uniform64K;
    const SectorLayout u128 = SectorLayout::Uniform128K;
    const SectorLayout top = SectorLayout::TopBoot;
    const SectorLayout bottom = SectorLayout::BottomBoot;
    const QStringList none;
    const QList<int> nothing;

    QTest::newRow("all equal") << u64 << "eeee" << none << nothing << summary(4, 0, 0, 0) << none << false;
    QTest::newRow("erased chip: program only") << u64 << "ffff" << none << QList<int>{252, 253, 254, 255}
                                               << summary(0, 4, 0, 0) << none << false;
    QTest::newRow("bits to clear: program only") << u64 << "epef" << none << QList<int>{253, 255}
                                                 << summary(2, 2, 0, 0) << none << false;
    QTest::newRow("64 KB sectors: one erase each") << u64 << "edep" << QStringList{"253:0000"} << QList<int>{253, 255}
                                                   << summary(2, 1, 1, 1) << none << false;
    QTest::newRow("64 KB sectors: first image bank") << u64 << "deee" << QStringList{"252:0000"} << QList<int>{252}
                                                     << summary(3, 0, 1, 1) << none << false;
    QTest::newRow("top boot: header bank in 8 KB steps") << top << "eeed" << bootSteps(255) << QList<int>{255}
                                                         << summary(3, 0, 1, 8) << none << false;
    QTest::newRow("top boot: below the boot block") << top << "ede" << QStringList{"254:0000"} << QList<int>{254}
                                                    << summary(2, 0, 1, 1) << none << false;
    // Bottom boot: the boot block is chip bank 192, the image's first bank.
    QTest::newRow("bottom boot: the boot block") << bottom << QString(64, QLatin1Char('e')).replace(0, 1, "d")
                                                 << bootSteps(192) << QList<int>{192} << summary(63, 0, 1, 8) << none
                                                 << false;
    // 128 KB sectors pair banks 252+253 and 254+255.
    QTest::newRow("128 KB: reaches a bank outside the image") << u128 << "dee" << QStringList{"253:0000"}
                                                              << QList<int>{253} << summary(2, 0, 1, 1) << none << true;
    QTest::newRow("128 KB: reaches an equal bank below") << u128 << "edee" << QStringList{"253:0000"}
                                                         << QList<int>{252, 253} << summary(2, 0, 2, 1)
                                                         << QStringList{"Cartridge bank 252 was erased with the sector of bank 253."}
                                                         << false;
    QTest::newRow("128 KB: reaches an equal bank above") << u128 << "deee" << QStringList{"252:0000"}
                                                         << QList<int>{252, 253} << summary(2, 0, 2, 1)
                                                         << QStringList{"Cartridge bank 253 was erased with the sector of bank 252."}
                                                         << false;
    QTest::newRow("128 KB: reaches a bank to program above") << u128 << "dpee" << QStringList{"252:0000"}
                                                             << QList<int>{252, 253} << summary(2, 0, 2, 1)
                                                             << QStringList{"Cartridge bank 253 was erased with the sector of bank 252."}
                                                             << false;
    QTest::newRow("128 KB: both banks of a sector differ") << u128 << "eedd" << QStringList{"254:0000"}
                                                           << QList<int>{254, 255} << summary(2, 0, 2, 1)
                                                           << QStringList{"Cartridge bank 255 was erased with the sector of bank 254."}
                                                           << false;
}

// The plan bank by bank: which sectors are erased (at which bank and offset),
// which banks are programmed, the report line, and the chip ends holding
// the image without a chip erase.
void TestFlashChanges::plan()
{
    QFETCH(SectorLayout, layout);
    QFETCH(QString, states);
    QFETCH(QStringList, sectorErases);
    QFETCH(QList<int>, programmed);
    QFETCH(QString, summary);
    QFETCH(QStringList, notes);
    QFETCH(bool, belowErased);
    const OldBuild build = oldBuild(states);
    SimRig rig(chipWith(build.chip, layout));
    const int size = int(build.image.size());
    const QString folder = m_dir.filePath(QStringLiteral("copies-") + QLatin1String(QTest::currentDataTag()));
    korvo::FlashWriteRequest request{imageFile(build.image), size};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    request.backup = korvo::FlashBackup{true, folder};
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    // The copy kept before the first erase is the chip as it was; none when
    // nothing was to change.
    const QStringList copies = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (states.count(QLatin1Char('e')) == states.size()) {
        QCOMPARE(copies, QStringList());
    } else {
        QCOMPARE(copies.size(), 1);
        QCOMPARE(korvotest::readWholeFile(QDir(folder).filePath(copies[0])), toBytes(build.chip));
    }
    QCOMPARE(rig.reporter.contractResult(), 1);
    const ChipWork work = chipWork(rig.spy);
    QCOMPARE(work.sectorErases, sectorErases);
    QCOMPARE(work.programmed, programmed);
    QCOMPARE(work.chipErases, 0);
    QCOMPARE(work.eraseSetups, int(sectorErases.size()));
    QVERIFY2(logs.contains(summary), qPrintable(logs.join(QLatin1Char('|'))));
    QCOMPARE(logs.filter(QStringLiteral("was erased with the sector")), notes);
    QVERIFY(logs.contains(QStringLiteral("Check passed: every bank equals the file.")));

    const std::vector<uint8_t> chip = rig.device.romContent();
    QCOMPARE(toBytes(chip, kChip - size_t(size)), toBytes(build.image));
    // Below the image: untouched, or erased with the first image bank's sector.
    if (size_t(size) < kChip) {
        const QByteArray below = toBytes(chip, kChip - size_t(size) - kBank, kBank);
        QCOMPARE(below, belowErased ? erased(kBank) : toBytes(build.chip, kChip - size_t(size) - kBank, kBank));
    }
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

// Banks left alone are still checked: one that reads back wrong on the check
// (an unstable contact) makes the write fail though nothing was programmed.
void TestFlashChanges::checkCoversBanksNotProgrammed()
{
    const OldBuild build = oldBuild(QStringLiteral("eee"));
    korvosim::DeviceConfig cfg = chipWith(build.chip, SectorLayout::Uniform64K);
    cfg.flakyEnabled = true;
    cfg.flakyAddress = 0x20000 + 0x1234;
    cfg.flakyBit = 2;
    cfg.flakyBank = 254;
    cfg.flakyPattern = "001";  // the comparison's two reads are fine, the check's is not
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{imageFile(build.image), 3 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.filter(QStringLiteral("Check error")), QStringList{QStringLiteral("Check error, bolock  :65536")});
    QVERIFY(logs.contains(summary(3, 0, 0, 0)));
    QVERIFY(chipWork(rig.spy).programmed.isEmpty());
    QCOMPARE(rig.reporter.contractResult(), 0);
}

void TestFlashChanges::refusedBeforeAnyErase_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("reachesDevice");
    QTest::newRow("not whole banks") << "size" << "not a whole number of 64 KB banks" << false;
    QTest::newRow("larger than the chip") << "chip" << "more than the flash chip's 4194304 bytes." << true;
    QTest::newRow("declined at the question") << "decline" << "Comparing" << true;
    QTest::newRow("device key unreadable") << "key" << "Device removed." << true;
    QTest::newRow("stop asked while comparing") << "stop" << "Stopped before erasing: the cartridge is unchanged."
                                                << true;
}

// Whatever ends the run before its first erase sends no erase or program
// command and leaves the chip as it was; checks that need no device do not
// reach it at all.
void TestFlashChanges::refusedBeforeAnyErase()
{
    QFETCH(QString, fault);
    QFETCH(QString, lastLine);
    QFETCH(bool, reachesDevice);
    OldBuild build = oldBuild(QStringLiteral("dddd"));
    int size = 4 * kBank;
    if (fault == QLatin1String("size")) {
        size = 3 * kBank + 0x100;
        build.image.resize(size_t(size));
    } else if (fault == QLatin1String("chip")) {
        size = int(kChip) + kBank;
        build.image = korvotest::makePattern(uint32_t(size), 5);
    }
    korvosim::DeviceConfig cfg = chipWith(build.chip, SectorLayout::Uniform64K);
    int keyCommand = -1;
    if (fault == QLatin1String("key")) {
        // The device goes away right after it took the key request.
        SimRig probe(cfg);
        korvo::FlashWriteRequest request{imageFile(build.image), size};
        request.burnType = korvo::BurnType::Fast;
        request.erase = korvo::FlashErase::Changed;
        korvo::writeFlash(probe.ctx, request);
        for (size_t i = 0; i < probe.spy.commands.size() && keyCommand < 0; ++i)
            if (probe.spy.commands[i].cls == 0xF0 && probe.spy.commands[i].opcode == 0x04)
                keyCommand = int(i) + 1;
        QVERIFY(keyCommand > 0);
        cfg.unplugAfter = keyCommand;
    }
    SimRig rig(cfg);
    if (fault == QLatin1String("stop")) {
        rig.reporter.onProgress = [&](int done, int total) {
            if (total == 4 * kBank && done == 2 * kBank)
                rig.cancel.store(1);
        };
    }
    korvo::FlashEraseConfirm confirm;
    if (fault == QLatin1String("decline"))
        confirm = [](const korvo::FlashWritePlan&) { return false; };
    const QString file = imageFile(build.image);
    korvo::FlashWriteRequest request{file, size};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.confirmErase = confirm;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(rig.reporter.contractResult(), 0);
    if (fault == QLatin1String("decline"))
        QVERIFY2(logs.filter(lastLine).isEmpty(), qPrintable(logs.join(QLatin1Char('|'))));  // asked before comparing
    else
        QVERIFY2(!logs.isEmpty() && logs.last().contains(lastLine), qPrintable(logs.join(QLatin1Char('|'))));
    if (fault == QLatin1String("key"))
        QVERIFY(logs.at(logs.size() - 2).endsWith(QStringLiteral("The cartridge is unchanged.")));
    const ChipWork work = chipWork(rig.spy);
    QCOMPARE(work.eraseSetups + work.chipErases + int(work.sectorErases.size()) + int(work.programmed.size()), 0);
    QVERIFY(rig.device.romContent() == build.chip);
    if (!reachesDevice)
        QCOMPARE(rig.volume.deviceContacts(), 0u);
}

// A sector that stays busy: the run gives up after the sector's time limit,
// with the state it left, and programs nothing.
void TestFlashChanges::sectorNeverReadsErased()
{
    const OldBuild build = oldBuild(QStringLiteral("eded"));
    korvosim::DeviceConfig cfg = chipWith(build.chip, SectorLayout::Uniform64K);
    cfg.eraseNeverEnds = true;
    cfg.latencyMs = 25;  // fewer polls for the same virtual time
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{imageFile(build.image), 4 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.last(), QStringLiteral("Cartridge bank 253 did not read erased within 10 s of its sector erase. "
                                         "The flash cartridge holds only part of the file."));
    const ChipWork work = chipWork(rig.spy);
    QCOMPARE(work.sectorErases, QStringList{QStringLiteral("253:0000")});
    QVERIFY(work.programmed.isEmpty());
    QVERIFY(rig.clock.nowMs() >= 10000 && rig.clock.nowMs() < 12000);
    QCOMPARE(rig.reporter.contractResult(), 0);
}

void TestFlashChanges::stoppedDuringSectorErase_data()
{
    QTest::addColumn<bool>("unplug");
    QTest::addColumn<QStringList>("lastLines");
    QTest::newRow("unplugged") << true
                               << QStringList{"Can not read the erase status (No such file or directory).",
                                              "Device removed."};
    QTest::newRow("cancelled") << false
                               << QStringList{"Cancelled. The flash cartridge holds only part of the file."};
}

// During the first sector erase: the cable is pulled (the run ends at once,
// no time-out) or Cancel is pressed (the erase runs to its end, then the run
// stops before the next erase and before any programming).
void TestFlashChanges::stoppedDuringSectorErase()
{
    QFETCH(bool, unplug);
    QFETCH(QStringList, lastLines);
    const OldBuild build = oldBuild(QStringLiteral("dede"));
    SimRig rig(chipWith(build.chip, SectorLayout::Uniform64K));
    int erasing = 0;
    rig.spy.onCommand = [&](const SentCommand& c) {
        if (!isWord(c, 0x30) || erasing++ > 0)
            return;
        if (unplug)
            rig.volume.setFileState(korvosim::DeviceFile::Command, korvosim::FileState::Missing);
        else
            rig.cancel.store(1);
    };
    korvo::FlashWriteRequest request{imageFile(build.image), 4 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    QCOMPARE(logs.mid(logs.size() - lastLines.size()), lastLines);
    const ChipWork work = chipWork(rig.spy);
    QCOMPARE(work.sectorErases, QStringList{QStringLiteral("252:0000")});
    QVERIFY(work.programmed.isEmpty());
    QVERIFY(logs.filter(QStringLiteral("Time out")).isEmpty());
    QCOMPARE(rig.reporter.contractResult(), 0);
    // Bank 252 erased; the second bank to erase (254) as it was.
    const std::vector<uint8_t> chip = rig.device.romContent();
    QCOMPARE(toBytes(chip, kChip - 4 * kBank, kBank), erased(kBank));
    QCOMPARE(toBytes(chip, kChip - 2 * kBank, kBank), toBytes(build.chip, kChip - 2 * kBank, kBank));
}

void TestFlashChanges::roundTrip_data()
{
    QTest::addColumn<SectorLayout>("layout");
    QTest::newRow("uniform 64 KB") << SectorLayout::Uniform64K;
    QTest::newRow("top boot") << SectorLayout::TopBoot;
    QTest::newRow("bottom boot") << SectorLayout::BottomBoot;
    QTest::newRow("uniform 128 KB") << SectorLayout::Uniform128K;
}

// Flash a 1 MB image over an older build, dump the chip: the image exactly,
// the rest of the chip as it was.
// Flashing the same image again finds every bank equal and programs nothing.
void TestFlashChanges::roundTrip()
{
    QFETCH(SectorLayout, layout);
    const OldBuild build = oldBuild(QStringLiteral("dpeefedeeeeddeed"));
    SimRig rig(chipWith(build.chip, layout));
    const QString file = imageFile(build.image);
    korvo::FlashWriteRequest request{file, 0x100000};
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);
    QCOMPARE(rig.reporter.contractResult(), 1);

    korvotest::RecordingReporter dumpReporter;
    korvo::OperationContext dumpCtx{rig.link, dumpReporter, rig.cancel, rig.clock};
    const QString dump = m_dir.filePath(QStringLiteral("dump.wsc"));
    korvo::readRom(dumpCtx, {dump, int32_t(kChip)});
    QCOMPARE(dumpReporter.contractResult(), 1);
    const QByteArray bytes = korvotest::readWholeFile(dump);
    QCOMPARE(bytes.size(), int(kChip));
    QCOMPARE(bytes.mid(int(kChip) - 0x100000), toBytes(build.image));
    // Bank 240, the first of the image, is erased; its sector (even with
    // 128 KB sectors, 240+241) holds no bank below the image.
    QCOMPARE(bytes.left(int(kChip) - 0x100000), toBytes(build.chip, 0, kChip - 0x100000));

    SimRig again(chipWith(rig.device.romContent(), layout));
    request.verifyAfterWrite = true;  // the same image again, checked this time
    korvo::writeFlash(again.ctx, request);
    QCOMPARE(again.reporter.contractResult(), 1);
    QVERIFY(again.reporter.logs().contains(summary(16, 0, 0, 0)));
    const ChipWork work = chipWork(again.spy);
    QCOMPARE(work.programmed.size() + work.sectorErases.size(), 0);
}

void TestFlashChanges::noDecisionOnOneRead_data()
{
    QTest::addColumn<QString>("pattern");  // which reads of the bit flip (see DeviceConfig::flakyPattern)
    QTest::addColumn<bool>("settles");
    // The first read gets the one differing bit wrong, so that it alone would
    // call the bank equal; the second disagrees, the third agrees with it.
    QTest::newRow("the first read wrong once") << QStringLiteral("1000") << true;
    QTest::newRow("no two reads alike") << QStringLiteral("01") << false;
}

// The chip differs from the image by one bit of bank 253. A bank is judged
// equal (or programmable without an erase) only on two reads that agree: a
// read that got the bit wrong once leads to the erase and the program the
// bank needs, and a bank that never reads the same twice stops the run
// before anything is erased.
void TestFlashChanges::noDecisionOnOneRead()
{
    QFETCH(QString, pattern);
    QFETCH(bool, settles);
    OldBuild build = oldBuild(QStringLiteral("eeee"));
    // A byte of bank 253 whose bit 2 the image has as 1: the chip has it as
    // 0, which only an erase can make 1 again.
    int offset = 0x1234;
    while ((build.image[size_t(kBank) + size_t(offset)] & 0x04) == 0)
        ++offset;
    build.chip[kChip - 3 * size_t(kBank) + size_t(offset)] &= uint8_t(~0x04);
    korvosim::DeviceConfig cfg = chipWith(build.chip, SectorLayout::Uniform64K);
    cfg.flakyEnabled = true;
    cfg.flakyAddress = 0x20000 + uint32_t(offset);
    cfg.flakyBit = 2;
    cfg.flakyBank = 253;
    cfg.flakyPattern = pattern.toStdString();
    SimRig rig(cfg);
    korvo::FlashWriteRequest request{imageFile(build.image), 4 * kBank};
    request.verifyAfterWrite = true;
    request.burnType = korvo::BurnType::Fast;
    request.erase = korvo::FlashErase::Changed;
    korvo::writeFlash(rig.ctx, request);

    const QStringList logs = rig.reporter.logs();
    const ChipWork work = chipWork(rig.spy);
    if (settles) {
        QVERIFY2(rig.reporter.contractResult() == 1, qPrintable(logs.join(QLatin1Char('|'))));
        QVERIFY(logs.contains(QStringLiteral("Warning: the reads of cartridge bank 253 differed before two reads "
                                             "agreed; the cartridge's contacts may need cleaning.")));
        QVERIFY2(logs.contains(summary(3, 0, 1, 1)), qPrintable(logs.join(QLatin1Char('|'))));
        QCOMPARE(work.sectorErases, QStringList{QStringLiteral("253:0000")});
        QCOMPARE(work.programmed, QList<int>{253});
        QCOMPARE(toBytes(rig.device.romContent(), kChip - 4 * size_t(kBank)), toBytes(build.image));
        return;
    }
    QCOMPARE(rig.reporter.contractResult(), 0);
    QCOMPARE(logs.last(),
             QStringLiteral("The file's bank 1 of 4 (file offset 0x10000) read differently on the cartridge every "
                            "time, 6 reads, so what it holds is not known. Clean the cartridge's contacts and flash "
                            "again. The cartridge is unchanged."));
    QCOMPARE(work.eraseSetups + work.chipErases + int(work.sectorErases.size()) + int(work.programmed.size()), 0);
    QVERIFY(rig.device.romContent() == build.chip);
}

QTEST_GUILESS_MAIN(TestFlashChanges)
#include "tst_flashchanges.moc"
