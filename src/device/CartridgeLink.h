#pragma once

#include "device/Blowfish.h"
#include "device/DeviceRule.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace korvo {

// The transport used for cartridge work: finds the device volume by its label
// and the start of its identity record, and reads answers and the cartridge
// bus from it. Holds what the program keeps per device: the volume's root, the
// 1024-byte response buffer and the device cipher. One operation at a time.
class CartridgeLink {
public:
    explicit CartridgeLink(Platform& platform);

    // Receives each identity record read during a search (16 bytes at most,
    // NUL-terminated text). None by default: the window prints its "FW:"
    // line with it, korvo-cli with --verbose.
    using IdentitySink = std::function<void(const QByteArray& identity)>;
    void setIdentitySink(IdentitySink sink);

    // The first volume, in the catalogue's order, that passes cartridgeRule(prefix)
    // (DeviceRule.h): removable, a label that begins like the prefix (not checked
    // for a volume the user named), the identity of the cartridge firmware.
    bool findDevice(const char* prefix = kDeviceLabel);
    // True when the last findDevice found no device (false before any search).
    bool searchFailed() const { return m_searchFailed; }

    // Stamps marker and CRC into every block of the buffer (in place) and
    // writes all of it to CMD.CMD in one write. Bytes written, 0 on failure.
    qint64 sendBlocks(uint8_t* buffer, qint64 length);
    // K-DRIVER.DMP at `offset`. length >= 1024: straight into dest, the bytes
    // read. Shorter: 1024 bytes through the response buffer, of which `length`
    // are copied; returns what that read returned (1024 after a good read).
    qint64 readResponse(qint64 offset, void* dest, qint64 length);
    // DUMP.ROM at file offset = bus address, with the same rules.
    qint64 readBus(qint64 address, void* dest, qint64 length);

    QString rootPath() const { return m_rootPath; }
    // The identity record of the volume the last findDevice took; empty
    // when it took none.
    QByteArray identity() const { return m_identity; }
    void setRootPath(const QString& root) { m_rootPath = root; }
    QString filePath(const char* name) const;  // root + "/" + name

    Platform& platform() { return *m_platform; }
    int lastError() const { return m_platform->lastError(); }
    uint8_t* responseBuffer() { return m_response; }
    BlowfishState& deviceCipher() { return m_cipher; }

private:
    qint64 readSmallOrLarge(const QString& path, qint64 offset, void* dest, qint64 length);

    Platform* m_platform;
    QString m_rootPath;
    QByteArray m_identity;
    uint8_t m_response[1024] = {};
    BlowfishState m_cipher = {};
    IdentitySink m_identitySink;
    bool m_searchFailed = false;
};

} // namespace korvo
