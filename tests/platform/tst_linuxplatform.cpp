/*
 * Runs LinuxPlatform against real files, links, FIFOs, devices and the system's mount table. Most
 * tests build a small scene in a temporary directory, make one call and then check three things:
 * the returned count or handle, lastError, and what is left on disk or in the caller's buffer.
 * Reads and writes return the number of bytes moved, and a failure to open returns 0 just as an
 * end of file does, so lastError is what tells them apart. Tests whose device or file system
 * feature is absent skip themselves. The later tests turn to finding volumes: parsing mountinfo
 * text, a directory chosen explicitly or through KORVO_DEVICE, and the live catalogue.
 */
#include "platform/LinuxPlatform.h"

#include <QFileInfo>

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvo;

namespace {

// The i / 253 term breaks the 256-byte repeat of i * 13, so equal offsets in different blocks hold
// different values: byte 0 is 0, while byte 0x20000 is 518 & 0xFF = 6.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 13 + i / 253) & 0xFF);
    return bytes;
}

// WriteOnly truncates, so an existing file is replaced in place and keeps its inode. The QFile is
// closed on return, which flushes the bytes before the caller looks at the file.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The marker keeps a file that can't be opened apart from an empty one, which a plain empty result
// would not.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The slots run in the order declared here, in one process, so a test that changes process-wide
// state such as the environment must put it back.
class TestLinuxPlatform : public QObject {
    Q_OBJECT

private slots:
    void readFileAt_data();
    void readFileAt();
    void readFallbackWithoutDirectIo();
    void readFailures_data();
    void readFailures();
    void writeWholeFileReplacesLongerFile();
    void writeFailures_data();
    void writeFailures();
    void swappedDeviceFile_data();
    void swappedDeviceFile();
    void outputFileNonAscii();
    void newFileOnlyWhereNothingIs_data();
    void newFileOnlyWhereNothingIs();
    void replaceOnlyWhenAsked();
    void outputTargets_data();
    void outputTargets();
    void outputFileWriteFailure();
    void closeFailures();
    void parseMountInfo_data();
    void parseMountInfo();
    void parseMountInfoSkipsMalformed();
    void explicitDeviceAlone();
    void systemPlatformFromEnvironment();
    void systemCatalogue();
};

void TestLinuxPlatform::readFileAt_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("expected");

    // A disk directory (O_DIRECT with the file system's alignment) and, where
    // present, a tmpfs one.
    const QStringList places = {QDir::tempPath(), QStringLiteral("/dev/shm")};
    // Each case is run once per place, since the file system decides whether a read can use
    // O_DIRECT. A system without /dev/shm just gets fewer rows.
    for (const QString& place : places) {
        if (!QFileInfo(place).isDir())
            continue;
        // Returns a pointer because a lambda with a deduced return type would drop the reference
        // and try to copy the row. The place goes into the name so that rows of the two places can
        // be told apart in the output.
        const auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(place + QLatin1Char(' ') + QLatin1String(name)));
        };
        *row("answer, 1024 at 0") << place << 10000 << qint64(0) << qint64(1024) << qint64(1024);
        *row("1024 at 1024") << place << 10000 << qint64(1024) << qint64(1024) << qint64(1024);
        *row("unaligned offset and length") << place << 10000 << qint64(1000) << qint64(100) << qint64(100);
        *row("two bytes across 4096") << place << 10000 << qint64(4095) << qint64(2) << qint64(2);
        *row("odd length 8193") << place << 10000 << qint64(0) << qint64(8193) << qint64(8193);
        *row("ends past EOF") << place << 10000 << qint64(9900) << qint64(1024) << qint64(100);
        *row("starts past EOF") << place << 10000 << qint64(20480) << qint64(1024) << qint64(0);
        *row("100-byte file, 1024 asked") << place << 100 << qint64(0) << qint64(1024) << qint64(100);
        *row("empty file") << place << 0 << qint64(0) << qint64(1024) << qint64(0);
        *row("64 KB bank") << place << 0x30000 << qint64(0x20000) << qint64(0x10000) << qint64(0x10000);
    }
}

