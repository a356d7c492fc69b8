/*
 * Serves file requests inside one process: a path under the root of a volume with a device goes to
 * its DeviceModel, a path elsewhere to the host's own files. Reads, writes and creations start
 * with deviceFor, which splits the path into device and file name; reachDeviceFile then applies
 * the file's set state and makes the device's contact before data moves. Outcomes are left as an
 * errno through setError, 0 for success, because a returned count of 0 alone does not tell failure
 * from an empty result. One mutex guards the volume list and the file states.
 */
#include "inproc/InProcessVolume.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#ifdef _WIN32
#include "inproc/WindowsFiles.h"
using korvosim::winfiles::fsync;
using korvosim::winfiles::pread;
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvosim {

namespace {

// A plain file of the host by its name, every character of it kept.
int openPath(const QString& path, int flags, int mode = 0)
{
#ifdef _WIN32
    // The converted string is a temporary that lives until the call returns; keeping only its
    // pointer in a variable would leave it dangling.
    return winfiles::openWide(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), flags, mode);
#else
    return ::open(QFile::encodeName(path).constData(), flags, mode);
#endif
}

// Reads until `length` bytes or the end of the file; -1 on an error.
qint64 readAll(int fd, char* dest, qint64 length, qint64 offset)
{
    // A single pread may deliver less than asked, so the loop advances both buffer and offset.
    // With length 1000 and 700 bytes left in the file, it reads 700, then 0, and returns 700.
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, dest + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        // An error discards the count of what was already read, unlike writeAll, which reports its
        // partial progress.
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Returns the bytes written before the first failure, so a caller detects an error by comparing
// the result with `length` and then looks at errno.
qint64 writeAll(int fd, const char* data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done;
        done += n;
    }
    return done;
}

// The file names of the device volume; the volume is FAT, so case does not matter.
bool deviceFileOf(const QString& name, DeviceFile* file)
{
    // On an unknown name `*file` stays unset, so a caller must not use it after a false result.
    if (name.compare(QLatin1String("CMD.CMD"), Qt::CaseInsensitive) == 0)
        *file = DeviceFile::Command;
    else if (name.compare(QLatin1String("K-DRIVER.DMP"), Qt::CaseInsensitive) == 0)
        *file = DeviceFile::Answer;
    else if (name.compare(QLatin1String("DUMP.ROM"), Qt::CaseInsensitive) == 0)
        *file = DeviceFile::Bus;
    else
        return false;
    return true;
}

} // namespace

// The device is held by pointer and not owned, so it must outlive this object. It is also the one
// that file states and the command counters refer to.
InProcessVolume::InProcessVolume(DeviceModel& device, VolumeOptions options) : m_main(&device)
{
    korvo::Volume v;
    // Roots are stored cleaned because deviceFor compares them with cleaned paths: "/mnt/kd/"
    // becomes "/mnt/kd".
    v.root = QDir::cleanPath(options.root);
    v.label = options.label;
    v.removable = options.removable;
    v.device = QStringLiteral("korvosim");
    m_order.push_back({v, &device});
}

InProcessVolume::~InProcessVolume() = default;

// A null `device` makes a volume that is listed but whose files are the host's own. The position
// sets the order in volumes() and in the search of deviceFor: 0 goes before the main volume, a
// negative or too large value goes last.
void InProcessVolume::addVolume(const korvo::Volume& volume, DeviceModel* device, int position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Entry e{volume, device};
    e.volume.root = QDir::cleanPath(volume.root);
    if (position < 0 || position >= static_cast<int>(m_order.size()))
        m_order.push_back(e);
    else
        m_order.insert(m_order.begin() + position, e);
}

std::vector<korvo::Volume> InProcessVolume::volumes()
{
    ++m_catalogueQueries;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<korvo::Volume> out;
    for (const Entry& e : m_order)
        out.push_back(e.volume);
    return out;
}

