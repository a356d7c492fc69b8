/*
 * Tests the checksum and the stamping that make a 512-byte command block ready to send. The CRC is
 * compared first with fixed vectors and then with a plain bit-by-bit version on random blocks;
 * after that, whole buffers are stamped and each block is checked for its marker and CRC.
 */
#include "BlockCheck.h"
#include "device/CommandBlock.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace korvo;
using namespace korvo::test;

class TestCommandBlock : public QObject {
    Q_OBJECT

private slots:
    void crcVectors_data();
    void crcVectors();
    void crcMatchesBitwiseOnBlocks();
    void stampWritesMarkerBeforeCrc_data();
    void stampWritesMarkerBeforeCrc();
};

void TestCommandBlock::crcVectors_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("crc");
    // CRC-16/XMODEM. crc16 covers length - 2 bytes, so two spare bytes follow.
    QTest::newRow("check value 123456789") << QByteArray("123456789") << 0x31C3u;
    QTest::newRow("single A") << QByteArray("A") << 0x58E5u;
    // A length of 2 covers no bytes, so the result is the starting value, 0.
    QTest::newRow("nothing") << QByteArray() << 0x0000u;
    QTest::newRow("erased 1 KB page") << QByteArray(1024, '\xFF') << 0xC084u;
}

void TestCommandBlock::crcVectors()
{
    QFETCH(QByteArray, data);
    QFETCH(uint, crc);
    QByteArray withTail = data + QByteArray("\xAA\x55", 2);  // must not be covered
    QCOMPARE(uint(crc16(reinterpret_cast<const uint8_t*>(withTail.constData()), withTail.size())), crc);
}

void TestCommandBlock::crcMatchesBitwiseOnBlocks()
{
    // The fixed seed makes each run use the same blocks, so a failure can be repeated.
    QRandomGenerator random(0x5A0A);
    for (int round = 0; round < 64; ++round) {
        QByteArray block(kBlockSize, '\0');
        for (char& c : block)
            c = char(random.bounded(256));
        // The lengths differ on purpose: crc16 takes the whole block and leaves out the last two
        // bytes itself, while the bitwise version is given the 510 covered bytes.
        QCOMPARE(crc16(reinterpret_cast<const uint8_t*>(block.constData()), kBlockSize),
                 bitwiseCrc16(block.constData(), 510));
    }
}

void TestCommandBlock::stampWritesMarkerBeforeCrc_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<char>("oldByte0");
    // The CRC covers byte 0, so the marker must be written first. A CRC taken over the old byte
    // would not match the stamped block.
    QTest::newRow("one block, byte 0 zero") << 1 << '\0';
    QTest::newRow("one block, byte 0 other") << 1 << '\x77';
    QTest::newRow("three blocks") << 3 << '\x01';
}

void TestCommandBlock::stampWritesMarkerBeforeCrc()
{
    QFETCH(int, blocks);
    QFETCH(char, oldByte0);
    QByteArray buffer(blocks * kBlockSize, '\0');
    // Opcode and byte 300 differ from block to block, 1, 18 and 35 for the latter, so one block's
    // CRC cannot stand in for another's.
    for (int b = 0; b < blocks; ++b) {
        buffer[b * kBlockSize] = oldByte0;
        buffer[b * kBlockSize + 1] = char(kClassCartridge);
        buffer[b * kBlockSize + 2] = char(0x09 + b);
        buffer[b * kBlockSize + 300] = char(b * 17 + 1);
    }
    const QByteArray before = buffer;
    stampBlocks(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
    for (int b = 0; b < blocks; ++b) {
        QVERIFY2(blockIsStamped(buffer, b * kBlockSize), qPrintable(QString::number(b)));
        // Only the marker and the CRC bytes change.
        QCOMPARE(buffer.mid(b * kBlockSize + 1, 509), before.mid(b * kBlockSize + 1, 509));
    }
}

QTEST_GUILESS_MAIN(TestCommandBlock)
#include "tst_commandblock.moc"
