#include "platform/WindowsPlatform.h"

#include "platform/AlignedBuffer.h"
#include "platform/DirectRead.h"
#include "platform/WindowsErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace korvo {

namespace {

// Used when GetDiskFreeSpace gives nothing usable: a multiple of every sector size in use.
constexpr DWORD kDefaultSector = 4096;

// The file the device lock is taken on: the one file every mode of the device
// has (its answer and identity file), read by every device search.
constexpr wchar_t kLockedFile[] = L"K-DRIVER.DMP";
// Where in that file the lock lies: far beyond its data, so no read of ours or
// of another program ever meets it; only other claims do.
constexpr quint64 kLockOffset = quint64(1) << 62;

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString fromWide(const wchar_t* text)
{
    return QString::fromWCharArray(text);
}

int lastWin32Errno()
{
    return errnoFromWin32(::GetLastError());
}

// The thread's critical-error boxes are off while it lives, so asking about an
// empty removable drive returns an error instead of asking the user for a disk.
class QuietErrors {
public:
    QuietErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &m_previous); }
    ~QuietErrors() { ::SetThreadErrorMode(m_previous, nullptr); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    DWORD m_previous = 0;
};

// Owns a handle for the length of one call.
class Handle {
public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle()
    {
        if (valid())
            ::CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_h; }
    bool valid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    // Closes now and reports the outcome, which a write must not ignore.
    bool close()
    {
        const BOOL ok = ::CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
        return ok != 0;
    }

private:
    HANDLE m_h;
};

// A path as the wide calls take it.
QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// 0 for an open disk file, ENODEV for anything else (a pipe, a console, a
// device), EISDIR for a folder.
int diskFileCheck(HANDLE h)
{
    if (::GetFileType(h) != FILE_TYPE_DISK)
        return ENODEV;
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(h, &info))
        return lastWin32Errno();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return EISDIR;
    return 0;
}

// Opens an existing disk file with CreateFile's `access`, `share`,
// `disposition` and `flags`; anything that is not a disk file is closed again
// and refused. INVALID_HANDLE_VALUE with `*error` (errno) on failure.
HANDLE openDiskFile(const QString& path, DWORD access, DWORD share, DWORD disposition, DWORD flags, int* error)
{
    const HANDLE h = ::CreateFileW(wide(nativePath(path)), access, share, nullptr, disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = lastWin32Errno();
        return h;
    }
    if (const int notDisk = diskFileCheck(h)) {
        ::CloseHandle(h);
        *error = notDisk;
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

// The folder that is the root of the volume holding `path` ("K:\"), empty when
// it cannot be told.
QString volumeRootOf(const QString& path)
{
    wchar_t root[MAX_PATH + 1] = {};
    if (!::GetVolumePathNameW(wide(nativePath(path)), root, MAX_PATH))
        return QString();
    return fromWide(root);
}

bool readAt(HANDLE h, unsigned char* to, DWORD size, quint64 position, DWORD* got)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(position);
    if (!::SetFilePointerEx(h, at, nullptr, FILE_BEGIN))
        return false;
    return ::ReadFile(h, to, size, got, nullptr) != 0;
}

// Closes or flushes an output file's handle: 0, EBADF for a handle that is
// not one of our open output files, or the call's error as errno.
int callOnOutput(HANDLE h, BOOL(WINAPI* call)(HANDLE))
{
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return call(h) ? 0 : lastWin32Errno();
}

// The holder's process id, published while a claim is held, under a name made
// of the locked file's identity (volume serial number and file index).
QString holderBlockName(const BY_HANDLE_FILE_INFORMATION& id)
{
    return QStringLiteral("Local\\korvo-device-%1-%2%3")
        .arg(id.dwVolumeSerialNumber, 8, 16, QLatin1Char('0'))
        .arg(id.nFileIndexHigh, 8, 16, QLatin1Char('0'))
        .arg(id.nFileIndexLow, 8, 16, QLatin1Char('0'));
}

qint64 readHolder(const QString& blockName)
{
    Handle block(::OpenFileMappingW(FILE_MAP_READ, FALSE, wide(blockName)));
    if (!block.valid())
        return 0;
    void* view = ::MapViewOfFile(block.get(), FILE_MAP_READ, 0, 0, sizeof(qint64));
    if (!view)
        return 0;
    qint64 pid = 0;
    std::memcpy(&pid, view, sizeof pid);
    ::UnmapViewOfFile(view);
    return pid;
}

// One lock per device file for the whole process: a second handle of ours would
// be refused by our own lock, and claims of one process share the device.
struct HeldLock {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE holderBlock = nullptr;
    int claims = 0;
};

std::mutex g_mutex;
std::map<QString, HeldLock> g_held;  // by holderBlockName()

void releaseLock(const QString& key)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_held.find(key);
    if (it == g_held.end() || --it->second.claims > 0)
        return;
    OVERLAPPED at {};
    at.Offset = static_cast<DWORD>(kLockOffset);
    at.OffsetHigh = static_cast<DWORD>(kLockOffset >> 32);
    ::UnlockFileEx(it->second.file, 0, 1, 0, &at);
    ::CloseHandle(it->second.file);
    if (it->second.holderBlock)
        ::CloseHandle(it->second.holderBlock);
    g_held.erase(it);
}

} // namespace

