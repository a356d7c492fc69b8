/*
 * Checks the cartridge commands byte by byte against a platform that records traffic instead of
 * sending it. Each test builds a Rig, plants any answer it needs, calls a command on the link and
 * then inspects the recorded 512-byte blocks and the reads of K-DRIVER.DMP. In an addressed block,
 * byte 1 is the class, byte 2 the opcode, bytes 3 to 6 the address and 7 to 8 the count, both
 * little-endian; data starts at byte 9 and ends before the CRC at 510. The programming tests key a
 * second Blowfish state to predict the enciphered bytes.
 */
#include "BlockCheck.h"
#include "support/RecordingPlatform.h"
#include "device/Blowfish.h"
#include "device/CartridgeCommands.h"
#include "device/CommandBlock.h"

#include <QtTest>

#include <cerrno>

#include <functional>

using namespace korvo;
using namespace korvo::test;

namespace {

const QString kRoot = QStringLiteral("/media/user/ZIR");
const QString kCmd = kRoot + QStringLiteral("/CMD.CMD");
const QString kDmp = kRoot + QStringLiteral("/K-DRIVER.DMP");

// The i / 256 term shifts the sequence by one on each 256-byte page. Without it data taken from a
// wrong page could pass: with seed 0, byte 0 is 0 while byte 256 is 2816 + 1, which masks to 1.
QByteArray pattern(int size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 11 + seed + i / 256) & 0xFF);
    return bytes;
}

// platform must stay declared before link, because members are initialised in declaration order
// and link's initialiser takes platform. The root is set directly, so these tests need no device
// search.
struct Rig {
    RecordingPlatform platform;
    CartridgeLink link{platform};
    Rig()
    {
        platform.addVolume(kRoot, QStringLiteral("ZIR"), true, "ZIV_ADI02_ZU301");
        link.setRootPath(kRoot);
    }
};

using ProgramCommand = qint64 (*)(CartridgeLink&, uint32_t, uint8_t*, int);
using SingleCommand = std::function<qint64(CartridgeLink&)>;

} // namespace

// Qt Test keeps table cells in QVariant, which needs both types declared as metatypes, at global
// scope and before a column uses them.
Q_DECLARE_METATYPE(ProgramCommand)
Q_DECLARE_METATYPE(SingleCommand)

class TestCartridgeCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, except that a slot ending in _data only fills the
    // table; its partner without the suffix then runs once per row.
    void singleBlocks_data();
    void singleBlocks();
    void readCutting_data();
    void readCutting();
    void readWord();
    void program_data();
    void program();
    void writeBlockLeavesDataAlone();
    void allErasedChunk_data();
    void allErasedChunk();
    void shortLastChunk();
    void deviceKey();
    void deviceKeyUnreadable();
};

void TestCartridgeCommands::singleBlocks_data()
{
    QTest::addColumn<SingleCommand>("send");
    QTest::addColumn<QByteArray>("head");  // bytes 1.. of the block; everything after is zero up to the CRC

    // Address 0xC0002 goes out as 02 00 0C 00, the count 2 as 02 00, and the value 0xFF, widened
    // to a 16-bit word, as FF 00.
    QTest::newRow("CART_WRITE_PORT rom bank 0xFF")
        << SingleCommand([](CartridgeLink& l) { return CART_WRITE_PORT(l, 0xC0002, 0xFF); })
        << QByteArray::fromHex("0A0902000C000200FF00");
    QTest::newRow("CART_WRITE_PORT save bank 3")
        << SingleCommand([](CartridgeLink& l) { return CART_WRITE_PORT(l, kSaveBankPort, 3); })
        << QByteArray::fromHex("0A0901000C0002000300");
    QTest::newRow("CART_INIT") << SingleCommand([](CartridgeLink& l) { return CART_INIT(l); })
                               << QByteArray::fromHex("0A01");
    QTest::newRow("CART_WRITE_WORD")
        << SingleCommand([](CartridgeLink& l) { return CART_WRITE_WORD(l, 0x1AAAA, 0x12AA); })
        << QByteArray::fromHex("0A07AAAA01000200AA12");
    // CART_READ_WORD reports success rather than a byte count, so the lambda returns 512 itself to
    // meet the shared check. Its outcome is ignored: this row is about the block sent.
    QTest::newRow("CART_READ_WORD")
        << SingleCommand([](CartridgeLink& l) {
               uint16_t value = 0;
               CART_READ_WORD(l, 0x40000, value);
               return qint64(512);
           })
        << QByteArray::fromHex("0A0500000400020000");
}

