#include "platform/Platform.h"

#include <cerrno>
#include <cstring>

namespace korvo {

bool isDeviceGone(int error)
{
    return error == EIO || error == ENODEV || error == ENXIO || error == ENOENT;
}

QString errorText(int error)
{
    if (error == 0)
        return QStringLiteral("short transfer");
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace korvo
