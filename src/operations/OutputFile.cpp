#include "operations/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvo {

namespace {

#ifdef _WIN32
// A name Windows gives to a device rather than to a file: "\\.\X", and the
// reserved names (NUL, CON, COM1, ... in any folder, with any extension).
bool isWindowsDevice(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\.\\")))
        return true;
    const QString stem = QFileInfo(native).fileName().section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    // Compared by hand, not with a QRegularExpression: this runs on the
    // workers' threads, and a JIT-compiled match gives a thread a
    // thread_local stack whose destructor, run when the thread ends, has
    // left programs of the MinGW build unable to exit.
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem == QLatin1String(name))
            return true;
    }
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
        && stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}
#else
// Whether `link`, a symbolic link, is one of the kernel's descriptor links
// (/proc/PID/fd/N, /proc/PID/task/TID/fd/N, also reached as /dev/fd/N): its
// target is an open file, which may not be reachable by a name at all.
bool isDescriptorLink(const QString& link)
{
    const QString folder = QFileInfo(QFileInfo(link).absolutePath()).canonicalFilePath();
    static const QRegularExpression pattern(QStringLiteral("^/proc/[^/]+(/task/[^/]+)?/fd$"));
    return pattern.match(folder).hasMatch();
}
#endif

// A new file beside `target`, target.XXXXXX.part, that no one else has: a
// name already taken (another run's, a stale one, a link put there) is
// passed over for another.
FileHandle createOwnFile(Platform& platform, const QString& target, QString& path)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString tag;
        for (int k = 0; k < 6; ++k)
            tag += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        path = target + QLatin1Char('.') + tag + QStringLiteral(".part");
        const FileHandle handle = platform.createNewFile(path);
        if (handle != kNoFile || platform.lastError() != EEXIST)
            return handle;
    }
    return kNoFile;
}

} // namespace

OutputFile::Destination OutputFile::destinationOf(const QString& target)
{
    Destination d;
    if (target.isEmpty()) {
        d.error = ENOENT;
        return d;
    }
    if (target == QLatin1String("-")) {
        d.kind = Destination::Kind::StandardOutput;
        return d;
    }
    QString path = target;
    bool followed = false;  // a link was followed: the file is named by its resolved path
#ifdef _WIN32
    if (isWindowsDevice(target)) {
        d.kind = Destination::Kind::Stream;
        d.file = target;
        return d;
    }
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(path);
        if (info.isSymbolicLink()) {
            // A symbolic link (not a shortcut, which is a file of its own):
            // followed, as on Linux.
            path = QDir::cleanPath(info.symLinkTarget());  // absolute
            followed = true;
            continue;
        }
        if (!info.exists()) {
            d.kind = Destination::Kind::File;
            d.file = followed ? path : target;
            return d;
        }
        if (info.isDir()) {
            d.error = EISDIR;
            return d;
        }
        d.kind = info.isFile() ? Destination::Kind::File : Destination::Kind::Stream;
        d.file = followed && info.isFile() ? path : target;
        return d;
    }
#else
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st = {};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0) {
            // Nothing there yet: a new file (its folder is checked when it is created).
            d.kind = Destination::Kind::File;
            d.file = followed ? path : target;
            return d;
        }
        if (S_ISLNK(st.st_mode)) {
            if (isDescriptorLink(path)) {
                // Our own standard output is written as "-" is; another
                // descriptor through its link, in place.
                const QString self = QStringLiteral("/proc/%1/fd/1").arg(::getpid());
                const QString resolvedLink =
                    QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() + QStringLiteral("/")
                    + QFileInfo(path).fileName();
                d.kind = resolvedLink == self ? Destination::Kind::StandardOutput : Destination::Kind::Stream;
                d.file = path;
                return d;
            }
            char buffer[4096];
            const ssize_t n = ::readlink(name.constData(), buffer, sizeof buffer - 1);
            if (n <= 0)
                break;
            const QString next = QFile::decodeName(QByteArray(buffer, int(n)));
            path = QDir::cleanPath(QDir::isAbsolutePath(next) ? next : QFileInfo(path).absolutePath() + QLatin1Char('/') + next);
            followed = true;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // FILE.part would be made beside it and the rename fail only at the end.
            d.error = EISDIR;
            return d;
        }
        d.kind = S_ISREG(st.st_mode) ? Destination::Kind::File : Destination::Kind::Stream;
        d.file = followed && S_ISREG(st.st_mode) ? path : target;
        return d;
    }
