#include "platform/LinuxPlatform.h"

#include "platform/AlignedBuffer.h"
#include "platform/DirectRead.h"
#include "platform/SysfsBlockDevice.h"
#include "platform/VolumeRules.h"
#include "platform/VolumeLockFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace korvo {

namespace {

// Used when the file system reports nothing and no disk is behind it (FUSE,
// network file systems): the smallest sector size, so a 1 KB answer costs a
// 1 KB read. A read refused under it is asked again under kPageAlignment.
constexpr qint64 kDefaultAlignment = 512;
// A multiple of every sector size in use.
constexpr qint64 kPageAlignment = 4096;

bool usableAlignment(qint64 a)
{
    return a > 0 && a <= (qint64(1) << 20) && (a & (a - 1)) == 0;
}

// Owns a file descriptor for the length of one call.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports the outcome, which a write must not ignore.
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

// 0 when the open file is a regular file, ENODEV otherwise (or fstat's errno):
// a device file that is anything else means the device is not what is mounted there.
int regularFileCheck(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : ENODEV;
}

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all bytes, continuing after partial writes. Returns the bytes
// written; fewer than asked means an error, left in errno.
qint64 writeAll(int fd, const void* data, qint64 length)
{
    const auto* from = static_cast<const unsigned char*>(data);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, from + done, static_cast<size_t>(length - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return done;
        }
        if (n == 0) {
            errno = EIO;
            return done;
        }
        done += n;
    }
    return done;
}

// Decodes the octal escapes of /proc/self/mountinfo (\040 space, \011 tab,
// \012 newline, \134 backslash) in one field.
QByteArray unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1];
            const char b = field[i + 2];
            const char d = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && d >= '0' && d <= '7') {
                out.append(static_cast<char>(((a - '0') << 6) | ((b - '0') << 3) | (d - '0')));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

} // namespace

struct LinuxPlatform::Impl {
    QString explicitDevice;
    AlignedBuffer buffer;               // reused by every direct read
    QHash<quint64, qint64> sysfsBlock;  // st_dev -> logical block size, 0 when unknown

    QHash<QByteArray, qint64> byDirectory;  // directory -> alignment found for it

    // The files found to be regular files in this run. Within a run the same
    // few device files are opened for every exchange, and on a device volume
    // each fstat is one more request to its file system: a file is checked at
    // its first open of a run and again after any failure on it. A run starts
    // with a volume search and a claim, and both forget what was checked.
    QSet<QByteArray> regularFiles;

    // The open file `fd` of `name` is a regular file: checked with fstat
    // unless `name` was found to be one earlier in this run and `trusted`.
    // 0, or the cause of the refusal.
    int checkRegular(const QByteArray& name, int fd, bool trusted)
    {
        if (trusted && regularFiles.contains(name))
            return 0;
        const int refused = regularFileCheck(fd);
        if (refused)
            regularFiles.remove(name);
        else
            regularFiles.insert(name);
        return refused;
    }

    // The direct-I/O alignment of the file system that holds `fd`: what the
    // kernel reports for the file, else the disk's logical block size, else
    // 512 (kDefaultAlignment). st_blksize is never used: on FAT it is the cluster size. One
    // statx call gives both the alignment and the device number.
    qint64 probeAlignment(int fd)
    {
        struct statx stx {};
        unsigned mask = STATX_BASIC_STATS;
#ifdef STATX_DIOALIGN
        mask |= STATX_DIOALIGN;
#endif
        if (::statx(fd, "", AT_EMPTY_PATH, mask, &stx) != 0)
            return kDefaultAlignment;
#ifdef STATX_DIOALIGN
        if ((stx.stx_mask & STATX_DIOALIGN) && stx.stx_dio_offset_align > 0) {
            const qint64 a = std::max<qint64>(stx.stx_dio_offset_align, stx.stx_dio_mem_align);
            if (usableAlignment(a))
                return a;
        }
#endif
        const quint64 dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        auto it = sysfsBlock.constFind(dev);
        if (it == sysfsBlock.constEnd()) {
            const BlockDeviceInfo info = probeBlockDevice(stx.stx_dev_major, stx.stx_dev_minor);
            it = sysfsBlock.insert(dev, usableAlignment(info.logicalBlockSize) ? info.logicalBlockSize : 0);
        }
        return it.value() > 0 ? it.value() : kDefaultAlignment;
    }

    // Every read of a transfer goes to the same few files of one volume, and
    // on the device every metadata call is a round trip over USB: the
    // alignment is looked up once per directory. A read refused with EINVAL
    // under a remembered alignment looks it up again (readFileAt).
    qint64 directAlignment(int fd, const QByteArray& directory, bool* remembered)
    {
        const auto it = byDirectory.constFind(directory);
        *remembered = it != byDirectory.constEnd();
        if (*remembered)
            return it.value();
        const qint64 a = probeAlignment(fd);
        byDirectory.insert(directory, a);
        return a;
    }

