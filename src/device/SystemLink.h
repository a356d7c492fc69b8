#pragma once

#include "device/DeviceRule.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace korvo {

// The transport used for the device itself (system and bootloader commands):
// finds the device as the first removable volume whose identity record can be
// read, whatever program runs in the device and whatever the label, so it also
// finds a device that runs its bootloader. Answers are read at positions
// rounded down to 1024 bytes.
class SystemLink {
public:
    explicit SystemLink(Platform& platform);

    // Empty root: every volume of the catalogue in its order, the first that
    // passes probeDrive wins. A root: that volume alone is probed.
    bool findDeviceByIdentity(const QString& root = QString(), const char* prefix = nullptr);
    // Whether the last search of every volume (an empty root) found nothing.
    bool searchFailed() const { return m_searchFailed; }
    // Remembers the volume as the drive, then applies systemRule(prefix)
    // (DeviceRule.h): removable, identity record readable, and with a prefix
    // beginning like it. A record read is kept for identityText().
    bool probeDrive(const Volume& volume, const char* prefix);

    // Stamps marker and CRC into every block of the buffer (in place) and
    // writes it to CMD.CMD of the drive in one write. Only whole blocks: a
    // length that is not a multiple of the block size sends nothing. Bytes
    // written, 0 on failure.
    qint64 sendSystemBlocks(uint8_t* buffer, qint64 length);
    // Reads at offset (rounded down to 1024 within the low 24 bits when not
    // aligned). length >= 1024: straight into dest, the bytes read or 0.
    // Shorter: 2048 bytes through a bounce buffer, `length` bytes copied from
    // the offset's position in it; returns length, or 0 on failure.
    qint64 readAligned(const QString& path, void* dest, qint64 length, qint64 offset);

    QString driveRoot() const { return m_driveRoot; }
    void setDriveRoot(const QString& root) { m_driveRoot = root; }
    QString filePath(const char* name) const;  // drive root + "/" + name
    // The identity record as text: at most 16 characters, ending at the first NUL.
    QString identityText() const;
    // The same record as its 16 bytes, NUL-padded after the text.
    std::array<uint8_t, kIdentityLength> identityRecord() const;

    Platform& platform() { return *m_platform; }
    int lastError() const { return m_platform->lastError(); }

private:
    Platform* m_platform;
    QString m_driveRoot;
    QByteArray m_identity;  // the last record read by a probe, up to its first NUL
    bool m_searchFailed = false;
};

} // namespace korvo