// Returns null when the path belongs to no modelled device. The first matching entry wins, so
// order decides between nested roots. Roots are compared with case, unlike the file names below
// them.
DeviceModel* InProcessVolume::deviceFor(const QString& path, QString* fileName) const
{
    const QString clean = QDir::cleanPath(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Entry& e : m_order) {
        if (!e.device)
            continue;
        // The root itself gives an empty name, which reachDeviceFile turns into EISDIR.
        if (clean == e.volume.root) {
            fileName->clear();
            return e.device;
        }
        // The added slash keeps "/mnt/kd2/x" from matching the root "/mnt/kd". For
        // "/mnt/kd/CMD.CMD" the name starts after that slash: "CMD.CMD".
        if (clean.startsWith(e.volume.root + QLatin1Char('/'))) {
            *fileName = clean.mid(e.volume.root.size() + 1);
            return e.device;
        }
    }
    return nullptr;
}

void InProcessVolume::setFileState(DeviceFile file, FileState state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fileStates[file] = state;
}

int InProcessVolume::fileStateError(DeviceModel* device, DeviceFile file) const
{
    // Set states apply to the main device alone; files of added devices count as present.
    if (device != m_main)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_fileStates.find(file);
    if (it == m_fileStates.end())
        return 0;
    switch (it->second) {
    case FileState::Present: return 0;
    case FileState::Missing: return ENOENT;
    case FileState::Fifo: return ENODEV;
    }
    return 0;
}

// Returns 0 or a positive errno. A file set to missing or fifo fails before the contact, so it
// neither counts as one nor reaches the model. An unknown name does make the contact, so the
// device's own error comes before ENOENT.
int InProcessVolume::reachDeviceFile(DeviceModel* device, const QString& name, DeviceFile* file)
{
    const bool known = deviceFileOf(name, file);
    if (known) {
        if (const int err = fileStateError(device, *file))
            return err;
    }
    ++m_contacts;
    if (const int err = device->contact())
        return err;
    // The program never creates a file on the device.
    if (!known)
        return name.isEmpty() ? EISDIR : ENOENT;
    return 0;
}

// Returns 0 at the end of the file as well as on failure; only the error set tells them apart. A
// short count with error 0 means the file ended.
qint64 InProcessVolume::readFileAt(const QString& path, void* dest, qint64 length, qint64 offset)
{
    if (!dest || length < 0 || offset < 0) {
        setError(EINVAL);
        return 0;
    }
    QString name;
    if (DeviceModel* device = deviceFor(path, &name)) {
        DeviceFile file;
        if (const int err = reachDeviceFile(device, name, &file)) {
            setError(err);
            return 0;
        }
        const long n = device->readFile(file, static_cast<std::uint64_t>(offset), static_cast<std::uint8_t*>(dest),
                                        static_cast<std::size_t>(length));
        // The model reports failure as a negated errno, so the sign is turned back.
        if (n < 0) {
            setError(static_cast<int>(-n));
            return 0;
        }
        setError(0);
        return n;
    }

    const int fd = openPath(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(errno);
        return 0;
    }
    const qint64 n = readAll(fd, static_cast<char*>(dest), length, offset);
    // Saved before close(), which may overwrite errno.
    const int readErr = errno;
    ::close(fd);
    if (n < 0) {
        setError(readErr);
        return 0;
    }
    setError(0);
    return n;
}

qint64 InProcessVolume::writeWholeFile(const QString& path, const void* data, qint64 length)
{
    // A null `data` is accepted with length 0, which writes an empty file.
    if ((!data && length > 0) || length < 0) {
        setError(EINVAL);
        return 0;
    }
    QString name;
    if (DeviceModel* device = deviceFor(path, &name)) {
        DeviceFile file;
        if (const int err = reachDeviceFile(device, name, &file)) {
            setError(err);
            return 0;
        }
        // Checked after the contact, so a device that fails to answer gives its own error rather
        // than EACCES.
        if (file != DeviceFile::Command) {
            setError(EACCES);  // the answer and bus files are read-only
            return 0;
        }
        // Closing the command file is what makes the device act.
        if (const int err = device->executeCommandFile(static_cast<const std::uint8_t*>(data),
                                                       static_cast<std::size_t>(length))) {
            setError(err);
            return 0;
        }
        setError(0);
        return length;
    }

    // A real directory standing for a device: its command file is never
    // created, as on the real platform.
    const int fd = openPath(path, O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(errno);
        return 0;
    }
    const qint64 n = writeAll(fd, static_cast<const char*>(data), length);
    int err = n == length ? 0 : (errno ? errno : EIO);
    // close() can report a write failure that was delayed until then, so it counts, but an earlier
    // error is kept.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    setError(err);
    // A partial write returns 0, though the old content is already gone through O_TRUNC.
    return err == 0 ? n : 0;
}

