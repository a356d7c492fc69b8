/*
 * Checks the bytes that the SYS_ calls put into 512-byte command blocks and what they hand back
 * from an answer. The tests build a Rig whose drive root is already set, make the call, then read
 * the recorded writes and reads of its platform. In a block, byte 1 is 0xF0, byte 2 the command,
 * and bytes 3 to 6 a little-endian argument where there is one. Calls that return data write their
 * command first and read K-DRIVER.DMP afterwards, so a refused write has to fail before any old
 * answer is taken for a new one.
 */
#include "BlockCheck.h"
#include "support/RecordingPlatform.h"
#include "device/CommandBlock.h"
#include "device/SystemCommands.h"

#include <QtTest>

using namespace korvo;
using namespace korvo::test;

namespace {

const QString kRoot = QStringLiteral("/m/dev");
const QString kDmp = kRoot + QStringLiteral("/K-DRIVER.DMP");

// The platform must stay declared before the link: members are built in that order, and the link
// is constructed from the platform.
struct Rig {
    RecordingPlatform platform;
    SystemLink link{platform};
    Rig()
    {
        platform.addVolume(kRoot, QStringLiteral("NO NAME"), true, "RIZA_RID300");
        link.setDriveRoot(kRoot);
    }
};

// 3 * 256 is a multiple of 256, so without the i / 256 term each 256-byte chunk would be the same
// and a chunk sent twice would go unnoticed. With it, byte 0 is 1 and byte 256 is 2.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 3 + i / 256 + 1) & 0xFF);
    return bytes;
}

} // namespace

class TestSystemCommands : public QObject {
    Q_OBJECT

private slots:
    void setBoot_data();
    void setBoot();
    void simpleCommands();
    void pageCrc();
    void writeData_data();
    void writeData();
    void getInfo();
    void getInfoWithoutCommandFile();
};

void TestSystemCommands::setBoot_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("field");  // bytes 3..6
    // The flag lands in byte 4, not byte 3: read as a little-endian number the field is 0x100.
    QTest::newRow("bootloader") << 0x01 << QByteArray::fromHex("00010000");
    QTest::newRow("firmware") << 0x00 << QByteArray::fromHex("00000000");
    // Only bit 0 counts.
    QTest::newRow("firmware, other bits") << 0xFE << QByteArray::fromHex("00000000");
    QTest::newRow("bootloader, other bits") << 0xFF << QByteArray::fromHex("00010000");
}

void TestSystemCommands::setBoot()
{
    QFETCH(int, flags);
    QFETCH(QByteArray, field);
    Rig rig;
    QCOMPARE(SYS_SET_BOOT(rig.link, uint8_t(flags)), qint64(512));
    const QByteArray block = rig.platform.writes.at(0).data;
    QVERIFY(blockIsStamped(block, 0));
    QCOMPARE(uint8_t(block[1]), uint8_t(0xF0));
    QCOMPARE(uint8_t(block[2]), uint8_t(0x07));
    QCOMPARE(block.mid(3, 4).toHex(), field.toHex());
    // 7 + 503 = 510, so the comparison stops before the last two bytes of the block; those are
    // left to blockIsStamped().
    QCOMPARE(block.mid(7, 503), QByteArray(503, '\0'));
}

void TestSystemCommands::simpleCommands()
{
    Rig rig;
    QCOMPARE(SYS_UPDATE_INIT(rig.link), qint64(512));
    QCOMPARE(SYS_ERASE_PAGE(rig.link, 0x08004400), qint64(512));
    QCOMPARE(SYS_REBOOT(rig.link), qint64(512));
    // Bytes 1 to 6 of each block, in the order of the calls above. The page address 0x08004400
    // appears low byte first, as 00 44 00 08.
    const QByteArray heads[] = {QByteArray::fromHex("F00A00000000"), QByteArray::fromHex("F0E000440008"),
                                QByteArray::fromHex("F0FF00000000")};
    // A mismatch leaves the test here, so the loop does not index past the recorded writes.
    QCOMPARE(rig.platform.writes.size(), std::size_t(3));
    for (int i = 0; i < 3; ++i) {
        const QByteArray block = rig.platform.writes[size_t(i)].data;
        QVERIFY(blockIsStamped(block, 0));
        QCOMPARE(block.mid(1, 6).toHex(), heads[i].toHex());
        QCOMPARE(block.mid(7, 503), QByteArray(503, '\0'));
    }
    QVERIFY(rig.platform.reads.empty());

    // The result counts bytes written, so a refused write gives 0 where the same call gave 512
    // above.
    rig.platform.failWrites = true;
    QCOMPARE(SYS_REBOOT(rig.link), qint64(0));
}