void TestLinuxPlatform::readFileAt()
{
    QFETCH(QString, place);
    QFETCH(int, fileSize);
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, expected);

    // The directory must be made under the row's place, not the default temporary path, or both
    // sets of rows would test the same file system.
    QTemporaryDir dir(place + QStringLiteral("/korvo-XXXXXX"));
    QVERIFY(dir.isValid());
    const QByteArray content = pattern(fileSize);
    const QString path = dir.filePath(QStringLiteral("DUMP.ROM"));
    QVERIFY(writeFile(path, content));

    LinuxPlatform platform;
    // The filler shows which bytes the read touched: the part past the expected count must still
    // be 0x5A afterwards.
    QByteArray dest(int(length), '\x5A');
    QCOMPARE(platform.readFileAt(path, dest.data(), length, offset), expected);
    // A short read at the end of the file is no error: 1024 bytes asked at 9900 of 10000 give 100
    // with lastError 0.
    QCOMPARE(platform.lastError(), 0);
    QCOMPARE(dest.left(int(expected)), content.mid(int(offset), int(expected)));
    QCOMPARE(dest.mid(int(expected)), QByteArray(int(length - expected), '\x5A'));

    // The file changed behind the reader's back is read anew, not from a cache.
    QByteArray changed = content;
    // Inverting changes every byte, so even one stale byte would fail the comparison. The size
    // stays the same, so the expected count still holds.
    for (char& c : changed)
        c = static_cast<char>(~c);
    QVERIFY(writeFile(path, changed));
    // The same platform object reads again, so anything it kept from the first read would show
    // here.
    QCOMPARE(platform.readFileAt(path, dest.data(), length, offset), expected);
    QCOMPARE(dest.left(int(expected)), changed.mid(int(offset), int(expected)));
}

void TestLinuxPlatform::readFallbackWithoutDirectIo()
{
    // procfs refuses O_DIRECT with EINVAL, as tmpfs does on older kernels:
    // the read must take the cache-dropping path and still deliver.
    const QString path = QStringLiteral("/proc/version");
    const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    // Means something only if the open failed; it is taken right away, before another call can
    // change errno.
    const int probeError = errno;
    if (probe >= 0) {
        ::close(probe);
        QSKIP("/proc/version accepts O_DIRECT here; the fallback cannot be reached");
    }
    QCOMPARE(probeError, EINVAL);

    const QByteArray expected = fileContent(path);
    // The slice read below covers bytes 5 to 14, so the text must be longer than that for the
    // check to mean anything.
    QVERIFY(expected.size() > 20);
    LinuxPlatform platform;
    QByteArray dest(1024, '\0');
    // Asks for more than the file holds. procfs reports a size of 0 for such files, so the count
    // has to come from the reading itself and not from fstat.
    QCOMPARE(platform.readFileAt(path, dest.data(), 1024, 0), qint64(expected.size()));
    QCOMPARE(platform.lastError(), 0);
    QCOMPARE(dest.left(expected.size()), expected);

    QByteArray part(10, '\0');
    // The fallback has to honour the offset too, not just deliver the file from its start.
    QCOMPARE(platform.readFileAt(path, part.data(), 10, 5), qint64(10));
    QCOMPARE(part, expected.mid(5, 10));
}

void TestLinuxPlatform::readFailures_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << QStringLiteral("K-DRIVER.DMP") << ENOENT;
    QTest::newRow("file as a directory") << QStringLiteral("plain/K-DRIVER.DMP") << ENOTDIR;
    // A plain read-only open of a directory succeeds on Linux, so the open alone can't be relied
    // on to refuse it.
    QTest::newRow("a directory") << QStringLiteral("sub") << EISDIR;
    // Opened non-blocking and refused by fstat: a FIFO must not hold the program.
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << ENODEV;
}

void TestLinuxPlatform::readFailures()
{
    QFETCH(QString, relative);
    QFETCH(int, error);
    // All the obstacles are built for each row; the row only picks which of them the read runs
    // into.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "x"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);

    LinuxPlatform platform;
    QByteArray dest(1024, '\x5A');
    // A failed read returns 0, the same count as a read past the end of the file, so a caller must
    // look at lastError to tell them apart.
    QCOMPARE(platform.readFileAt(dir.filePath(relative), dest.data(), 1024, 0), qint64(0));
    QCOMPARE(platform.lastError(), error);
    // The caller's buffer must stay as it was on failure, so old content is never mixed with part
    // of a failed read.
    QCOMPARE(dest, QByteArray(1024, '\x5A'));
}

void TestLinuxPlatform::writeWholeFileReplacesLongerFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("CMD.CMD"));
    QVERIFY(writeFile(path, QByteArray()));  // the device's command file is always there
    LinuxPlatform platform;

    // Longer than the 1536 bytes written next. If the second write didn't cut the file, 66048 old
    // bytes would remain behind the new ones.
    const QByteArray longer = pattern(67584);
    QCOMPARE(platform.writeWholeFile(path, longer.constData(), longer.size()), qint64(longer.size()));
    QCOMPARE(platform.lastError(), 0);
    QCOMPARE(fileContent(path), longer);

    const QByteArray shorter(1536, '\x33');
    QCOMPARE(platform.writeWholeFile(path, shorter.constData(), shorter.size()), qint64(1536));
    QCOMPARE(platform.lastError(), 0);
    QCOMPARE(fileContent(path), shorter);
}

