#include "platform/LinuxPlatform.h"
#include "platform/VolumeLockFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvo;

namespace {

// A second program: a child process that claims the volume, says so through
// a pipe, and gives the claim up when told (or when it ends).
class OtherProgram {
public:
    explicit OtherProgram(const QString& root)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            LockRefusal refusal;
            DeviceLock lock = lockVolumeFile(root, &refusal);
            const char held = lock.held() ? 'y' : 'n';
            [[maybe_unused]] ssize_t n = ::write(fromChild[1], &held, 1);
            char go = 0;
            n = ::read(toChild[0], &go, 1);
            lock.reset();
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
        char held = 0;
        m_holds = ::read(m_fromChild, &held, 1) == 1 && held == 'y';
    }
    ~OtherProgram() { end(); }

    pid_t pid() const { return m_pid; }
    bool holds() const { return m_holds; }
    void end()
    {
        if (m_pid <= 0)
            return;
        const char go = 1;
        [[maybe_unused]] ssize_t n = ::write(m_toChild, &go, 1);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_toChild);
        ::close(m_fromChild);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    bool m_holds = false;
};

// Whether an independent open of the lock file can take the flock now.
bool lockFileFree(const QString& root)
{
    const int fd = ::open(QFile::encodeName(volumeLockPath(root)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

class TestVolumeLock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void lockFileNamedAfterRoot();
    void secondProgramRefusedAtOnce();
    void claimsOfOneProcessShareTheLock();
    void unusableLockFolderRefuses();

private:
    QTemporaryDir m_runtime;
};

void TestVolumeLock::lockFileNamedAfterRoot()
{
    const QString a = volumeLockPath(QStringLiteral("/media/me/ZIR"));
    QVERIFY2(a.startsWith(m_runtime.path() + QStringLiteral("/korvo-_media_me_ZIR-")), qPrintable(a));
    QVERIFY(a.endsWith(QStringLiteral(".lock")));
    // Roots that make the same file name still get their own lock files.
    QVERIFY(volumeLockPath(QStringLiteral("/media/me_ZIR")) != a);
    QCOMPARE(volumeLockPath(QStringLiteral("/media/me/ZIR/")), a);

    qunsetenv("XDG_RUNTIME_DIR");
    const QString inTemp = volumeLockPath(QStringLiteral("/media/me/ZIR"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QVERIFY2(inTemp.startsWith(QDir::tempPath() + QStringLiteral("/korvo-")), qPrintable(inTemp));
}

void TestVolumeLock::secondProgramRefusedAtOnce()
{
    const QString root = QStringLiteral("/media/test/ZIR-refused");
    OtherProgram other(root);
    QVERIFY(other.pid() > 0);
    QVERIFY(other.holds());

    LinuxPlatform platform;
    LockRefusal refusal;
    QElapsedTimer timer;
    timer.start();
    DeviceLock lock = platform.lockVolume(root, &refusal);
    QVERIFY(!lock.held());
    QVERIFY(timer.elapsed() < 2000);  // refused, not waited for
    QCOMPARE(refusal.error, EWOULDBLOCK);
    QCOMPARE(refusal.holder, qint64(other.pid()));
    QCOMPARE(platform.lastError(), EWOULDBLOCK);

    other.end();
    LockRefusal again;
    lock = platform.lockVolume(root, &again);
    QVERIFY(lock.held());
    QCOMPARE(again.error, 0);
    // The holder's id is in the file while it holds the lock, and gone after.
    QCOMPARE(QFile(volumeLockPath(root)).exists(), true);
    {
        QFile file(volumeLockPath(root));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed().toLongLong(), qint64(::getpid()));
    }
    lock.reset();
    QFile file(volumeLockPath(root));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray());
}

void TestVolumeLock::claimsOfOneProcessShareTheLock()
{
    const QString root = QStringLiteral("/media/test/ZIR-shared");
    LockRefusal refusal;
    DeviceLock first = lockVolumeFile(root, &refusal);
    DeviceLock second = lockVolumeFile(root, &refusal);
    QVERIFY(first.held());
    QVERIFY(second.held());
    QVERIFY(!lockFileFree(root));
    first.reset();
    QVERIFY(!lockFileFree(root));  // the second claim still holds the device
    DeviceLock moved = std::move(second);
    QVERIFY(!second.held());
    QVERIFY(!lockFileFree(root));
    moved.reset();
    QVERIFY(lockFileFree(root));
}

void TestVolumeLock::unusableLockFolderRefuses()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The lock file's name is taken by a directory: no claim, and no waiting.
    const QString root = QStringLiteral("/media/test/ZIR-blocked");
    QVERIFY(QDir().mkpath(volumeLockPath(root)));
    LockRefusal refusal;
    const DeviceLock lock = lockVolumeFile(root, &refusal);
    QVERIFY(!lock.held());
    QCOMPARE(refusal.error, EISDIR);
    QCOMPARE(refusal.holder, qint64(0));
    QVERIFY(QDir(volumeLockPath(root)).removeRecursively());
}

QTEST_GUILESS_MAIN(TestVolumeLock)
#include "tst_volumelock.moc"
