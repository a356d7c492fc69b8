// The device simulator seen through its files, as the program sees a device:
// command blocks are built here with a local CRC, written to CMD.CMD, and the
// answers read from K-DRIVER.DMP and DUMP.ROM.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "inproc/InProcessVolume.h"
#include "inproc/VirtualClock.h"
#include "model/DeviceModel.h"
#include "model/Release.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/blowfish.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

using namespace korvosim;
using Bytes = std::vector<std::uint8_t>;

// QTest::addColumn and QFETCH pass column values through Qt's metatype system, so a type used as a
// column is declared here, at global scope. A new column type from korvosim needs its own line, or
// the data tables that use it may not build.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(korvosim::SectorLayout)

namespace {

// Paths under /sim/ZIR reach the simulated device; other paths, such as those in a QTemporaryDir,
// are plain local files. unplugFailsEveryLaterOperation relies on that split.
const QString kCmd = QStringLiteral("/sim/ZIR/CMD.CMD");
const QString kAnswer = QStringLiteral("/sim/ZIR/K-DRIVER.DMP");
const QString kBus = QStringLiteral("/sim/ZIR/DUMP.ROM");

// The simulator's CRC-16/XMODEM (checked against the published check value
// in crc16Check).
std::uint16_t crc(const std::uint8_t* p, std::size_t n)
{
    return korvosim::crc16Xmodem(p, n);
}

// Builds one 512-byte command: 'Z' at 0, class at 1, opcode at 2, address in bytes 3..6 and count
// in 7..8 (both low byte first), data from dataAt, CRC in the last two bytes. count is not taken
// from data.size(), because read commands have a count and no data. The data must end by byte 510:
// 500 bytes from offset 9 end at 509, and the firmware commands, which start at 12, have room for
// 498.
Bytes block(std::uint8_t cls, std::uint8_t op, std::uint32_t addr = 0, std::uint16_t count = 0,
            const Bytes& data = {}, int dataAt = 9)
{
    Bytes b(512, 0);
    b[0] = 'Z';
    b[1] = cls;
    b[2] = op;
    for (int i = 0; i < 4; ++i)
        b[3 + i] = static_cast<std::uint8_t>(addr >> (8 * i));
    b[7] = static_cast<std::uint8_t>(count);
    b[8] = static_cast<std::uint8_t>(count >> 8);
    std::copy(data.begin(), data.end(), b.begin() + dataAt);
    // The CRC covers the zero padding too, so it has to be made after the other fields are set. It
    // is stored high byte first, unlike the address and count.
    const std::uint16_t c = crc(b.data(), 510);
    b[510] = static_cast<std::uint8_t>(c >> 8);
    b[511] = static_cast<std::uint8_t>(c);
    return b;
}

Bytes word(std::uint16_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

// These three use class 0x0A with a count of 2. A port write (opcode 0x09) and a bus write (0x07)
// carry the value low byte first at offset 9; a read (0x05) leaves its result at the start of
// K-DRIVER.DMP, where Rig::answerWord picks it up.
Bytes writePort(std::uint32_t port, std::uint16_t v) { return block(0x0A, 0x09, port, 2, word(v)); }
Bytes writeWord(std::uint32_t addr, std::uint16_t v) { return block(0x0A, 0x07, addr, 2, word(v)); }
Bytes readWord(std::uint32_t addr) { return block(0x0A, 0x05, addr, 2); }

// Enciphers the first 8 bytes as the program does: each 4-byte half read
// little-endian, then standard Blowfish (OpenSSL, big-endian halves internally).
void programEncipher(std::uint8_t* p, const std::array<std::uint8_t, 8>& key)
{
    BF_KEY k;
    BF_set_key(&k, 8, key.data());
    // BF_encrypt works on two integers, not on bytes, so the byte order is settled by how they are
    // loaded and stored. Bytes 01 23 45 67 load as 0x67452301, where the usual Blowfish
    // presentation would give 0x01234567. Exactly 8 bytes are read and written, so p must hold at
    // least that many.
    BF_LONG h[2];
    for (int j = 0; j < 2; ++j)
        h[j] = static_cast<BF_LONG>(p[4 * j]) | static_cast<BF_LONG>(p[4 * j + 1]) << 8
               | static_cast<BF_LONG>(p[4 * j + 2]) << 16 | static_cast<BF_LONG>(p[4 * j + 3]) << 24;
    BF_encrypt(h, &k);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            p[4 * j + i] = static_cast<std::uint8_t>(h[j] >> (8 * i));
}

// Turns pairs of hex digits into bytes; an odd last digit is dropped.
Bytes fromHex(const char* hex)
{
    Bytes out;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

// A ROM whose every byte tells its bank and offset.
Bytes patternRom(std::size_t size)
{
    Bytes rom(size);
    // Example: offset 0x10203 gives 1 * 0x11 + 0x03 + 2 * 3 = 0x1A. The sum wraps at 256, but 0x11
    // is odd, so one offset holds a different byte in each bank of a 4 MB image, and a wrong bank
    // shows at once in a comparison.
    for (std::size_t i = 0; i < size; ++i)
        rom[i] = static_cast<std::uint8_t>((i >> 16) * 0x11 + (i & 0xFF) + ((i >> 8) & 0xFF) * 3);
    return rom;
}

// One device, its volume and its clock.
struct Rig {
    // cfg comes by value, so a test that passes its own variable can still use cfg.serial or
    // cfg.romImage afterwards to work out what it expects.
    explicit Rig(DeviceConfig cfg) : device(std::move(cfg), clock), volume(device) {}

    // True only if the volume took the whole length. That says nothing of whether the device
    // accepted the blocks: a block with a bad CRC is still sent with success, and shows only in
    // protocolErrors and the command log.
    bool send(const Bytes& blocks) { return volume.writeWholeFile(kCmd, blocks.data(), qint64(blocks.size())) == qint64(blocks.size()); }
    // Joins the blocks into a single command file. This differs from sending them one by one:
    // latency, the slow-programming delay and commandsExecuted go by file, not by block.
    bool send(std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const Bytes& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return send(all);
    }
    // The result is cut to the count the volume reports, so a failed read gives an empty vector
    // and a short one a shorter vector. Callers that compare with std::equal over a fixed range
    // must know the size is enough.
    Bytes read(const QString& path, qint64 offset, qint64 length)
    {
        // The 0xEE filler makes bytes that the volume counts but does not write stand out from
        // erased flash (0xFF) and empty SRAM (0x00).
        Bytes out(std::size_t(length), 0xEE);
        const qint64 n = volume.readFileAt(path, out.data(), length, offset);
        out.resize(std::size_t(n > 0 ? n : 0));
        return out;
    }
    // The first two bytes of the answer area, low byte first; 0xDEAD marks a read that did not
    // return both.
    std::uint16_t answerWord()
    {
        const Bytes a = read(kAnswer, 0, 2);
        return a.size() == 2 ? std::uint16_t(a[0] | a[1] << 8) : 0xDEAD;
    }
    // The identity record at 0x8000, up to its first NUL or 16 bytes if there is none. A failed
    // read gives an empty string.
    QString identity()
    {
        const Bytes id = read(kAnswer, 0x8000, 16);
        return QString::fromLatin1(reinterpret_cast<const char*>(id.data()), int(qstrnlen(reinterpret_cast<const char*>(id.data()), uint(id.size()))));
    }
    // Sends each address and value pair as a word write in its own file, so with latencyMs at 1 a
    // sequence of six moves the clock by 6 ms. A failing QVERIFY returns from this helper only:
    // the failure is recorded, but the calling test goes on.
    void flashSequence(std::initializer_list<std::pair<std::uint32_t, std::uint16_t>> cycles)
    {
        for (const auto& c : cycles)
            QVERIFY(send(writeWord(c.first, c.second)));  // each cycle is its own command file
    }

    // The order of these three matters: members are built in the order they are declared, the
    // device takes the clock and the volume takes the device. They are destroyed in reverse.
    VirtualClock clock;
    DeviceModel device;
    InProcessVolume volume;
};

// A flash cartridge filled with the bank pattern, 4 MB by default, with the image as large as the
// chip. Tests change single fields of the result before they build a Rig from it.
DeviceConfig flashConfig(std::uint8_t manuf = 0x20, std::uint8_t dev = 0xCB, std::uint32_t size = 0x400000)
{
    DeviceConfig cfg;
    cfg.cartridge = CartridgeKind::Flash;
    cfg.flashManufacturer = manuf;
    cfg.flashDevice = dev;
    cfg.flashSize = size;
    cfg.romImage = patternRom(size);
    return cfg;
}

// Starts in the bootloader at once, so the page tests need no boot flag and reboot first.
DeviceConfig bootloaderConfig()
{
    DeviceConfig cfg;
    cfg.startInBootloader = true;
    return cfg;
}

// b must hold at least 8 bytes; more are ignored.
std::array<std::uint8_t, 8> toKey(const Bytes& b)
{
    std::array<std::uint8_t, 8> k{};
    std::copy_n(b.begin(), 8, k.begin());
    return k;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named with _data fills the table for the
// test of the same name, which then runs once per row. Tests that need a device build their own
// Rig, so no device state passes from one test or row to the next.
class SimDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void crc16Check_data();
    void crc16Check();
    void rejectsBadBlocks_data();
    void rejectsBadBlocks();
    void busMap_data();
    void busMap();
    void autoselect_data();
    void autoselect();
    void eraseBusyThenErased_data();
    void eraseBusyThenErased();
    void sectorErase_data();
    void sectorErase();
    void programmingClearsBitsOnly();
    void programDeciphersPublishedVectors_data();
    void programDeciphersPublishedVectors();
    void erasedPageCrc();
    void firmwareDescrambledBySerial_data();
    void firmwareDescrambledBySerial();
    void rebootSwitchesIdentity_data();
    void rebootSwitchesIdentity();
    void carriedReleaseByDefault();
    void bootAreaYieldsGivenCrcs();
    void unplugFailsEveryLaterOperation();
    void answerFaults();
    void sramPersists();
};

// CRC-16/XMODEM's published check value, whole and continued from a register.
void SimDeviceTest::crc16Check_data()
{
    QTest::addColumn<int>("split");
    QTest::newRow("in one") << 9;
    QTest::newRow("continued after 4 bytes") << 4;
    // With nothing in the first call, the function must hand back its start register unchanged.
    // The split at 9 tests the same for an empty second call.
    QTest::newRow("continued after 0 bytes") << 0;
}

void SimDeviceTest::crc16Check()
{
    QFETCH(int, split);
    const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // CRC-16/XMODEM has no final XOR, so the result is the register itself and can be passed on as
    // the start of the next piece. For the split at 4, "1234" gives head and "56789" continues
    // from it.
    const std::uint16_t head = korvosim::crc16Xmodem(text, std::size_t(split));
    QCOMPARE(korvosim::crc16Xmodem(text + split, sizeof text - std::size_t(split), head), std::uint16_t(0x31C3));
}

void SimDeviceTest::rejectsBadBlocks_data()
{
    QTest::addColumn<Bytes>("bad");
    QTest::addColumn<bool>("markerOk");
    QTest::addColumn<bool>("crcOk");

    Bytes wrongCrc = writePort(0xC0002, 0x34);
    // One flipped bit in the stored CRC; the 510 bytes it covers stay right, so only the CRC check
    // can refuse the block.
    wrongCrc[511] ^= 0x01;
    Bytes wrongMarker = writePort(0xC0002, 0x34);
    wrongMarker[0] = 'z';  // CRC made over 'Z': both fail
    // With a fresh CRC over the changed bytes, the marker alone is wrong, which proves that the
    // marker is checked in its own right.
    Bytes crcOverWrongMarker = wrongMarker;
    const std::uint16_t c = crc(crcOverWrongMarker.data(), 510);
    crcOverWrongMarker[510] = std::uint8_t(c >> 8);
    crcOverWrongMarker[511] = std::uint8_t(c);
    Bytes crcByteOrderSwapped = writePort(0xC0002, 0x34);
    // The swap tells something only while the two CRC bytes differ. With another port or value
    // they could be equal, and the block would then be valid.
    std::swap(crcByteOrderSwapped[510], crcByteOrderSwapped[511]);

    QTest::newRow("wrong CRC") << wrongCrc << true << false;
    QTest::newRow("CRC low byte first") << crcByteOrderSwapped << true << false;
    QTest::newRow("wrong marker, CRC of it") << crcOverWrongMarker << false << true;
}

void SimDeviceTest::rejectsBadBlocks()
{
    QFETCH(Bytes, bad);
    QFETCH(bool, markerOk);
    QFETCH(bool, crcOk);
    // The braces matter: with round brackets this line would declare a function.
    Rig rig{DeviceConfig()};

    // good, bad, good in one command file: only the bad block is ignored.
    QVERIFY(rig.send({writePort(0xC0002, 0x12), bad, writePort(0xC0001, 0x03)}));
    // The bad blocks try to set bank 0x34, so 0x12 here shows that they had no effect, and the
    // save bank below shows that the block after them still ran.
    QCOMPARE(rig.device.romBank(), std::uint8_t(0x12));
    QCOMPARE(rig.device.saveBank(), std::uint8_t(0x03));
    QCOMPARE(rig.device.protocolErrors(), 1u);
    // One, although two good blocks ran: the count goes by command file.
    QCOMPARE(rig.device.commandsExecuted(), 1u);

    const auto log = rig.device.commandLog();
    QCOMPARE(log.size(), std::size_t(3));
    // Sequence numbers start at 1 and count refused blocks too, so the log keeps the place of each
    // block in the file.
    QCOMPARE(log[1].sequence, 2u);
    QCOMPARE(log[1].markerValid, markerOk);
    QCOMPARE(log[1].crcValid, crcOk);
    QVERIFY(!log[1].executed);
    QVERIFY(log[0].executed && log[2].executed);
    QCOMPARE(log[0].address, 0xC0002u);
    QCOMPARE(log[2].opcode, std::uint8_t(0x09));
    QCOMPARE(QString::fromStdString(formatLogEntry(log[0])),
             QStringLiteral("seq=1 cmd=1 class=0x0A op=0x09 addr=0x000C0002 count=2 marker=ok crc=ok exec=yes"));

    // A torn block (a command file that is not whole blocks) is counted too.
    Bytes torn = writePort(0xC0002, 0x56);
    // 300 bytes is less than one block. The volume still takes the write in full, so the refusal
    // can be seen only in the unchanged bank and the second protocol error.
    torn.resize(300);
    QVERIFY(rig.send(torn));
    QCOMPARE(rig.device.romBank(), std::uint8_t(0x12));
    QCOMPARE(rig.device.protocolErrors(), 2u);
}

void SimDeviceTest::busMap_data()
{
    QTest::addColumn<int>("romSize");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("imageOffset");  // -1: the bus reads 0xFF

    // The image ends at bank 0xFF, so its offset is size - (0x100 - bank) * 64 KB. Here that is
    // 0x400000 - 0x10000 = 0x3F0000.
    QTest::newRow("4 MB, bank 0xFF is the last 64 KB") << 0x400000 << 0xFF << 0x3F0000;
    QTest::newRow("4 MB, bank 0xC0 is the first") << 0x400000 << 0xC0 << 0;
    // A 4 MB image fills 64 banks, and bank 0x80 lies 64 below 0xC0, so it shows the same bytes.
    QTest::newRow("4 MB mirrors below 0xC0") << 0x400000 << 0x80 << 0;
    QTest::newRow("512 KB, bank 0xF8") << 0x80000 << 0xF8 << 0;
    // Eight banks repeat: 0xF3 is 8 below 0xFB, the fourth bank of the image, hence offset 3 *
    // 0x10000.
    QTest::newRow("512 KB mirrors at 0xF3") << 0x80000 << 0xF3 << 0x30000;
    // 3 MB is 48 banks, and 0x100 - 48 = 0xD0. The size is no power of two, so this row catches a
    // mapping that only masks the bank number.
    QTest::newRow("3 MB, bank 0xD0 is the first") << 0x300000 << 0xD0 << 0;
    QTest::newRow("no cartridge") << 0 << 0xFF << -1;
}

void SimDeviceTest::busMap()
{
    QFETCH(int, romSize);
    QFETCH(int, bank);
    QFETCH(int, imageOffset);
    DeviceConfig cfg;
    cfg.cartridge = romSize ? CartridgeKind::MaskRom : CartridgeKind::None;
    const Bytes rom = patternRom(std::size_t(romSize));
    cfg.romImage = rom;
    Rig rig(cfg);

    // Port 0xC0002 picks the 64 KB bank that shows at 0x20000..0x2FFFF.
    QVERIFY(rig.send(writePort(0xC0002, std::uint16_t(bank))));
    const Bytes window = rig.read(kBus, 0x20000, 0x10000);
    QCOMPARE(window.size(), std::size_t(0x10000));
    // The bank port does not move the top of the bus: each row with a cartridge expects the end of
    // the image here, whatever bank is set.
    const Bytes header = rig.read(kBus, 0xFFC00, 1024);
    if (imageOffset < 0) {
        QCOMPARE(window, Bytes(0x10000, 0xFF));
        QCOMPARE(header, Bytes(1024, 0xFF));
        return;
    }
    QVERIFY(std::equal(window.begin(), window.end(), rom.begin() + imageOffset));
    // The header is the image's last 10 bytes, the last bytes below 0x100000.
    QVERIFY(std::equal(header.begin() + 0x3F6, header.end(), rom.end() - 10));
    // CART_READ sees the same bus.
    QVERIFY(rig.send(block(0x0A, 0x04, 0x20000 + 0x1000, 4096)));
    // The read began 0x1000 into the window, so an answer taken from the start of the bank would
    // not match.
    const Bytes answer = rig.read(kAnswer, 0, 4096);
    QVERIFY(std::equal(answer.begin(), answer.end(), rom.begin() + imageOffset + 0x1000));
}

void SimDeviceTest::autoselect_data()
{
    QTest::addColumn<bool>("flash");
    QTest::newRow("flash chip answers") << true;
    QTest::newRow("mask ROM does not") << false;
}

void SimDeviceTest::autoselect()
{
    QFETCH(bool, flash);
    DeviceConfig cfg = flashConfig(0x20, 0xCB);
    if (!flash)
        cfg.cartridge = CartridgeKind::MaskRom;
    Rig rig(cfg);
    // What the window shows in normal reading. A mask ROM must show it throughout, and the flash
    // chip must show it again after the reset.
    const Bytes lastBank(cfg.romImage.end() - 0x10000, cfg.romImage.end());

    QVERIFY(rig.send(writePort(0xC0002, 0xFF)));
    // The usual flash unlock cycles, 0xAA to 0xAAA and 0x55 to 0x555, then 0x90 for the ID mode.
    // The chip is reached through the window, so 0x20000 is added to each address.
    rig.flashSequence({{0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x90}});
    const Bytes ids = rig.read(kBus, 0x20000, 1024);
    QCOMPARE(ids.size(), std::size_t(1024));
    // The program's validity test: bytes 0..7 repeat at 0x20..0x27, LE16 of 0,1 not 0 or 0xFFFF.
    const bool valid = std::equal(ids.begin(), ids.begin() + 8, ids.begin() + 0x20)
                       && (ids[0] | ids[1] << 8) != 0 && (ids[0] | ids[1] << 8) != 0xFFFF;
    QCOMPARE(valid, flash);
    if (flash) {
        // The chip sits on a 16-bit bus: word 0 holds the manufacturer and word 1 the device, so
        // their low bytes are at 0 and 2.
        QCOMPARE(ids[0], std::uint8_t(0x20));
        QCOMPARE(ids[2], std::uint8_t(0xCB));
    } else {
        QVERIFY(std::equal(ids.begin(), ids.end(), lastBank.begin()));
    }

    // 0xF0 puts the chip back to reading its array. For the mask ROM this also checks that none of
    // the writes changed the content.
    rig.flashSequence({{0x20000, 0xF0}});
    const Bytes array = rig.read(kBus, 0x20000, 1024);
    QVERIFY(std::equal(array.begin(), array.end(), lastBank.begin()));
}

void SimDeviceTest::eraseBusyThenErased_data()
{
    QTest::addColumn<bool>("neverEnds");
    QTest::newRow("erase ends") << false;
    QTest::newRow("erase never ends") << true;
}

void SimDeviceTest::eraseBusyThenErased()
{
    QFETCH(bool, neverEnds);
    DeviceConfig cfg = flashConfig();
    cfg.eraseMs = 3000;
    // At 1 ms per command file, each send moves the clock by exactly 1, which the time sums below
    // count on.
    cfg.latencyMs = 1;
    cfg.eraseNeverEnds = neverEnds;
    Rig rig(cfg);

    QVERIFY(rig.send(writePort(0xC0002, 0)));
    // Five of the six chip erase cycles. The last one goes separately, so that the clock can be
    // read right before and after the cycle that starts the erase.
    rig.flashSequence({{0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x80}, {0x20AAA, 0xAA}, {0x20555, 0x55}});
    const qint64 before = rig.clock.nowMs();
    rig.flashSequence({{0x20AAA, 0x10}});
    const qint64 start = rig.clock.nowMs();
    QCOMPARE(start, before + 1);  // each command file costs its latency

    // Polls as the program does: the low byte is not 0xFF while the chip works.
    QVERIFY(rig.send(readWord(0x20000)));
    QVERIFY((rig.answerWord() & 0xFF) != 0xFF);
    // The first poll stood at start + 1. Adding 2997 gives start + 2998, and the next two sends
    // reach 2999 and 3000, the last busy and the first finished millisecond.
    rig.clock.advance(3000 - 3);
    QVERIFY(rig.send(readWord(0x20000)));  // now start + 2999
    QVERIFY((rig.answerWord() & 0xFF) != 0xFF);
    QVERIFY(rig.send(readWord(0x20000)));  // now start + 3000
    if (neverEnds) {
        QVERIFY((rig.answerWord() & 0xFF) != 0xFF);
        rig.clock.advance(10'000'000);
        QVERIFY(rig.send(readWord(0x20000)));
        QVERIFY((rig.answerWord() & 0xFF) != 0xFF);
        return;
    }
    QCOMPARE(rig.answerWord(), std::uint16_t(0xFFFF));
    // Bank 0x00 mirrors 0xC0, the first bank of the chip, and 0xFF is its last, so the erase is
    // seen at both ends.
    for (int bank : {0x00, 0xC0, 0xFF}) {
        QVERIFY(rig.send(writePort(0xC0002, std::uint16_t(bank))));
        QCOMPARE(rig.read(kBus, 0x20000, 0x10000), Bytes(0x10000, 0xFF));
    }
}

void SimDeviceTest::sectorErase_data()
{
    QTest::addColumn<SectorLayout>("layout");
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("offset");        // where in the window the 0x30 goes
    QTest::addColumn<int>("sectorMs");      // -1: the chip erase's time shared out
    QTest::addColumn<int>("erasedFrom");    // chip offset
    QTest::addColumn<int>("erasedLength");
    QTest::addColumn<int>("busyMs");
    // A 4 MB chip (banks 0xC0..0xFF); the chip erase takes 6400 ms.
    QTest::newRow("64 KB") << SectorLayout::Uniform64K << 0xC5 << 0x1234 << 250 << 0x50000 << 0x10000 << 250;
    // 4 MB in 64 KB sectors makes 64 of them: 6400 / 64 = 100 ms.
    QTest::newRow("64 KB, time shared out over 64") << SectorLayout::Uniform64K << 0xC5 << 0 << -1 << 0x50000 << 0x10000
                                                    << 100;
    // In bank 0xFF a top boot chip has eight 8 KB sectors. Offset 0x4100 rounds down to 0x4000,
    // and bank 0xFF starts at 0x3F0000, giving 0x3F4000.
    QTest::newRow("top boot, an 8 KB sector") << SectorLayout::TopBoot << 0xFF << 0x4100 << 250 << 0x3F4000 << 0x2000
                                              << 250;
    // 63 sectors of 64 KB and 8 of 8 KB make 71; 6400 / 71 = 90.1, cut to 90 ms. Offset 0xFFFF is
    // the last byte of the chip and falls in its last sector.
    QTest::newRow("top boot, time shared out over 71") << SectorLayout::TopBoot << 0xFF << 0xFFFF << -1 << 0x3FE000
                                                       << 0x2000 << 90;
    QTest::newRow("top boot, below the boot block") << SectorLayout::TopBoot << 0xFE << 0 << 250 << 0x3E0000 << 0x10000
                                                    << 250;
    // The mirror image of top boot: the first 64 KB are split, and 0xE001 rounds down to 0xE000.
    QTest::newRow("bottom boot, an 8 KB sector") << SectorLayout::BottomBoot << 0xC0 << 0xE001 << 250 << 0xE000
                                                 << 0x2000 << 250;
    QTest::newRow("bottom boot, above the boot block") << SectorLayout::BottomBoot << 0xC1 << 0x8000 << 250 << 0x10000
                                                       << 0x10000 << 250;
    // Bank 0xC3 at 0x10 is chip offset 0x30010, which rounds down to 0x20000: the sector starts in
    // the bank before the one addressed.
    QTest::newRow("128 KB, from the odd bank") << SectorLayout::Uniform128K << 0xC3 << 0x10 << 250 << 0x20000 << 0x20000
                                               << 250;
}

// The sector erase sequence erases the one sector the address falls in, and
// the chip shows status bits for the sector's time.
void SimDeviceTest::sectorErase()
{
    QFETCH(SectorLayout, layout);
    QFETCH(int, bank);
    QFETCH(int, offset);
    QFETCH(int, sectorMs);
    QFETCH(int, erasedFrom);
    QFETCH(int, erasedLength);
    QFETCH(int, busyMs);
    DeviceConfig cfg = flashConfig();
    cfg.sectorLayout = layout;
    cfg.eraseMs = 6400;
    cfg.sectorEraseMs = sectorMs;
    cfg.latencyMs = 1;
    Rig rig(cfg);

    QVERIFY(rig.send(writePort(0xC0002, std::uint16_t(bank))));
    rig.flashSequence({{0x20AAA, 0xAA}, {0x20555, 0x55}, {0x20AAA, 0x80}, {0x20AAA, 0xAA}, {0x20555, 0x55},
                       {std::uint32_t(0x20000 + offset), 0x30}});
    const std::uint32_t inSector = std::uint32_t(0x20000 + offset);
    // The last cycle of the sequence set the start. Advancing by busyMs - 2 leaves the two reads
    // to land at busyMs - 1 and busyMs.
    rig.clock.advance(busyMs - 2);
    QVERIFY(rig.send(readWord(inSector)));  // now start + busyMs - 1
    QVERIFY((rig.answerWord() & 0xFF) != 0xFF);
    QVERIFY(rig.send(readWord(inSector)));  // now start + busyMs
    // Only the low byte is tested. At offset 0xFFFF the second byte of the word would lie at
    // 0x30000, outside the window.
    QVERIFY((rig.answerWord() & 0xFF) == 0xFF);

    // The whole chip is compared, so an erase that is too long, too short or in the wrong place
    // fails, not just one that misses the address.
    const Bytes before = patternRom(0x400000);
    Bytes want = before;
    std::fill_n(want.begin() + erasedFrom, erasedLength, std::uint8_t(0xFF));
    QVERIFY(rig.device.romContent() == want);
}

void SimDeviceTest::programmingClearsBitsOnly()
{
    DeviceConfig cfg = flashConfig();
    // With 0xF0 everywhere, the result of programming is simply 0xF0 AND the data, and both lost
    // and wrongly set bits show.
    std::fill(cfg.romImage.begin(), cfg.romImage.end(), 0xF0);
    cfg.programExtraMs = 700;
    Rig rig(cfg);
    const auto key = cfg.serial;

    // Enciphers the first 8 bytes under the device's serial, as the device expects, then wraps the
    // data in a block. data is a copy and must hold at least 8 bytes.
    auto programBlock = [&](std::uint8_t op, std::uint32_t addr, Bytes data, std::uint8_t cls = 0x0A) {
        programEncipher(data.data(), key);
        return block(cls, op, addr, std::uint16_t(data.size()), data);
    };
    QVERIFY(rig.send(writePort(0xC0002, 0xFE)));
    const qint64 t0 = rig.clock.nowMs();
    // HIGH over the first 500 bytes, FAST for the next 480: one command file.
    QVERIFY(rig.send({programBlock(0x0B, 0x20000, Bytes(500, 0x3C)), programBlock(0x0C, 0x20000 + 500, Bytes(480, 0xAA))}));
    // The config leaves latencyMs alone, so the 1 in this sum is its default; changing that
    // default breaks this line.
    QCOMPARE(rig.clock.nowMs(), t0 + 1 + 700);  // latency plus the slow-programming fault, once per file
    // Programming 0xFF on top cannot set a bit back.
    QVERIFY(rig.send(programBlock(0x0A, 0x20000, Bytes(500, 0xFF))));
    // A class-0x00 block (all-0xFF data) is accepted and changes nothing.
    QVERIFY(rig.send(programBlock(0x0A, 0x20000 + 980, Bytes(500, 0xFF), 0x00)));

    const Bytes bank = rig.read(kBus, 0x20000, 0x10000);
    QCOMPARE(Bytes(bank.begin(), bank.begin() + 500), Bytes(500, 0x30));          // 0xF0 & 0x3C
    QCOMPARE(Bytes(bank.begin() + 500, bank.begin() + 980), Bytes(480, 0xA0));    // 0xF0 & 0xAA
    // This range includes bytes 980..1479, which the class-0x00 block addressed.
    QCOMPARE(Bytes(bank.begin() + 980, bank.end()), Bytes(0x10000 - 980, 0xF0));
    QCOMPARE(rig.device.protocolErrors(), 0u);
    // The last log entry is that class-0x00 block: it counts as executed, not as ignored.
    QVERIFY(rig.device.commandLog().back().executed);

    // The other bank is untouched; a FAST block over 480 bytes is refused.
    QVERIFY(rig.send(programBlock(0x0C, 0x20000, Bytes(481, 0x00))));
    // 481 bytes fit in a block with ease (9 + 481 = 490), so the refusal comes from the device's
    // own limit for opcode 0x0C.
    QCOMPARE(rig.device.protocolErrors(), 1u);
    QVERIFY(rig.send(writePort(0xC0002, 0xFF)));
    QCOMPARE(rig.read(kBus, 0x20000, 0x10000), Bytes(0x10000, 0xF0));
}

void SimDeviceTest::programDeciphersPublishedVectors_data()
{
    // Published Blowfish test vectors (key, plaintext, ciphertext), standard
    // big-endian presentation.
    QTest::addColumn<Bytes>("key");
    QTest::addColumn<Bytes>("plain");
    QTest::addColumn<Bytes>("cipher");
    QTest::newRow("zeros") << fromHex("0000000000000000") << fromHex("0000000000000000") << fromHex("4EF997456198DD78");
    QTest::newRow("ones") << fromHex("FFFFFFFFFFFFFFFF") << fromHex("FFFFFFFFFFFFFFFF") << fromHex("51866FD5B85ECB8A");
    QTest::newRow("FEDCBA98") << fromHex("FEDCBA9876543210") << fromHex("0123456789ABCDEF") << fromHex("0ACEAB0FC6A0A28D");
    QTest::newRow("01234567") << fromHex("0123456789ABCDEF") << fromHex("1111111111111111") << fromHex("61F9C3802281B096");
}

void SimDeviceTest::programDeciphersPublishedVectors()
{
    QFETCH(Bytes, key);
    QFETCH(Bytes, plain);
    QFETCH(Bytes, cipher);
    DeviceConfig cfg = flashConfig();
    // Programming can only clear bits, so the target must read 0xFF for the deciphered bytes to
    // appear unchanged.
    cfg.romImage.clear();  // an erased chip
    // The device takes its serial as the Blowfish key, which lets a test put any published key in
    // place.
    cfg.serial = toKey(key);
    Rig rig(cfg);

    // The program's byte order: each 4-byte half reversed against the
    // published presentation, in the plaintext and in the ciphertext.
    auto swapHalves = [](Bytes b) {
        // Example: 0A CE AB 0F C6 A0 A2 8D becomes 0F AB CE 0A 8D A2 A0 C6. The second reverse
        // runs to the end, so the input must be exactly 8 bytes, and the padding to 16 comes after
        // the swap.
        std::reverse(b.begin(), b.begin() + 4);
        std::reverse(b.begin() + 4, b.end());
        return b;
    };
    Bytes data = swapHalves(cipher);
    data.resize(16, 0x5A);  // bytes past the first 8 arrive plain
    QVERIFY(rig.send(writePort(0xC0002, 0xFF)));
    QVERIFY(rig.send(block(0x0A, 0x0A, 0x20100, 16, data)));

    const Bytes flash = rig.read(kBus, 0x20100, 16);
    Bytes expected = swapHalves(plain);
    expected.resize(16, 0x5A);
    QCOMPARE(flash, expected);
}

void SimDeviceTest::erasedPageCrc()
{
    Rig rig(bootloaderConfig());
    const std::uint32_t page = 0x08004400;
    QVERIFY(rig.send(block(0xF0, 0xE2, page)));
    const std::uint16_t before = rig.answerWord();
    // 0xC084 is the CRC of 1024 bytes of 0xFF. The page must not start out erased, or the checks
    // below would prove nothing.
    QVERIFY(before != 0xC084);

    // Page commands need SYS_UPDATE_INIT first.
    QVERIFY(rig.send(block(0xF0, 0xE0, page)));
    QVERIFY(rig.send(block(0xF0, 0xE2, page)));
    // The erase without 0x0A before it was sent with success but left the page as it was.
    QCOMPARE(rig.answerWord(), before);

    QVERIFY(rig.send(block(0xF0, 0x0A)));
    QVERIFY(rig.send(block(0xF0, 0xE0, page)));
    QVERIFY(rig.send(block(0xF0, 0xE2, page)));
    QCOMPARE(rig.answerWord(), std::uint16_t(0xC084));
    // Neighbours untouched; the boot area is never erased.
    QVERIFY(rig.send(block(0xF0, 0xE2, page - 0x400)));
    QVERIFY(rig.answerWord() != 0xC084);
    // Both blocks are in one file, and the answer is that of the CRC query, so this reads the boot
    // page after the refused erase.
    QVERIFY(rig.send({block(0xF0, 0xE0, 0x08000000), block(0xF0, 0xE2, 0x08000000)}));
    QVERIFY(rig.answerWord() != 0xC084);
}

void SimDeviceTest::firmwareDescrambledBySerial_data()
{
    QTest::addColumn<std::uint32_t>("badPage");
    QTest::newRow("page takes the data") << 0u;
    QTest::newRow("page refuses writes") << 0x08004400u;
}

void SimDeviceTest::firmwareDescrambledBySerial()
{
    QFETCH(std::uint32_t, badPage);
    DeviceConfig cfg = bootloaderConfig();
    // 0 stands for no bad page; otherwise this page can be erased but does not take data.
    cfg.badPage = badPage;
    Rig rig(cfg);
    const std::uint32_t page = 0x08004400;  // firmware page 1: image offsets 0x400..0x7FF

    Bytes plain(1024);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = std::uint8_t(i * 31 + 7);
    Bytes blocks;
    // A block cannot hold a 1 KB page, so the page goes as four pieces of 256 bytes.
    for (std::uint32_t piece = 0; piece < 4; ++piece) {
        Bytes data(256);
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The key index runs over the whole image, not the page. Piece 2, byte 5 is 0x400 +
            // 0x200 + 5 = 0x605, and 0x605 % 8 = 5. Pages and pieces start at multiples of 8, so
            // the key starts afresh at each.
            const std::uint32_t k = 0x400 + piece * 256 + i;  // offset in the 20 KB image
            data[i] = plain[piece * 256 + i] ^ cfg.serial[k % 8];
        }
        // Firmware data starts at byte 12, not at 9 as for cartridge commands. A count of 256 is
        // stored as 0x00, 0x01.
        const Bytes b = block(0xF0, 0xE4, page + piece * 256, 256, data, 12);
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    // The order within the file counts: without the 0x0A ahead of it, the erase would be ignored.
    QVERIFY(rig.send({block(0xF0, 0x0A), block(0xF0, 0xE0, page)}));
    QVERIFY(rig.send(blocks));
    QVERIFY(rig.send(block(0xF0, 0xE2, page)));

    if (badPage) {
        // The page was erased but took nothing, so it still gives the CRC of an erased page.
        QCOMPARE(rig.answerWord(), std::uint16_t(0xC084));
        QCOMPARE(rig.device.flashPage(page), Bytes(1024, 0xFF));
    } else {
        QCOMPARE(rig.answerWord(), crc(plain.data(), plain.size()));
        QCOMPARE(rig.device.flashPage(page), plain);
    }
    // This holds for the bad page too: the device accepts the write blocks without an error, and
    // only the page CRC tells that the data did not arrive.
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

void SimDeviceTest::rebootSwitchesIdentity_data()
{
    QTest::addColumn<int>("pagesWritten");  // of the new image, before the reboot into the firmware
    QTest::addColumn<QString>("after");
    // -1 skips the update altogether, so this row tests a trip to the bootloader and back.
    QTest::newRow("untouched area: old firmware") << -1 << QStringLiteral("ZIV_ADI02_ZU301");
    QTest::newRow("new image: new version") << 20 << QStringLiteral("ZIV_ADI02_ZU302");
    // The pages are written from the end, so 19 covers pages 1 to 19 and leaves out page 0.
    QTest::newRow("page 0 missing: bootloader stays") << 19 << QStringLiteral("RIZA_RID300");
}

void SimDeviceTest::rebootSwitchesIdentity()
{
    QFETCH(int, pagesWritten);
    QFETCH(QString, after);
    Bytes image(20 * 1024);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t((i * 131) >> 3);
    DeviceConfig cfg;
    cfg.newIdentity = "ZIV_ADI02_ZU302";
    cfg.validFirmwareCrcs.clear();  // this test's own image, not the carried release
    // The device gets one CRC for each 1 KB page of the new image, taken over the plain bytes and
    // not the scrambled ones that are sent.
    for (int p = 0; p < 20; ++p)
        cfg.validFirmwareCrcs.push_back(crc(image.data() + p * 1024, 1024));
    Rig rig(cfg);

    QCOMPARE(rig.identity(), QStringLiteral("ZIV_ADI02_ZU301"));
    QVERIFY(rig.send(block(0xF0, 0x07, 0x00000100)));  // SYS_SET_BOOT flags 1: byte 4 = 1
    // Setting the flag changes nothing yet; the switch comes with the reboot command 0xFF.
    QCOMPARE(rig.identity(), QStringLiteral("ZIV_ADI02_ZU301"));
    QVERIFY(rig.send(block(0xF0, 0xFF)));
    QCOMPARE(rig.identity(), QStringLiteral("RIZA_RID300"));
    QCOMPARE(rig.device.mode(), DeviceMode::Bootloader);

    if (pagesWritten >= 0) {
        QVERIFY(rig.send(block(0xF0, 0x0A)));
        // For 20 this starts at page 0, for 19 at page 1. Page p lies at 0x08004000 + p * 1024, so
        // the last one is at 0x08008C00.
        for (int p = 20 - pagesWritten; p < 20; ++p) {
            const std::uint32_t a = 0x08004000 + std::uint32_t(p) * 1024;
            // The erase comes first in the file and the four pieces follow, as programming needs
            // an erased page.
            Bytes blocks = block(0xF0, 0xE0, a);
            for (std::uint32_t piece = 0; piece < 4; ++piece) {
                Bytes data(256);
                for (std::uint32_t i = 0; i < 256; ++i) {
                    const std::uint32_t k = std::uint32_t(p) * 1024 + piece * 256 + i;
                    data[i] = image[k] ^ cfg.serial[k % 8];
                }
                const Bytes b = block(0xF0, 0xE4, a + piece * 256, 256, data, 12);
                blocks.insert(blocks.end(), b.begin(), b.end());
            }
            QVERIFY(rig.send(blocks));
        }
    }
    // The flag is cleared before the reboot in the same file; what starts then depends on what the
    // firmware area holds.
    QVERIFY(rig.send({block(0xF0, 0x07, 0), block(0xF0, 0xFF)}));
    QCOMPARE(rig.identity(), after);
}

// By default the simulated device is the one the carried release is for: its
// boot pages yield the values of firmware/bootloader-crcs.txt, and once its
// firmware area holds firmware/ZIV_ADI02_ZU301.bin a reboot starts the new
// identity. Both files are read here as they stand in the source tree.
void SimDeviceTest::carriedReleaseByDefault()
{
    QFile imageFile(QStringLiteral(KORVO_FIRMWARE_DIR "/ZIV_ADI02_ZU301.bin"));
    QVERIFY(imageFile.open(QIODevice::ReadOnly));
    const QByteArray raw = imageFile.readAll();
    // 20 pages of 1024 bytes, the range the loop below writes.
    QCOMPARE(raw.size(), 20480);
    const Bytes image(raw.begin(), raw.end());
    QFile bootFile(QStringLiteral(KORVO_FIRMWARE_DIR "/bootloader-crcs.txt"));
    QVERIFY(bootFile.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::uint16_t> bootCrcs;
    for (const QByteArray& line : bootFile.readAll().split('\n')) {
        // Skips blank lines, such as the empty piece that split leaves after a final newline.
        if (line.trimmed().isEmpty())
            continue;
        bool ok = false;
        // With base 16, toUInt accepts the 0x prefix; the check below also demands it.
        bootCrcs.push_back(std::uint16_t(line.trimmed().toUInt(&ok, 16)));
        QVERIFY2(ok && line.trimmed().startsWith("0x"), line.constData());
    }
    QCOMPARE(bootCrcs.size(), std::size_t(4));

    DeviceConfig cfg;
    // The default identity is already ZIV_ADI02_ZU301, so an older one is set here; otherwise the
    // last identity check could not tell new from old.
    cfg.identity = "ZIV_ADI02_ZU300";
    Rig rig(cfg);
    // The CRC query is answered while the firmware still runs, before any reboot into the
    // bootloader.
    for (std::uint32_t k = 0; k < 4; ++k) {
        QVERIFY(rig.send(block(0xF0, 0xE2, 0x08000000 + k * 0x400)));
        QCOMPARE(rig.answerWord(), bootCrcs[k]);
    }
    QCOMPARE(rig.identity(), QStringLiteral("ZIV_ADI02_ZU300"));

    QVERIFY(rig.send({block(0xF0, 0x07, 0x00000100), block(0xF0, 0xFF)}));
    QCOMPARE(rig.identity(), QStringLiteral("RIZA_RID300"));
    QVERIFY(rig.send(block(0xF0, 0x0A)));
    for (int p = 0; p < 20; ++p) {
        const std::uint32_t a = 0x08004000 + std::uint32_t(p) * 1024;
        Bytes blocks = block(0xF0, 0xE0, a);
        for (std::uint32_t piece = 0; piece < 4; ++piece) {
            Bytes data(256);
            for (std::uint32_t i = 0; i < 256; ++i) {
                const std::uint32_t k = std::uint32_t(p) * 1024 + piece * 256 + i;
                data[i] = image[k] ^ cfg.serial[k % 8];
            }
            const Bytes b = block(0xF0, 0xE4, a + piece * 256, 256, data, 12);
            blocks.insert(blocks.end(), b.begin(), b.end());
        }
        QVERIFY(rig.send(blocks));
        // Checked page by page against the plain image, so a failure points to the page and not
        // just to the final identity.
        QCOMPARE(rig.device.flashPage(a), Bytes(image.begin() + p * 1024, image.begin() + (p + 1) * 1024));
    }
    QVERIFY(rig.send({block(0xF0, 0x07, 0), block(0xF0, 0xFF)}));
    // validFirmwareCrcs and newIdentity were left at their defaults, so this proves that those
    // defaults fit the carried image.
    QCOMPARE(rig.identity(), QStringLiteral("ZIV_ADI02_ZU301"));
    QCOMPARE(rig.device.protocolErrors(), 0u);
}

// A maker's bootloader values (any four) are met by the built-in boot area.
void SimDeviceTest::bootAreaYieldsGivenCrcs()
{
    // The made-up set tests the extremes 0x0000 and 0xFFFF and the erased-page value 0xC084; the
    // second set is the one the default device uses.
    for (const std::array<std::uint16_t, 4>& want :
         {std::array<std::uint16_t, 4>{{0x0000, 0xFFFF, 0xC084, 0x1234}}, releaseBootloaderCrcs()}) {
        const Bytes area = bootAreaYielding(want);
        QCOMPARE(area.size(), std::size_t(4096));
        // Each page is summed on its own from the start register, as the device does for a CRC
        // query.
        for (std::size_t p = 0; p < 4; ++p)
            QCOMPARE(crc(area.data() + p * 1024, 1024), want[p]);
        // The pattern stays distinct from page to page.
        QVERIFY(!std::equal(area.begin(), area.begin() + 1022, area.begin() + 1024));
    }
}

void SimDeviceTest::unplugFailsEveryLaterOperation()
{
    DeviceConfig cfg;
    cfg.romImage = patternRom(0x80000);
    // Counted in commands: the second one still completes, and the device is gone from then on.
    cfg.unplugAfter = 2;
    Rig rig(cfg);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString local = dir.filePath(QStringLiteral("out.bin"));

    QVERIFY(rig.send(block(0x0A, 0x01)));
    // Reading the bus between the two commands works and does not use up the count.
    QCOMPARE(rig.read(kBus, 0xFFC00, 1024).size(), std::size_t(1024));
    QVERIFY(rig.send(writePort(0xC0002, 0xFF)));  // the second command: the cable goes after it
    QCOMPARE(rig.device.commandsExecuted(), 2u);

    std::uint8_t buf[1024];
    // Each attempt on the device raises this count, even one that fails, so the four operations
    // below must add exactly 4.
    const std::uint64_t contacts = rig.volume.deviceContacts();
    // A failed read returns 0, the same as reading nothing, so the cause has to come from
    // lastError.
    QCOMPARE(rig.volume.readFileAt(kAnswer, buf, 16, 0x8000), 0);
    QCOMPARE(rig.volume.lastError(), EIO);
    QCOMPARE(rig.volume.readFileAt(kBus, buf, 1024, 0x20000), 0);
    QCOMPARE(rig.volume.lastError(), EIO);
    const Bytes cmd = block(0x0A, 0x01);
    QCOMPARE(rig.volume.writeWholeFile(kCmd, cmd.data(), 512), 0);
    QCOMPARE(rig.volume.lastError(), EIO);
    QCOMPARE(rig.volume.createOutputFile(QStringLiteral("/sim/ZIR/X.BIN")), korvo::kNoFile);
    QCOMPARE(rig.volume.lastError(), EIO);
    QCOMPARE(rig.volume.deviceContacts(), contacts + 4);
    // The command written after the unplug was refused as a whole and did not run.
    QCOMPARE(rig.device.commandsExecuted(), 2u);

    // Local files are not the device: they keep working.
    const korvo::FileHandle h = rig.volume.createOutputFile(local);
    QVERIFY(h != korvo::kNoFile);
    QCOMPARE(rig.volume.writeToFile(h, "abc", 3), 3);
    QVERIFY(rig.volume.closeFile(h));
    QCOMPARE(rig.volume.readFileAt(local, buf, 3, 0), 3);
    // A successful operation leaves lastError at 0, not at the EIO of the device operations before
    // it.
    QCOMPARE(rig.volume.lastError(), 0);
    QCOMPARE(rig.volume.readFileAt(dir.filePath(QStringLiteral("missing")), buf, 3, 0), 0);
    QCOMPARE(rig.volume.lastError(), ENOENT);
}

void SimDeviceTest::answerFaults()
{
    DeviceConfig cfg;
    const Bytes rom = patternRom(0x80000);
    cfg.romImage = rom;
    // The drop goes by command file, counted from 1, hence the numbers beside the sends below.
    cfg.dropAnswer = 3;  // the third command file leaves the answer area alone
    cfg.flipEnabled = true;
    cfg.flipAddress = 0x20010;
    cfg.flipBit = 3;
    cfg.flipBank = 0xFE;
    Rig rig(cfg);
    // A 512 KB image has eight banks, 0xF8..0xFF, so 0xFE is the seventh, at 6 * 0x10000.
    const std::size_t fe = 0x60000, ff = 0x70000;  // image offsets of banks 0xFE, 0xFF

    QVERIFY(rig.send(writePort(0xC0002, 0xFE)));            // 1
    QVERIFY(rig.send(readWord(0x20000)));                   // 2
    QCOMPARE(rig.answerWord(), std::uint16_t(rom[fe] | rom[fe + 1] << 8));
    QVERIFY(rig.send(readWord(0x20002)));                   // 3: dropped
    // Still the answer to file 2. The pattern makes the two words differ, 0x6766 at 0x20000 and
    // 0x6968 at 0x20002, so a stale answer cannot pass for a fresh one.
    QCOMPARE(rig.answerWord(), std::uint16_t(rom[fe] | rom[fe + 1] << 8));
    QVERIFY(rig.send(readWord(0x20002)));                   // 4
    QCOMPARE(rig.answerWord(), std::uint16_t(rom[fe + 2] | rom[fe + 3] << 8));

    // The flipped bit shows in bank 0xFE only, in DUMP.ROM and in CART_READ.
    const Bytes bus = rig.read(kBus, 0x20000, 1024);
    // Bit 3 is mask 0x08: the pattern byte 0x76 shows as 0x7E.
    QCOMPARE(bus[0x10], std::uint8_t(rom[fe + 0x10] ^ 0x08));
    QVERIFY(std::equal(bus.begin(), bus.begin() + 0x10, rom.begin() + long(fe)));
    QVERIFY(rig.send(block(0x0A, 0x04, 0x20000, 0x20)));
    QCOMPARE(rig.read(kAnswer, 0x10, 1)[0], std::uint8_t(rom[fe + 0x10] ^ 0x08));
    QVERIFY(rig.send(writePort(0xC0002, 0xFF)));
    // The same bus address in bank 0xFF shows the true byte, so the fault is tied to the bank and
    // not to the address alone.
    QCOMPARE(rig.read(kBus, 0x20010, 1)[0], rom[ff + 0x10]);
}

void SimDeviceTest::sramPersists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("save.sav")).toStdString();
    DeviceConfig cfg;
    cfg.romImage = patternRom(0x80000);
    cfg.save = SaveKind::Sram;
    // 128 KB is two 64 KB banks, chosen through port 0xC0001 and seen on the bus from 0x10000.
    cfg.sramSize = 0x20000;
    Bytes bank1(500);
    for (std::size_t i = 0; i < bank1.size(); ++i)
        bank1[i] = std::uint8_t(i ^ 0xA5);
    {
        // The first device lives only in this block, so the second can get the saved bytes from
        // the file and from nowhere else.
        Rig rig(cfg);
        QVERIFY(rig.send({writePort(0xC0001, 1), block(0x0A, 0x06, 0x10000 + 0x100, 500, bank1)}));
        QVERIFY(rig.device.saveSramFile(file));
    }
    Rig rig(cfg);
    QVERIFY(rig.device.loadSramFile(file));
    // Bank 0 was never written and reads as zeros, which shows that the data went to bank 1 alone.
    QVERIFY(rig.send({writePort(0xC0001, 0), block(0x0A, 0x04, 0x10100, 500)}));
    QCOMPARE(rig.read(kAnswer, 0, 500), Bytes(500, 0x00));
    QVERIFY(rig.send({writePort(0xC0001, 1), block(0x0A, 0x04, 0x10100, 500)}));
    QCOMPARE(rig.read(kAnswer, 0, 500), bank1);
    // 128 KB: bank 3 mirrors bank 1.
    QVERIFY(rig.send({writePort(0xC0001, 3), block(0x0A, 0x04, 0x10100, 500)}));
    QCOMPARE(rig.read(kAnswer, 0, 500), bank1);
}

// Makes a main with a QCoreApplication, so the tests need no display. The include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SimDeviceTest)
#include "SimDeviceTest.moc"