void TestLinuxPlatform::writeFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    // False where createOutputFile behaves differently: it may create a missing file, and it opens
    // /dev/full, as outputFileWriteFailure shows.
    QTest::addColumn<bool>("outputFails");  // createOutputFile fails the same way
    // Tests run as root, who passes any permission check; these fail for
    // everyone. %1 is a temporary directory that holds a file "plain" and a
    // FIFO "fifo" nobody reads.
    QTest::newRow("parent missing") << QStringLiteral("%1/none/CMD.CMD") << ENOENT << true;
    QTest::newRow("file where a directory should be") << QStringLiteral("%1/plain/CMD.CMD") << ENOTDIR << true;
    QTest::newRow("a directory") << QStringLiteral("%1") << EISDIR << true;
    // The command file is never created: the volume went away.
    QTest::newRow("missing command file") << QStringLiteral("%1/CMD.CMD") << ENOENT << false;
    // Opened non-blocking: a FIFO without a reader is refused at once, one
    // with a reader or a device by fstat; none is truncated or written.
    QTest::newRow("a FIFO") << QStringLiteral("%1/fifo") << ENXIO << false;
    // /dev/full is a device whose writes fail with ENOSPC, so getting ENODEV shows that it was
    // refused before anything was written.
    QTest::newRow("a character device") << QStringLiteral("/dev/full") << ENODEV << false;
}

void TestLinuxPlatform::writeFailures()
{
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(bool, outputFails);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "x"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    // QString::arg warns when there is no place marker, so the device path is passed through
    // unchanged.
    const QString target = path.contains(QLatin1String("%1")) ? path.arg(dir.path()) : path;
    if (target.startsWith(QLatin1String("/dev/")) && !QFileInfo::exists(target))
        QSKIP("this system has no such device");

    LinuxPlatform platform;
    const QByteArray block(512, 'Z');
    QCOMPARE(platform.writeWholeFile(target, block.constData(), block.size()), qint64(0));
    QCOMPARE(platform.lastError(), error);
    // Holds for every row: writeWholeFile must not create the command file, even where the
    // directory would allow it.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("CMD.CMD"))));

    // createOutputFile fails at its open for the paths that cannot be created.
    if (outputFails) {
        // A failed create gives kNoFile, so there is no handle to close here.
        QCOMPARE(platform.createOutputFile(target), kNoFile);
        QCOMPARE(platform.lastError(), error);
    }
}

// A device file is checked at its first open in a run, not at every
// exchange. What takes its place later is still refused: at once when it
// shows on the open (a FIFO, or a read that O_DIRECT refuses), otherwise at
// the next check, which a new device search, a claim or a failure on the
// file brings.
void TestLinuxPlatform::swappedDeviceFile_data()
{
    // Writes and reads notice a swap differently. O_DIRECT on a read already refuses /dev/zero,
    // while a write to /dev/null opens without complaint, which is why the device rows for writes
    // need a step in between.
    QTest::addColumn<bool>("command");      // a write of the command file, or a read of the bus file
    QTest::addColumn<QString>("swappedFor"); // "fifo", or the device a link points to
    QTest::addColumn<QString>("between");   // what happens before the next exchange
    QTest::addColumn<int>("error");

    // With no reader on the FIFO, the non-blocking open for writing itself fails with ENXIO, so no
    // renewed check is needed.
    QTest::newRow("write, a FIFO") << true << QStringLiteral("fifo") << QString() << ENXIO;
    QTest::newRow("write, a device, then a search")
        << true << QStringLiteral("/dev/null") << QStringLiteral("search") << ENODEV;
    QTest::newRow("write, a device, then a claim")
        << true << QStringLiteral("/dev/null") << QStringLiteral("claim") << ENODEV;
    QTest::newRow("write, a device after a failed write")
        << true << QStringLiteral("/dev/null") << QStringLiteral("failure") << ENODEV;
    QTest::newRow("read, a FIFO") << false << QStringLiteral("fifo") << QString() << ENODEV;
    QTest::newRow("read, a device") << false << QStringLiteral("/dev/zero") << QString() << ENODEV;
}

