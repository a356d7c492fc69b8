// WindowsPlatform on real files of a temporary folder (under Wine in the
// Windows test run): the unbuffered reads, the command file write, output files
// with wide-character names, the device lock across processes and paths, and the
// Win32 error codes the device search reasons with.
#include "platform/WindowsErrors.h"
#include "platform/WindowsPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

using namespace korvo;

namespace {

// Bytes that depend on their position, so that data from a wrong offset are noticed. The second
// term keeps the series from repeating every 256 bytes: byte 0 is 0, byte 256 is 1 (1792 + 1, low
// eight bits) and byte 512 is 2, so the starts of two neighbouring sectors differ.
QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xFF);
    return data;
}

// WriteOnly cuts an existing file to nothing first. The folder has to be there already.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A failed open gives a text of its own, so an unreadable file cannot pass for an empty one in a
// comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The other program of the lock tests: this test executable started with
// --hold ROOT claims the device at ROOT, says "held" and keeps the claim until
// its standard input ends.
int holdDevice(const QString& root)
{
    WindowsPlatform platform;
    LockRefusal refusal;
    // Declared after the platform, so on return the claim is given up while the platform still
    // exists.
    DeviceLock lock = platform.lockVolume(root, &refusal);
    if (!lock.held()) {
        // The refusal goes out as the same kind of single line as a success, so the waiting test
        // gets an answer either way and can show the error number.
        std::cout << "refused " << refusal.error << std::endl;
        return 1;
    }
    // std::endl also flushes, without which the line would stay in the buffer of the pipe and the
    // test would wait in vain. The process id is what the test expects to find as the refusal's
    // holder.
    std::cout << "held " << ::GetCurrentProcessId() << std::endl;
    std::string line;
    // Returns when a line arrives or the input is closed; the tests close it.
    std::getline(std::cin, line);
    return 0;
}

} // namespace

// The lock tests start this same executable again as the second program, so main below has to tell
// the two uses apart before Qt Test sees the arguments.
class TestWindowsPlatform : public QObject {
    Q_OBJECT

private slots:
    void errorCodes_data();
    void errorCodes();
    void unbufferedReads_data();
    void unbufferedReads();
    void commandFile_data();
    void commandFile();
    void outputFileReplacesTarget_data();
    void outputFileReplacesTarget();
    void lockAcrossProcesses_data();
    void lockAcrossProcesses();
    void claimsOfOneProcessShare();
    void normalRoot_data();
    void normalRoot();
    void outputDestinations_data();
    void outputDestinations();
};

void TestWindowsPlatform::errorCodes_data()
{
    QTest::addColumn<quint32>("win32");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("deviceGone");
    QTest::addColumn<QString>("text");  // the message's wording, as on Linux
    // Both not-found codes become ENOENT, which counts as a device that has gone, since its files
    // vanish along with it.
    QTest::newRow("file not found") << quint32(ERROR_FILE_NOT_FOUND) << ENOENT << true << "No such file or directory";
    QTest::newRow("path not found") << quint32(ERROR_PATH_NOT_FOUND) << ENOENT << true << "No such file or directory";
    QTest::newRow("not ready (medium gone)") << quint32(ERROR_NOT_READY) << ENODEV << true << "No such device";
    QTest::newRow("device not connected") << quint32(ERROR_DEVICE_NOT_CONNECTED) << ENODEV << true << "No such device";
    QTest::newRow("invalid drive") << quint32(ERROR_INVALID_DRIVE) << ENODEV << true << "No such device";
    // A read error becomes EIO and counts as gone too, unlike the refusals below, where something
    // is there but denied, busy, locked or full.
    QTest::newRow("CRC error") << quint32(ERROR_CRC) << EIO << true << "Input/output error";
    QTest::newRow("access denied") << quint32(ERROR_ACCESS_DENIED) << EACCES << false << "Permission denied";
    QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION) << EBUSY << false << "Device or resource busy";
    QTest::newRow("lock violation") << quint32(ERROR_LOCK_VIOLATION) << EWOULDBLOCK << false
                                    << "Resource temporarily unavailable";
    QTest::newRow("disk full") << quint32(ERROR_DISK_FULL) << ENOSPC << false << "No space left on device";
    QTest::newRow("not supported") << quint32(ERROR_NOT_SUPPORTED) << ENOTSUP << false << "Operation not supported";
    // A code without an entry of its own falls back to EIO, and so counts as a device that has
    // gone.
    QTest::newRow("unknown code") << quint32(0x7FFF) << EIO << true << "Input/output error";
}