void TestCartridgeCommands::singleBlocks()
{
    QFETCH(SingleCommand, send);
    QFETCH(QByteArray, head);
    Rig rig;
    QCOMPARE(send(rig.link), qint64(512));
    QCOMPARE(rig.platform.writes.size(), std::size_t(1));
    const QByteArray block = rig.platform.writes[0].data;
    QCOMPARE(block.size(), kBlockSize);
    QVERIFY(blockIsStamped(block, 0));
    QCOMPARE(block.mid(1, head.size()).toHex(), head.toHex());
    QCOMPARE(block.mid(1 + head.size(), 509 - head.size()), QByteArray(509 - head.size(), '\0'));
}

void TestCartridgeCommands::readCutting_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("commandCounts");
    QTest::addColumn<QList<qint64>>("readLengths");
    QTest::addColumn<qint64>("result");
    // One command asks for at most 8192 bytes, and a short request is still read as 1024. The
    // result differs by case: 100 bytes in one command report the 1024 read, while 8193 in two
    // commands report 8193, not the 9216 read.
    QTest::newRow("8192: one full command") << 8192 << QList<int>{8192} << QList<qint64>{8192} << qint64(8192);
    QTest::newRow("8193: a full command and 1 byte")
        << 8193 << QList<int>{8192, 1} << QList<qint64>{8192, 1024} << qint64(8193);
    QTest::newRow("8191: one command") << 8191 << QList<int>{8191} << QList<qint64>{8191} << qint64(8191);
    QTest::newRow("100: one command, result 1024") << 100 << QList<int>{100} << QList<qint64>{1024} << qint64(1024);
    QTest::newRow("64 KB: eight commands") << 0x10000 << QList<int>(8, 8192) << QList<qint64>(8, 8192)
                                           << qint64(0x10000);
}

void TestCartridgeCommands::readCutting()
{
    QFETCH(int, count);
    QFETCH(QList<int>, commandCounts);
    QFETCH(QList<qint64>, readLengths);
    QFETCH(qint64, result);

    Rig rig;
    // The platform gives this same answer to each command, so every piece of the destination is
    // expected to start again at the answer's first byte, not to continue from the last piece.
    const QByteArray answer = pattern(8192, 1);
    rig.platform.setAnswer(kRoot, answer);
    const uint32_t address = 0x10000;
    QByteArray dest(count, '\0');
    QCOMPARE(CART_READ(rig.link, address, reinterpret_cast<uint8_t*>(dest.data()), count), result);

    QCOMPARE(int(rig.platform.writes.size()), commandCounts.size());
    for (int i = 0; i < commandCounts.size(); ++i) {
        const QByteArray block = rig.platform.writes[size_t(i)].data;
        QCOMPARE(block.size(), kBlockSize);
        QCOMPARE(uint8_t(block[2]), uint8_t(0x04));
        QCOMPARE(le32(block, 3), address + uint32_t(i * 8192));
        QCOMPARE(int(le16(block, 7)), commandCounts[i]);
    }
    const auto reads = rig.platform.readsOf(kDmp);
    QCOMPARE(int(reads.size()), readLengths.size());
    for (int i = 0; i < readLengths.size(); ++i) {
        // Only the address inside the command moves on. Each answer is read from the start of
        // K-DRIVER.DMP, whichever part of the cartridge it stands for.
        QCOMPARE(reads[size_t(i)].offset, qint64(0));
        QCOMPARE(reads[size_t(i)].length, readLengths[i]);
    }
    // Each piece's answer lands at its own place in the destination.
    for (int at = 0, i = 0; i < commandCounts.size(); at += commandCounts[i], ++i)
        QCOMPARE(dest.mid(at, commandCounts[i]), answer.left(commandCounts[i]));
}

