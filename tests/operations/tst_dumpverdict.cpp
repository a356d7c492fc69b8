#include "operations/DumpReport.h"
#include "operations/DumpVerdict.h"

#include "support/SimFixture.h"

#include <QBuffer>
#include <QtTest>

using korvo::DumpDigest;
using korvo::DumpFacts;
using korvo::DumpVerdict;
using korvo::KnownCartridges;

namespace {

enum class Image { GoodChecksum, BadChecksum, AllFF, TopOfLargerRom };

// A 1 MB ROM image (header ROM size code 3) with its checksum stored right,
// or 0x0101 off; the top 1 MB of a 4 MB ROM (code 6); or 1 MB of 0xFF.
std::vector<uint8_t> makeImage(Image kind)
{
    constexpr uint32_t size = 0x100000;
    if (kind == Image::AllFF)
        return std::vector<uint8_t>(size, 0xFF);
    std::vector<uint8_t> image = korvotest::makeRomImage(size, kind == Image::TopOfLargerRom ? 6 : 3, 0);
    uint16_t sum = 0;
    for (uint32_t i = 0; i + 2 < size; ++i)
        sum = uint16_t(sum + image[i]);
    if (kind == Image::BadChecksum)
        sum = uint16_t(sum + 0x0101);
    image[size - 2] = uint8_t(sum);
    image[size - 1] = uint8_t(sum >> 8);
    return image;
}

// A list text with the image's hashes put in: %SIZE%, %CRC%, %SHA1%.
QByteArray listFor(QByteArray text, const DumpFacts& facts)
{
    return text.replace("%SIZE%", QByteArray::number(facts.bytes))
        .replace("%CRC%", QByteArray::number(facts.crc32, 16).rightJustified(8, '0'))
        .replace("%SHA1%", facts.sha1.toHex());
}

const char kSoftwareList[] =
    "<softwarelist name=\"wswan\"><software name=\"gamma\"><description>Gamma Quest</description>"
    "<year>1999</year><publisher>Bandai</publisher><info name=\"serial\" value=\"SWJ-BAN001\"/>"
    "<part name=\"cart\" interface=\"wswan_cart\"><dataarea name=\"rom\" size=\"%SIZE%\">"
    "<rom name=\"g.u3\" size=\"%SIZE%\" crc=\"%CRC%\" sha1=\"%SHA1%\" offset=\"0\"/></dataarea></part>"
    "</software></softwarelist>";
const char kUserDat[] =
    "<datafile><game name=\"Delta (Japan)\"><description>Delta (Japan)</description>"
    "<rom name=\"Delta (Japan).ws\" size=\"%SIZE%\" crc=\"%CRC%\" sha1=\"%SHA1%\"/></game></datafile>";
// The image's CRC32 and size, but another SHA-1: what a file whose CRC32 was
// forged to a listed cartridge's looks like to the list.
const char kForgedCrc[] =
    "<datafile><game name=\"Epsilon\"><description>Epsilon</description>"
    "<rom name=\"e.ws\" size=\"%SIZE%\" crc=\"%CRC%\" sha1=\"0123456789012345678901234567890123456789\"/>"
    "</game></datafile>";

} // namespace

class TestDumpVerdict : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void factsOfADump();
    void allErasedAcrossPieces_data();
    void allErasedAcrossPieces();
};

void TestDumpVerdict::verdicts_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<QByteArray>("list");       // empty: the carried table only
    QTest::addColumn<QList<int>>("settled");    // banks that settled after a difference
    QTest::addColumn<bool>("good");
    QTest::addColumn<QString>("line");          // the verdict line, or its start
    QTest::addColumn<QStringList>("reasonParts");  // one text part per reason, in order

    const QString unknownGood = QStringLiteral(
        "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or "
        "an unlisted revision).");
    const QString doubtful = QStringLiteral("The dump does not look right: ");
    QTest::newRow("known good (software list)")
        << int(Image::GoodChecksum) << QByteArray(kSoftwareList) << QList<int>() << true
        << "The dump matches the known cartridge Gamma Quest (Bandai, 1999, SWJ-BAN001)." << QStringList();
    QTest::newRow("known good with a bad checksum") << int(Image::BadChecksum) << QByteArray(kSoftwareList)
                                                    << QList<int>() << true
                                                    << "The dump matches the known cartridge Gamma Quest (Bandai, 1999, SWJ-BAN001)."
                                                    << QStringList();
    QTest::newRow("user DAT entry matching by SHA-1") << int(Image::BadChecksum) << QByteArray(kUserDat) << QList<int>()
                                                      << true << "The dump matches the known cartridge Delta (Japan)."
                                                      << QStringList();
    QTest::newRow("unknown with a good checksum") << int(Image::GoodChecksum) << QByteArray() << QList<int>() << true
                                                  << unknownGood << QStringList();
    QTest::newRow("bad checksum, unknown") << int(Image::BadChecksum) << QByteArray() << QList<int>() << false << doubtful
                                           << QStringList{QStringLiteral("does not match the sum of the dumped bytes")};
    QTest::newRow("forged CRC32 with a listed size") << int(Image::BadChecksum) << QByteArray(kForgedCrc) << QList<int>()
                                                     << false << doubtful
                                                     << QStringList{QStringLiteral("no known good dump")};
    QTest::newRow("all 0xFF") << int(Image::AllFF) << QByteArray() << QList<int>() << false << doubtful
                              << QStringList{QStringLiteral("every byte reads 0xFF")};
    QTest::newRow("smaller than the header's ROM size")
        << int(Image::TopOfLargerRom) << QByteArray() << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("the dump (1 MB (8 Mbit)) is smaller than the ROM size the header gives (4 MB (32 Mbit))")};
    QTest::newRow("a bank settled after a difference") << int(Image::GoodChecksum) << QByteArray() << QList<int>{0xF3, 0xFA}
                                                       << false << doubtful
                                                       << QStringList{QStringLiteral("bank 0xF3, 0xFA differed")};
    QTest::newRow("every reason at once") << int(Image::BadChecksum) << QByteArray() << QList<int>{0xF0} << false
                                          << doubtful
                                          << QStringList{QStringLiteral("checksum"), QStringLiteral("bank 0xF0")};
}