void TestWindowsPlatform::errorCodes()
{
    QFETCH(quint32, win32);
    QFETCH(int, code);
    QFETCH(bool, deviceGone);
    QFETCH(QString, text);
    QCOMPARE(errnoFromWin32(win32), code);
    QCOMPARE(isDeviceGone(errnoFromWin32(win32)), deviceGone);
    QCOMPARE(errorText(errnoFromWin32(win32)), text);
}

void TestWindowsPlatform::unbufferedReads_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("length");
    // The bytes that really come back, fewer than length where the file ends first.
    QTest::addColumn<int>("delivered");
    // The file is 10000 bytes: not a whole number of sectors, so the last
    // window ends inside the file's last sector.
    QTest::newRow("first sector, part") << qint64(0) << 16 << 16;
    QTest::newRow("whole sectors") << qint64(1024) << 2048 << 2048;
    // 0x1001 is one byte past the boundary at 4096, so whole sectors have to be read and the seven
    // bytes picked out of them.
    QTest::newRow("unaligned inside a sector") << qint64(0x1001) << 7 << 7;
    // The last byte of the first 512-byte sector and the first byte of the second: two bytes that
    // need two sectors.
    QTest::newRow("across a sector boundary") << qint64(511) << 2 << 2;
    QTest::newRow("identity record place") << qint64(0x2000) << 1024 << 1024;
    // 10000 - 9990 leaves 10 bytes of the 100 asked for.
    QTest::newRow("runs past the end") << qint64(9990) << 100 << 10;
    // Starting past the end delivers nothing, yet it is no error: lastError() must still be 0.
    QTest::newRow("starts past the end") << qint64(20000) << 16 << 0;
}

void TestWindowsPlatform::unbufferedReads()
{
    QFETCH(qint64, offset);
    QFETCH(int, length);
    QFETCH(int, delivered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray content = pattern(10000);
    const QString path = dir.filePath(QStringLiteral("DUMP.ROM"));
    QVERIFY(writeFile(path, content));

    WindowsPlatform platform;
    // The buffer is filled with a marker, so that a byte written beyond the delivered ones shows
    // up in the last check.
    QByteArray got(length, '\x5A');
    QCOMPARE(platform.readFileAt(path, got.data(), length, offset), qint64(delivered));
    QCOMPARE(platform.lastError(), 0);
    // For an offset past the end both sides are empty, so the same line serves every row.
    QCOMPARE(got.left(delivered), content.mid(int(offset), delivered));
    // Nothing beyond what was delivered is touched.
    QCOMPARE(got.mid(delivered), QByteArray(length - delivered, '\x5A'));
}

void TestWindowsPlatform::commandFile_data()
{
    QTest::addColumn<QString>("state");  // what stands at the command file's place
    // The return value of the write: the full count on success, 0 on failure.
    QTest::addColumn<qint64>("result");
    QTest::addColumn<bool>("deviceGone");
    // The old file has 67584 bytes, the command 1536. Nothing of the old tail may remain, so the
    // file must end up shorter than it was.
    QTest::newRow("longer file: replaced whole") << "longer" << qint64(1536) << false;
    QTest::newRow("empty file") << "empty" << qint64(1536) << false;
    // A missing command file means that the device has gone. Creating one would leave a stray file
    // in a folder that is no longer the device.
    QTest::newRow("missing: never created") << "missing" << qint64(0) << true;
    // The write fails, but something stands at the place, so this must not be taken for a device
    // that has gone.
    QTest::newRow("a folder") << "folder" << qint64(0) << false;
}

void TestWindowsPlatform::commandFile()
{
    QFETCH(QString, state);
    QFETCH(qint64, result);
    QFETCH(bool, deviceGone);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("CMD.CMD"));
    if (state == QLatin1String("longer"))
        QVERIFY(writeFile(path, QByteArray(66 * 1024, 'x')));
    else if (state == QLatin1String("empty"))
        QVERIFY(writeFile(path, QByteArray()));
    else if (state == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CMD.CMD")));

    WindowsPlatform platform;
    const QByteArray command = pattern(1536);
    QCOMPARE(platform.writeWholeFile(path, command.constData(), command.size()), result);
    if (result > 0) {
        QCOMPARE(platform.lastError(), 0);
        // Comparing whole contents also compares the length, which is how a leftover tail would be
        // found.
        QCOMPARE(readFile(path), command);
    } else {
        // A result of 0 must come with a reason, since the caller can tell a vanished device from
        // other failures by the code alone.
        QVERIFY(platform.lastError() != 0);
        QCOMPARE(isDeviceGone(platform.lastError()), deviceGone);
        if (state == QLatin1String("missing"))
            QVERIFY(!QFile::exists(path));
    }
}

void TestWindowsPlatform::outputFileReplacesTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("plain name, new") << QStringLiteral("save.sav") << false;
    QTest::newRow("plain name, replaced") << QStringLiteral("save.sav") << true;
    // No single 8-bit code page is sure to hold accents and kana together, so this name survives
    // only if it is passed on as wide characters.
    QTest::newRow("accents and kana, replaced") << QStringLiteral("Résumé セーブ.sav") << true;
    QTest::newRow("Chinese, new") << QStringLiteral("存档 ß.wsc") << false;
}

