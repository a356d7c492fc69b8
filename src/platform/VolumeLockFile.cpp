#include "platform/VolumeLockFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace korvo {

namespace {

// One descriptor per lock file for the whole process: flock locks belong to
// an open file description, so a second open of the same file in this
// process would be refused by our own lock.
struct HeldFile {
    int fd = -1;
    int claims = 0;
};

std::mutex g_mutex;
std::map<QString, HeldFile> g_held;

QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

QString canonicalRoot(const QString& root)
{
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(root).absolutePath()) : canonical;
}

// The process id the holder wrote, 0 when the file is empty or unreadable.
qint64 readHolder(int fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    return QByteArray(text, int(n)).trimmed().toLongLong();
}

void release(const QString& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_held.find(path);
    if (it == g_held.end() || --it->second.claims > 0)
        return;
    // Emptied before the lock goes, so the next holder's id is the only one
    // a refused program can read.
    [[maybe_unused]] const int rc = ::ftruncate(it->second.fd, 0);
    ::close(it->second.fd);  // releases the flock
    g_held.erase(it);
}

} // namespace

QString volumeLockPath(const QString& root)
{
    const QString canonical = canonicalRoot(root);
    QString name;
    for (const QChar c : canonical) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
        name += plain ? c : QLatin1Char('_');
    }
    name = name.right(80);  // file names have a length limit; the hash keeps them apart
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return lockFolder() + QStringLiteral("/korvo-") + name + QLatin1Char('-') + QString::fromLatin1(hash)
           + QStringLiteral(".lock");
}

DeviceLock lockVolumeFile(const QString& root, LockRefusal* refusal)
{
    const QString path = volumeLockPath(root);
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_held.find(path);
    if (it != g_held.end()) {
        ++it->second.claims;
        return DeviceLock([path] { release(path); });
    }

    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EACCES)  // another user's lock file: it can still be locked
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        refusal->error = errno;
        return DeviceLock();
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        refusal->error = errno;
        if (errno == EWOULDBLOCK) {
            // The holder writes its id right after it took the lock; give it
            // a moment (never more than a fifth of a second) to do so.
            for (int i = 0; i < 20 && refusal->holder == 0; ++i) {
                refusal->holder = readHolder(fd);
                if (refusal->holder == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ::close(fd);
        return DeviceLock();
    }
    if (::ftruncate(fd, 0) == 0) {
        const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, id.constData(), size_t(id.size()), 0);
    }
    g_held[path] = HeldFile{fd, 1};
    return DeviceLock([path] { release(path); });
}

} // namespace korvo