void TestDumpVerdict::verdicts()
{
    QFETCH(int, image);
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, settled);
    QFETCH(bool, good);
    QFETCH(QString, line);
    QFETCH(QStringList, reasonParts);

    const std::vector<uint8_t> bytes = makeImage(Image(image));
    DumpDigest digest;
    // In banks, as the dump adds them.
    for (size_t at = 0; at < bytes.size(); at += 0x10000)
        digest.add(bytes.data() + at, 0x10000);
    DumpFacts facts = korvo::dumpFacts(digest, QStringLiteral("dump.ws"));
    facts.settledBanks.assign(settled.begin(), settled.end());

    KnownCartridges lists = KnownCartridges::carried();
    if (!list.isEmpty()) {
        QByteArray text = listFor(list, facts);
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY2(lists.addXml(buffer, QStringLiteral("mine.dat"), error), qPrintable(error));
    }
    const DumpVerdict verdict = korvo::judgeDump(facts, lists);
    QCOMPARE(verdict.good, good);
    QVERIFY2(verdict.line.startsWith(line), qPrintable(verdict.line));
    QCOMPARE(verdict.reasons.size(), reasonParts.size());
    for (int i = 0; i < reasonParts.size(); ++i) {
        QVERIFY2(verdict.reasons[i].contains(reasonParts[i]), qPrintable(verdict.reasons[i]));
        QVERIFY(verdict.line.contains(verdict.reasons[i]));  // every reason is in the line
    }
    QCOMPARE(bool(verdict.match), line.startsWith(QStringLiteral("The dump matches")));
}

// The facts the verdict stands on, from the digest the bank loop feeds.
void TestDumpVerdict::factsOfADump()
{
    const std::vector<uint8_t> bytes = makeImage(Image::BadChecksum);
    DumpDigest digest;
    digest.add(bytes.data(), int(bytes.size()));
    const DumpFacts facts = korvo::dumpFacts(digest, QStringLiteral("x.ws"));
    QCOMPARE(facts.bytes, qint64(bytes.size()));
    QCOMPARE(facts.header.romSize, 0x100000);
    QVERIFY(facts.checksumChecked);
    QVERIFY(!facts.checksumOk);
    QCOMPARE(uint16_t(facts.header.checksum - facts.computedChecksum), uint16_t(0x0101));
    QVERIFY(!facts.allErased);
    QCOMPARE(facts.sha1.size(), 20);

    // One byte short of all 0xFF is not "all 0xFF".
    std::vector<uint8_t> almost(0x20000, 0xFF);
    almost[0x1FFF0] = 0xFE;
    DumpDigest nearly;
    nearly.add(almost.data(), int(almost.size()));
    QVERIFY(!korvo::dumpFacts(nearly, QString()).allErased);
}

// "Every byte 0xFF" is summed on the digest's own thread, piece by piece: it
// holds whatever the sizes the bytes arrive in, and one byte off anywhere
// (first, last, at a piece's edge) breaks it.
void TestDumpVerdict::allErasedAcrossPieces_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("chunk");  // bytes per add()
    QTest::addColumn<int>("off");    // the offset of one 0xFE byte; -1: none
    QTest::addColumn<bool>("erased");

    QTest::newRow("whole banks") << 0x40000 << 0x10000 << -1 << true;
    QTest::newRow("odd chunks") << 0x30000 << 0x3001 << -1 << true;
    QTest::newRow("tiny chunks, short file") << 0x1234 << 7 << -1 << true;
    QTest::newRow("first byte") << 0x30000 << 0x3001 << 0 << false;
    QTest::newRow("last byte of a piece") << 0x30000 << 0x3001 << 0xFFFF << false;
    QTest::newRow("first byte of a piece") << 0x30000 << 0x3001 << 0x10000 << false;
    QTest::newRow("last byte") << 0x30000 << 0x10000 << 0x2FFFF << false;
    QTest::newRow("empty") << 0 << 1 << -1 << false;
}

void TestDumpVerdict::allErasedAcrossPieces()
{
    QFETCH(int, total);
    QFETCH(int, chunk);
    QFETCH(int, off);
    QFETCH(bool, erased);

    std::vector<uint8_t> bytes(size_t(total), 0xFF);
    if (off >= 0)
        bytes[size_t(off)] = 0xFE;
    DumpDigest digest;
    for (int at = 0; at < total; at += chunk)
        digest.add(bytes.data() + at, std::min(chunk, total - at));
    QCOMPARE(digest.allErased(), erased);
    QCOMPARE(korvo::dumpFacts(digest, QString()).allErased, erased);
}

QTEST_GUILESS_MAIN(TestDumpVerdict)
#include "tst_dumpverdict.moc"