void TestLinuxPlatform::swappedDeviceFile()
{
    QFETCH(bool, command);
    QFETCH(QString, swappedFor);
    QFETCH(QString, between);
    QFETCH(int, error);
    if (swappedFor.startsWith(QLatin1String("/dev/")) && !QFileInfo::exists(swappedFor))
        QSKIP("this system has no such device");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(command ? QStringLiteral("CMD.CMD") : QStringLiteral("DUMP.ROM"));
    const QByteArray content = pattern(4096);
    QVERIFY(writeFile(path, content));
    // The temporary directory is given as the device, so path counts as a file on it.
    LinuxPlatform platform(dir.path());
    QByteArray bytes(1024, '\x5A');
    // Both directions share one buffer: a write sends it and a read fills it, which is why it is
    // refilled before the last exchange.
    const auto exchange = [&] {
        return command ? platform.writeWholeFile(path, bytes.constData(), bytes.size())
                     : platform.readFileAt(path, bytes.data(), bytes.size(), 0);
    };
    // Two exchanges with the regular file: the second trusts the first's check.
    QCOMPARE(exchange(), qint64(1024));
    QCOMPARE(exchange(), qint64(1024));
    QCOMPARE(platform.lastError(), 0);

    // The name is removed and made anew instead of rewritten, so the path stays the same while
    // another kind of file stands behind it.
    QVERIFY(QFile::remove(path));
    if (between == QLatin1String("failure")) {
        // With nothing at the name, the exchange fails with ENOENT. That failure must make the
        // platform forget its earlier check, so the device put there next is examined.
        QCOMPARE(exchange(), qint64(0));
        QCOMPARE(platform.lastError(), ENOENT);
    }
    if (swappedFor == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(swappedFor, path));
    // Declared outside the branch so that a claim is still held during the last exchange.
    DeviceLock lock;
    if (between == QLatin1String("search")) {
        // The count matters less than the call: a new search makes the next open check the file
        // again.
        QCOMPARE(platform.volumes().size(), size_t(1));
    } else if (between == QLatin1String("claim")) {
        LockRefusal refusal;
        lock = platform.lockVolume(dir.path(), &refusal);
        QVERIFY(lock.held());
    }

    // A read row left the file's pattern in here; the filler makes any byte written by the refused
    // read visible.
    bytes.fill('\x5A');
    // /dev/null would accept all 1024 bytes and /dev/zero would deliver them, so 0 shows that
    // neither was used.
    QCOMPARE(exchange(), qint64(0));
    QCOMPARE(platform.lastError(), error);
    if (!command)
        QCOMPARE(bytes, QByteArray(1024, '\x5A'));
}

void TestLinuxPlatform::outputFileNonAscii()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("Gunpey \u30EF\u30F3\u30C0\u30FC\u30B9\u30EF\u30F3 \u00FC.sav");
    const QString path = dir.filePath(name);
    QFile(path).remove();

    LinuxPlatform platform;
    const FileHandle handle = platform.createOutputFile(path);
    QVERIFY(handle != kNoFile);
    const QByteArray first = pattern(0x10000);
    const QByteArray second(3000, '\x7E');
    // Two writes through one handle must follow each other: the second lands at 0x10000 and the
    // file ends at 65536 + 3000 = 68536.
    QCOMPARE(platform.writeToFile(handle, first.constData(), first.size()), qint64(first.size()));
    QCOMPARE(platform.writeToFile(handle, second.constData(), second.size()), qint64(second.size()));
    QVERIFY(platform.closeFile(handle));
    QCOMPARE(platform.lastError(), 0);

    // The name on disk is the UTF-8 name, and the content is both writes in order.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(fileContent(path), first + second);

    QByteArray back(second.size(), '\0');
    // Reads just the second write back, from where the first one ended up to the end of the file.
    QCOMPARE(platform.readFileAt(path, back.data(), back.size(), first.size()), qint64(second.size()));
    QCOMPARE(back, second);

    // A second output file of the same name starts empty.
    const FileHandle again = platform.createOutputFile(path);
    QVERIFY(again != kNoFile);
    QVERIFY(platform.closeFile(again));
    // Checked with nothing written in between, so the 68536 bytes from before can only have been
    // cut by the open.
    QCOMPARE(QFileInfo(path).size(), qint64(0));
}

void TestLinuxPlatform::newFileOnlyWhereNothingIs_data()
{
    // Text and not a flag, because each value selects both what is built at the name and which
    // outcome is expected.
    QTest::addColumn<QString>("there");  // what stands at the name
    QTest::newRow("nothing") << QStringLiteral("nothing");
    QTest::newRow("a file") << QStringLiteral("file");
    QTest::newRow("a link to a file") << QStringLiteral("link");
    QTest::newRow("a link to nothing") << QStringLiteral("dangling");
    QTest::newRow("a hard link of a file") << QStringLiteral("hardlink");
}

