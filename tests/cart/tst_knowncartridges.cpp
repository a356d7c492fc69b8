/*
 * Tests the lists of known cartridges: reading logiqx and software-list XML, looking entries up,
 * warning about faults, and the table the program carries. A lookup by size and SHA-1 identifies a
 * cartridge, while one by size and CRC32 finds just entries that have no valid SHA-1 and counts as
 * evidence. Lists reach KnownCartridges as XML, as a ListIndex with or without a cache file, or as
 * a table, and the tests expect the same answers each way. The two XML samples below feed most
 * tests, so a change to their entries or line breaks shifts the expected counts and line numbers.
 */
#include "cart/KnownCartridges.h"
#include "cart/ListIndex.h"
#include "support/DataHome.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using korvo::KnownCartridge;
using korvo::KnownCartridges;

namespace {

// Two games in the logiqx form preservation groups publish.
const char kLogiqx[] = "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
                       "\"http://www.logiqx.com/Dats/datafile.dtd\">\n" R"xml(<datafile>
  <header><name>Test - WonderSwan</name></header>
  <game name="Alpha (Japan)">
    <description>Alpha (Japan)</description>
    <rom name="Alpha (Japan).ws" size="1048576" crc="0a1b2c3d" md5="00112233445566778899aabbccddeeff" sha1="1111111111111111111111111111111111111111"/>
  </game>
  <game name="Beta (Japan)">
    <description>Beta (Japan)</description>
    <year>2000</year>
    <manufacturer>Maker</manufacturer>
    <rom name="Beta (Japan).wsc" size="524288" crc="DEADBEEF"/>
  </game>
  <game name="Zeta (Japan)">
    <description>Zeta (Japan)</description>
    <rom name="Zeta (Japan).ws" size="262144" crc="0badf00d" sha1="777777777777777777777777777777777777777700"/>
  </game>
  <game name="Bad (Japan)">
    <rom name="Bad (Japan).ws" size="524288" crc="12345678" sha1="2222222222222222222222222222222222222222" status="baddump"/>
  </game>
</datafile>
)xml";

// The software-list form of Debian's mame-data hash files: one whole ROM,
// one ROM made of two chips (no hash of the whole), one bad dump.
const char kSoftwareList[] = R"xml(<?xml version="1.0"?>
<!DOCTYPE softwarelist SYSTEM "softwarelist.dtd">
<softwarelist name="wswan" description="Test cartridges">
  <software name="gamma">
    <description>Gamma Quest</description>
    <year>1999</year>
    <publisher>Bandai</publisher>
    <info name="serial" value="SWJ-BAN001"/>
    <info name="alt_title" value="ガンマ"/>
    <part name="cart" interface="wswan_cart">
      <dataarea name="rom" size="2097152">
        <rom name="gamma.u3" size="2097152" crc="01020304" sha1="3333333333333333333333333333333333333333" offset="000000"/>
      </dataarea>
      <dataarea name="sram" size="32768"></dataarea>
    </part>
  </software>
  <software name="split">
    <description>Split Chips</description>
    <part name="cart" interface="wswan_cart">
      <dataarea name="rom" size="4194304">
        <rom name="a.u4" size="2097152" crc="0a0a0a0a" sha1="4444444444444444444444444444444444444444" offset="0"/>
        <rom name="b.u5" size="2097152" crc="0b0b0b0b" sha1="5555555555555555555555555555555555555555" offset="2097152"/>
      </dataarea>
    </part>
  </software>
  <software name="baddie">
    <description>Bad Dump</description>
    <part name="cart" interface="wswan_cart">
      <dataarea name="rom" size="1048576">
        <rom name="x.u3" size="1048576" crc="0c0c0c0c" sha1="6666666666666666666666666666666666666666" offset="0" status="baddump"/>
      </dataarea>
    </part>
  </software>
</softwarelist>
)xml";

// Turns 40 equal hex digits into the 20 raw bytes that the lookups take: sha('1') is twenty bytes
// of 0x11 and matches the list's sha1 attribute of forty 1s.
QByteArray sha(char digit)
{
    return QByteArray::fromHex(QByteArray(40, digit));
}