void TestWindowsPlatform::outputFileReplacesTarget()
{
    QFETCH(QString, name);
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(name);
    // The new data go to a second file in the same folder, so taking the target's name later is a
    // rename and not a copy.
    const QString part = target + QStringLiteral(".part");
    if (targetExists)
        QVERIFY(writeFile(target, QByteArray("the old save, kept until the new one is complete")));

    WindowsPlatform platform;
    // Taken before any writing and compared again just before the rename, to show that preparing
    // the new file leaves the target alone. For a target that does not exist, both must say so.
    const FileIdentity before = platform.fileIdentity(target);
    QCOMPARE(before.exists, targetExists);
    const FileHandle handle = platform.createNewFile(part);
    QVERIFY(handle != kNoFile);
    // A name that is taken is never opened again.
    QCOMPARE(platform.createNewFile(part), kNoFile);
    // The refusal is EEXIST, so a part file that someone else has made is neither shared nor cut.
    QCOMPARE(platform.lastError(), EEXIST);
    const QByteArray data = pattern(70000);
    // Two pieces, to show that the second write goes on where the first one ended: 40000 and 30000
    // bytes make the 70000.
    QCOMPARE(platform.writeToFile(handle, data.constData(), 40000), qint64(40000));
    QCOMPARE(platform.writeToFile(handle, data.constData() + 40000, 30000), qint64(30000));
    // Until the rename the target is what it was.
    if (targetExists)
        QCOMPARE(readFile(target), QByteArray("the old save, kept until the new one is complete"));
    else
        QVERIFY(!QFile::exists(target));
    // The order matters: the data are put on the disk and the file is closed before it takes the
    // target's name, so that the name does not come to stand for half a file.
    QVERIFY(platform.syncFile(handle));
    QVERIFY(platform.closeFile(handle));
    QVERIFY(!platform.closeFile(handle));  // closed once only
    QCOMPARE(platform.lastError(), EBADF);
    // Tells whether the target's name was taken, apart from the return value: it must stay false
    // on a refusal and become true on success.
    bool renamed = false;
    QVERIFY(platform.fileIdentity(target) == before);
    if (targetExists) {
        // Not asked to replace: an existing target stays.
        QVERIFY(!platform.replaceFile(part, target, false, &renamed));
        QCOMPARE(platform.lastError(), EEXIST);
        QVERIFY(!renamed);
    }
    // Replacing is allowed just in the rows where a target exists; in the others the rename has to
    // work without that permission.
    QVERIFY(platform.replaceFile(part, target, targetExists, &renamed));
    QVERIFY(renamed);
    QCOMPARE(readFile(target), data);
    QVERIFY(!QFile::exists(part));
    // The name reached the file system whole: the folder lists it as given.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

void TestWindowsPlatform::lockAcrossProcesses_data()
{
    QTest::addColumn<QString>("spelling");  // how this process names the holder's device folder
    QTest::newRow("same path") << "same";
    QTest::newRow("other case, native separators") << "case";
    QTest::newRow("through a drive letter of its own") << "letter";
}

void TestWindowsPlatform::lockAcrossProcesses()
{
    QFETCH(QString, spelling);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Written before any claim and compared at the end, to show that locking changes neither its
    // bytes nor its length.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("K-DRIVER.DMP")), pattern(0x8400)));

    QString mine = dir.path();
    QString letter;
    if (spelling == QLatin1String("case")) {
        // Upper case with backslashes names the same folder on Windows but is another text, so
        // comparing paths letter by letter would miss the holder.
        mine = QDir::toNativeSeparators(dir.path().toUpper());
    } else if (spelling == QLatin1String("letter")) {
        // A free letter standing for the folder, as a second drive letter of one volume would.
        const DWORD used = ::GetLogicalDrives();
        // Bit 0 of the mask stands for A, bit 25 for Z, and a set bit means that the letter is
        // taken. The search runs from Z down to D: with Z in use, bit 25 is set and Y is tried
        // next. A, B and C are left alone.
        for (int i = 25; i >= 3 && letter.isEmpty(); --i) {
            if (!(used & (DWORD(1) << i)))
                letter = QString(QChar(QLatin1Char(char('A' + i)))) + QLatin1Char(':');
        }
        QVERIFY(!letter.isEmpty());
        // Kept in a variable because the call takes a pointer into its text, which has to live
        // until the call is over.
        const QString target = QDir::toNativeSeparators(dir.path());
        if (!::DefineDosDeviceW(0, reinterpret_cast<const wchar_t*>(letter.utf16()),
                                reinterpret_cast<const wchar_t*>(target.utf16())))
            QSKIP("this system does not let a drive letter stand for a folder (DefineDosDevice)");
        mine = letter;
        // The definition can succeed without leading to the folder. The letter is then removed by
        // hand, because the guard below does not exist yet at this point.
        if (!QFileInfo::exists(letter + QStringLiteral("/K-DRIVER.DMP"))) {
            ::DefineDosDeviceW(DDD_REMOVE_DEFINITION, reinterpret_cast<const wchar_t*>(letter.utf16()), nullptr);
            QSKIP("a letter defined with DefineDosDevice does not reach its folder here");
        }
    }
    // A defined letter outlives the process, so it has to be removed on every way out, failed
    // checks included. The guard comes after the temporary folder and so runs before that is
    // deleted. Rows without a letter leave it nothing to do.
    auto dropLetter = qScopeGuard([&letter] {
        if (!letter.isEmpty())
            ::DefineDosDeviceW(DDD_REMOVE_DEFINITION, reinterpret_cast<const wchar_t*>(letter.utf16()), nullptr);
    });

    QProcess holder;
    // The holder is given the folder's plain path, while this process uses its own spelling of it.
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), dir.path()});
    QVERIFY(holder.waitForStarted());
    // The holder prints its line only after its attempt to lock, so once something can be read the
    // claim is settled and the test cannot run ahead of it.
    QVERIFY(holder.waitForReadyRead(30000));
    const QByteArray said = holder.readLine().trimmed();
    // On failure the line itself is shown, so a refused holder's error number appears in the
    // test's output.
    QVERIFY2(said.startsWith("held "), said.constData());
    // Skips the five characters of "held ", so "held 1234" gives 1234. trimmed() has already
    // removed the line end.
    const qint64 holderPid = said.mid(5).toLongLong();

    {
        // A block of its own, so the refused lock and its platform are gone before the holder ends
        // and the second attempt starts afresh.
        WindowsPlatform platform;
        LockRefusal refusal;
        DeviceLock lock = platform.lockVolume(mine, &refusal);
        QVERIFY(!lock.held());
        QCOMPARE(refusal.error, EWOULDBLOCK);
        QCOMPARE(refusal.holder, holderPid);
        QCOMPARE(platform.lastError(), EWOULDBLOCK);
    }

    // Closing the pipe ends the holder's wait for input. It then returns normally, which gives up
    // the claim and makes the exit code 0.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);

    // The holder is gone, and so is its claim.
    WindowsPlatform platform;
    LockRefusal refusal;
    DeviceLock lock = platform.lockVolume(mine, &refusal);
    QVERIFY(lock.held());
    QCOMPARE(refusal.error, 0);
    // The device's file is as it was: the lock lies beyond its data.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("K-DRIVER.DMP"))), pattern(0x8400));
}