void TestCartridgeCommands::readWord()
{
    Rig rig;
    // The word is little-endian, so 34 12 becomes 0x1234; the 77 bytes would show if a shifted
    // value were taken.
    rig.platform.setAnswer(kRoot, QByteArray::fromHex("34127777"));
    uint16_t value = 0xBEEF;
    QVERIFY(CART_READ_WORD(rig.link, 0x40000, value));
    QCOMPARE(value, uint16_t(0x1234));
    // An answer that cannot be read gives false and 0, with the cause kept
    // for the caller.
    rig.platform.unreadable.insert(kDmp);
    // Reset to something that is neither 0 nor the answer, so the 0 checked below must come from
    // the failed call.
    value = 0xBEEF;
    QVERIFY(!CART_READ_WORD(rig.link, 0x40000, value));
    QCOMPARE(value, uint16_t(0));
    QCOMPARE(rig.link.lastError(), EIO);
    // A command that cannot be written is a failed read too; no answer is read.
    rig.platform.unreadable.clear();
    rig.platform.failWrites = true;
    const size_t readsBefore = rig.platform.reads.size();
    QVERIFY(!CART_READ_WORD(rig.link, 0x40000, value));
    QCOMPARE(rig.platform.reads.size(), readsBefore);
}

void TestCartridgeCommands::program_data()
{
    QTest::addColumn<ProgramCommand>("command");
    QTest::addColumn<int>("opcode");
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("lastCount");
    // 65536 bytes make 131 chunks of 500 and a last one of 36, hence 132 blocks.
    QTest::newRow("CART_PROGRAM_LOW") << ProgramCommand(CART_PROGRAM_LOW) << 0x0A << 500 << 132 << 36;
    QTest::newRow("CART_PROGRAM_HIGH") << ProgramCommand(CART_PROGRAM_HIGH) << 0x0B << 500 << 132 << 36;
    // At 480 bytes a block there are 136 full chunks, 65280 bytes, and a last one of 256, hence
    // 137 blocks.
    QTest::newRow("CART_PROGRAM_FAST") << ProgramCommand(CART_PROGRAM_FAST) << 0x0C << 480 << 137 << 256;
}