// Replaces whatever the path held before, and treats a short write as failure, so a test never
// runs on a half-written list.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

} // namespace

class TestKnownCartridges : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void matchRules_data();
    void matchRules();
    void brokenFiles_data();
    void brokenFiles();
    void entryWarnings_data();
    void entryWarnings();
    void userFolderAndExtraFiles();
    void carriedTable_data();
    void carriedTable();
    void carriedTableWalk();
    void generatorAgreesWithReader();

private:
    // Shared by the tests of the class and deleted with it, so tests that must not see each
    // other's files use different names in it.
    QTemporaryDir m_dir;
    QString m_dataHome;
};

void TestKnownCartridges::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user's folder of lists lives here for this test.
    m_dataHome = korvotest::useTestDataHome(m_dir.filePath(QStringLiteral("share")));
}

void TestKnownCartridges::matchRules_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<quint32>("crc");
    QTest::addColumn<QByteArray>("sha1");
    QTest::addColumn<QString>("title");     // by SHA-1 (identity); empty: none
    QTest::addColumn<QString>("crcTitle");  // by CRC32 among entries without SHA-1 (evidence); empty: none
    QTest::addColumn<QString>("publisher");

    const QByteArray dat(kLogiqx);
    const QByteArray sl(kSoftwareList);
    QTest::newRow("DAT: SHA-1 and size") << dat << qint64(1048576) << quint32(0) << sha('1') << "Alpha (Japan)" << ""
                                         << "";
    // The CRC32 of a listed entry with SHA-1, but another SHA-1: a forged file.
    QTest::newRow("DAT: CRC32 and size, SHA-1 differs") << dat << qint64(1048576) << quint32(0x0a1b2c3d) << sha('9')
                                                        << "" << "" << "";
    // Alpha is listed with 1048576 bytes. The right SHA-1 at half that size must find nothing, as
    // the size is part of the key.
    QTest::newRow("DAT: SHA-1 with another size") << dat << qint64(524288) << quint32(0) << sha('1') << "" << "" << "";
    // Beta carries a CRC32 and no SHA-1, so the CRC32 lookup returns it while the SHA-1 lookup
    // stays without a result.
    QTest::newRow("DAT: no SHA-1 in the list, CRC32 and size are evidence only")
        << dat << qint64(524288) << quint32(0xdeadbeef) << sha('9') << "" << "Beta (Japan)" << "Maker";
    QTest::newRow("DAT: CRC32 of an entry without SHA-1, other size")
        << dat << qint64(1048576) << quint32(0xdeadbeef) << sha('9') << "" << "" << "";
    QTest::newRow("DAT: malformed SHA-1, CRC32 and size are evidence only")
        << dat << qint64(262144) << quint32(0x0badf00d) << sha('9') << "" << "Zeta (Japan)" << "";
    // Its first 40 digits are a SHA-1; the 42 of them are none.
    QTest::newRow("DAT: malformed SHA-1 is no SHA-1") << dat << qint64(262144) << quint32(0) << sha('7') << "" << ""
                                                      << "";
    // Size, CRC32 and SHA-1 all agree with the listed entry. Its baddump status alone keeps it out
    // of both lookups.
    QTest::newRow("DAT: a bad dump is no known good dump") << dat << qint64(524288) << quint32(0x12345678) << sha('2')
                                                           << "" << "" << "";
    QTest::newRow("software list: SHA-1 and size") << sl << qint64(2097152) << quint32(0) << sha('3') << "Gamma Quest"
                                                   << "" << "Bandai";
    // The chip has 2097152 bytes in a data area of 4194304, so its hashes describe half the ROM
    // and must not name the game.
    QTest::newRow("software list: one chip of two is not the whole ROM")
        << sl << qint64(2097152) << quint32(0x0a0a0a0a) << sha('4') << "" << "" << "";
    QTest::newRow("software list: bad dump") << sl << qint64(1048576) << quint32(0x0c0c0c0c) << sha('6') << "" << ""
                                             << "";
}