void TestWindowsPlatform::claimsOfOneProcessShare()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("K-DRIVER.DMP")), pattern(4096)));
    // Two platform objects, because claims must be shared across the whole process and not just
    // within one object.
    WindowsPlatform first;
    WindowsPlatform second;
    LockRefusal refusal;
    DeviceLock a = first.lockVolume(dir.path(), &refusal);
    QVERIFY(a.held());
    // The path is written with backslashes here, so the second claim must find the first one's
    // lock under another spelling.
    DeviceLock b = second.lockVolume(QDir::toNativeSeparators(dir.path()), &refusal);
    QVERIFY(b.held());
    // While a claim is held the device's file still reads.
    QByteArray got(16, '\0');
    QCOMPARE(first.readFileAt(dir.filePath(QStringLiteral("K-DRIVER.DMP")), got.data(), 16, 0), qint64(16));
    // Both claims have to go: the lock stays with this process as long as one of them is left.
    a.reset();
    b.reset();

    // With every claim given up another process gets the device.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), dir.path()});
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(30000));
    // Had a lock stayed behind in this process, the line would begin with "refused".
    QVERIFY(holder.readLine().startsWith("held "));
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));

    // No device file, no claim: the device has gone.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("K-DRIVER.DMP"))));
    DeviceLock c = first.lockVolume(dir.path(), &refusal);
    QVERIFY(!c.held());
    // The folder itself is still there, so ENOENT comes from the missing device file, not from the
    // path.
    QCOMPARE(refusal.error, ENOENT);
}