struct WindowsPlatform::Impl {
    QString explicitDevice;
    AlignedBuffer buffer;                   // reused by every unbuffered read
    QHash<QString, qint64> sectorByVolume;  // volume root -> sector size

    // The sector size of the volume holding `path`, asked once per volume.
    qint64 sectorSize(const QString& path)
    {
        const QString root = volumeRootOf(path);
        const auto it = sectorByVolume.constFind(root);
        if (it != sectorByVolume.constEnd())
            return it.value();
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        qint64 sector = kDefaultSector;
        if (!root.isEmpty()
            && ::GetDiskFreeSpaceW(wide(root), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)
            && bytesPerSector >= 512 && bytesPerSector <= 65536 && (bytesPerSector & (bytesPerSector - 1)) == 0)
            sector = bytesPerSector;
        sectorByVolume.insert(root, sector);
        return sector;
    }

    std::map<FileHandle, HANDLE> outputs;  // our small numbers for open output files
    FileHandle nextOutput = 3;             // past kStandardOutput

    HANDLE outputHandle(FileHandle handle) const
    {
        if (handle == kStandardOutput)
            return ::GetStdHandle(STD_OUTPUT_HANDLE);
        const auto it = outputs.find(handle);
        return it == outputs.end() ? INVALID_HANDLE_VALUE : it->second;
    }

    Volume explicitVolume() const
    {
        Volume v;
        v.root = normalRoot(explicitDevice);
        v.removable = true;
        v.explicitChoice = true;
        v.missing = !QFileInfo(v.root).isDir();
        QuietErrors quiet;
        const QString volumeRoot = volumeRootOf(v.root);
        // A label only when the folder is the volume's root: a folder inside a
        // volume is named after itself.
        if (!volumeRoot.isEmpty() && normalRoot(volumeRoot).compare(v.root, Qt::CaseInsensitive) == 0) {
            wchar_t label[MAX_PATH + 1] = {};
            if (::GetVolumeInformationW(wide(volumeRoot), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0))
                v.label = fromWide(label);
        }
        if (v.label.isEmpty())
            v.label = QFileInfo(v.root).fileName();
        return v;
    }
};

WindowsPlatform::WindowsPlatform(QString explicitDevice) : d(std::make_unique<Impl>())
{
    d->explicitDevice = std::move(explicitDevice);
}

WindowsPlatform::~WindowsPlatform()
{
    for (const auto& open : d->outputs)
        ::CloseHandle(open.second);
}

QString WindowsPlatform::normalRoot(const QString& folder)
{
    QString root = QDir::fromNativeSeparators(folder);
    if (root.size() == 2 && root[1] == QLatin1Char(':'))
        return root;  // "K:" alone: cleanPath would keep it, absolutePath would not
    root = QDir::cleanPath(QDir(root).absolutePath());
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

std::vector<Volume> WindowsPlatform::volumes()
{
    m_lastError = 0;
    if (!d->explicitDevice.isEmpty())
        return {d->explicitVolume()};

    std::vector<Volume> list;
    QuietErrors quiet;
    const DWORD drives = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (DWORD(1) << i)))
            continue;
        const QString letter = QChar(QLatin1Char(char('A' + i)));
        const QString root = letter + QStringLiteral(":\\");
        if (::GetDriveTypeW(wide(root)) != DRIVE_REMOVABLE)
            continue;
        Volume v;
        v.root = letter + QLatin1Char(':');
        v.removable = true;
        wchar_t label[MAX_PATH + 1] = {};
        // No medium (an empty card reader): listed without a label, which no
        // device search takes.
        if (::GetVolumeInformationW(wide(root), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0))
            v.label = fromWide(label);
        wchar_t name[MAX_PATH + 1] = {};
        if (::GetVolumeNameForVolumeMountPointW(wide(root), name, MAX_PATH))
            v.device = fromWide(name);
        list.push_back(v);
    }
    return list;
}