// The path is matched exactly as given, without cleaning, and the set kind takes precedence over
// every check in outputTarget, even for an empty path or "-".
void InProcessVolume::setOutputKind(const QString& path, korvo::OutputTarget::Kind kind)
{
    m_outputKinds[path] = kind;
}

korvo::OutputTarget InProcessVolume::outputTarget(const QString& path)
{
    using Kind = korvo::OutputTarget::Kind;
    korvo::OutputTarget target;
    const auto modelled = m_outputKinds.find(path);
    if (modelled != m_outputKinds.end()) {
        target.kind = modelled->second;
        target.file = path;
        return target;
    }
    if (path.isEmpty()) {
        target.error = ENOENT;
        return target;
    }
    if (path == QLatin1String("-")) {
        target.kind = Kind::StandardOutput;
        return target;
    }
    QString file = path;
    // Links are followed one by one so that a dangling link still yields the name it points to, as
    // a file yet to be created. A loop such as a to b to a uses up the 40 hops and ends in ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(file);
        if (info.isSymbolicLink()) {
            file = info.symLinkTarget();
            continue;
        }
        if (!info.exists() || info.isFile()) {
            target.kind = Kind::File;
            target.file = file;
        } else if (info.isDir()) {
            target.error = EISDIR;
        } else {
            // A stream keeps the path as the caller gave it, not the resolved link target.
            target.kind = Kind::Stream;
            target.file = path;
        }
        return target;
    }
    target.error = ELOOP;
    return target;
}

// An existing host file is emptied. On a device path the contact is still made and counted, so its
// error takes precedence over EROFS.
korvo::FileHandle InProcessVolume::createOutputFile(const QString& path)
{
    QString name;
    if (DeviceModel* device = deviceFor(path, &name)) {
        ++m_contacts;
        const int err = device->contact();
        setError(err ? err : EROFS);  // output files never go to the device volume
        return korvo::kNoFile;
    }
    const int fd = openPath(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    setError(fd < 0 ? errno : 0);
    return fd < 0 ? korvo::kNoFile : fd;
}

// Unlike createOutputFile, this fails with EEXIST when the name is taken, because O_EXCL makes
// check and creation one step.
korvo::FileHandle InProcessVolume::createNewFile(const QString& path)
{
    QString name;
    if (DeviceModel* device = deviceFor(path, &name)) {
        ++m_contacts;
        const int err = device->contact();
        setError(err ? err : EROFS);
        return korvo::kNoFile;
    }
#ifdef _WIN32
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
#else
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
#endif
    const int fd = openPath(path, flags, 0666);
    setError(fd < 0 ? errno : 0);
    return fd < 0 ? korvo::kNoFile : fd;
}

bool InProcessVolume::removeFile(const QString& path)
{
    const bool ok = QFile::remove(path);
    // QFile::remove tells only success or failure, so each failure is reported as ENOENT.
    setError(ok ? 0 : ENOENT);
    return ok;
}

// A failed lookup is an answer, not an error of the call: setError gets 0 either way, and on POSIX
// the errno is in `id.error`.
korvo::FileIdentity InProcessVolume::fileIdentity(const QString& path)
{
    korvo::FileIdentity id;
#ifdef _WIN32
    const QFileInfo info(path);
    // A dangling link has no target to exist, but the name is taken, so it counts as existing.
    if (!info.exists() && !info.isSymLink()) {
        setError(0);
        return id;
    }
    id.exists = true;
    id.error = 0;
    id.size = info.size();
    // Milliseconds scaled to nanoseconds, so the last six digits are zero here.
    id.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    id.file = qHash(info.canonicalFilePath());
#else
    // lstat describes a link itself rather than its target.
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        id.error = errno;
        setError(0);
        return id;
    }
    id.exists = true;
    id.error = 0;
    id.volume = quint64(st.st_dev);
    id.file = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    // The cast comes before the multiplication so that it is done in 64 bits: 5 s and 20 ns give
    // 5000000020.
    id.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
#endif
    setError(0);
    return id;
}