#endif
    d.error = ELOOP;
    return d;
}

OutputFile::OutputFile(Platform& platform, const QString& target) : m_platform(platform), m_target(target)
{
    const Destination d = destinationOf(target);
    switch (d.kind) {
    case Destination::Kind::Refused:
        m_path = target;
        m_openError = d.error;
        return;
    case Destination::Kind::StandardOutput:
        m_stream = true;
        m_path = target;
        m_handle = kStandardOutput;
        return;
    case Destination::Kind::Stream:
        m_stream = true;
        m_path = target;
        break;
    case Destination::Kind::File:
        m_target = d.file;
        m_targetBefore = platform.fileIdentity(m_target);
        m_handle = createOwnFile(platform, m_target, m_path);
        if (m_handle == kNoFile)
            m_openError = platform.lastError();
        return;
    }
    m_handle = platform.createOutputFile(m_path);
    if (m_handle == kNoFile)
        m_openError = platform.lastError();
}

OutputFile::~OutputFile()
{
    close();
}

bool OutputFile::write(const void* data, qint64 length)
{
    if (m_handle == kNoFile)
        return false;
    const qint64 written = m_platform.writeToFile(m_handle, data, length);
    if (written == length)
        return true;
    m_writeError = m_platform.lastError();
    return false;
}

bool OutputFile::close()
{
    if (m_handle == kNoFile)
        return true;
    const FileHandle handle = m_handle;
    m_handle = kNoFile;
    if (handle == kStandardOutput)
        return true;  // the process's own; it stays open
    if (m_platform.closeFile(handle))
        return true;
    m_closeError = m_platform.lastError();
    return false;
}

bool OutputFile::commit()
{
    auto failed = [this](Step step, int cause) {
        m_failedStep = step;
        m_commitError = cause;
        return false;
    };
    if (m_handle == kNoFile)
        return failed(Step::Close, EBADF);
    if (m_stream)
        return close() ? true : failed(Step::Close, m_closeError);
    if (!m_platform.syncFile(m_handle)) {
        const int cause = m_platform.lastError();
        close();
        return failed(Step::Sync, cause);
    }
    if (!close())
        return failed(Step::Close, m_closeError);
    // Another program may have written FILE meanwhile (two runs writing the
    // same name): its file is not ours to replace.
    if (m_platform.fileIdentity(m_target) != m_targetBefore)
        return failed(Step::TargetChanged, 0);
    bool renamed = false;
    if (!m_platform.replaceFile(m_path, m_target, m_targetBefore.exists, &renamed)) {
        const int cause = m_platform.lastError();
        if (!renamed && !m_targetBefore.exists && cause == EEXIST)
            return failed(Step::TargetChanged, cause);
        return failed(renamed ? Step::FolderSync : Step::Replace, cause);
    }
    return true;
}

int probeOutput(Platform& platform, const QString& target)
{
    const OutputFile::Destination d = OutputFile::destinationOf(target);
    if (d.kind == OutputFile::Destination::Kind::Refused)
        return d.error;
    if (d.kind != OutputFile::Destination::Kind::File)
        return 0;
    QString path;
    const FileHandle handle = createOwnFile(platform, d.file, path);
    if (handle == kNoFile) {
        const int cause = platform.lastError();
        return cause != 0 ? cause : EIO;
    }
    platform.closeFile(handle);
    platform.removeFile(path);
    return 0;
}

} // namespace korvo