// createNewFile makes a file only where nothing is: a file, a link (even one
// that leads nowhere) or another name of a file is refused with EEXIST and
// left as it was, and what a link leads to is never opened.
void TestLinuxPlatform::newFileOnlyWhereNothingIs()
{
    QFETCH(QString, there);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("dump.ws.part"));
    const QString victim = dir.filePath(QStringLiteral("notes.txt"));
    const QByteArray notes("notes");
    // The links point to this file, so its content tells whether a refused call reached through
    // the name.
    QVERIFY(writeFile(victim, notes));
    if (there == QLatin1String("file"))
        QVERIFY(writeFile(name, notes));
    else if (there == QLatin1String("link"))
        QVERIFY(QFile::link(victim, name));
    else if (there == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), name));
    else if (there == QLatin1String("hardlink"))
        QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(name).constData()), 0);

    LinuxPlatform platform;
    const FileHandle handle = platform.createNewFile(name);
    if (there == QLatin1String("nothing")) {
        QVERIFY(handle != kNoFile);
        QCOMPARE(platform.writeToFile(handle, "new", 3), qint64(3));
        QVERIFY(platform.closeFile(handle));
        QCOMPARE(fileContent(name), QByteArray("new"));
        // Ends the one row that succeeds; the checks below are for the refused ones.
        return;
    }
    QCOMPARE(handle, kNoFile);
    QCOMPARE(platform.lastError(), EEXIST);
    QCOMPARE(fileContent(victim), notes);
    // For the dangling link, a create that followed it would have made this file.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
}

void TestLinuxPlatform::outputTargets_data()
{
    QTest::addColumn<QString>("name");  // in a temporary folder holding file.bin, folder/, fifo, the links below
    // Kept as int, so the enum needs no registration with Qt's meta-type system to be stored and
    // compared.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");  // what is replaced or written into; %D the folder, %S /proc/PID/fd/N
    QTest::addColumn<int>("error");
    using Kind = OutputTarget::Kind;
    QTest::newRow("nothing there yet") << "new.bin" << int(Kind::File) << "%D/new.bin" << 0;
    QTest::newRow("a regular file") << "file.bin" << int(Kind::File) << "%D/file.bin" << 0;
    // The answer is the file behind the link, not the link, so a rename onto it replaces the file
    // and leaves the link standing.
    QTest::newRow("a link to a regular file, followed") << "to-file" << int(Kind::File) << "%D/file.bin" << 0;
    QTest::newRow("a link to a link to a file") << "to-to-file" << int(Kind::File) << "%D/file.bin" << 0;
    QTest::newRow("a dangling link: the file it names") << "to-nothing" << int(Kind::File) << "%D/nothing.bin" << 0;
    QTest::newRow("a FIFO") << "fifo" << int(Kind::Stream) << "%D/fifo" << 0;
    // Unlike a link to a regular file, this keeps the link's own name: a stream is written into,
    // and opening the link leads to the device anyway.
    QTest::newRow("a link to a character device") << "to-null" << int(Kind::Stream) << "%D/to-null" << 0;
    // The descriptor is open on file.bin, a regular file, yet the answer is a stream: following
    // the link down to the file and replacing that would leave the open descriptor on the old one.
    QTest::newRow("a descriptor link, written where it leads") << "to-descriptor" << int(Kind::Stream) << "%S" << 0;
    QTest::newRow("standard output") << "-" << int(Kind::StandardOutput) << "" << 0;
    // Recognised by where it leads, not only by the name "-"; in contrast to "-", the path is kept
    // in the result.
    QTest::newRow("our own standard output's link") << "/proc/self/fd/1" << int(Kind::StandardOutput) << "/proc/self/fd/1" << 0;
    QTest::newRow("a folder") << "folder" << int(Kind::Refused) << "" << EISDIR;
    QTest::newRow("a link to a folder") << "to-folder" << int(Kind::Refused) << "" << EISDIR;
    QTest::newRow("a link loop") << "loop-a" << int(Kind::Refused) << "" << ELOOP;
    QTest::newRow("no name") << "" << int(Kind::Refused) << "" << ENOENT;
}

