#pragma once

#include "device/DeviceFacts.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace korvo {

// What a link asks of a volume before it takes it for the device. Both
// prefixes count by their first kPrefixLength characters.
struct DeviceRule {
    const char* labelPrefix = nullptr;     // null: the label is not consulted
    const char* identityPrefix = nullptr;  // null: any readable identity record
};

// The cartridge link: a label that begins like `labelPrefix` (not checked for a
// volume the user named) and the identity of the cartridge firmware. The
// device volume is "ZIR" while the firmware names itself "ZIV_...", so the
// identity is compared with the firmware version string, not with the label.
inline DeviceRule cartridgeRule(const char* labelPrefix = kDeviceLabel)
{
    return DeviceRule{labelPrefix, kFirmwareVersion};
}
// The system link: any label; with a prefix, an identity that begins like it.
inline DeviceRule systemRule(const char* identityPrefix = nullptr)
{
    return DeviceRule{nullptr, identityPrefix};
}

// Why a volume is not the device, in the order the rule checks.
enum class Refusal {
    None,                // taken
    NotRemovable,        // a fixed disk is never read
    Label,               // the label does not begin with the label prefix
    IdentityUnreadable,  // K-DRIVER.DMP gave nothing at kIdentityOffset
    Identity,            // the record does not begin with the identity prefix
};

// The identity record of one volume, as the device search reads it.
struct IdentityRecord {
    bool read = false;
    QByteArray text;  // at most kIdentityLength characters, up to the first NUL
    int error = 0;    // the platform's error number when the record was not read
};

// One read of 1024 bytes (a whole number of sectors, so the unbuffered read
// needs no rounding) at kIdentityOffset of the volume's K-DRIVER.DMP. Any
// byte read counts as a record.
IdentityRecord readIdentityRecord(Platform& platform, const QString& root);

// The one acceptance rule every device search and the survey apply: removable
// first, then the label, then the identity record, which `identity` is asked
// for only when the checks before it have passed (so a fixed disk or a volume
// with a foreign label is never read).
Refusal judgeVolume(const Volume& volume, const DeviceRule& rule,
                    const std::function<IdentityRecord()>& identity);

} // namespace korvo
