/*
 * Checks that one program at a time can claim a device folder, whatever path or environment it
 * comes through. OtherProgram forks a child that takes the claim and reports over a pipe; the test
 * then tries the same folder, expects a refusal that names the child, ends the child and expects
 * to succeed. folderFree looks at the lock from outside, through an open of its own. The child has
 * to be forked before this process claims anything, since a flock is shared across a fork. The
 * last test feeds ready-made lock table text to the search for the holder.
 */
#include "platform/LinuxPlatform.h"
#include "platform/VolumeLockFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvo;

namespace {

// A second program: a child process that claims the volume through `root`
// (with its own XDG_RUNTIME_DIR when one is given), says so through a pipe,
// and gives the claim up when told (or when it ends).
class OtherProgram {
public:
    // Returns only after the child has reported, so holds() is settled and the claim, if any, is
    // in place before the test goes on.
    explicit OtherProgram(const QString& root, const QByteArray& runtimeDir = QByteArray())
    {
        int toChild[2];
        int fromChild[2];
        // On failure m_pid stays -1, which makes end() do nothing and lets the test notice through
        // pid().
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            // Set after the fork, so only the child sees the other folder and this process keeps
            // its own environment.
            if (!runtimeDir.isEmpty())
                ::setenv("XDG_RUNTIME_DIR", runtimeDir.constData(), 1);
            LockRefusal refusal;
            DeviceLock lock = lockVolumeFile(root, &refusal);
            const char held = lock.held() ? 'y' : 'n';
            [[maybe_unused]] ssize_t n = ::write(fromChild[1], &held, 1);
            char go = 0;
            // Waits for the byte from end(). If the parent dies instead, the pipe closes and the
            // read returns 0, so the child does not linger; this works because the child closed
            // its own copy of the write end above.
            n = ::read(toChild[0], &go, 1);
            // Given up by hand, because _exit runs no destructors. _exit is used so that the child
            // does not run the exit handlers or flush the output buffers it inherited from the
            // test.
            lock.reset();
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fromChild[0];
        char held = 0;
        // A child that ended without reporting gives end of file here, not a hang, since the
        // parent has closed its copy of the write end. That counts as not holding.
        m_holds = ::read(m_fromChild, &held, 1) == 1 && held == 'y';
    }
    ~OtherProgram() { end(); }

    pid_t pid() const { return m_pid; }
    bool holds() const { return m_holds; }
    // Waits for the child to be gone, so the claim is free once this returns. Setting m_pid to -1
    // makes a second call, such as the destructor's, harmless.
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

// Whether an independent open of the folder can take the flock now.
bool folderFree(const QString& root)
{
    // A flock belongs to the open file description, not to the process, so this fresh open
    // conflicts even with a lock that the test itself holds.
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    // LOCK_NB answers at once instead of waiting for the holder. A lock gained here goes again
    // with the close.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

enum class Way { SamePath, Symlink, BindMount, OtherRuntimeDir };

} // namespace

class TestVolumeLock : public QObject {
    Q_OBJECT
private slots:
    void secondProgramRefusedWhateverItsPath_data();
    void secondProgramRefusedWhateverItsPath();
    void claimsOfOneProcessShareTheLock();
    void missingFolderRefuses();
    void holderFoundInProcLocks_data();
    void holderFoundInProcLocks();
};

void TestVolumeLock::secondProgramRefusedWhateverItsPath_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("the same path") << int(Way::SamePath);
    QTest::newRow("a symbolic link to the folder") << int(Way::Symlink);
    QTest::newRow("a bind mount of the folder") << int(Way::BindMount);
    QTest::newRow("another XDG_RUNTIME_DIR") << int(Way::OtherRuntimeDir);
}

// The other program reaches the device one way, this one another: the lock
// must be the same whatever the path or the environment.
void TestVolumeLock::secondProgramRefusedWhateverItsPath()
{
    QFETCH(int, way);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString device = base.filePath(QStringLiteral("ZIR"));
    QVERIFY(QDir().mkpath(device));
    // The file stands for the device's contents; at the end it must still be the only entry,
    // hidden ones included.
    QVERIFY(QFile(device + QStringLiteral("/K-DRIVER.DMP")).open(QIODevice::WriteOnly));
    QString ours = device;
    QByteArray otherRuntime;
    bool mounted = false;
    switch (Way(way)) {
    case Way::SamePath: break;
    case Way::Symlink:
        ours = base.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(device, ours));
        break;
    case Way::BindMount:
        ours = base.filePath(QStringLiteral("bound"));
        QVERIFY(QDir().mkpath(ours));
        // A bind mount needs privileges that a test run often lacks, so a failure skips this row
        // with the system's reason.
        if (::mount(QFile::encodeName(device).constData(), QFile::encodeName(ours).constData(), nullptr, MS_BIND,
                    nullptr)
            != 0)
            QSKIP(qPrintable(QStringLiteral("a bind mount cannot be made here: ") + QString::fromLocal8Bit(strerror(errno))));
        mounted = true;
        break;
    case Way::OtherRuntimeDir: otherRuntime = QFile::encodeName(base.filePath(QStringLiteral("run-other"))); break;
    }
    if (!otherRuntime.isEmpty())
        QVERIFY(QDir().mkpath(QString::fromLocal8Bit(otherRuntime)));
    // Declared after the temporary folder and before the child, so on any way out the child ends
    // first, then the mount goes, and only then is the folder deleted. Deleting with the mount in
    // place would go through it into the device folder. MNT_DETACH works even while something
    // still uses the mount.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(QFile::encodeName(ours).constData(), MNT_DETACH);
    });

    OtherProgram other(device, otherRuntime);
    QVERIFY(other.pid() > 0);
    QVERIFY(other.holds());

    LinuxPlatform platform;
    LockRefusal refusal;
    DeviceLock lock = platform.lockVolume(ours, &refusal);
    QVERIFY(!lock.held());
    QCOMPARE(refusal.error, EWOULDBLOCK);
    QCOMPARE(refusal.holder, qint64(other.pid()));
    QCOMPARE(platform.lastError(), EWOULDBLOCK);

    other.end();
    // A new refusal, so the 0 checked below cannot be confused with what the first attempt left.
    LockRefusal again;
    lock = platform.lockVolume(ours, &again);
    QVERIFY(lock.held());
    QCOMPARE(again.error, 0);
    QVERIFY(!folderFree(device));
    lock.reset();
    QVERIFY(folderFree(device));
    // Nothing is left on the device.
    QCOMPARE(QDir(device).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("K-DRIVER.DMP")});
}

