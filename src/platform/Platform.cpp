#include "platform/Platform.h"

#include <cerrno>
#include <cstring>

namespace korvo {

bool isDeviceGone(int error)
{
    return error == EIO || error == ENODEV || error == ENXIO || error == ENOENT;
}

#ifdef _WIN32
namespace {

// The C library of Windows knows only the oldest codes ("Unknown error" for
// EWOULDBLOCK, ELOOP, ENOTSUP) and words some of them oddly ("Resource
// device" for EBUSY): the codes this program gives have the texts they have
// on Linux, so a message reads the same on both systems.
const char* windowsErrorText(int error)
{
    switch (error) {
    case ENOENT: return "No such file or directory";
    case EIO: return "Input/output error";
    case ENXIO: return "No such device or address";
    case EBADF: return "Bad file descriptor";
    case ENOMEM: return "Cannot allocate memory";
    case EACCES: return "Permission denied";
    case EBUSY: return "Device or resource busy";
    case EEXIST: return "File exists";
    case EXDEV: return "Invalid cross-device link";
    case ENODEV: return "No such device";
    case ENOTDIR: return "Not a directory";
    case EISDIR: return "Is a directory";
    case EINVAL: return "Invalid argument";
    case ENOSPC: return "No space left on device";
    case EROFS: return "Read-only file system";
    case EPIPE: return "Broken pipe";
    case ENAMETOOLONG: return "File name too long";
    case ENOSYS: return "Function not implemented";
    case ENOTEMPTY: return "Directory not empty";
    case ELOOP: return "Too many levels of symbolic links";
    case EWOULDBLOCK: return "Resource temporarily unavailable";
    case ENOTSUP: return "Operation not supported";
    case EINTR: return "Interrupted system call";
    default: return nullptr;
    }
}

} // namespace
#endif

QString errorText(int error)
{
    if (error == 0)
        return QStringLiteral("short transfer");
#ifdef _WIN32
    if (const char* text = windowsErrorText(error))
        return QString::fromLatin1(text);
#endif
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace korvo
