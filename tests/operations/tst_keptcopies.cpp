// The names of the copies the program keeps, and finding them again.

#include "operations/KeptCopies.h"

#include "support/DataHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using korvo::CartridgeHeader;
using korvo::CopyKind;
using korvo::KeptCopy;

namespace {

// Takes plain ints so the tests can pass hex literals and fetched columns without casts. Each
// number keeps its low byte only, so values must stay within 0x00 to 0xFF.
CartridgeHeader header(int publisher, int gameId, int revision, bool colour = false)
{
    CartridgeHeader h;
    h.publisher = uint8_t(publisher);
    h.gameId = uint8_t(gameId);
    h.revision = uint8_t(revision);
    h.colour = colour;
    return h;
}

// Creates or empties the file and fills it with exactly that many bytes; false if it can't be
// opened or the write falls short. The folder must exist already, as QFile doesn't make it. The
// file closes on return, so its size on disk is then complete.
bool touch(const QString& path, int bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(bytes, 'x')) == bytes;
}

} // namespace

// Qt Test runs the slots in the order declared and pairs nameAndBack with nameAndBack_data by
// name. Q_OBJECT in a .cpp needs the .moc include at the end.
class TestKeptCopies : public QObject {
    Q_OBJECT
private slots:
    // Runs before the tests, so the folders they ask for lie under the temporary home. The
    // returned root is what listedNewestFirst checks those folders against.
    void initTestCase() { m_data = korvotest::useTestDataHome(m_home.path()); }
    void nameAndBack_data();
    void nameAndBack();
    void namesThatAreNoCopies();
    void twoInOneSecond();
    void listedNewestFirst();
    void latestOfTheCartridge();

private:
    QTemporaryDir m_home;
    QString m_data;
};

void TestKeptCopies::nameAndBack_data()
{
    QTest::addColumn<int>("publisher");
    QTest::addColumn<int>("gameId");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("save") << 0x26 << 0x42 << 0x50 << ".sav" << "pub26-game42-rev50-20261217-155714.sav";
    QTest::newRow("flash copy of a Color game") << 0x01 << 0x2F << 0x00 << ".wsc" << "pub01-game2F-rev00-20261217-155714.wsc";
    // One non-zero number is enough to name the cartridge: the game is written as 00 and reads
    // back as 0, not as unknown.
    QTest::newRow("publisher only") << 0xB5 << 0x00 << 0x01 << ".ws" << "pubB5-game00-rev01-20261217-155714.ws";
    // With both numbers zero the name drops the revision too, so 7 can't be read back and -1 is
    // expected.
    QTest::newRow("no publisher, no game") << 0x00 << 0x00 << 0x07 << ".sav" << "cartridge-20261217-155714.sav";
}

// A name says which number is which, and reads back to the same numbers and time.
void TestKeptCopies::nameAndBack()
{
    QFETCH(int, publisher);
    QFETCH(int, gameId);
    QFETCH(int, revision);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    // Whole seconds only: the name holds no milliseconds, so any here would make the time read
    // back differ.
    const QDateTime when(QDate(2026, 12, 17), QTime(15, 57, 14));
    QCOMPARE(korvo::keptCopyName(header(publisher, gameId, revision), when, suffix), name);
    const std::optional<KeptCopy> back = korvo::parseKeptCopyName(name);
    QVERIFY(back);
    QCOMPARE(back->when, when);
    QCOMPARE(back->kind, suffix == QLatin1String(".sav") ? CopyKind::Save : CopyKind::Flash);
    const bool named = publisher != 0 || gameId != 0;
    QCOMPARE(back->named, named);
    // -1 lies outside a byte's range, which keeps "not given" apart from a real 0x00.
    QCOMPARE(back->publisher, named ? publisher : -1);
    QCOMPARE(back->gameId, named ? gameId : -1);
    QCOMPARE(back->revision, named ? revision : -1);
}

void TestKeptCopies::namesThatAreNoCopies()
{
    // The earlier scheme still reads, without a revision.
    const std::optional<KeptCopy> earlier = korvo::parseKeptCopyName(QStringLiteral("01-2F-20261217-155714-2.sav"));
    QVERIFY(earlier && earlier->named);
    QCOMPARE(earlier->publisher, 0x01);
    QCOMPARE(earlier->gameId, 0x2F);
    QCOMPARE(earlier->revision, -1);
    // Each name fails in its own way: a publisher of one digit, a date of four digits, more text
    // after the suffix, or a right suffix with no time before it.
    for (const char* name : {"notes.txt", "pub1-game2F-rev00-20261217-155714.sav", "pub01-game2F-rev00-2026-155714.sav",
                             "pub01-game2F-rev00-20261217-155714.sav.Ab12Cd.part", "game.ws"})
        QVERIFY2(!korvo::parseKeptCopyName(QLatin1String(name)), name);
}

// Copies are never replaced: a second one in the same second gets a number.
void TestKeptCopies::twoInOneSecond()
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 12, 17), QTime(15, 57, 14));
    const CartridgeHeader h = header(0x01, 0x2F, 0);
    const QString first = korvo::freeKeptCopyPath(dir.path(), h, when, QStringLiteral(".wsc"));
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("pub01-game2F-rev00-20261217-155714.wsc"));
    // The file has to exist before the next call, since it is the taken name that brings on the
    // number.
    QVERIFY(touch(first, 1));
    const QString second = korvo::freeKeptCopyPath(dir.path(), h, when, QStringLiteral(".wsc"));
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("pub01-game2F-rev00-20261217-155714-2.wsc"));
    QVERIFY(touch(second, 1));
    // Numbering starts at 2, so the third copy of that second ends in -3.
    QCOMPARE(QFileInfo(korvo::freeKeptCopyPath(dir.path(), h, when, QStringLiteral(".wsc"))).fileName(),
             QStringLiteral("pub01-game2F-rev00-20261217-155714-3.wsc"));
    const std::optional<KeptCopy> parsed = korvo::parseKeptCopyName(QFileInfo(second).fileName());
    QVERIFY(parsed && parsed->publisher == 0x01);
}