    Volume explicitVolume() const
    {
        Volume v;
        v.root = QDir::cleanPath(QDir(explicitDevice).absolutePath());
        v.removable = true;
        v.explicitChoice = true;
        v.missing = !QFileInfo(v.root).isDir();
        const QStorageInfo storage(v.root);
        if (storage.isValid() && QDir::cleanPath(storage.rootPath()) == v.root) {
            v.label = storage.name();
            v.device = QFile::decodeName(storage.device());
        }
        if (v.label.isEmpty())
            v.label = QFileInfo(v.root).fileName();
        return v;
    }
};

LinuxPlatform::LinuxPlatform(QString explicitDevice) : d(std::make_unique<Impl>())
{
    d->explicitDevice = std::move(explicitDevice);
}

LinuxPlatform::~LinuxPlatform() = default;

std::vector<LinuxPlatform::MountEntry> LinuxPlatform::parseMountInfo(const QByteArray& text)
{
    // ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - FSTYPE SOURCE SUPEROPTIONS
    std::vector<MountEntry> entries;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6)
            continue;
        const int dash = f.indexOf(QByteArray("-"), 6);
        if (dash < 0 || dash + 1 >= f.size())
            continue;
        const QList<QByteArray> dev = f[2].split(':');
        if (dev.size() != 2)
            continue;
        bool okMajor = false;
        bool okMinor = false;
        MountEntry e;
        e.major = dev[0].toUInt(&okMajor);
        e.minor = dev[1].toUInt(&okMinor);
        if (!okMajor || !okMinor)
            continue;
        e.mountPoint = QFile::decodeName(unescapeMountField(f[4]));
        e.fsType = QFile::decodeName(unescapeMountField(f[dash + 1]));
        if (dash + 2 < f.size())
            e.source = QFile::decodeName(unescapeMountField(f[dash + 2]));
        entries.push_back(e);
    }
    return entries;
}

std::vector<Volume> LinuxPlatform::volumes()
{
    m_lastError = 0;
    d->regularFiles.clear();
    if (!d->explicitDevice.isEmpty())
        return {d->explicitVolume()};

    // Device numbers by mount point; a later line is mounted over an earlier one.
    QHash<QString, MountEntry> byMountPoint;
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (mountInfo.open(QIODevice::ReadOnly)) {
        for (const MountEntry& e : parseMountInfo(mountInfo.readAll()))
            byMountPoint.insert(e.mountPoint, e);
    }

    std::vector<Volume> list;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& storage : mounted) {
        if (!storage.isValid())
            continue;
        const QString fsType = QString::fromLatin1(storage.fileSystemType());
        if (isPseudoFileSystem(fsType))
            continue;
        Volume v;
        v.root = storage.rootPath();
        v.device = QFile::decodeName(storage.device());
        v.label = storage.name();
        if (v.label.isEmpty())
            v.label = desktopMountLabel(v.root);
        const auto entry = byMountPoint.constFind(v.root);
        if (entry != byMountPoint.constEnd() && entry->major != 0)
            v.removable = probeBlockDevice(entry->major, entry->minor).removable();
        list.push_back(v);
    }
    sortVolumes(list);
    return list;
}