void TestCartridgeCommands::program()
{
    QFETCH(ProgramCommand, command);
    QFETCH(int, opcode);
    QFETCH(int, payload);
    QFETCH(int, blocks);
    QFETCH(int, lastCount);

    Rig rig;
    const uint8_t key[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    setDeviceKey(rig.link, key);
    BlowfishState reference;
    blowfishKeySchedule(reference, key, 8);

    const QByteArray plain = pattern(0x10000, 7);
    QByteArray data = plain;
    const uint32_t address = 0x30000;
    QCOMPARE(command(rig.link, address, reinterpret_cast<uint8_t*>(data.data()), data.size()),
             qint64(blocks * kBlockSize));

    // One write holding every block.
    QCOMPARE(rig.platform.writes.size(), std::size_t(1));
    const QByteArray sent = rig.platform.writes[0].data;
    QCOMPARE(sent.size(), blocks * kBlockSize);

    // Each pass enciphers the start of its own chunk here, so expectedData grows step by step into
    // the buffer the caller should be left with. A block is compared only after its chunk's step.
    QByteArray expectedData = plain;
    for (int k = 0; k < blocks; ++k) {
        const int at = k * kBlockSize;
        const int count = k == blocks - 1 ? lastCount : payload;
        QVERIFY(blockIsStamped(sent, at));
        QCOMPARE(uint8_t(sent[at + 1]), uint8_t(0x0A));
        QCOMPARE(int(uint8_t(sent[at + 2])), opcode);
        QCOMPARE(le32(sent, at + 3), address + uint32_t(k * payload));
        QCOMPARE(int(le16(sent, at + 7)), count);
        // The first 8 data bytes of the chunk, enciphered with the device key.
        encipherBuffer(reference, reinterpret_cast<uint8_t*>(expectedData.data()) + k * payload, 8);
        QCOMPARE(sent.mid(at + 9, count), expectedData.mid(k * payload, count));
        // Nothing after the data up to the CRC.
        QCOMPARE(sent.mid(at + 9 + count, 501 - count), QByteArray(501 - count, '\0'));
    }
    QCOMPARE(le32(sent, (blocks - 1) * kBlockSize + 3), address + uint32_t(0x10000 - lastCount));
    // The caller's buffer changed in the first 8 bytes of each chunk and nowhere else.
    QCOMPARE(data, expectedData);
    int changed = 0;
    for (int i = 0; i < data.size(); ++i)
        changed += data[i] != plain[i];
    // Eight bytes of each chunk are enciphered, but a cipher byte can equal the plain one by
    // chance. The bound leaves room for that: of 1056 bytes in 132 chunks, more than 792 must
    // differ.
    QVERIFY(changed > blocks * 6);
}

void TestCartridgeCommands::writeBlockLeavesDataAlone()
{
    Rig rig;
    const QByteArray data = pattern(1234, 2);
    QCOMPARE(CART_WRITE_BLOCK(rig.link, 0x10000, reinterpret_cast<const uint8_t*>(data.constData()), data.size()),
             qint64(3 * kBlockSize));
    const QByteArray sent = rig.platform.writes.at(0).data;
    const int counts[] = {500, 500, 234};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(uint8_t(sent[k * kBlockSize + 2]), uint8_t(0x06));
        QCOMPARE(le32(sent, k * kBlockSize + 3), uint32_t(0x10000 + 500 * k));
        QCOMPARE(int(le16(sent, k * kBlockSize + 7)), counts[k]);
        QCOMPARE(sent.mid(k * kBlockSize + 9, counts[k]), data.mid(500 * k, counts[k]));
    }
    // The data area, bytes 9 to 509, holds 501 bytes, so a chunk of 234 leaves 267 that must be
    // zero.
    QCOMPARE(sent.mid(2 * kBlockSize + 9 + 234, 501 - 234), QByteArray(501 - 234, '\0'));
}

void TestCartridgeCommands::allErasedChunk_data()
{
    QTest::addColumn<int>("odd");  // index of a byte other than 0xFF, -1 for none
    QTest::addColumn<int>("classByte");
    // A chunk that is 0xFF throughout goes out with class byte 0x00 instead of 0x0A. The other
    // rows put one differing byte at either end, index 0 inside the 8 enciphered bytes and 499
    // outside them, so a scan that misses an end is caught.
    QTest::newRow("all 0xFF") << -1 << 0x00;
    QTest::newRow("one byte differs at the end") << 499 << 0x0A;
    QTest::newRow("one byte differs at the start") << 0 << 0x0A;
}

void TestCartridgeCommands::allErasedChunk()
{
    QFETCH(int, odd);
    QFETCH(int, classByte);
    Rig rig;
    const uint8_t key[8] = {};
    setDeviceKey(rig.link, key);
    QByteArray data(500, '\xFF');
    if (odd >= 0)
        data[odd] = '\x7F';
    const QByteArray before = data;
    // The scan for 0xFF has to see the data before it is enciphered; afterwards the first 8 bytes
    // differ and the chunk no longer looks erased.
    QCOMPARE(CART_PROGRAM_LOW(rig.link, 0x2000, reinterpret_cast<uint8_t*>(data.data()), 500), qint64(512));
    const QByteArray sent = rig.platform.writes.at(0).data;
    QCOMPARE(int(uint8_t(sent[1])), classByte);
    QCOMPARE(uint8_t(sent[2]), uint8_t(0x0A));
    QCOMPARE(le32(sent, 3), uint32_t(0x2000));
    QCOMPARE(int(le16(sent, 7)), 500);
    // Enciphered even when erased: the first 8 bytes are no longer 0xFF.
    QVERIFY(sent.mid(9, 8) != before.left(8));
    QCOMPARE(sent.mid(9, 8), data.left(8));
    QCOMPARE(sent.mid(17, 492), before.mid(8));
}