void TestKeptCopies::listedNewestFirst()
{
    const QString saves = korvo::keptCopiesFolder(CopyKind::Save);
    const QString flashes = korvo::keptCopiesFolder(CopyKind::Flash);
    QCOMPARE(saves, m_data + QStringLiteral("/korvo/save-backups"));
    QCOMPARE(flashes, m_data + QStringLiteral("/korvo/flash-backups"));
    QVERIFY(QDir().mkpath(saves) && QDir().mkpath(flashes));
    // Written in the order 1, 15, 10 December, so neither the order of creation nor that within a
    // folder gives the expected 15, 10, 1. The time in the name has to decide, across both
    // folders.
    QVERIFY(touch(saves + QStringLiteral("/pub01-game2F-rev00-20261201-100000.sav"), 0x8000));
    QVERIFY(touch(flashes + QStringLiteral("/pub01-game2F-rev00-20261215-090000.wsc"), 0x10000));
    QVERIFY(touch(saves + QStringLiteral("/cartridge-20261210-120000.sav"), 0x2000));
    QVERIFY(touch(saves + QStringLiteral("/notes.txt"), 3));   // not a copy: not listed
    // Dated later than the rest, so it would head the list if unfinished files were let in.
    QVERIFY(touch(flashes + QStringLiteral("/pub01-game2F-rev00-20261216-000000.wsc.Ab12Cd.part"), 5));
    const std::vector<KeptCopy> copies = korvo::listKeptCopies();
    QStringList order;
    for (const KeptCopy& copy : copies)
        order << QFileInfo(copy.path).fileName();
    QCOMPARE(order, (QStringList{QStringLiteral("pub01-game2F-rev00-20261215-090000.wsc"),
                                 QStringLiteral("cartridge-20261210-120000.sav"),
                                 QStringLiteral("pub01-game2F-rev00-20261201-100000.sav")}));
    // Indexing relies on the comparison above, which leaves the test unless there are exactly
    // three entries.
    QCOMPARE(copies[0].kind, CopyKind::Flash);
    QCOMPARE(copies[0].bytes, qint64(0x10000));
    QCOMPARE(copies[1].kind, CopyKind::Save);
    QVERIFY(!copies[1].named);
    // latestOfTheCartridge uses the same two folders, and copies left here would mix with its own.
    QVERIFY(QDir(saves).removeRecursively() && QDir(flashes).removeRecursively());
}

// The newest copy of the same publisher, game and revision, of the kind asked;
// never another game's, another revision's, or one whose name gives no game.
void TestKeptCopies::latestOfTheCartridge()
{
    const QString saves = korvo::keptCopiesFolder(CopyKind::Save);
    const QString flashes = korvo::keptCopiesFolder(CopyKind::Flash);
    QVERIFY(QDir().mkpath(saves) && QDir().mkpath(flashes));
    // The save wanted is that of 5 December. The later ones, of 9, 10 and 11 December, each fail
    // the match, so picking by date alone would give the wrong file.
    QVERIFY(touch(saves + QStringLiteral("/pub01-game2F-rev00-20261201-100000.sav"), 1));
    QVERIFY(touch(saves + QStringLiteral("/pub01-game2F-rev00-20261205-100000.sav"), 1));
    QVERIFY(touch(saves + QStringLiteral("/pub01-game2F-rev01-20261209-100000.sav"), 1));  // another revision
    QVERIFY(touch(saves + QStringLiteral("/pub01-game30-rev00-20261210-100000.sav"), 1));  // another game
    QVERIFY(touch(saves + QStringLiteral("/cartridge-20261211-100000.sav"), 1));
    QVERIFY(touch(flashes + QStringLiteral("/pub01-game2F-rev00-20261212-100000.ws"), 1));  // another kind

    const std::optional<KeptCopy> save = korvo::latestKeptCopy(CopyKind::Save, header(0x01, 0x2F, 0x00));
    QVERIFY(save);
    QCOMPARE(QFileInfo(save->path).fileName(), QStringLiteral("pub01-game2F-rev00-20261205-100000.sav"));
    const std::optional<KeptCopy> flash = korvo::latestKeptCopy(CopyKind::Flash, header(0x01, 0x2F, 0x00));
    QVERIFY(flash);
    QCOMPARE(QFileInfo(flash->path).fileName(), QStringLiteral("pub01-game2F-rev00-20261212-100000.ws"));
    // Revisions 0 and 1 have saves, but neither stands in for revision 2.
    QVERIFY(!korvo::latestKeptCopy(CopyKind::Save, header(0x01, 0x2F, 0x02)));
    // Zero publisher and game identify nothing, so even the save named "cartridge" isn't offered.
    QVERIFY(!korvo::latestKeptCopy(CopyKind::Save, header(0x00, 0x00, 0x00)));
    QVERIFY(QDir(saves).removeRecursively() && QDir(flashes).removeRecursively());
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestKeptCopies)
#include "tst_keptcopies.moc"
