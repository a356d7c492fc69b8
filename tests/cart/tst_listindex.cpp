// The index of a known-cartridge list kept between runs: used while the list
// is unchanged (the list is then not even opened), made again from the list
// when it changed or when the kept index does not check.

#include "cart/KnownCartridges.h"
#include "cart/ListIndex.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using korvo::KnownCartridge;
using korvo::KnownCartridges;

namespace {

QByteArray sha(char digit)
{
    return QByteArray::fromHex(QByteArray(40, digit));
}

// A list whose first games are the ones the tests look for (one with a SHA-1,
// one without, one with a malformed SHA-1, which is warned about), and
// `count` more, game i with the SHA-1 of i's digits, so that the index spans
// several pages.
QByteArray makeList(const QByteArray& firstTitle, int count = 500)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<datafile>\n";
    text += "<game name=\"a\"><description>" + firstTitle
            + "</description><rom name=\"a.ws\" size=\"1048576\" crc=\"0a1b2c3d\" "
              "sha1=\"1111111111111111111111111111111111111111\"/></game>\n";
    text += "<game name=\"b\"><description>Beta</description><rom name=\"b.ws\" size=\"524288\" crc=\"deadbeef\"/>"
            "</game>\n";
    text += "<game name=\"z\"><description>Zeta</description><rom name=\"z.ws\" size=\"262144\" crc=\"0badf00d\" "
            "sha1=\"xyz\"/></game>\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray hash = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha1).toHex();
        text += "<game name=\"g" + QByteArray::number(i) + "\"><description>Game " + QByteArray::number(i)
                + "</description><rom name=\"g.ws\" size=\"2097152\" crc=\"" + hash.left(8) + "\" sha1=\"" + hash
                + "\"/></game>\n";
    }
    return text + "</datafile>\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#ifdef Q_OS_LINUX
// Whether a file is opened or read while it lives: an inotify watch on it.
// The kernel queues the events as the calls are made, so they can be taken
// right after the code under test returns.
class ReadWatch {
public:
    explicit ReadWatch(const QString& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_ok = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) >= 0;
    }
    ~ReadWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_ok; }
    // Whether the file was opened or read since the watch began.
    bool touched()
    {
        alignas(inotify_event) char buffer[4096];
        bool any = false;
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return any;
            any = true;
        }
    }

private:
    int m_fd = -1;
    bool m_ok = false;
};

// Sets the file's modification time to `ns` (since the epoch).
bool setModified(const QString& path, qint64 ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

qint64 modifiedNs(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
#endif

// The header of an index file (ListIndex.cpp): the fields a damage changes,
// and its check value of the bytes before it.
constexpr int kHeaderBytes = 96;
constexpr int kVersionAt = 8;
constexpr int kListSizeAt = 16;
constexpr int kHeaderCheckAt = 88;

// Makes a changed header check in itself, so that what it says is what is
// refused.
void fixHeaderCheck(QByteArray& index)
{
    qToLittleEndian(korvo::ListIndex::checkValue(index.constData(), kHeaderCheckAt), index.data() + kHeaderCheckAt);
}

enum class Damage {
    CutByOne,
    HeaderOnly,
    Empty,
    TitleByte,
    RecordByte,
    HeaderCheck,
    OtherVersion,
    OtherListSize,
    Garbage,
    LinkToAnother,
};

} // namespace

class TestListIndex : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void unchangedListIsNotRead();
    void changedListIsReadAgain_data();
    void changedListIsReadAgain();
    void damagedIndexIsMadeAgain_data();
    void damagedIndexIsMadeAgain();
    void noCacheFolder();

private:
    // One run's lists with `path` as the user's one list; `read` says
    // whether the list's file was opened or read.
    KnownCartridges load(const QString& path, bool& read, QStringList* warnings = nullptr);

    QTemporaryDir m_dir;
    QString m_list;
};

void TestListIndex::initTestCase()
{
    QVERIFY(m_dir.isValid());
#ifndef Q_OS_LINUX
    QSKIP("whether a file is read is seen through inotify");
#endif
    // Neither the user's data folder (no lists of this machine) nor the
    // real cache folder.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
    m_list = m_dir.filePath(QStringLiteral("mine.dat"));
}

void TestListIndex::init()
{
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("cache"))).removeRecursively());
    QVERIFY(writeFile(m_list, makeList("Alpha")));
}