qint64 WindowsPlatform::readFileAt(const QString& path, void* dest, qint64 length, qint64 offset)
{
    m_lastError = 0;
    if (!dest || length < 0 || offset < 0 || length > (qint64(1) << 40) || offset > (qint64(1) << 60)) {
        m_lastError = EINVAL;
        return 0;
    }
    QuietErrors quiet;
    Handle file(openDiskFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_FLAG_NO_BUFFERING, &m_lastError));
    if (!file.valid())
        return 0;
    if (length == 0)
        return 0;
    const qint64 sector = d->sectorSize(path);
    const HANDLE h = file.get();
    const ReadOnce readOnce = [h](unsigned char* to, qint64 ask, qint64 position, int* error) -> qint64 {
        DWORD n = 0;
        if (readAt(h, to, static_cast<DWORD>(std::min<qint64>(ask, qint64(1) << 30)), quint64(position), &n))
            return n;
        const DWORD err = ::GetLastError();
        if (err == ERROR_HANDLE_EOF)
            return 0;
        *error = errnoFromWin32(err);
        return -1;
    };
    int error = 0;
    const qint64 got = readThroughWindow(readOnce, dest, length, offset, sector, d->buffer, &error);
    if (got < 0) {
        m_lastError = error;
        return 0;
    }
    return got;
}

qint64 WindowsPlatform::writeWholeFile(const QString& path, const void* data, qint64 length)
{
    m_lastError = 0;
    if (length < 0 || length > 0x7fffffff || (!data && length > 0)) {
        m_lastError = EINVAL;
        return 0;
    }
    QuietErrors quiet;
    // Never created: once the device's volume is gone, a command would
    // otherwise land in a new plain file. TRUNCATE_EXISTING opens only a file
    // that exists, and empties it in the same step.
    Handle file(openDiskFile(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, TRUNCATE_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, &m_lastError));
    if (!file.valid())
        return 0;
    DWORD written = 0;
    if (!::WriteFile(file.get(), data, static_cast<DWORD>(length), &written, nullptr)) {
        m_lastError = lastWin32Errno();
        return 0;
    }
    if (written != DWORD(length)) {
        m_lastError = EIO;
        return 0;
    }
    // The answer is read right after this returns: the command must have
    // reached the device first.
    if (!::FlushFileBuffers(file.get())) {
        m_lastError = lastWin32Errno();
        return 0;
    }
    if (!file.close()) {
        m_lastError = lastWin32Errno();
        return 0;
    }
    return length;
}

FileHandle WindowsPlatform::createOutputFile(const QString& path)
{
    m_lastError = 0;
    HANDLE h = ::CreateFileW(wide(nativePath(path)), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_lastError = lastWin32Errno();
        return kNoFile;
    }
    const FileHandle handle = d->nextOutput++;
    d->outputs[handle] = h;
    return handle;
}

FileHandle WindowsPlatform::createNewFile(const QString& path)
{
    m_lastError = 0;
    // CREATE_NEW fails on anything already there; with OPEN_REPARSE_POINT a
    // link there is never followed either.
    HANDLE h = ::CreateFileW(wide(nativePath(path)), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_lastError = lastWin32Errno();
        return kNoFile;
    }
    const FileHandle handle = d->nextOutput++;
    d->outputs[handle] = h;
    return handle;
}

bool WindowsPlatform::removeFile(const QString& path)
{
    m_lastError = ::DeleteFileW(wide(nativePath(path))) ? 0 : lastWin32Errno();
    return m_lastError == 0;
}

