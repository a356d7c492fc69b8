/*
 * Finds the device's volume and exchanges data with it through files in its root. findDevice sets
 * the root path from which later sends and reads build their file names, so a search or
 * setRootPath has to come first. Short reads share one response buffer, and each overwrites what
 * the previous one left there.
 */
#include "device/CartridgeLink.h"

#include "device/CommandBlock.h"

#include <cstring>

namespace korvo {

namespace {

constexpr qint64 kResponseSize = 1024;

} // namespace

CartridgeLink::CartridgeLink(Platform& platform)
    : m_platform(&platform)
{
}

void CartridgeLink::setIdentitySink(IdentitySink sink)
{
    m_identitySink = std::move(sink);
}

QString CartridgeLink::filePath(const char* name) const
{
    return m_rootPath + QLatin1Char('/') + QLatin1String(name);
}

bool CartridgeLink::findDevice(const char* prefix)
{
    m_rootPath.clear();
    m_identity.clear();
    m_searchFailed = false;
    const DeviceRule rule = cartridgeRule(prefix);
    for (const Volume& volume : m_platform->volumes()) {
        m_rootPath = volume.root;
        QByteArray seen;
        // judgeVolume calls this only once the volume has passed the removable and label checks.
        // The sink gets the record before the verdict, so it also sees identities that are then
        // refused.
        const auto identity = [&] {
            IdentityRecord record = readIdentityRecord(*m_platform, volume.root);
            if (record.read && m_identitySink)
                m_identitySink(record.text);
            seen = record.text;
            return record;
        };
        if (judgeVolume(volume, rule, identity) == Refusal::None) {
            m_identity = seen;
            return true;
        }
    }
    m_searchFailed = true;
    return false;
}

qint64 CartridgeLink::sendBlocks(uint8_t* buffer, qint64 length)
{
    // Only whole blocks: stamping a partial one would write past the buffer.
    if (length <= 0 || length % kBlockSize != 0)
        return 0;
    // Stamping comes last because the CRC covers the finished contents of each block.
    stampBlocks(buffer, length);
    return m_platform->writeWholeFile(filePath(kCommandFile), buffer, length);
}

qint64 CartridgeLink::readSmallOrLarge(const QString& path, qint64 offset, void* dest, qint64 length)
{
    // The limit equals the size of m_response, so the copy below stays inside it: a 2-byte request
    // asks for 1024 bytes and copies 2.
    if (length >= kResponseSize)
        return m_platform->readFileAt(path, dest, length, offset);
    const qint64 got = m_platform->readFileAt(path, m_response, kResponseSize, offset);
    if (got > 0)
        std::memcpy(dest, m_response, size_t(length));
    return got;
}

qint64 CartridgeLink::readResponse(qint64 offset, void* dest, qint64 length)
{
    return readSmallOrLarge(filePath(kResponseFile), offset, dest, length);
}

qint64 CartridgeLink::readBus(qint64 address, void* dest, qint64 length)
{
    return readSmallOrLarge(filePath(kBusFile), address, dest, length);
}

} // namespace korvo