// What each kind of name is as an output: the decision OutputFile acts on.
void TestLinuxPlatform::outputTargets()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path();
    QFile plain(d + QStringLiteral("/file.bin"));
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
    plain.close();
    QVERIFY(QDir(d).mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(d + QStringLiteral("/fifo")).constData(), 0600), 0);
    const int descriptor = ::open(QFile::encodeName(d + QStringLiteral("/file.bin")).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(descriptor >= 0);
    // QVERIFY and QCOMPARE return from the function when they fail, so the guard is what closes
    // the descriptor on every way out.
    const auto closeDescriptor = qScopeGuard([&] { ::close(descriptor); });
    // The number is known only at run time, which is why the rows write %S and the comparison
    // fills it in.
    const QString descriptorLink = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
    // Some targets are relative and some absolute. A relative one such as file.bin counts from the
    // folder of the link, not from the current directory, so outputTarget has to resolve it there.
    const QList<QPair<QString, QString>> links{
        {QStringLiteral("to-file"), QStringLiteral("file.bin")},
        {QStringLiteral("to-to-file"), QStringLiteral("to-file")},
        {QStringLiteral("to-nothing"), d + QStringLiteral("/nothing.bin")},
        {QStringLiteral("to-null"), QStringLiteral("/dev/null")},
        {QStringLiteral("to-descriptor"), descriptorLink},
        {QStringLiteral("to-folder"), QStringLiteral("folder")},
        {QStringLiteral("loop-a"), QStringLiteral("loop-b")},
        {QStringLiteral("loop-b"), QStringLiteral("loop-a")},
    };
    for (const auto& link : links)
        QCOMPARE(::symlink(QFile::encodeName(link.second).constData(), QFile::encodeName(d + '/' + link.first).constData()), 0);

    // The empty name, "-" and absolute paths have a meaning of their own that a folder in front
    // would destroy; the other names belong in the temporary folder.
    const QString path = name.isEmpty() || name == QLatin1String("-") || name.startsWith('/') ? name : d + '/' + name;
    const OutputTarget target = LinuxPlatform().outputTarget(path);
    QCOMPARE(int(target.kind), kind);
    QCOMPARE(target.error, error);
    if (file.isEmpty())
        QVERIFY2(target.file.isEmpty(), qPrintable(target.file));
    else
        QCOMPARE(target.file, QString(file).replace(QLatin1String("%D"), d).replace(QLatin1String("%S"), descriptorLink));
}

// Without leave to replace, a rename never takes the place of an existing
// file; and a file's identity tells that it was rewritten in the meantime.
void TestLinuxPlatform::replaceOnlyWhenAsked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString part = dir.filePath(QStringLiteral("dump.ws.Ab12Cd.part"));
    const QString target = dir.filePath(QStringLiteral("dump.ws"));
    LinuxPlatform platform;
    // A missing file is reported in the returned identity itself, with its own error, and not as a
    // failed call.
    QVERIFY(!platform.fileIdentity(target).exists);
    QCOMPARE(platform.fileIdentity(target).error, ENOENT);
    QVERIFY(writeFile(part, QByteArray("new dump")));
    QVERIFY(writeFile(target, QByteArray("earlier dump")));
    const FileIdentity before = platform.fileIdentity(target);
    QVERIFY(before.exists);
    // Asking twice without a change in between must give equal identities, or an untouched file
    // would look rewritten.
    QVERIFY(platform.fileIdentity(target) == before);

    // Starts as true so that the check after the refused call proves the call set it to false.
    bool renamed = true;
    QVERIFY(!platform.replaceFile(part, target, false, &renamed));
    QCOMPARE(platform.lastError(), EEXIST);
    QVERIFY(!renamed);
    QCOMPARE(fileContent(target), QByteArray("earlier dump"));
    // A refusal must leave the new data in place too, so the caller can still rename it elsewhere.
    QCOMPARE(fileContent(part), QByteArray("new dump"));

    // Rewritten in place, so it is still the same inode. The identity must therefore rest on more
    // than that; here the length goes from 12 to 28 bytes.
    QVERIFY(writeFile(target, QByteArray("rewritten by another program")));
    QVERIFY(platform.fileIdentity(target) != before);

    QVERIFY(platform.replaceFile(part, target, true, &renamed));
    QVERIFY(renamed);
    QCOMPARE(fileContent(target), QByteArray("new dump"));
    // The part file was moved, not copied, so its old name is gone.
    QVERIFY(!QFileInfo::exists(part));

    // A rename to a free name, not replacing.
    QVERIFY(writeFile(part, QByteArray("second")));
    const QString fresh = dir.filePath(QStringLiteral("fresh.ws"));
    QVERIFY(platform.replaceFile(part, fresh, false, &renamed));
    QVERIFY(renamed);
    QCOMPARE(fileContent(fresh), QByteArray("second"));
}

