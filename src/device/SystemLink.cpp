/*
 * Finds the device's volume by its identity record, then carries command blocks to it and answers
 * back as plain file writes and reads. A probe sets the drive root that filePath() builds on, so a
 * search or setDriveRoot() has to come before sending or reading by name. The last identity record
 * read is kept beside it.
 */
#include "device/SystemLink.h"

#include <algorithm>

#include "device/CommandBlock.h"

#include <cstring>

namespace korvo {

namespace {

constexpr qint64 kAlignMask = 0x3FF;
constexpr qint64 kBounceSize = 2048;

} // namespace

SystemLink::SystemLink(Platform& platform) : m_platform(&platform) {}

QString SystemLink::filePath(const char* name) const
{
    return m_driveRoot + QLatin1Char('/') + QLatin1String(name);
}

QString SystemLink::identityText() const
{
    return QString::fromLatin1(m_identity);
}

std::array<uint8_t, kIdentityLength> SystemLink::identityRecord() const
{
    std::array<uint8_t, kIdentityLength> record{};
    // Shorter text leaves the zeros of `record{}` behind it, and the cap keeps longer text from
    // running past the array.
    std::copy_n(m_identity.constData(), std::min<qsizetype>(m_identity.size(), kIdentityLength), record.begin());
    return record;
}

bool SystemLink::findDeviceByIdentity(const QString& root, const char* prefix)
{
    const std::vector<Volume> volumes = m_platform->volumes();
    if (!root.isEmpty()) {
        for (const Volume& volume : volumes) {
            if (volume.root == root)
                return probeDrive(volume, prefix);
        }
        // A root the catalogue does not list: probed as the user named it.
        Volume named;
        named.root = root;
        // Set by hand, since judgeVolume would otherwise refuse the volume as not removable before
        // reading its identity.
        named.removable = true;
        named.explicitChoice = true;
        return probeDrive(named, prefix);
    }
    m_searchFailed = false;
    for (const Volume& volume : volumes) {
        if (probeDrive(volume, prefix))
            return true;
    }
    m_searchFailed = true;
    return false;
}

bool SystemLink::probeDrive(const Volume& volume, const char* prefix)
{
    // Set before the verdict, so a refused probe moves the drive too: after a failed search the
    // root is that of the last volume tried.
    m_driveRoot = volume.root;
    const auto identity = [&] {
        IdentityRecord record = readIdentityRecord(*m_platform, volume.root);
        // A failed read leaves the identity of an earlier probe in place.
        if (record.read)
            m_identity = record.text;
        return record;
    };
    return judgeVolume(volume, systemRule(prefix), identity) == Refusal::None;
}

qint64 SystemLink::sendSystemBlocks(uint8_t* buffer, qint64 length)
{
    // Only whole blocks are stamped and sent: a partial block would have its
    // CRC written past the end of the caller's buffer.
    if (length <= 0 || length % kBlockSize != 0)
        return 0;
    stampBlocks(buffer, length);
    return m_platform->writeWholeFile(filePath(kCommandFile), buffer, length);
}

qint64 SystemLink::readAligned(const QString& path, void* dest, qint64 length, qint64 offset)
{
    if (!dest)
        return 0;
    const qint64 position = (offset & kAlignMask) == 0 ? offset : (offset & 0xFFFC00);
    if (length >= 1024)
        return m_platform->readFileAt(path, dest, length, position);
    uint8_t bounce[kBounceSize];
    const qint64 got = m_platform->readFileAt(path, bounce, kBounceSize, position);
    // Offset 0x1234 is read from 0x1000, so the wanted bytes start at 0x234. The largest case,
    // 1023 + 1023 = 2046, still fits the 2048-byte bounce.
    const qint64 from = offset & kAlignMask;
    // The bounce holds the wanted bytes only when the read reached them.
    if (got <= 0 || got < from + length)
        return 0;
    std::memcpy(dest, bounce + from, size_t(length));
    return length;
}

} // namespace korvo
