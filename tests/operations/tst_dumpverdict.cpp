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

enum class Image {
    GoodChecksum,
    BadChecksum,
    AllFF,
    AllZero,
    TopOfLargerRom,
    Doubled,
    ZerosBefore,
    Mirrored,
    NotRead,
};

// A 1 MB ROM image (header ROM size code 3) with its checksum stored right,
// or 0x0101 off; the top 1 MB of a 4 MB ROM (code 6); 1 MB of 0xFF or of
// 0x00. Files larger than the ROM whose header ends them: the ROM twice, the
// ROM after 64 KB of zeros, a 4 MB dump of it (four mirrors). NotRead stands
// for a file larger than any cartridge, which is not read (the facts are
// made apart).
std::vector<uint8_t> makeImage(Image kind)
{
    constexpr uint32_t size = 0x100000;
    if (kind == Image::AllFF)
        return std::vector<uint8_t>(size, 0xFF);
    if (kind == Image::AllZero || kind == Image::NotRead)
        return std::vector<uint8_t>(size, 0x00);
    if (kind == Image::Doubled || kind == Image::ZerosBefore || kind == Image::Mirrored) {
        const std::vector<uint8_t> rom = makeImage(Image::GoodChecksum);
        std::vector<uint8_t> file(kind == Image::ZerosBefore ? 0x10000 : 0, 0x00);
        for (int copy = 0; copy < (kind == Image::Doubled ? 2 : kind == Image::Mirrored ? 4 : 1); ++copy)
            file.insert(file.end(), rom.begin(), rom.end());
        return file;
    }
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
// Entries without SHA-1 that the image's CRC32 and size match: what a file
// forged to a listed cartridge's CRC32 (four bytes changed) looks like to
// such an entry. The second's sha1 is the image's with one digit more: no
// SHA-1 at all, and warned about.
const char kCrcOnly[] =
    "<datafile><game name=\"real\"><description>Real Game</description>"
    "<rom name=\"r.ws\" size=\"%SIZE%\" crc=\"%CRC%\"/></game></datafile>";
const char kMalformedSha1[] =
    "<datafile><game name=\"real\"><description>Real Game</description>"
    "<rom name=\"r.ws\" size=\"%SIZE%\" crc=\"%CRC%\" sha1=\"%SHA1%0\"/></game></datafile>";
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
    QTest::addColumn<QString>("note");          // the CRC32-only entry the line ends by naming; empty: none
    QTest::addColumn<QString>("warning");       // a part of the one warning the list gives; empty: none

    const QString unknownGood = QStringLiteral(
        "The header checksum matches; the cartridge is not in the known-cartridge lists (a prototype, a homebrew or "
        "an unlisted revision).");
    const QString doubtful = QStringLiteral("The dump does not look right: ");
    const QString none;
    QTest::newRow("known good (software list)")
        << int(Image::GoodChecksum) << QByteArray(kSoftwareList) << QList<int>() << true
        << "The dump matches the known cartridge Gamma Quest (Bandai, 1999, SWJ-BAN001)." << QStringList() << none << none;
    QTest::newRow("known good with a bad checksum")
        << int(Image::BadChecksum) << QByteArray(kSoftwareList) << QList<int>() << true
        << "The dump matches the known cartridge Gamma Quest (Bandai, 1999, SWJ-BAN001)." << QStringList() << none << none;
    QTest::newRow("user DAT entry matching by SHA-1") << int(Image::BadChecksum) << QByteArray(kUserDat) << QList<int>()
                                                      << true << "The dump matches the known cartridge Delta (Japan)."
                                                      << QStringList() << none << none;
    QTest::newRow("unknown with a good checksum") << int(Image::GoodChecksum) << QByteArray() << QList<int>() << true
                                                  << unknownGood << QStringList() << none << none;
    QTest::newRow("bad checksum, unknown") << int(Image::BadChecksum) << QByteArray() << QList<int>() << false << doubtful
                                           << QStringList{QStringLiteral("does not match the sum of the dumped bytes")}
                                           << none << none;
    QTest::newRow("forged CRC32 with a listed size") << int(Image::BadChecksum) << QByteArray(kForgedCrc) << QList<int>()
                                                     << false << doubtful
                                                     << QStringList{QStringLiteral("no known good dump")} << none << none;
    // CRC32 is evidence, SHA-1 identity: an entry without a SHA-1 never makes
    // a dump good; the header checksum decides, as for an unlisted cartridge.
    const QString realGame = QStringLiteral("CRC32 and size match Real Game, an entry without SHA-1");
    QTest::newRow("entry without SHA-1, file forged to its CRC32")
        << int(Image::BadChecksum) << QByteArray(kCrcOnly) << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("no known good dump")} << realGame << none;
    QTest::newRow("entry with a malformed SHA-1, file forged to its CRC32")
        << int(Image::BadChecksum) << QByteArray(kMalformedSha1) << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("no known good dump")} << realGame
        << "mine.dat, line 1: the SHA-1 \"";
    QTest::newRow("entry without SHA-1, good checksum")
        << int(Image::GoodChecksum) << QByteArray(kCrcOnly) << QList<int>() << true
        << "The header checksum matches; CRC32 and size match Real Game, an entry without SHA-1." << QStringList()
        << realGame << none;
    QTest::newRow("all 0xFF") << int(Image::AllFF) << QByteArray() << QList<int>() << false << doubtful
                              << QStringList{QStringLiteral("every byte reads 0xFF")} << none << none;
    // Its header (all 0x00) sums right and names 128 KB.
    QTest::newRow("all 0x00") << int(Image::AllZero) << QByteArray() << QList<int>() << false << doubtful
                              << QStringList{QStringLiteral("every byte is 0x00"),
                                             QStringLiteral("the dump (1 MB (8 Mbit)) is larger than the ROM size the "
                                                            "header gives (128 KB (1 Mbit)): only its last 128 KB")}
                              << none << none;
    QTest::newRow("smaller than the header's ROM size")
        << int(Image::TopOfLargerRom) << QByteArray() << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("the dump (1 MB (8 Mbit)) is smaller than the ROM size the header gives (4 MB (32 Mbit))")}
        << none << none;
    // Larger than the header's ROM size: the ROM at the file's end sums
    // right, what lies before it is no part of it.
    QTest::newRow("the ROM twice") << int(Image::Doubled) << QByteArray() << QList<int>() << false << doubtful
                                   << QStringList{QStringLiteral("the dump (2 MB (16 Mbit)) is larger than the ROM size the "
                                                                 "header gives (1 MB (8 Mbit)): only its last 1 MB (8 Mbit) "
                                                                 "can be the ROM")}
                                   << none << none;
    QTest::newRow("64 KB of zeros before the ROM")
        << int(Image::ZerosBefore) << QByteArray() << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("the dump (1088 KB (8704 Kbit)) is larger than the ROM size the header gives")}
        << none << none;
    QTest::newRow("a 4 MB dump of a 1 MB cartridge")
        << int(Image::Mirrored) << QByteArray() << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("the dump (4 MB (32 Mbit)) is larger than the ROM size the header gives")} << none
        << none;
    // A list that knows the whole file by its SHA-1 vouches for it.
    QTest::newRow("the ROM twice, known by SHA-1") << int(Image::Doubled) << QByteArray(kUserDat) << QList<int>() << true
                                                   << "The dump matches the known cartridge Delta (Japan)."
                                                   << QStringList() << none << none;
    QTest::newRow("larger than any cartridge")
        << int(Image::NotRead) << QByteArray() << QList<int>() << false << doubtful
        << QStringList{QStringLiteral("the file (17179869184 bytes) is larger than any cartridge (16 MB (128 Mbit))")}
        << none << none;
    QTest::newRow("a bank settled after a difference") << int(Image::GoodChecksum) << QByteArray() << QList<int>{0xF3, 0xFA}
                                                       << false << doubtful
                                                       << QStringList{QStringLiteral("bank 0xF3, 0xFA differed")} << none
                                                       << none;
    QTest::newRow("every reason at once") << int(Image::BadChecksum) << QByteArray() << QList<int>{0xF0} << false
                                          << doubtful
                                          << QStringList{QStringLiteral("checksum"), QStringLiteral("bank 0xF0")} << none
                                          << none;
}