void TestLinuxPlatform::outputFileWriteFailure()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    LinuxPlatform platform;
    // createOutputFile accepts a device, whereas writeWholeFile refuses this same path with
    // ENODEV.
    const FileHandle handle = platform.createOutputFile(QStringLiteral("/dev/full"));
    QVERIFY(handle != kNoFile);
    // The handle is still open if a check below fails and returns early.
    auto closer = qScopeGuard([&] { platform.closeFile(handle); });
    const QByteArray data(4096, '\1');
    // Any count short of the full size means failure; lastError then holds the reason.
    QVERIFY(platform.writeToFile(handle, data.constData(), data.size()) < data.size());
    QCOMPARE(platform.lastError(), ENOSPC);
}

void TestLinuxPlatform::closeFailures()
{
    LinuxPlatform platform;
    QVERIFY(!platform.closeFile(kNoFile));
    QCOMPARE(platform.lastError(), EBADF);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FileHandle handle = platform.createOutputFile(dir.filePath(QStringLiteral("out.ws")));
    QVERIFY(handle != kNoFile);
    QVERIFY(platform.closeFile(handle));
    // Nothing is opened between the two closes, so no newer file could have taken over the handle
    // and been closed by mistake.
    QVERIFY(!platform.closeFile(handle));
    QCOMPARE(platform.lastError(), EBADF);
    // A write to a closed handle reports no bytes and an error, in the same way as a full device.
    QCOMPARE(platform.writeToFile(handle, "x", 1), qint64(0));
    QCOMPARE(platform.lastError(), EBADF);
}

void TestLinuxPlatform::parseMountInfo_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");

    // The "-" comes directly after the mount options here, so the parser can't expect an optional
    // field to be there.
    QTest::newRow("root, no optional fields")
        << QByteArray("27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard")
        << "/" << "/dev/vda" << "ext4" << 254u << 0u;
    // Two optional fields push the type and source to the right, so these must be found from the
    // "-" and not by a fixed position. \040 is octal for 32, a space, and would otherwise have
    // split the label.
    QTest::newRow("desktop stick, space in label, optional fields")
        << QByteArray("112 29 8:17 / /media/alice/ZIR\\040DRIVE rw,nosuid,nodev shared:62 master:1 - vfat "
                      "/dev/sdb1 rw,fmask=0022,codepage=437")
        << "/media/alice/ZIR DRIVE" << "/dev/sdb1" << "vfat" << 8u << 17u;
    // The kernel writes these characters in octal: \011 is 9, \012 is 10 and \134 is 92, the
    // backslash itself. Decoding must go over the text once, or a decoded backslash could start
    // another escape.
    QTest::newRow("tab, newline and backslash")
        << QByteArray("50 27 8:33 / /mnt/a\\011b\\012c\\134d rw - exfat /dev/sdc1 rw")
        << "/mnt/a\tb\nc\\d" << "/dev/sdc1" << "exfat" << 8u << 33u;
    // Raw UTF-8 bytes stand next to an escape, so the escapes have to be decoded without
    // disturbing the bytes above 127.
    QTest::newRow("UTF-8 mount point")
        << QByteArray("51 27 179:1 / /run/media/bob/\xE3\x83\xAF\\040W rw shared:9 - vfat /dev/mmcblk0p1 rw")
        << QStringLiteral("/run/media/bob/\u30EF W") << "/dev/mmcblk0p1" << "vfat" << 179u << 1u;
    // The source need not be a path under /dev, and the major number may be 0, so neither marks a
    // line as malformed.
    QTest::newRow("FUSE simulator")
        << QByteArray("60 27 0:55 / /tmp/korvo\\040sim rw,nosuid,nodev - fuse.korvo-devsim korvo-devsim rw,user_id=0")
        << "/tmp/korvo sim" << "korvo-devsim" << "fuse.korvo-devsim" << 0u << 55u;
    // 1048575 is 2^20 - 1, the largest minor number Linux uses; a parser that kept only 8 bits
    // would give 255.
    QTest::newRow("large minor")
        << QByteArray("70 27 259:1048575 / /data rw - xfs /dev/nvme0n1p1 rw")
        << "/data" << "/dev/nvme0n1p1" << "xfs" << 259u << 1048575u;
}