// The same rules whichever way a list is held: in memory, through its index
// made now, and through the index kept in the cache folder by the run before.
void TestKnownCartridges::matchRules()
{
    QFETCH(QByteArray, list);
    QFETCH(qint64, size);
    QFETCH(quint32, crc);
    QFETCH(QByteArray, sha1);
    QFETCH(QString, title);
    QFETCH(QString, crcTitle);
    QFETCH(QString, publisher);

    const QString path = m_dir.filePath(QStringLiteral("rules.dat"));
    QVERIFY(writeText(path, list));
    const QString cache = m_dir.filePath(QStringLiteral("rules.idx"));
    // Rows share the path, so an index left by the previous row would describe another list.
    // Without it, the first load of the third way has to build a new one.
    QFile::remove(cache);
    // Way 0 parses the XML from memory, way 1 loads an index without a cache path, and way 2 loads
    // twice with one, so that its second load finds the cache written by its first.
    for (int way = 0; way < 3; ++way) {
        KnownCartridges lists;
        QString error;
        std::vector<korvo::ListWarning> warnings;
        bool fromCache = false;
        if (way == 0) {
            QBuffer buffer(&list);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            QVERIFY2(lists.addXml(buffer, path, error), qPrintable(error));
        } else {
            lists.addIndex(korvo::ListIndex::load(path, way == 1 ? QString() : cache, error, warnings, &fromCache));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The third way is the second load with a cache file.
            if (way == 2)
                lists.addIndex(korvo::ListIndex::load(path, cache, error, warnings, &fromCache));
            // In way 2 the flag holds the result of the second load, which overwrote that of the
            // first. The list has by then been added twice, and the lookups below must still give
            // the same answers.
            QCOMPARE(fromCache, way == 2);
        }
        const std::optional<KnownCartridge> found = lists.findBySha1(size, sha1);
        QCOMPARE(found ? found->title : QString(), title);
        const std::optional<KnownCartridge> evidence = lists.findByCrc32(size, crc);
        QCOMPARE(evidence ? evidence->title : QString(), crcTitle);
        // The expected publisher belongs to whichever lookup has a result, so both go through the
        // same checks and a missing one is passed over.
        for (const std::optional<KnownCartridge>& entry : {found, evidence}) {
            if (entry) {
                QCOMPARE(entry->publisher, publisher);
                QCOMPARE(entry->size, size);
                // For a list read from disk the entry records the path, and its last part is
                // compared here. Entries of the carried table hold a short list name instead.
                QCOMPARE(QFileInfo(entry->list).fileName(), QStringLiteral("rules.dat"));
            }
        }
        if (evidence) {
            // Guards the rule behind the CRC32 lookup: an entry with a SHA-1 must never be offered
            // on its CRC32, since a forged file can copy that.
            QVERIFY(evidence->sha1.isEmpty());
            QVERIFY(evidence->hasCrc32);
            QCOMPARE(evidence->crc32, crc);
        }
        if (found)
            QCOMPARE(found->sha1, sha1);
    }
}

void TestKnownCartridges::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("content");  // written to the file; "<none>": no file at all
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("errorPart");   // what the error names
    QTest::addColumn<int>("entries");         // added when accepted

    // Four games are listed and three are kept, the bad dump being left out. Zeta counts although
    // its SHA-1 is malformed.
    QTest::newRow("logiqx DAT") << QByteArray(kLogiqx) << true << "" << 3;
    // One of three: the split ROM has no hash of the whole, and the last entry is a bad dump.
    QTest::newRow("software list") << QByteArray(kSoftwareList) << true << "" << 1;
    QTest::newRow("a list with no entries") << QByteArray("<?xml version=\"1.0\"?>\n<datafile>\n</datafile>\n") << true
                                            << "" << 0;
    QTest::newRow("empty file") << QByteArray() << false << "empty" << 0;
    QByteArray cut(kLogiqx);
    // The cut leaves Alpha complete and <datafile> open, so a reader that kept entries as it went
    // would hold one when the error comes.
    cut.truncate(cut.indexOf("<game name=\"Beta"));  // ends inside <datafile>
    QTest::newRow("cut short") << cut << false << "line " << 0;
    QByteArray mangled(kSoftwareList);
    mangled.replace("</description>\n    <year>1999", "</descr>\n    <year>1999");
    QTest::newRow("mismatched tag on line 5") << mangled << false << "line 5:" << 0;
    QTest::newRow("other XML") << QByteArray("<html><body/></html>") << false << "<html>" << 0;
    QTest::newRow("not there") << QByteArray("<none>") << false << "" << 0;
}