void TestDumpVerdict::verdicts()
{
    QFETCH(int, image);
    QFETCH(QByteArray, list);
    QFETCH(QList<int>, settled);
    QFETCH(bool, good);
    QFETCH(QString, line);
    QFETCH(QStringList, reasonParts);
    QFETCH(QString, note);
    QFETCH(QString, warning);

    const std::vector<uint8_t> bytes = makeImage(Image(image));
    DumpDigest digest;
    // In banks, as the dump adds them.
    for (size_t at = 0; at < bytes.size(); at += 0x10000)
        digest.add(bytes.data() + at, 0x10000);
    DumpFacts facts = korvo::dumpFacts(digest, QStringLiteral("dump.ws"));
    facts.settledBanks.assign(settled.begin(), settled.end());
    if (Image(image) == Image::NotRead) {
        facts = DumpFacts();
        facts.file = QStringLiteral("huge.ws");
        facts.bytes = qint64(16) << 30;
        facts.largerThanAnyCartridge = true;
    }

    KnownCartridges lists = KnownCartridges::carried();
    std::vector<korvo::ListWarning> warnings;
    if (!list.isEmpty()) {
        QByteArray text = listFor(list, facts);
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY2(lists.addXml(buffer, QStringLiteral("mine.dat"), error, &warnings), qPrintable(error));
    }
    QCOMPARE(int(warnings.size()), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        const QString text = korvo::listWarningText(QStringLiteral("mine.dat"), warnings[0]);
        QVERIFY2(text.contains(warning), qPrintable(text));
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
    // The entry without SHA-1 is named, in the line too, and nowhere else.
    QCOMPARE(verdict.crc32Note, note);
    QCOMPARE(bool(verdict.crc32Match), !note.isEmpty());
    if (!note.isEmpty())
        QVERIFY2(verdict.line.endsWith(note + QLatin1Char('.')), qPrintable(verdict.line));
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
    QVERIFY(!facts.allZero);
    QCOMPARE(facts.sha1.size(), 20);

    // One byte short of all 0xFF is not "all 0xFF".
    std::vector<uint8_t> almost(0x20000, 0xFF);
    almost[0x1FFF0] = 0xFE;
    DumpDigest nearly;
    nearly.add(almost.data(), int(almost.size()));
    QVERIFY(!korvo::dumpFacts(nearly, QString()).allErased);
    // Nor is one byte short of all 0x00 "all 0x00", wherever the byte is.
    for (int at : {0, 0xFFFF, 0x10000, 0x1FFFF}) {
        std::vector<uint8_t> zeros(0x20000, 0x00);
        zeros[size_t(at)] = 0x01;
        DumpDigest notQuite;
        notQuite.add(zeros.data(), int(zeros.size()));
        QVERIFY(!korvo::dumpFacts(notQuite, QString()).allZero);
        zeros[size_t(at)] = 0x00;
        DumpDigest all;
        all.add(zeros.data(), int(zeros.size()));
        QVERIFY(korvo::dumpFacts(all, QString()).allZero);
    }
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
