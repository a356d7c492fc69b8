#include "platform/VolumeLockFile.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace korvo {

namespace {

// One descriptor per locked inode for the whole process: flock locks belong
// to an open file description, so a second open of the same folder in this
// process would be refused by our own lock.
struct HeldFile {
    int fd = -1;
    int claims = 0;
};

using InodeKey = std::pair<quint64, quint64>;  // st_dev, st_ino

std::mutex g_mutex;
std::map<InodeKey, HeldFile> g_held;

void release(const InodeKey& key)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_held.find(key);
    if (it == g_held.end() || --it->second.claims > 0)
        return;
    ::close(it->second.fd);  // releases the flock
    g_held.erase(it);
}

QByteArray readProcLocks()
{
    QFile file(QStringLiteral("/proc/locks"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();  // a proc file: its size reads as 0, so read to the end
}

} // namespace

qint64 flockHolder(const QByteArray& locks, quint64 device, quint64 inode, qint64 exceptPid)
{
    // "1: FLOCK  ADVISORY  WRITE 1234 00:2d:56 0 EOF": the device as hex
    // major:minor, then the inode in decimal. Waiters ("1: -> FLOCK ...")
    // hold nothing.
    const QByteArray wanted = QByteArray::number(major(device), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(minor(device), 16).rightJustified(2, '0') + ':'
                              + QByteArray::number(inode);
    for (const QByteArray& line : locks.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK")
            continue;
        if (fields[5].toLower() != wanted)
            continue;
        bool ok = false;
        const qint64 pid = fields[4].toLongLong(&ok);
        if (ok && pid > 0 && pid != exceptPid)
            return pid;
    }
    return 0;
}

DeviceLock lockVolumeFile(const QString& root, LockRefusal* refusal)
{
    const QByteArray name = QFile::encodeName(root);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        refusal->error = errno;
        return DeviceLock();
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        refusal->error = errno;
        ::close(fd);
        return DeviceLock();
    }
    const InodeKey key{quint64(st.st_dev), quint64(st.st_ino)};

    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_held.find(key);
    if (it != g_held.end()) {
        ::close(fd);
        ++it->second.claims;
        return DeviceLock([key] { release(key); });
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        refusal->error = errno;
        if (errno == EWOULDBLOCK)
            refusal->holder = flockHolder(readProcLocks(), key.first, key.second, qint64(::getpid()));
        ::close(fd);
        return DeviceLock();
    }
    g_held[key] = HeldFile{fd, 1};
    return DeviceLock([key] { release(key); });
}

} // namespace korvo