qint64 InProcessVolume::writeToFile(korvo::FileHandle handle, const void* data, qint64 length)
{
    if (handle == korvo::kNoFile || length < 0 || (!data && length > 0)) {
        setError(EBADF);
        return 0;
    }
    // Cleared so that a short write which set no errno is reported as EIO, not with a leftover
    // value.
    errno = 0;
    const qint64 n = writeAll(handle, static_cast<const char*>(data), length);
    setError(n == length ? 0 : (errno ? errno : EIO));
    return n;
}

bool InProcessVolume::closeFile(korvo::FileHandle handle)
{
    if (handle == korvo::kNoFile) {
        setError(EBADF);
        return false;
    }
    const bool ok = ::close(handle) == 0;
    setError(ok ? 0 : errno);
    return ok;
}

bool InProcessVolume::syncFile(korvo::FileHandle handle)
{
    const bool ok = ::fsync(handle) == 0;
    setError(ok ? 0 : errno);
    return ok;
}

// The result and `*renamed` answer different questions. False with `*renamed` true means the file
// already has its new name but the folder could not be synced, so repeating the move would not
// find `from`.
bool InProcessVolume::replaceFile(const QString& from, const QString& to, bool replace, bool* renamed)
{
    *renamed = false;
#ifdef _WIN32
    // Windows renames over an existing file only when asked to; write-through
    // stands for the folder's fsync.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()), flags)) {
        setError(::GetLastError() == ERROR_ALREADY_EXISTS || ::GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EIO);
        return false;
    }
    *renamed = true;
    setError(0);
    return true;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (replace) {
        if (::rename(source.constData(), target.constData()) != 0) {
            setError(errno);
            return false;
        }
    } else {
        // A new name for the file, then the old one gone: link() refuses an
        // existing name, whatever it is.
        if (::link(source.constData(), target.constData()) != 0) {
            setError(errno);
            return false;
        }
        ::unlink(source.constData());
    }
    *renamed = true;
    // The new name is an entry in the folder, so the folder is synced too; syncing the file alone
    // would not make the name durable.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = dir >= 0 && ::fsync(dir) == 0;
    setError(ok ? 0 : errno);
    if (dir >= 0)
        ::close(dir);
    return ok;
#endif
}

// Claims do not exclude each other: only a nonzero foreign holder causes a refusal, and then
// `refusal` must be valid. The root plays no part.
korvo::DeviceLock InProcessVolume::lockVolume(const QString& root, korvo::LockRefusal* refusal)
{
    Q_UNUSED(root);
    if (const qint64 holder = m_foreignHolder.load()) {
        refusal->holder = holder;
        refusal->error = EWOULDBLOCK;
        setError(EWOULDBLOCK);
        return korvo::DeviceLock();
    }
    ++m_claimsHeld;
    ++m_claimsTaken;
    setError(0);
    // The release callback holds `this`, so the lock must be released before this object is
    // destroyed. It lowers the held count; the taken count only grows.
    return korvo::DeviceLock([this] { --m_claimsHeld; });
}

// Counts the main device alone, as protocolErrors does; added devices are not included.
std::uint64_t InProcessVolume::commandsExecuted() const
{
    return m_main->commandsExecuted();
}

std::uint64_t InProcessVolume::protocolErrors() const
{
    return m_main->protocolErrors();
}

} // namespace korvosim
