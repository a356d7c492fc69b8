// The dump report's figures do not depend on how the file reaches the digest:
// whatever the pieces added (whole banks, odd sizes, pieces across the 64 KB
// boundaries, a few bytes at a time) and however often the figures are read
// between them, whether copied in or filled in place in the digest's own
// chunks (some taken and then dropped, as a failed read drops one), the CRC32,
// SHA-1, header checksum and header are those of the whole file, worked out
// here the slow way.

#include "operations/DumpDigest.h"

#include <QCryptographicHash>
#include <QtTest>

#include <cstdint>
#include <vector>

using korvo::DumpDigest;

namespace {

std::vector<uint8_t> bytesOf(qint64 size, uint32_t seed, bool allFF)
{
    std::vector<uint8_t> bytes(size_t(size), 0xFF);
    if (allFF)
        return bytes;
    uint32_t x = seed;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 23);
    }
    return bytes;
}

// CRC-32 (the zlib and PNG one), one bit at a time.
quint32 slowCrc32(const std::vector<uint8_t>& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// The 16-bit sum of the last `romSize` bytes but the two last.
uint16_t slowChecksum(const std::vector<uint8_t>& bytes, qint64 romSize)
{
    uint16_t sum = 0;
    for (size_t i = bytes.size() - size_t(romSize); i + 2 < bytes.size(); ++i)
        sum = uint16_t(sum + bytes[i]);
    return sum;
}

} // namespace

class TestDumpDigest : public QObject {
    Q_OBJECT
private slots:
    void figuresOfTheWholeFile_data();
    void figuresOfTheWholeFile();
    void byteSum_data();
    void byteSum();
};

void TestDumpDigest::figuresOfTheWholeFile_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<int>>("pieces");  // sizes added in turn, repeated to the end
    QTest::addColumn<int>("romSize");        // given to computedChecksum
    QTest::addColumn<bool>("allFF");         // every byte 0xFF: the widest sums
    QTest::addColumn<int>("readEvery");      // the figures read after every Nth piece too; 0: only at the end
    QTest::addColumn<QString>("way");        // "add": copied in; "chunks": filled in place;
                                             // "mixed": both in turn, every third chunk dropped once

    const qint64 bank = 0x10000;
    QTest::newRow("16 banks, whole banks") << 16 * bank << QList<int>{int(bank)} << int(16 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("8 banks, the ROM the top 4") << 8 * bank << QList<int>{int(bank)} << int(4 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("pieces across the 64 KB boundaries")
        << 6 * bank << QList<int>{40000, 1, 7, 65535, 3, 100000} << int(6 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("a few bytes at a time") << 2 * bank << QList<int>{1, 2, 3, 5, 8, 13} << int(2 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("figures read between pieces")
        << 4 * bank << QList<int>{12345, 54321} << int(4 * bank) << false << 1 << QStringLiteral("add");
    QTest::newRow("every byte 0xFF") << 4 * bank << QList<int>{int(bank)} << int(4 * bank) << true << 0 << QStringLiteral("add");
    QTest::newRow("every byte 0xFF, odd pieces") << 3 * bank << QList<int>{9, 70001} << int(bank) << true << 2 << QStringLiteral("add");
    // More pieces than wait for the summing thread at once.
    QTest::newRow("32 banks in 4 KB pieces") << 32 * bank << QList<int>{4096} << int(32 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("romSize 0: the whole file") << 3 * bank << QList<int>{int(bank)} << 0 << false << 0 << QStringLiteral("add");
    QTest::newRow("romSize above the file: the whole file") << 2 * bank << QList<int>{int(bank)} << int(4 * bank) << false << 0 << QStringLiteral("add");
    QTest::newRow("whole banks, in place") << 16 * bank << QList<int>{int(bank)} << int(16 * bank) << false << 0
                                           << QStringLiteral("chunks");
    QTest::newRow("odd pieces, in place and copied, chunks dropped")
        << 6 * bank << QList<int>{40000, 1, 7, 65535, 3, 100000} << int(6 * bank) << false << 1 << QStringLiteral("mixed");
    QTest::newRow("32 banks in 4 KB chunks") << 32 * bank << QList<int>{4096} << int(32 * bank) << false << 0
                                             << QStringLiteral("chunks");
}

void TestDumpDigest::figuresOfTheWholeFile()
{
    QFETCH(qint64, size);
    QFETCH(QList<int>, pieces);
    QFETCH(int, romSize);
    QFETCH(bool, allFF);
    QFETCH(int, readEvery);
    QFETCH(QString, way);

    const std::vector<uint8_t> file = bytesOf(size, uint32_t(size) ^ uint32_t(pieces.size()), allFF);
    DumpDigest digest;
    qint64 at = 0;
    for (int n = 0; at < size; ++n) {
        const int length = int(qMin<qint64>(pieces[n % pieces.size()], size - at));
        const bool inPlace = way == QLatin1String("chunks") || (way == QLatin1String("mixed") && n % 2 == 0);
        if (inPlace) {
            uint8_t* chunk = digest.nextChunk(length);
            QVERIFY(chunk);
            QCOMPARE(reinterpret_cast<quintptr>(chunk) % 4096, quintptr(0));
            if (way == QLatin1String("mixed") && n % 3 == 0) {
                // Filled, then dropped: it never reaches the figures.
                memset(chunk, 0xEE, size_t(length));
                chunk = digest.nextChunk(length);
                QVERIFY(chunk);
            }
            memcpy(chunk, file.data() + at, size_t(length));
            digest.addChunk(chunk, length);
        } else {
            digest.add(file.data() + at, length);
        }
        at += length;
        if (readEvery > 0 && n % readEvery == 0) {
            const std::vector<uint8_t> sofar(file.begin(), file.begin() + at);
            QCOMPARE(digest.size(), at);
            QCOMPARE(digest.crc32(), slowCrc32(sofar));
        }
    }

    QCOMPARE(digest.size(), size);
    QCOMPARE(digest.crc32(), slowCrc32(file));
    QCOMPARE(digest.sha1(),
             QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())),
                                      QCryptographicHash::Sha1));
    const qint64 summed = romSize > 0 && romSize <= size ? romSize : size;
    QCOMPARE(digest.computedChecksum(romSize), slowChecksum(file, summed));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(digest.header()), 10),
             QByteArray(reinterpret_cast<const char*>(file.data() + size - 10), 10));
}

void TestDumpDigest::byteSum_data()
{
    QTest::addColumn<int>("offset");  // from an 8-byte boundary
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("allFF");
    for (int offset : {0, 1, 3, 7}) {
        for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 1023, 1024, 1025, 65536}) {
            QTest::addRow("%d bytes at +%d", length, offset) << offset << length << false;
            QTest::addRow("%d bytes 0xFF at +%d", length, offset) << offset << length << true;
        }
    }
}

void TestDumpDigest::byteSum()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(bool, allFF);
    const std::vector<uint8_t> bytes = bytesOf(offset + length, uint32_t(length), allFF);
    quint32 expected = 0;
    for (int i = offset; i < offset + length; ++i)
        expected += bytes[size_t(i)];
    QCOMPARE(korvo::byteSum(bytes.data() + offset, length), expected);
}

QTEST_GUILESS_MAIN(TestDumpDigest)
#include "tst_dumpdigest.moc"