void TestKnownCartridges::brokenFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);
    QFETCH(QString, errorPart);
    QFETCH(int, entries);

    // The row's tag makes the file name, so the row that writes no file cannot pick up one left by
    // another row.
    const QString path = m_dir.filePath(QStringLiteral("list-%1.dat").arg(QTest::currentDataTag()));
    if (content != "<none>")
        QVERIFY(writeText(path, content));
    KnownCartridges lists;
    QString error;
    QCOMPARE(lists.addFile(path, error), accepted);
    // An accepted file must leave the error text empty and a refused one must fill it, so callers
    // may rely on either sign.
    QCOMPARE(error.isEmpty(), accepted);
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    // Nothing of a broken file is kept.
    QCOMPARE(int(lists.entries().size()), entries);
}

// Faults of single entries: each warned about once, naming the file and the
// line, the rest of the list used; the same from the list, from its index
// and from the index kept in the cache.
void TestKnownCartridges::entryWarnings_data()
{
    QTest::addColumn<QByteArray>("games");      // inside <datafile>, from line 3
    QTest::addColumn<QStringList>("warnings");  // a part of each warning line, in order
    QTest::addColumn<QString>("title");         // of the entry found by CRC32 0x0badf00d and 262144 bytes; empty: none

    const QByteArray rom = "<rom name=\"z.ws\" size=\"262144\" crc=\"0badf00d\" sha1=\"%1\"/>";
    const auto game = [&](const char* description, const QByteArray& sha1) {
        return QByteArray("<game name=\"z\">\n") + description + "\n" + QByteArray(rom).replace("%1", sha1) + "\n</game>\n";
    };
    const QByteArray sha40(40, '7');
    QTest::newRow("SHA-1 of 42 digits")
        << game("<description>Zeta</description>", sha40 + "00")
        << QStringList{QStringLiteral("list.dat, line 5: the SHA-1 \"") + QString::fromLatin1(sha40) + "00\" of Zeta is not 40"}
        << "Zeta";
    QTest::newRow("SHA-1 of 39 digits") << game("<description>Zeta</description>", sha40.left(39))
                                        << QStringList{QStringLiteral("line 5: the SHA-1")} << "Zeta";
    QTest::newRow("SHA-1 with a letter past f") << game("<description>Zeta</description>", sha40.left(39) + "g")
                                                << QStringList{QStringLiteral("line 5: the SHA-1")} << "Zeta";
    // A good SHA-1: no warning, and no CRC32 match (the entry has its SHA-1).
    QTest::newRow("upper-case SHA-1 is one") << game("<description>Zeta</description>", "ABCDEF" + sha40.left(34))
                                             << QStringList() << "";
    // The SHA-1 is also one digit short, yet one warning is expected: an entry that is skipped
    // gets no second complaint about its hash.
    QTest::newRow("empty description") << game("<description></description>", sha40.left(39))
                                       << QStringList{QStringLiteral("list.dat, line 4: an entry with an empty description is skipped")}
                                       << "";
    QTest::newRow("blank description") << game("<description>  </description>", "")
                                       << QStringList{QStringLiteral("line 4: an entry with an empty description")} << "";
    // The entity is declared nowhere, so it yields no text and the description counts as empty,
    // like the blank one above.
    QTest::newRow("unresolved entity as description") << game("<description>&zeta;</description>", "")
                                                      << QStringList{QStringLiteral("line 4: an entry with an empty description")}
                                                      << "";
    QTest::newRow("no description: the name is the title") << game("", "") << QStringList() << "z";
    // The first game stays usable through its CRC32 despite the bad hash, and the second is
    // skipped despite a good one. The warnings come in the order of the lines, 5 and then 8.
    QTest::newRow("two faults, two lines")
        << game("<description>Zeta</description>", "x") + game("<description/>", sha40)
        << QStringList{QStringLiteral("line 5: the SHA-1 \"x\" of Zeta"), QStringLiteral("line 8: an entry with an empty")}
        << "Zeta";
}

