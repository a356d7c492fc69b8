#include "platform/SysfsBlockDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace korvo {

namespace {

QByteArray readAttribute(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64).trimmed();
}

} // namespace

BlockDeviceInfo probeBlockDevice(unsigned major, unsigned minor, const QString& sysRoot)
{
    BlockDeviceInfo info;
    const QString link = sysRoot + QStringLiteral("/dev/block/%1:%2").arg(major).arg(minor);
    QString device = QFileInfo(link).canonicalFilePath();
    if (device.isEmpty())
        return info;
    info.found = true;

    // A partition directory holds a `partition` file and sits inside its disk's.
    if (QFileInfo::exists(device + QStringLiteral("/partition")))
        device = QFileInfo(device).path();

    info.removableFlag = readAttribute(device + QStringLiteral("/removable")) == "1";
    bool ok = false;
    const int blockSize = readAttribute(device + QStringLiteral("/queue/logical_block_size")).toInt(&ok);
    info.logicalBlockSize = ok && blockSize > 0 ? blockSize : 0;

    // USB host controllers appear in the device path as the root hub "usbN".
    static const QRegularExpression usbBus(QStringLiteral("^usb[0-9]+$"));
    const QStringList parts = device.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (usbBus.match(part).hasMatch()) {
            info.usb = true;
            break;
        }
    }
    return info;
}

} // namespace korvo
