#include "cart/FlashChip.h"
#include "support/RecordingPlatform.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

using korvo::FlashChipInfo;

namespace {

// Nothing but the device's bus: a read of DUMP.ROM at the ROM window
// delivers `window` (an empty window: the read fails); commands are recorded.
struct FakeBus {
    explicit FakeBus(const QByteArray& window)
    {
        if (!window.isEmpty())
            platform.files.insert(QStringLiteral("/DUMP.ROM"), QByteArray(0x20000, '\0') + window);
    }

    struct Sent { uint8_t opcode; uint32_t address; uint16_t value; };
    static constexpr uint8_t kRead = 0xEE;  // a bus read, in the same trace as the commands

    // Commands and reads in the order they were made.
    std::vector<Sent> sent() const
    {
        std::vector<std::pair<int, Sent>> trace;
        for (const auto& w : platform.writes) {
            const auto* b = reinterpret_cast<const uint8_t*>(w.data.constData());
            trace.push_back({w.seq, {b[2], uint32_t(b[3] | b[4] << 8 | b[5] << 16 | uint32_t(b[6]) << 24),
                                     uint16_t(b[9] | b[10] << 8)}});
        }
        for (const auto& r : platform.reads)
            trace.push_back({r.seq, {kRead, uint32_t(r.offset), uint16_t(r.length)}});
        std::sort(trace.begin(), trace.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<Sent> out;
        for (const auto& entry : trace)
            out.push_back(entry.second);
        return out;
    }

    korvo::test::RecordingPlatform platform;
    korvo::CartridgeLink link{platform};
};

// A chip in autoselect mode: its id bytes at 0 and 2, repeated every 32 bytes.
QByteArray idBlock(uint8_t manufacturer, uint8_t device)
{
    QByteArray block(1024, '\0');
    for (int at = 0; at < 1024; at += 0x20) {
        block[at] = char(manufacturer);
        block[at + 1] = 0x00;
        block[at + 2] = char(device);
        block[at + 3] = 0x22;
    }
    return block;
}

} // namespace

class TestFlashChip : public QObject {
    Q_OBJECT
private slots:
    void tableSelfCheck();
    void knownAndUnknownIds_data();
    void knownAndUnknownIds();
    void noChip_data();
    void noChip();
    void commandSequence();
};

void TestFlashChip::tableSelfCheck()
{
    QCOMPARE(korvo::kFlashChipCount, 6);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < korvo::kFlashChipCount; ++i) {
        const korvo::FlashChipEntry& e = korvo::kFlashChips[i];
        QVERIFY2(seen.insert({e.manufacturerId, e.deviceId}).second, "id pair listed twice");
        // Sorted by manufacturer, then device: each entry after the one before.
        if (i > 0) {
            const korvo::FlashChipEntry& before = korvo::kFlashChips[i - 1];
            QVERIFY2(std::make_pair(before.manufacturerId, before.deviceId)
                         < std::make_pair(e.manufacturerId, e.deviceId),
                     qPrintable(QStringLiteral("entry %1 out of order").arg(i)));
        }
        const int speed = korvo::code(e.speedClass);
        QVERIFY(speed >= korvo::code(korvo::SpeedClass::Low) && speed <= korvo::code(korvo::SpeedClass::Fast));
        // A size the flash write can fill: whole 64 KB banks, a power of two,
        // no larger than the bank port reaches.
        QVERIFY(e.sizeBytes >= 0x10000 && e.sizeBytes <= korvo::kLargestRom);
        QCOMPARE(e.sizeBytes & (e.sizeBytes - 1), 0);
        // Every known chip has a name to show the user before it is erased.
        QVERIFY2(e.name && *e.name, qPrintable(QStringLiteral("entry %1 has no name").arg(i)));
    }
}

void TestFlashChip::knownAndUnknownIds_data()
{
    QTest::addColumn<int>("manufacturer");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("sizeBytes");
    QTest::addColumn<int>("speedClass");
    QTest::addColumn<int>("reportedManufacturer");  // the ids the chip answered, known or not
    QTest::addColumn<int>("reportedDevice");
    QTest::newRow("20/FD") << 0x20 << 0xFD << 0x800000 << 1 << 0x20 << 0xFD;
    QTest::newRow("20/ED") << 0x20 << 0xED << 0x800000 << 1 << 0x20 << 0xED;
    QTest::newRow("20/CA") << 0x20 << 0xCA << 0x400000 << 1 << 0x20 << 0xCA;
    QTest::newRow("20/CB") << 0x20 << 0xCB << 0x400000 << 1 << 0x20 << 0xCB;
    QTest::newRow("01/7E") << 0x01 << 0x7E << 0x800000 << 2 << 0x01 << 0x7E;
    QTest::newRow("04/0C") << 0x04 << 0x0C << 0x80000 << 0 << 0x04 << 0x0C;
    QTest::newRow("20/7E unknown: 7E only with 01") << 0x20 << 0x7E << 0 << 0 << 0x20 << 0x7E;
    QTest::newRow("C2/4F unknown") << 0xC2 << 0x4F << 0 << 0 << 0xC2 << 0x4F;
}