void TestKnownCartridges::entryWarnings()
{
    QFETCH(QByteArray, games);
    QFETCH(QStringList, warnings);
    QFETCH(QString, title);

    // The external DTD of logiqx files: with it, an entity the file does
    // not declare is no XML error, only text that cannot be resolved.
    const QByteArray text = "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
                            "\"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n"
                            + games + "</datafile>\n";
    const QString path = m_dir.filePath(QStringLiteral("list.dat"));
    QVERIFY(writeText(path, text));
    const QString cache = m_dir.filePath(QStringLiteral("list.idx"));
    // Removing the cache makes way 1 build and store the index, and way 2 then read it back. A
    // leftover cache would already serve way 1 and fail the fromCache check.
    QFile::remove(cache);
    for (int way = 0; way < 3; ++way) {
        KnownCartridges lists;
        QString error;
        std::vector<korvo::ListWarning> faults;
        bool fromCache = false;
        if (way == 0)
            QVERIFY2(lists.addFile(path, error, &faults), qPrintable(error));
        else  // the second time from the cache the first one made
            lists.addIndex(korvo::ListIndex::load(path, cache, error, faults, &fromCache));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // True for the last way alone. It also proves that the warnings checked below came out of
        // the cache file and not from a new parse of the list.
        QCOMPARE(fromCache, way == 2);
        // A differing count ends the test here, which keeps the index into faults in range in the
        // loop below.
        QCOMPARE(int(faults.size()), warnings.size());
        for (int i = 0; i < warnings.size(); ++i) {
            const QString line = korvo::listWarningText(path, faults[size_t(i)]);
            // The warning shows the path with the platform's own separators, so the expected text
            // has to be converted the same way.
            QVERIFY2(line.startsWith(QStringLiteral("Warning: the known-cartridge list ") + QDir::toNativeSeparators(path)),
                     qPrintable(line));
            QVERIFY2(line.contains(warnings[i]), qPrintable(line));
        }
        const std::optional<KnownCartridge> found = lists.findByCrc32(262144, 0x0badf00d);
        QCOMPARE(found ? found->title : QString(), title);
    }
}

void TestKnownCartridges::userFolderAndExtraFiles()
{
    const QString folder = korvo::userDatabaseFolder();
    QCOMPARE(folder, m_dataHome + QStringLiteral("/korvo/databases"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeText(folder + QStringLiteral("/a-good.dat"), kLogiqx));
    QVERIFY(writeText(folder + QStringLiteral("/b-broken.xml"), QByteArray("<datafile><game>")));
    QVERIFY(writeText(folder + QStringLiteral("/c-empty.dat"), QByteArray()));
    // The content is as broken as that of b-broken.xml, yet no warning is expected for it: the
    // extension decides which files in the folder are taken as lists.
    QVERIFY(writeText(folder + QStringLiteral("/d-ignored.txt"), QByteArray("<datafile><game>")));
    // Stays empty on Windows, where the links and the FIFO are not created, so the expected list
    // below fits both cases.
    QStringList unusable;  // in name order: the warnings' order
#ifndef Q_OS_WIN
    // Links that lead nowhere, and what is no file, get the same warning as
    // a list that cannot be read; a FIFO is never opened for reading (that
    // would wait for a writer).
    QVERIFY(QFile::link(QStringLiteral("e-loop.dat"), folder + QStringLiteral("/e-loop.dat")));
    // The target is never created, so the link exists in the folder listing but opening it fails.
    QVERIFY(QFile::link(folder + QStringLiteral("/nowhere"), folder + QStringLiteral("/f-gone.xml")));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/g-fifo.dat")).constData(), 0600), 0);
    unusable << QStringLiteral("e-loop.dat is skipped: Too many levels of symbolic links")
             << QStringLiteral("f-gone.xml is skipped: No such file or directory")
             << QStringLiteral("g-fifo.dat is skipped: not a regular file (a FIFO)");
#endif
    const QString extra = m_dir.filePath(QStringLiteral("extra.xml"));
    QVERIFY(writeText(extra, kSoftwareList));
    const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));

    QStringList warnings;
    // The extra files are read after the folder, which puts the warning for missing.xml last.
    const KnownCartridges lists = korvo::loadKnownCartridges({extra, missing}, warnings);
    // One line for each file that could not be used, naming it, and one for
    // each faulty entry, naming file and line; the rest count.
    const QStringList expected = QStringList{QStringLiteral("a-good.dat, line 17: the SHA-1"),
                                             QStringLiteral("b-broken.xml is skipped: line 1"),
                                             QStringLiteral("c-empty.dat is skipped: the file is empty")}
                                 + unusable + QStringList{QStringLiteral("missing.xml is skipped")};
    QCOMPARE(warnings.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(warnings[i].contains(expected[i]), qPrintable(warnings[i]));
    QCOMPARE(lists.findBySha1(1048576, sha('1'))->title, QStringLiteral("Alpha (Japan)"));  // from the folder
    QCOMPARE(lists.findBySha1(2097152, sha('3'))->title, QStringLiteral("Gamma Quest"));    // from the extra file
    QCOMPARE(lists.findByCrc32(262144, 0x0badf00d)->title, QStringLiteral("Zeta (Japan)"));
    // Still the carried table.
    QVERIFY(lists.findBySha1(1048576, QByteArray::fromHex("06447c248afce04c4f4a1c3b5f7a4ab6f383c94b")));
    // Takes the broken lists, links and FIFO away again, so tests that run later find no user
    // lists.
    QVERIFY(QDir(folder).removeRecursively());
}