void TestVolumeLock::claimsOfOneProcessShareTheLock()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The link lies beside the temporary folder, not in it, so the folder's own cleanup would
    // leave it behind.
    const QString link = root.path() + QStringLiteral("-link");
    QVERIFY(QFile::link(root.path(), link));
    const auto removeLink = qScopeGuard([&] { QFile::remove(link); });
    LockRefusal refusal;
    DeviceLock first = lockVolumeFile(root.path(), &refusal);
    // The two paths differ, so the claims can share one lock only if the folder is recognised by
    // what it is and not by its name.
    DeviceLock second = lockVolumeFile(link, &refusal);  // another path to the same folder
    QVERIFY(first.held());
    QVERIFY(second.held());
    QVERIFY(!folderFree(root.path()));
    first.reset();
    QVERIFY(!folderFree(root.path()));  // the second claim still holds the device
    // Moving hands the claim over without giving it up: the source holds nothing, the lock stays
    // taken, and it is freed once, by the new owner.
    DeviceLock moved = std::move(second);
    QVERIFY(!second.held());
    QVERIFY(!folderFree(root.path()));
    moved.reset();
    QVERIFY(folderFree(root.path()));
}

void TestVolumeLock::missingFolderRefuses()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LockRefusal refusal;
    const DeviceLock lock = lockVolumeFile(dir.filePath(QStringLiteral("gone")), &refusal);
    QVERIFY(!lock.held());
    QCOMPARE(refusal.error, ENOENT);
    // Holder 0 means that no other process is known to hold the lock, as in the tables below.
    QCOMPARE(refusal.holder, qint64(0));
}

void TestVolumeLock::holderFoundInProcLocks_data()
{
    QTest::addColumn<QByteArray>("locks");
    QTest::addColumn<qint64>("holder");
    // A line of /proc/locks gives the kind of lock, the process, then major:minor:inode with the
    // device numbers in hexadecimal and the inode in decimal. This one is about another file and
    // comes first, so the search must go on past it.
    const QByteArray other = "2: POSIX  ADVISORY  WRITE 77 08:01:1234 0 EOF\n";
    QTest::newRow("the holder") << QByteArray(other + "1: FLOCK  ADVISORY  WRITE 4242 00:2d:56 0 EOF\n") << qint64(4242);
    QTest::newRow("another inode") << QByteArray("1: FLOCK  ADVISORY  WRITE 4242 00:2d:57 0 EOF\n") << qint64(0);
    QTest::newRow("another device") << QByteArray("1: FLOCK  ADVISORY  WRITE 4242 00:2e:56 0 EOF\n") << qint64(0);
    // The arrow marks a process still waiting for the lock, which must not be named as its holder.
    QTest::newRow("a waiter holds nothing") << QByteArray("1: -> FLOCK  ADVISORY  WRITE 4242 00:2d:56 0 EOF\n")
                                            << qint64(0);
    QTest::newRow("our own lock") << QByteArray("1: FLOCK  ADVISORY  WRITE 99 00:2d:56 0 EOF\n") << qint64(0);
    // POSIX locks and flock locks do not conflict on a local file, so this process is not the one
    // in the way.
    QTest::newRow("a POSIX lock on it") << QByteArray("1: POSIX  ADVISORY  WRITE 4242 00:2d:56 0 EOF\n") << qint64(0);
    QTest::newRow("nothing readable") << QByteArray() << qint64(0);
}

void TestVolumeLock::holderFoundInProcLocks()
{
    QFETCH(QByteArray, locks);
    QFETCH(qint64, holder);
    // The file searched for is 00:2d:56 in the table's spelling, and 99 is the caller's own
    // process, whose lock is passed over.
    QCOMPARE(flockHolder(locks, makedev(0, 0x2d), 56, 99), holder);
}

QTEST_GUILESS_MAIN(TestVolumeLock)
#include "tst_volumelock.moc"