KnownCartridges TestListIndex::load(const QString& path, bool& read, QStringList* warnings)
{
    read = true;
#ifdef Q_OS_LINUX
    ReadWatch watch(path);
    if (!watch.ok())
        return KnownCartridges();
    QStringList lines;
    KnownCartridges lists = korvo::loadKnownCartridges({path}, lines);
    read = watch.touched();
    if (warnings)
        *warnings = lines;
    return lists;
#else
    Q_UNUSED(path);
    Q_UNUSED(warnings);
    return KnownCartridges();
#endif
}

// The second run finds what the first found without opening the list.
void TestListIndex::unchangedListIsNotRead()
{
    const QString index = korvo::listIndexFile(m_list);
    QVERIFY(index.startsWith(m_dir.filePath(QStringLiteral("cache/korvo/known-cartridges/"))));
    bool read = false;
    QStringList warnings;
    const KnownCartridges first = load(m_list, read, &warnings);
    QVERIFY(read);
    QVERIFY(QFileInfo(index).isFile());
    // The warning of the malformed entry, with the file and its line, comes
    // on every run, also from the index.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(m_list + QStringLiteral(", line 5: the SHA-1 \"xyz\" of Zeta")), qPrintable(warnings[0]));
    for (int run = 0; run < 2; ++run) {
        QStringList again;
        const KnownCartridges second = load(m_list, read, &again);
        QVERIFY2(!read, "the list was read again though it has not changed");
        QCOMPARE(again, warnings);
        const KnownCartridges& kept = second;
        for (const KnownCartridges* lists : {&first, &kept}) {
            const std::optional<KnownCartridge> alpha = lists->findBySha1(1048576, sha('1'));
            QVERIFY(alpha);
            QCOMPARE(alpha->title, QStringLiteral("Alpha"));
            QCOMPARE(alpha->list, m_list);
            QCOMPARE(alpha->crc32, 0x0a1b2c3du);
            QCOMPARE(lists->findByCrc32(524288, 0xdeadbeef)->title, QStringLiteral("Beta"));
            const QByteArray last = QCryptographicHash::hash("499", QCryptographicHash::Sha1);
            QCOMPARE(lists->findBySha1(2097152, last)->title, QStringLiteral("Game 499"));
            QVERIFY(!lists->findBySha1(2097152, sha('1')));
            QVERIFY(!lists->findByCrc32(1048576, 0x0a1b2c3d));
        }
    }
}

void TestListIndex::changedListIsReadAgain_data()
{
    QTest::addColumn<int>("change");
    // Each keeps the list's size; the first two also its modification time.
    QTest::newRow("edited in place, modification time set back") << 0;
    QTest::newRow("replaced by another file, modification time set back") << 1;
    QTest::newRow("edited in place") << 2;
    QTest::newRow("grown by an entry") << 3;
}

void TestListIndex::changedListIsReadAgain()
{
#ifdef Q_OS_LINUX
    QFETCH(int, change);
    bool read = false;
    load(m_list, read);
    QVERIFY(read);
    const qint64 before = modifiedNs(m_list);
    // Same length: "Alpha" becomes "Omega".
    QByteArray text = makeList("Omega");
    if (change == 3)
        text = makeList("Omega", 501);
    if (change == 1) {
        const QString other = m_dir.filePath(QStringLiteral("other.dat"));
        QVERIFY(writeFile(other, text));
        QVERIFY(setModified(other, before));
        QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_list).constData()), 0);
    } else {
        QFile f(m_list);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QCOMPARE(f.write(text), qint64(text.size()));
        f.close();
        if (change == 0)
            QVERIFY(setModified(m_list, before));
    }
    if (change <= 1) {
        QCOMPARE(modifiedNs(m_list), before);
        QCOMPARE(QFileInfo(m_list).size(), qint64(makeList("Alpha").size()));
    }
    const KnownCartridges changed = load(m_list, read);
    QVERIFY(read);
    QCOMPARE(changed.findBySha1(1048576, sha('1'))->title, QStringLiteral("Omega"));
    // And the index made of the new list serves the next run.
    const KnownCartridges next = load(m_list, read);
    QVERIFY(!read);
    QCOMPARE(next.findBySha1(1048576, sha('1'))->title, QStringLiteral("Omega"));
#endif
}

void TestListIndex::damagedIndexIsMadeAgain_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("cut by one byte") << int(Damage::CutByOne);
    QTest::newRow("only its header") << int(Damage::HeaderOnly);
    QTest::newRow("empty") << int(Damage::Empty);
    QTest::newRow("a byte of the title changed") << int(Damage::TitleByte);
    QTest::newRow("a byte of a SHA-1 record changed") << int(Damage::RecordByte);
    QTest::newRow("the header's own check value wrong") << int(Damage::HeaderCheck);
    QTest::newRow("another version (its check value right)") << int(Damage::OtherVersion);
    QTest::newRow("another list size (its check value right)") << int(Damage::OtherListSize);
    QTest::newRow("garbage of the same length") << int(Damage::Garbage);
    QTest::newRow("a link to the good index of another list") << int(Damage::LinkToAnother);
}