void TestCartridgeCommands::shortLastChunk()
{
    // A last chunk below 8 bytes: enciphering 8 bytes in place would run past
    // the caller's data. Only the chunk's own bytes may change.
    Rig rig;
    const uint8_t key[8] = {1, 1, 2, 3, 5, 8, 13, 21};
    setDeviceKey(rig.link, key);
    // Eight guard bytes follow the 503 handed to the command. Enciphering a full 8 bytes from
    // offset 500 would reach offset 507 and change five of them.
    QByteArray buffer = pattern(503 + 8, 4);
    const QByteArray before = buffer;
    QCOMPARE(CART_PROGRAM_LOW(rig.link, 0, reinterpret_cast<uint8_t*>(buffer.data()), 503), qint64(1024));
    QCOMPARE(buffer.mid(503), before.mid(503));
    const QByteArray sent = rig.platform.writes.at(0).data;
    QCOMPARE(int(le16(sent, kBlockSize + 7)), 3);
    QCOMPARE(sent.mid(kBlockSize + 9, 3), buffer.mid(500, 3));
    // Leaving the short chunk plain would also keep the guard bytes intact, so it is checked
    // separately that its 3 bytes were changed.
    QVERIFY(buffer.mid(500, 3) != before.mid(500, 3));
}

void TestCartridgeCommands::deviceKey()
{
    Rig rig;
    const QByteArray info = QByteArray::fromHex("0011223344556677") + QByteArray("SERIAL-REST-OF-RECORD");
    rig.platform.setAnswer(kRoot, info);
    uint8_t dest[16];
    QVERIFY(requestDeviceKey(rig.link, dest));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dest), 16), info.left(16));
    const QByteArray block = rig.platform.writes.at(0).data;
    QCOMPARE(uint8_t(block[1]), uint8_t(0xF0));
    QCOMPARE(uint8_t(block[2]), uint8_t(0x04));
    // Unlike the cartridge commands above, this request carries no address or count.
    QCOMPARE(block.mid(3, 507), QByteArray(507, '\0'));
    QCOMPARE(rig.platform.readsOf(kDmp).back().length, qint64(1024));

    // The key taken is the first 8 bytes: enciphering matches a cipher keyed so.
    setDeviceKey(rig.link, dest);
    BlowfishState reference;
    blowfishKeySchedule(reference, reinterpret_cast<const uint8_t*>(info.constData()), 8);
    uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    encipherBuffer(rig.link.deviceCipher(), a, 8);
    encipherBuffer(reference, b, 8);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(a), 8), QByteArray(reinterpret_cast<char*>(b), 8));
}

void TestCartridgeCommands::deviceKeyUnreadable()
{
    Rig rig;
    rig.platform.unreadable.insert(kDmp);
    uint8_t dest[16];
    // The fill gives the zeros below their meaning: a failed request clears dest, so stale bytes
    // cannot be taken for a key.
    std::memset(dest, 0xEE, sizeof dest);
    QVERIFY(!requestDeviceKey(rig.link, dest));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dest), 16), QByteArray(16, '\0'));

    Rig refused;
    refused.platform.failWrites = true;
    QVERIFY(!requestDeviceKey(refused.link, dest));
    QVERIFY(refused.platform.readsOf(kDmp).empty());
}

QTEST_GUILESS_MAIN(TestCartridgeCommands)
#include "tst_cartridgecommands.moc"