void TestWindowsPlatform::normalRoot_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("root");
    // A drive's root is written as the bare letter and colon, whether or not a slash of either
    // kind follows, so that one drive has one spelling.
    QTest::newRow("drive letter") << "K:" << "K:";
    QTest::newRow("drive root, backslash") << "K:\\" << "K:";
    QTest::newRow("drive root, slash") << "K:/" << "K:";
    QTest::newRow("folder, trailing backslash") << "D:\\dev\\zir\\" << "D:/dev/zir";
    // The single dot is dropped and x is cancelled by the two dots after it, which leaves
    // D:/dev/zir.
    QTest::newRow("folder with dots") << "D:\\dev\\.\\x\\..\\zir" << "D:/dev/zir";
}

void TestWindowsPlatform::normalRoot()
{
    QFETCH(QString, folder);
    QFETCH(QString, root);
    // Called without an object, and with drives that the test machine need not have.
    QCOMPARE(WindowsPlatform::normalRoot(folder), root);
}

// Where an output file's data go: Windows' device names are written into,
// never replaced through FILE.part; a folder is refused before anything is
// made; a file, new or old, is replaced.
void TestWindowsPlatform::outputDestinations_data()
{
    QTest::addColumn<QString>("name");  // inside a temporary folder, or as it stands when it holds a ':'
    // The kind is kept as an int, since the enumeration is not made known to Qt's type system for
    // use in a test column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("error");
    using Kind = OutputTarget::Kind;
    QTest::newRow("new file") << "new.wsc" << int(Kind::File) << 0;
    QTest::newRow("existing file") << "old.wsc" << int(Kind::File) << 0;
    // A refusal comes with its reason, here EISDIR; the other kinds carry error 0.
    QTest::newRow("a folder") << "folder" << int(Kind::Refused) << EISDIR;
    QTest::newRow("NUL") << "NUL" << int(Kind::Stream) << 0;
    // Windows ignores an extension after a device name, so nul.wsc is still the device, in either
    // case of letters.
    QTest::newRow("nul with an extension") << "nul.wsc" << int(Kind::Stream) << 0;
    // A folder in front changes nothing: the last part of the path alone makes it a device.
    QTest::newRow("CON in a folder") << "folder/CON" << int(Kind::Stream) << 0;
    QTest::newRow("COM1") << "COM1.sav" << int(Kind::Stream) << 0;
    // The whole name before the dot has to match, not just its beginning, so CONSOLE is an
    // ordinary file.
    QTest::newRow("a name that only begins like a device") << "CONSOLE.wsc" << int(Kind::File) << 0;
    // One digit from 1 up makes a port name, so COM10 and com0 are files while COM1 above is a
    // stream.
    QTest::newRow("COM with two digits") << "COM10.wsc" << int(Kind::File) << 0;
    QTest::newRow("com0 is no port") << "com0.sav" << int(Kind::File) << 0;
    QTest::newRow("device path") << "\\\\.\\NUL" << int(Kind::Stream) << 0;
}

void TestWindowsPlatform::outputDestinations()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Made afresh for each row: it serves as the folder to refuse and as the parent in folder/CON.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("old.wsc")), QByteArray("earlier")));
    // A name that begins with two backslashes is a full path already and must not be put under the
    // temporary folder.
    const QString target = name.startsWith(QLatin1String("\\\\")) ? name : dir.filePath(name);
    const OutputTarget d = WindowsPlatform().outputTarget(target);
    QCOMPARE(int(d.kind), kind);
    QCOMPARE(d.error, error);
    // For a file or a stream the path must come back just as it was given. A refused target is not
    // checked for one.
    if (d.kind != OutputTarget::Kind::Refused)
        QCOMPARE(d.file, target);
}

// One executable in two roles: with exactly --hold and a folder it is the second program of the
// lock tests, otherwise it runs the tests.
int main(int argc, char** argv)
{
    // Checked before qExec is called, which would reject --hold as an option it does not know.
    if (argc == 3 && std::string(argv[1]) == "--hold") {
        // The application object is made in each role on its own, before the platform or the tests
        // are used.
        QCoreApplication app(argc, argv);
        return holdDevice(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestWindowsPlatform test;
    // The result is the number of failed checks, so 0 tells the caller that all of them passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsplatform.moc"