void TestLinuxPlatform::parseMountInfo()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, mountPoint);
    QFETCH(QString, source);
    QFETCH(QString, fsType);
    QFETCH(uint, major);
    QFETCH(uint, minor);

    const auto entries = LinuxPlatform::parseMountInfo(line + '\n');
    // The newline added above must end the entry and not begin an empty second one.
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].mountPoint, mountPoint);
    QCOMPARE(entries[0].source, source);
    QCOMPARE(entries[0].fsType, fsType);
    QCOMPARE(entries[0].major, major);
    QCOMPARE(entries[0].minor, minor);
}

void TestLinuxPlatform::parseMountInfoSkipsMalformed()
{
    // Four lines must be dropped without losing their neighbours: an empty one, one with too few
    // fields, one with the minor number "x" and one without the "-". The last line has no newline
    // and must still count.
    const QByteArray text =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "\n"
        "garbage line\n"
        "22 27 8:x / /bad rw - ext4 /dev/sda1 rw\n"
        "23 27 8:1 / /nodash rw shared:1 ext4 /dev/sda1 rw\n"
        "24 27 8:2 / /mnt/last rw - ext4 /dev/sda2 rw";
    const auto entries = LinuxPlatform::parseMountInfo(text);
    QCOMPARE(entries.size(), std::size_t(2));
    // The parser keeps /proc: leaving out interface file systems is up to volumes(), which
    // systemCatalogue checks.
    QCOMPARE(entries[0].mountPoint, QStringLiteral("/proc"));
    QCOMPARE(entries[1].mountPoint, QStringLiteral("/mnt/last"));
    QCOMPARE(entries[1].minor, 2u);
}

void TestLinuxPlatform::explicitDeviceAlone()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ZIR-explicit-XXXXXX"));
    QVERIFY(dir.isValid());
    // A path with a trailing slash and a "." names the same directory.
    LinuxPlatform platform(dir.path() + QStringLiteral("/./"));
    const std::vector<Volume> list = platform.volumes();
    // The chosen directory replaces the search: no mounted volume is listed beside it.
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].root, dir.path());
    QCOMPARE(list[0].label, QFileInfo(dir.path()).fileName());
    // The directory lies on an ordinary disk, yet it counts as removable because it was named
    // explicitly.
    QVERIFY(list[0].removable);
    QVERIFY(list[0].explicitChoice);
}

void TestLinuxPlatform::systemPlatformFromEnvironment()
{
    QTemporaryDir fromEnv;
    QTemporaryDir fromArgument;
    QVERIFY(fromEnv.isValid() && fromArgument.isValid());
    const QByteArray saved = qgetenv("KORVO_DEVICE");
    // Kept beside the value because qgetenv gives an empty result for an unset variable as well as
    // for an empty one, and the two must be restored differently.
    const bool wasSet = qEnvironmentVariableIsSet("KORVO_DEVICE");
    // A failing check returns early, so the guard restores the variable for the tests that follow
    // in this process.
    auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv("KORVO_DEVICE", saved);
        else
            qunsetenv("KORVO_DEVICE");
    });

    qputenv("KORVO_DEVICE", QFile::encodeName(fromEnv.path()));
    // A new platform is made for each step, since the environment has to be read when it is
    // created or used, not once per process.
    std::vector<Volume> list = makeSystemPlatform()->volumes();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].root, fromEnv.path());
    QVERIFY(list[0].removable);
    QVERIFY(list[0].explicitChoice);

    // A directory named on the command line wins over the environment.
    list = makeSystemPlatform(fromArgument.path())->volumes();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].root, fromArgument.path());

    // Without either, the catalogue is the mounted volumes, none chosen explicitly.
    qunsetenv("KORVO_DEVICE");
    list = makeSystemPlatform()->volumes();
    // The list depends on the machine, so only the flag is checked, and a failure names the volume
    // concerned.
    for (const Volume& v : list)
        QVERIFY2(!v.explicitChoice, qPrintable(v.root));
}

void TestLinuxPlatform::systemCatalogue()
{
    LinuxPlatform platform;
    const std::vector<Volume> list = platform.volumes();
    QStringList roots;
    for (const Volume& v : list)
        roots << v.root;
    // The root file system is always mounted; the kernel's interface file
    // systems are never candidates.
    QVERIFY2(roots.contains(QStringLiteral("/")), qPrintable(roots.join(QLatin1Char(' '))));
    QVERIFY(!roots.contains(QStringLiteral("/proc")));
    QVERIFY(!roots.contains(QStringLiteral("/sys")));
    // removeDuplicates returns how many entries it took out, so 0 means that each mount point is
    // listed once, even where mountinfo has several mounts on one directory. It may alter the
    // list, so it comes last.
    QCOMPARE(roots.removeDuplicates(), qsizetype(0));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "tst_linuxplatform.moc"