void TestKnownCartridges::carriedTable_data()
{
    // Rows as the software lists wswan.xml and wscolor.xml give them.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("crc");
    QTest::addColumn<QString>("sha1");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("publisher");
    QTest::addColumn<QString>("serial");
    QTest::newRow("first of wswan") << qint64(1048576) << "425eb893" << "06447c248afce04c4f4a1c3b5f7a4ab6f383c94b"
                                    << "Anchorz Field" << "Sammy" << "SWJ-SUM004";
    QTest::newRow("armored unit") << qint64(1048576) << "04366d92" << "1578669c1fcf59ab5f5e603c6a65121d7ae209b1"
                                  << "Armored Unit" << "Sammy" << "SWJ-SUM003";
}

void TestKnownCartridges::carriedTable()
{
    QFETCH(qint64, size);
    QFETCH(QString, crc);
    QFETCH(QString, sha1);
    QFETCH(QString, title);
    QFETCH(QString, publisher);
    QFETCH(QString, serial);
    const KnownCartridges carried = KnownCartridges::carried();
    // The table column is hex text, while the lookup takes the raw 20 bytes.
    const std::optional<KnownCartridge> found = carried.findBySha1(size, QByteArray::fromHex(sha1.toLatin1()));
    QVERIFY(found);
    QCOMPARE(found->title, title);
    QCOMPARE(found->publisher, publisher);
    QCOMPARE(found->serial, serial);
    // Here the list is named by its short name, not by a path as for lists read from files.
    QCOMPARE(found->list, QStringLiteral("wswan"));
    // Its CRC32 alone does not make a match: the entry has a SHA-1.
    QVERIFY(!carried.findBySha1(size, sha('0')));
    // The CRC32 passed is the right one for this entry, so an empty result comes from the rule and
    // not from a wrong number.
    QVERIFY(!carried.findByCrc32(size, crc.toUInt(nullptr, 16)));
}

