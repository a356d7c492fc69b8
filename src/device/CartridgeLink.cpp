#include "device/CartridgeLink.h"

#include "device/CommandBlock.h"

#include <cstdio>
#include <cstring>

namespace korvo {

const char kFirmwareVersion[] = "ZIV_ADI02_ZU301";
const char kBootloaderIdentity[] = "RIZA_RID300";

namespace {

constexpr qint64 kResponseSize = 1024;

void printIdentity(const QByteArray& identity)
{
    std::printf("FW:%s\n", identity.constData());
    std::fflush(stdout);
}

bool firstThreeEqual(const char* a, const char* b)
{
    return std::strncmp(a, b, 3) == 0;
}

} // namespace

CartridgeLink::CartridgeLink(Platform& platform)
    : m_platform(&platform), m_identitySink(printIdentity)
{
}

void CartridgeLink::setIdentitySink(IdentitySink sink)
{
    m_identitySink = sink ? std::move(sink) : IdentitySink(printIdentity);
}

QString CartridgeLink::filePath(const char* name) const
{
    return m_rootPath + QLatin1Char('/') + QLatin1String(name);
}

bool CartridgeLink::findDevice(const char* prefix)
{
    m_rootPath.clear();
    for (const Volume& volume : m_platform->volumes()) {
        m_rootPath = volume.root;
        if (!volume.removable)
            continue;
        if (!volume.explicitChoice) {
            const QByteArray label = volume.label.toLatin1();
            if (label.size() < 3 || !firstThreeEqual(label.constData(), prefix))
                continue;
        }
        std::memset(m_response, 0, sizeof m_response);
        if (m_platform->readFileAt(filePath("K-DRIVER.DMP"), m_response, kResponseSize, kIdentityOffset) == 0)
            continue;
        m_response[16] = 0;
        m_identitySink(QByteArray(reinterpret_cast<const char*>(m_response)));
        // The firmware's identity record does not begin with the label: the
        // volume is "ZIR", the firmware "ZIV_...". What marks a device running
        // cartridge firmware is the start of the firmware version string.
        if (firstThreeEqual(reinterpret_cast<const char*>(m_response), kFirmwareVersion))
            return true;
    }
    return false;
}

qint64 CartridgeLink::sendBlocks(uint8_t* buffer, qint64 length)
{
    // Only whole blocks: stamping a partial one would write past the buffer.
    if (length <= 0 || length % kBlockSize != 0)
        return 0;
    stampBlocks(buffer, length);
    return m_platform->writeWholeFile(filePath("CMD.CMD"), buffer, length);
}

qint64 CartridgeLink::readSmallOrLarge(const QString& path, qint64 offset, void* dest, qint64 length)
{
    if (length >= kResponseSize)
        return m_platform->readFileAt(path, dest, length, offset);
    const qint64 got = m_platform->readFileAt(path, m_response, kResponseSize, offset);
    if (got > 0)
        std::memcpy(dest, m_response, size_t(length));
    return got;
}

qint64 CartridgeLink::readResponse(qint64 offset, void* dest, qint64 length)
{
    return readSmallOrLarge(filePath("K-DRIVER.DMP"), offset, dest, length);
}

qint64 CartridgeLink::readBus(qint64 address, void* dest, qint64 length)
{
    return readSmallOrLarge(filePath("DUMP.ROM"), address, dest, length);
}

} // namespace korvo