qint64 LinuxPlatform::readFileAt(const QString& path, void* dest, qint64 length, qint64 offset)
{
    m_lastError = 0;
    if (!dest || length < 0 || offset < 0) {
        m_lastError = EINVAL;
        return 0;
    }
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: a FIFO in the file's place must not hold the program.
    int raw = openRetrying(name, O_RDONLY | O_DIRECT | O_NONBLOCK | O_CLOEXEC);
    const bool direct = raw >= 0;
    if (!direct && errno == EINVAL)
        raw = openRetrying(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (raw < 0) {
        m_lastError = errno;
        d->regularFiles.remove(name);
        return 0;
    }
    Fd fd(raw);
    // FIFOs and character devices refuse O_DIRECT: a file checked earlier in
    // the run that takes it again is not checked again.
    if (const int notRegular = d->checkRegular(name, fd.get(), direct)) {
        m_lastError = notRegular;
        return 0;
    }
    qint64 alignment = 1;
    bool remembered = false;
    const int slash = name.lastIndexOf('/');
    const QByteArray directory = slash >= 0 ? name.left(slash) : QByteArray(".");
    if (direct) {
        alignment = d->directAlignment(fd.get(), directory, &remembered);
    } else {
        // The file system refuses O_DIRECT: drop what the page cache holds of
        // the file, so the read below fetches the device's current answer.
        ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
    }
    int error = 0;
    qint64 got = readThroughWindow(fd.get(), dest, length, offset, alignment, d->buffer, &error);
    if (got < 0 && error == EINVAL && direct) {
        // A remembered alignment may belong to a volume mounted there before:
        // look it up again. One that is still refused and below a page (a
        // guess, where nothing reported one) gives way to the page size.
        qint64 retry = alignment;
        if (remembered) {
            d->byDirectory.remove(directory);
            retry = d->directAlignment(fd.get(), directory, &remembered);
        }
        if (retry == alignment && alignment < kPageAlignment) {
            retry = kPageAlignment;
            d->byDirectory.insert(directory, retry);
        }
        if (retry != alignment) {
            alignment = retry;
            got = readThroughWindow(fd.get(), dest, length, offset, alignment, d->buffer, &error);
        }
    }
    if (got < 0) {
        m_lastError = error;
        d->regularFiles.remove(name);
        return 0;
    }
    return got;
}

qint64 LinuxPlatform::writeWholeFile(const QString& path, const void* data, qint64 length)
{
    m_lastError = 0;
    const QByteArray name = QFile::encodeName(path);
    // Never created: once the device's volume is gone, a command would
    // otherwise land in a new plain file of the empty mount point. Opened
    // non-blocking, so a FIFO without a reader is refused here; truncated by
    // the open, which leaves anything but a regular file as it is; checked
    // before the first byte is written.
    Fd fd(openRetrying(name, O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        m_lastError = errno;
        d->regularFiles.remove(name);
        return 0;
    }
    if (const int notRegular = d->checkRegular(name, fd.get(), true)) {
        m_lastError = notRegular;
        return 0;
    }
    const auto failed = [&](int error) {
        m_lastError = error;
        d->regularFiles.remove(name);
        return 0;
    };
    if (writeAll(fd.get(), data, length) != length)
        return failed(errno);
    // The answer is read right after this returns; fsync makes sure the
    // command has reached the device first (the `flush` mount option does not wait).
    if (::fsync(fd.get()) != 0)
        return failed(errno);
    if (fd.close() != 0)
        return failed(errno);
    return length;
}

FileHandle LinuxPlatform::createOutputFile(const QString& path)
{
    m_lastError = 0;
    const int fd = openRetrying(QFile::encodeName(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        m_lastError = errno;
        return kNoFile;
    }
    return fd;
}

FileHandle LinuxPlatform::createNewFile(const QString& path)
{
    m_lastError = 0;
    // O_EXCL: nothing that is already there, a link or another program's
    // file, is ever opened; O_NOFOLLOW says the same of a link once more.
    const int fd =
        openRetrying(QFile::encodeName(path), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_lastError = errno;
        return kNoFile;
    }
    return fd;
}

bool LinuxPlatform::removeFile(const QString& path)
{
    m_lastError = ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
    return m_lastError == 0;
}

FileIdentity LinuxPlatform::fileIdentity(const QString& path)
{
    m_lastError = 0;
    FileIdentity id;
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        id.error = errno;
        return id;
    }
    id.exists = true;
    id.error = 0;
    id.volume = quint64(st.st_dev);
    id.file = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

qint64 LinuxPlatform::writeToFile(FileHandle handle, const void* data, qint64 length)
{
    m_lastError = 0;
    if (handle < 0 || length < 0 || (!data && length > 0)) {
        m_lastError = handle < 0 ? EBADF : EINVAL;
        return 0;
    }
    const qint64 done = writeAll(handle, data, length);
    if (done != length)
        m_lastError = errno;
    return done;
}

bool LinuxPlatform::closeFile(FileHandle handle)
{
    m_lastError = 0;
    if (handle < 0) {
        m_lastError = EBADF;
        return false;
    }
    // No retry on EINTR: Linux has released the descriptor whatever close says.
    if (::close(handle) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

bool LinuxPlatform::syncFile(FileHandle handle)
{
    m_lastError = 0;
    int rc;
    do {
        rc = ::fsync(handle);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

namespace {

// Renames without ever replacing what is at `to`: renameat2's NOREPLACE where
// the file system has it, else a hard link and the removal of the old name,
// else (FAT has no links) a look first, which leaves a moment for a race.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOSYS && errno != ENOTSUP))
        return errno;
    struct stat st = {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

bool LinuxPlatform::replaceFile(const QString& from, const QString& to, bool replace, bool* renamed)
{
    m_lastError = 0;
    *renamed = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int error = replace ? (::rename(source.constData(), target.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(source, target);
    if (error != 0) {
        m_lastError = error;
        return false;
    }
    *renamed = true;
    // The rename lives in the folder: without its fsync a power cut could
    // bring back the old entry.
    const QString folder = QFileInfo(to).absolutePath();
    Fd dir(openRetrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

DeviceLock LinuxPlatform::lockVolume(const QString& root, LockRefusal* refusal)
{
    m_lastError = 0;
    d->regularFiles.clear();
    DeviceLock lock = lockVolumeFile(root, refusal);
    if (!lock.held())
        m_lastError = refusal->error;
    return lock;
}

std::unique_ptr<Platform> makeSystemPlatform(const QString& explicitDevice)
{
    QString device = explicitDevice;
    if (device.isEmpty())
        device = qEnvironmentVariable("KORVO_DEVICE");
    return std::make_unique<LinuxPlatform>(device);
}

} // namespace korvo
