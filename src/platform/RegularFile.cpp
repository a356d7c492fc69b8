/*
 * Lets a path through only when a regular file stands behind it, and gives a stamp by which a
 * later change can be noticed. On Linux openRegularFile() opens first and then checks the
 * descriptor, so type, stamp and later reads all concern the same file, even if the name is given
 * to another meanwhile; stampRegularFile() asks by name alone. On Windows both go through
 * checkWindows(). An empty text means success throughout, and a caller's stamp is written only
 * then.
 */
#include "platform/RegularFile.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvo {

namespace {

// Texts of the shared device and cartridge context: the lists and the files
// `identify` reads show them.
QString tr(const char* text)
{
    return QCoreApplication::translate("Device", text);
}

#ifndef Q_OS_WIN
QString notRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("not a regular file (a folder)");
    if (S_ISFIFO(mode))
        return tr("not a regular file (a FIFO)");
    if (S_ISCHR(mode))
        return tr("not a regular file (a character device)");
    if (S_ISBLK(mode))
        return tr("not a regular file (a block device)");
    if (S_ISSOCK(mode))
        return tr("not a regular file (a socket)");
    return tr("not a regular file");
}

FileStamp stampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = quint64(st.st_ino);
    stamp.device = quint64(st.st_dev);
    return stamp;
}
#else
FileStamp stampOf(const QFileInfo& info)
{
    FileStamp stamp;
    stamp.size = info.size();
    // Qt gives milliseconds, so this value moves in steps of 1000000.
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return stamp;
}

QString checkWindows(const QString& path, FileStamp& stamp)
{
    const QFileInfo info(path);
    if (!info.exists())
        return errorText(ENOENT);
    if (info.isDir())
        return tr("not a regular file (a folder)");
    if (!info.isFile())
        return tr("not a regular file");
    stamp = stampOf(info);
    return QString();
}
#endif

} // namespace

QString openRegularFile(const QString& path, QFile& file, FileStamp* stamp)
{
#ifndef Q_OS_WIN
    // Non-blocking, so that opening a FIFO never waits for a writer; the
    // flag means nothing to a regular file's reads.
    int fd;
    do {
        // A signal can interrupt the open before it has a descriptor; that is no answer about the
        // file, so it is tried again.
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errorText(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return errorText(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st.st_mode);
    }
    // On success `file` owns the descriptor and closes it; until then each failing path here must
    // close it itself. Unbuffered, so QFile does not read ahead of what is asked.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    if (stamp)
        *stamp = stampOf(st);
    return QString();
#else
    FileStamp found;
    const QString problem = checkWindows(path, found);
    if (!problem.isEmpty())
        return problem;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (stamp)
        *stamp = found;
    return QString();
#endif
}

QString stampRegularFile(const QString& path, FileStamp& stamp)
{
#ifndef Q_OS_WIN
    struct stat st;
    // stat() follows links and opens nothing, so a FIFO cannot block it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errorText(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    stamp = stampOf(st);
    return QString();
#else
    return checkWindows(path, stamp);
#endif
}

} // namespace korvo