// Every row of the carried table becomes an entry, except the pieces of
// ROMs made of several chips and bad dumps; each has both hashes and a size
// of whole 64 KB banks.
void TestKnownCartridges::carriedTableWalk()
{
    // Reads the raw table with a few lines of its own code, so the expected count does not depend
    // on the reader under test.
    QFile table(QStringLiteral(KORVO_KNOWN_TABLE));
    QVERIFY(table.open(QIODevice::ReadOnly));
    int rows = 0, usable = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        QCOMPARE(f.size(), 15);
        ++rows;
        // A row counts when fields 2 and 4 are equal, field 3 is "0" and field 7 is "good"; the
        // condition adds 1 or 0. The fields are compared as text, so a zero written with more
        // digits would not count.
        usable += f[2] == f[4] && f[3] == "0" && f[7] == "good";
    }
    const KnownCartridges carried = KnownCartridges::carried();
    // An empty or truncated table would make the two counts agree as well, so a minimum number of
    // rows is required.
    QVERIFY(rows > 200);
    QCOMPARE(int(carried.entries().size()), usable);
    for (const KnownCartridge& entry : carried.entries()) {
        QCOMPARE(entry.sha1.size(), 20);
        QVERIFY(entry.hasCrc32);
        // 0x10000 is 65536, so a ROM of 1048576 bytes passes as 16 banks, while a size of 0 is
        // ruled out separately because its remainder is 0 too.
        QVERIFY(entry.size > 0 && entry.size % 0x10000 == 0);
        QVERIFY(!entry.title.isEmpty());
        // Looks each entry up by its own key. Two entries with the same size and SHA-1 but
        // different titles would fail for one of them.
        QCOMPARE(carried.findBySha1(entry.size, entry.sha1)->title, entry.title);
    }
}

// The table the script writes and the XML it was written from know the same
// cartridges.
void TestKnownCartridges::generatorAgreesWithReader()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The script needs an interpreter, and a machine without one skips the comparison instead of
    // failing it.
    if (python.isEmpty())
        QSKIP("python3 not found");
    const QString wswan = m_dir.filePath(QStringLiteral("wswan.xml"));
    const QString wscolor = m_dir.filePath(QStringLiteral("wscolor.xml"));
    const QString out = m_dir.filePath(QStringLiteral("table.tsv"));
    QVERIFY(writeText(wswan, kSoftwareList));
    QByteArray colour(kSoftwareList);
    // Changes the list name and the title but not the hashes, so the two lists hold the same ROM
    // under different titles. Neither reader may merge them.
    colour.replace("name=\"wswan\"", "name=\"wscolor\"").replace("Gamma Quest", "Gamma Colour");
    QVERIFY(writeText(wscolor, colour));
    QProcess script;
    // The script takes the two XML files first and the table to write last.
    script.start(python, {QStringLiteral(KORVO_KNOWN_SCRIPT), wswan, wscolor, out});
    QVERIFY(script.waitForFinished(60000));
    // Checked before the table is opened, so a script that stopped halfway is reported as such and
    // not as a difference between entries.
    QCOMPARE(script.exitCode(), 0);

    QFile table(out);
    QVERIFY(table.open(QIODevice::ReadOnly));
    KnownCartridges fromTable;
    fromTable.addTable(table.readAll());
    KnownCartridges fromXml;
    QString error;
    QVERIFY(fromXml.addFile(wswan, error));
    QVERIFY(fromXml.addFile(wscolor, error));
    QCOMPARE(fromTable.entries().size(), fromXml.entries().size());
    // One usable entry from each list. Without this number, two readers that both found nothing
    // would agree.
    QCOMPARE(int(fromTable.entries().size()), 2);
    // Entries are paired by position, so both sides have to keep the order of the lists, wswan
    // before wscolor.
    for (size_t i = 0; i < fromXml.entries().size(); ++i) {
        const KnownCartridge& a = fromTable.entries()[i];
        const KnownCartridge& b = fromXml.entries()[i];
        QCOMPARE(a.title, b.title);
        QCOMPARE(a.altTitle, b.altTitle);
        QCOMPARE(a.publisher, b.publisher);
        QCOMPARE(a.year, b.year);
        QCOMPARE(a.serial, b.serial);
        QCOMPARE(a.size, b.size);
        QCOMPARE(a.crc32, b.crc32);
        QCOMPARE(a.sha1, b.sha1);
    }
    QCOMPARE(fromTable.entries()[1].title, QStringLiteral("Gamma Colour"));
    // The list name is checked by itself and not in the loop, because the table side stores
    // "wscolor" where the XML side stores the file it came from.
    QCOMPARE(fromTable.entries()[1].list, QStringLiteral("wscolor"));
}

QTEST_GUILESS_MAIN(TestKnownCartridges)
#include "tst_knowncartridges.moc"