void TestSystemCommands::pageCrc()
{
    Rig rig;
    rig.platform.setAnswer(kRoot, QByteArray::fromHex("84C0"));
    uint32_t value = 0;
    QVERIFY(SYS_PAGE_CRC(rig.link, 0x08004000, value));
    // The answer is little-endian too: 84 C0 becomes 0xC084.
    QCOMPARE(value, uint32_t(0xC084));
    const QByteArray block = rig.platform.writes.at(0).data;
    QCOMPARE(block.mid(1, 6).toHex(), QByteArray("f0e200400008"));
    QCOMPARE(block.mid(7, 503), QByteArray(503, '\0'));
    const auto reads = rig.platform.readsOf(kDmp);
    QCOMPARE(reads.back().offset, qint64(0));
    // Two bytes are needed, yet 2048 are read from offset 0: the answer goes through the link's
    // widened, aligned read.
    QCOMPARE(reads.back().length, qint64(2048));

    // An answer that cannot be read fails, and so does a command that was
    // not written: never a check value of 0.
    rig.platform.unreadable.insert(kDmp);
    // Preset to a value other than 0, so that the 0 expected below must have been stored by the
    // failing call.
    value = 1;
    QVERIFY(!SYS_PAGE_CRC(rig.link, 0x08004000, value));
    QCOMPARE(value, uint32_t(0));
    Rig refused;
    refused.platform.failWrites = true;
    // The answer is there to be read, which leaves the refused write as the one reason for this
    // call to fail.
    refused.platform.setAnswer(kRoot, QByteArray::fromHex("84C0"));
    value = 1;
    QVERIFY(!SYS_PAGE_CRC(refused.link, 0x08004000, value));
    QCOMPARE(value, uint32_t(0));
}

void TestSystemCommands::writeData_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("1 KB page: four blocks") << 1024 << QList<int>{256, 256, 256, 256};
    QTest::newRow("300 bytes: 256 and 44") << 300 << QList<int>{256, 44};
    QTest::newRow("one byte") << 1 << QList<int>{1};
}

void TestSystemCommands::writeData()
{
    QFETCH(int, count);
    QFETCH(QList<int>, lengths);
    Rig rig;
    const QByteArray data = pattern(count);
    const uint32_t address = 0x08008C00;
    // The result counts whole blocks, not payload: 300 bytes travel in two blocks and give 1024.
    QCOMPARE(SYS_WRITE_DATA(rig.link, address, reinterpret_cast<const uint8_t*>(data.constData()), count),
             qint64(lengths.size() * kBlockSize));
    // All the blocks of a call go out in one write, so the loop finds block k at k * 512 in the
    // same buffer.
    QCOMPARE(rig.platform.writes.size(), std::size_t(1));
    const QByteArray sent = rig.platform.writes[0].data;
    QCOMPARE(sent.size(), lengths.size() * kBlockSize);
    for (int k = 0; k < lengths.size(); ++k) {
        const int at = k * kBlockSize;
        QVERIFY(blockIsStamped(sent, at));
        QCOMPARE(uint8_t(sent[at + 1]), uint8_t(0xF0));
        QCOMPARE(uint8_t(sent[at + 2]), uint8_t(0xE4));
        // Every block carries its own target address, 0x100 after the one before: the fourth block
        // of the 1 KB page has 0x08008F00.
        QCOMPARE(le32(sent, at + 3), address + uint32_t(k * 0x100));
        QCOMPARE(int(le16(sent, at + 7)), lengths[k]);
        QCOMPARE(sent.mid(at + 9, 3), QByteArray(3, '\0'));
        QCOMPARE(sent.mid(at + 12, lengths[k]), data.mid(k * 256, lengths[k]));
        // The payload has room from byte 12 to byte 509, which is 498 bytes. What it does not fill
        // must be zero: after the 44 bytes of the short block, 454 zeros follow.
        QCOMPARE(sent.mid(at + 12 + lengths[k], 498 - lengths[k]), QByteArray(498 - lengths[k], '\0'));
    }
}

void TestSystemCommands::getInfo()
{
    Rig rig;
    // 21 bytes, longer than the 16 asked for, so the test also shows that the record is cut to the
    // caller's size.
    const QByteArray record = QByteArray::fromHex("A1B2C3D4E5F60718") + QByteArray("device record");
    rig.platform.setAnswer(kRoot, record);
    QByteArray dest(16, '\0');
    QVERIFY(SYS_GET_INFO(rig.link, reinterpret_cast<uint8_t*>(dest.data()), 16));
    QCOMPARE(dest, record.left(16));
    const QByteArray block = rig.platform.writes.at(0).data;
    QCOMPARE(block.mid(1, 2).toHex(), QByteArray("f004"));
    QCOMPARE(block.mid(3, 507), QByteArray(507, '\0'));

    rig.platform.unreadable.insert(kDmp);
    QVERIFY(!SYS_GET_INFO(rig.link, reinterpret_cast<uint8_t*>(dest.data()), 16));
}

void TestSystemCommands::getInfoWithoutCommandFile()
{
    Rig rig;
    rig.platform.failWrites = true;
    // A readable answer of a recognisable byte: if the call went on to read after the refused
    // write, both the list of reads and the destination would show it.
    rig.platform.setAnswer(kRoot, QByteArray(16, 'S'));
    QByteArray dest(16, '\0');
    QVERIFY(!SYS_GET_INFO(rig.link, reinterpret_cast<uint8_t*>(dest.data()), 16));
    QVERIFY(rig.platform.reads.empty());
    QCOMPARE(dest, QByteArray(16, '\0'));
}

QTEST_GUILESS_MAIN(TestSystemCommands)
#include "tst_systemcommands.moc"
