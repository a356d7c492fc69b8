#include "platform/OutputTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#ifndef _WIN32
#include <QStringList>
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
    const QStringList parts = QFileInfo(QFileInfo(link).absolutePath()).canonicalFilePath().split(QLatin1Char('/'));
    // "", "proc", PID, "fd" or "", "proc", PID, "task", TID, "fd"
    return (parts.size() == 4 || (parts.size() == 6 && parts[3] == QLatin1String("task"))) && parts[0].isEmpty()
           && parts[1] == QLatin1String("proc") && parts.last() == QLatin1String("fd");
}
#endif

} // namespace

OutputTarget systemOutputTarget(const QString& target)
{
    OutputTarget d;
    if (target.isEmpty()) {
        d.error = ENOENT;
        return d;
    }
    if (target == QLatin1String("-")) {
        d.kind = OutputTarget::Kind::StandardOutput;
        return d;
    }
    QString path = target;
    bool followed = false;  // a link was followed: the file is named by its resolved path
#ifdef _WIN32
    if (isWindowsDevice(target)) {
        d.kind = OutputTarget::Kind::Stream;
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
            d.kind = OutputTarget::Kind::File;
            d.file = followed ? path : target;
            return d;
        }
        if (info.isDir()) {
            d.error = EISDIR;
            return d;
        }
        d.kind = info.isFile() ? OutputTarget::Kind::File : OutputTarget::Kind::Stream;
        d.file = followed && info.isFile() ? path : target;
        return d;
    }
#else
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st = {};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0) {
            // Nothing there yet: a new file (its folder is checked when it is created).
            d.kind = OutputTarget::Kind::File;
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
                d.kind = resolvedLink == self ? OutputTarget::Kind::StandardOutput : OutputTarget::Kind::Stream;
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
        d.kind = S_ISREG(st.st_mode) ? OutputTarget::Kind::File : OutputTarget::Kind::Stream;
        d.file = followed && S_ISREG(st.st_mode) ? path : target;
        return d;
    }
#endif
    d.error = ELOOP;
    return d;
}

} // namespace korvo