void TestFlashChip::knownAndUnknownIds()
{
    QFETCH(int, manufacturer);
    QFETCH(int, device);
    FakeBus bus(idBlock(uint8_t(manufacturer), uint8_t(device)));
    korvo::CartridgeLink& link = bus.link;
    FlashChipInfo info;
    info.speedClass = korvo::SpeedClass(9);  // stale values from an earlier identification
    info.sizeBytes = 9;
    QVERIFY(korvo::identifyFlash(link, info));
    QVERIFY(info.detected);
    QTEST(int(info.sizeBytes), "sizeBytes");
    QTEST(int(info.speedClass), "speedClass");
    QTEST(int(info.manufacturerId), "reportedManufacturer");
    QTEST(int(info.deviceId), "reportedDevice");
}

void TestFlashChip::noChip_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<bool>("answers");
    QByteArray maskRom(1024, '\0');
    for (int i = 0; i < 1024; ++i)
        maskRom[i] = char((i * 37 + 11) ^ (i >> 3));
    QTest::newRow("mask ROM") << maskRom << false;
    QTest::newRow("all 0xFF, nothing drives the bus") << QByteArray(1024, '\xFF') << false;
    QTest::newRow("all 0x00") << QByteArray(1024, '\0') << false;
    QTest::newRow("read fails, block stays cleared") << QByteArray() << false;
    // First halves equal but the second 32-bit word differs at 0x24.
    QByteArray half = idBlock(0x01, 0x7E);
    half[0x25] = char(0x99);
    QTest::newRow("second word differs") << half << false;
    // 0x20, 0xFF: the value 0xFF20 is neither 0 nor 0xFFFF and passes.
    QByteArray ff20(1024, '\xFF');
    for (int at = 0; at < 1024; at += 0x20) {
        ff20[at] = 0x20;
        ff20[at + 2] = char(0xCB);
    }
    QTest::newRow("0xFF20 passes") << ff20 << true;
}

void TestFlashChip::noChip()
{
    QFETCH(QByteArray, window);
    QFETCH(bool, answers);
    FakeBus bus(window);
    korvo::CartridgeLink& link = bus.link;
    FlashChipInfo info;
    info.detected = true;  // must be cleared at the start
    info.sizeBytes = 1234;
    info.manufacturerId = 55;
    QCOMPARE(korvo::identifyFlash(link, info), answers);
    QCOMPARE(info.detected, answers);
    if (!answers) {
        // The other fields keep what they held.
        QCOMPARE(info.sizeBytes, 1234);
        QCOMPARE(info.manufacturerId, 55);
    } else {
        QCOMPARE(info.sizeBytes, 0x400000);  // 0x20 / 0xCB
    }
}

void TestFlashChip::commandSequence()
{
    // The reset to read mode goes out whatever the block held.
    for (const QByteArray& window : {idBlock(0x01, 0x7E), QByteArray(1024, '\xFF')}) {
        FakeBus bus(window);
        korvo::CartridgeLink& link = bus.link;
        FlashChipInfo info;
        korvo::identifyFlash(link, info);
        // Port 0xC0002 := 0xFF, AA/55/90 autoselect, one 1024-byte read of
        // the window, F0 back to reading.
        const uint8_t opcodes[] = {0x09, 0x07, 0x07, 0x07, FakeBus::kRead, 0x07};
        const uint32_t addresses[] = {0xC0002, 0x20AAA, 0x20555, 0x20AAA, 0x20000, 0x20000};
        const uint16_t values[] = {0xFF, 0xAA, 0x55, 0x90, 1024, 0xF0};
        const std::vector<FakeBus::Sent> sent = bus.sent();
        QCOMPARE(sent.size(), size_t(6));
        for (size_t i = 0; i < 6; ++i) {
            QCOMPARE(int(sent[i].opcode), int(opcodes[i]));
            QCOMPARE(sent[i].address, addresses[i]);
            QCOMPARE(sent[i].value, values[i]);
        }
    }
}

QTEST_APPLESS_MAIN(TestFlashChip)
#include "tst_flashchip.moc"
