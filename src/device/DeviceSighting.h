#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>

namespace korvo {

// What a look for the device found, for the window's device line: the volume
// the cartridge link would take, or where the look went.
struct DeviceSighting {
    bool found = false;
    QString root;        // the device's volume, when found
    QString identity;    // its identity record as text, when found
    // When not found: the folder the user named (KORVO_DEVICE), else the
    // removable volumes examined (empty when there is none).
    QString namedFolder;
    QStringList removableRoots;
};

// Applies the cartridge link's rule (cartridgeRule(prefix), DeviceRule.h) to
// the catalogue as CartridgeLink::findDevice does, reading identity records
// and nothing else: no command is sent, and no link's state changes.
DeviceSighting lookForDevice(Platform& platform, const char* prefix = "ZIR");

} // namespace korvo