void TestListIndex::damagedIndexIsMadeAgain()
{
#ifdef Q_OS_LINUX
    QFETCH(int, damage);
    const QString index = korvo::listIndexFile(m_list);
    bool read = false;
    QStringList warnings;
    load(m_list, read, &warnings);
    QVERIFY(read);
    QByteArray bytes = readFile(index);
    QVERIFY(bytes.size() > kHeaderBytes + 4096);
    const int title = bytes.indexOf("Alpha");
    QVERIFY(title > kHeaderBytes);

    switch (Damage(damage)) {
    case Damage::CutByOne: bytes.chop(1); break;
    case Damage::HeaderOnly: bytes.truncate(kHeaderBytes); break;
    case Damage::Empty: bytes.clear(); break;
    // Were it believed, the title would read "Alpha" no more.
    case Damage::TitleByte: bytes[title] = 'E'; break;
    // The first record's SHA-1 (the records follow the header and the
    // path, padded to 8 bytes).
    case Damage::RecordByte: {
        const int record = kHeaderBytes + (QFileInfo(m_list).absoluteFilePath().toUtf8().size() + 7) / 8 * 8;
        bytes[record + 5] = char(bytes[record + 5] ^ 0x01);
        break;
    }
    case Damage::HeaderCheck: bytes[kHeaderCheckAt] = char(bytes[kHeaderCheckAt] ^ 0x80); break;
    case Damage::OtherVersion:
        qToLittleEndian<quint32>(2, bytes.data() + kVersionAt);
        fixHeaderCheck(bytes);
        break;
    case Damage::OtherListSize:
        qToLittleEndian<quint64>(quint64(QFileInfo(m_list).size() + 1), bytes.data() + kListSizeAt);
        fixHeaderCheck(bytes);
        break;
    case Damage::Garbage:
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + 3);
        break;
    case Damage::LinkToAnother: break;
    }
    if (Damage(damage) == Damage::LinkToAnother) {
        // Another list's index, which checks in itself, behind a link at
        // this list's index name.
        const QString other = m_dir.filePath(QStringLiteral("other.dat"));
        QVERIFY(writeFile(other, makeList("Other")));
        load(other, read);
        QVERIFY(QFile::remove(index));
        QVERIFY(QFile::link(korvo::listIndexFile(other), index));
    } else {
        QVERIFY(writeFile(index, bytes));
    }

    QStringList again;
    const KnownCartridges lists = load(m_list, read, &again);
    QVERIFY2(read, "a damaged index was believed");
    QCOMPARE(lists.findBySha1(1048576, sha('1'))->title, QStringLiteral("Alpha"));
    QCOMPARE(lists.findByCrc32(524288, 0xdeadbeef)->title, QStringLiteral("Beta"));
    QCOMPARE(again, warnings);
    // Made again in its place: a regular file the next run uses.
    QVERIFY(!QFileInfo(index).isSymLink());
    const KnownCartridges next = load(m_list, read);
    QVERIFY(!read);
    QCOMPARE(next.findBySha1(1048576, sha('1'))->title, QStringLiteral("Alpha"));
    // No temporary file of ours is left beside it.
    QCOMPARE(QDir(QFileInfo(index).path()).entryList(QDir::Files).filter(QStringLiteral(".idx.")), QStringList());
#endif
}

// With no cache folder to keep it in (neither XDG_CACHE_HOME nor HOME
// absolute), the list is read on every run and nothing is written; a
// relative XDG_CACHE_HOME is no folder either.
void TestListIndex::noCacheFolder()
{
#ifdef Q_OS_LINUX
    const QByteArray home = qgetenv("HOME");
    const QString here = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    qputenv("XDG_CACHE_HOME", "cache-relative");
    qunsetenv("HOME");
    QCOMPARE(korvo::listIndexFile(m_list), QString());
    bool read = false;
    for (int run = 0; run < 2; ++run) {
        const KnownCartridges lists = load(m_list, read);
        QVERIFY(read);
        QCOMPARE(lists.findBySha1(1048576, sha('1'))->title, QStringLiteral("Alpha"));
    }
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("cache-relative"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("korvo"))));
    QVERIFY(QDir::setCurrent(here));
    qputenv("HOME", home);
    qputenv("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")).toLocal8Bit());
#endif
}

QTEST_GUILESS_MAIN(TestListIndex)
#include "tst_listindex.moc"