FileIdentity WindowsPlatform::fileIdentity(const QString& path)
{
    m_lastError = 0;
    FileIdentity id;
    QuietErrors quiet;
    HANDLE h = ::CreateFileW(wide(nativePath(path)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                             nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        id.error = lastWin32Errno();
        return id;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    const bool ok = ::GetFileInformationByHandle(h, &info);
    const int cause = ok ? 0 : lastWin32Errno();
    ::CloseHandle(h);
    if (!ok) {
        id.error = cause;
        return id;
    }
    id.exists = true;
    id.error = 0;
    id.volume = info.dwVolumeSerialNumber;
    id.file = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    id.modifiedNs = ((qint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime) * 100;
    return id;
}

qint64 WindowsPlatform::writeToFile(FileHandle handle, const void* data, qint64 length)
{
    m_lastError = 0;
    const HANDLE h = d->outputHandle(handle);
    if (h == INVALID_HANDLE_VALUE || h == nullptr || length < 0 || (!data && length > 0)) {
        m_lastError = (h == INVALID_HANDLE_VALUE || h == nullptr) ? EBADF : EINVAL;
        return 0;
    }
    const auto* from = static_cast<const unsigned char*>(data);
    qint64 done = 0;
    while (done < length) {
        const DWORD ask = static_cast<DWORD>(std::min<qint64>(length - done, qint64(1) << 30));
        DWORD n = 0;
        if (!::WriteFile(h, from + done, ask, &n, nullptr)) {
            m_lastError = lastWin32Errno();
            return done;
        }
        if (n == 0) {
            m_lastError = EIO;
            return done;
        }
        done += n;
    }
    return done;
}

bool WindowsPlatform::closeFile(FileHandle handle)
{
    const auto it = d->outputs.find(handle);
    const HANDLE h = it == d->outputs.end() ? INVALID_HANDLE_VALUE : it->second;
    if (h != INVALID_HANDLE_VALUE)
        d->outputs.erase(it);
    m_lastError = callOnOutput(h, ::CloseHandle);
    return m_lastError == 0;
}

bool WindowsPlatform::syncFile(FileHandle handle)
{
    const auto it = d->outputs.find(handle);
    m_lastError = callOnOutput(it == d->outputs.end() ? INVALID_HANDLE_VALUE : it->second, ::FlushFileBuffers);
    return m_lastError == 0;
}

bool WindowsPlatform::replaceFile(const QString& from, const QString& to, bool replace, bool* renamed)
{
    m_lastError = 0;
    *renamed = false;
    // Write-through: the call returns once the new entry is on the disk, which
    // on Linux takes the folder's fsync. Without MOVEFILE_REPLACE_EXISTING the
    // move fails when anything is at `to`.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(wide(nativePath(from)), wide(nativePath(to)), flags)) {
        m_lastError = lastWin32Errno();
        return false;
    }
    *renamed = true;
    return true;
}

DeviceLock WindowsPlatform::lockVolume(const QString& root, LockRefusal* refusal)
{
    m_lastError = 0;
    QuietErrors quiet;
    const QString path = nativePath(normalRoot(root) + QLatin1Char('/') + QString::fromWCharArray(kLockedFile));
    HANDLE h = ::CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        refusal->error = m_lastError = lastWin32Errno();
        return DeviceLock();
    }
    BY_HANDLE_FILE_INFORMATION id {};
    if (!::GetFileInformationByHandle(h, &id)) {
        refusal->error = m_lastError = lastWin32Errno();
        ::CloseHandle(h);
        return DeviceLock();
    }
    const QString key = holderBlockName(id);

    std::lock_guard<std::mutex> lock(g_mutex);
    const auto held = g_held.find(key);
    if (held != g_held.end()) {
        ::CloseHandle(h);
        ++held->second.claims;
        return DeviceLock([key] { releaseLock(key); });
    }
    OVERLAPPED at {};
    at.Offset = static_cast<DWORD>(kLockOffset);
    at.OffsetHigh = static_cast<DWORD>(kLockOffset >> 32);
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD err = ::GetLastError();
        ::CloseHandle(h);
        if (err == ERROR_LOCK_VIOLATION || err == ERROR_SHARING_VIOLATION || err == ERROR_IO_PENDING) {
            refusal->error = EWOULDBLOCK;
            // The holder publishes its id right after it took the lock; give
            // it a moment (never more than a fifth of a second) to do so.
            for (int i = 0; i < 20 && refusal->holder == 0; ++i) {
                refusal->holder = readHolder(key);
                if (refusal->holder == 0)
                    ::Sleep(10);
            }
        } else {
            refusal->error = errnoFromWin32(err);
        }
        m_lastError = refusal->error;
        return DeviceLock();
    }
    HANDLE block = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(qint64), wide(key));
    if (block) {
        if (void* view = ::MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(qint64))) {
            const qint64 pid = qint64(::GetCurrentProcessId());
            std::memcpy(view, &pid, sizeof pid);
            ::UnmapViewOfFile(view);
        }
    }
    g_held[key] = HeldLock{h, block, 1};
    return DeviceLock([key] { releaseLock(key); });
}

std::unique_ptr<Platform> makeSystemPlatform(const QString& explicitDevice)
{
    QString device = explicitDevice;
    if (device.isEmpty())
        device = qEnvironmentVariable("KORVO_DEVICE");
    return std::make_unique<WindowsPlatform>(device);
}

} // namespace korvo
