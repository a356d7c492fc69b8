#pragma once

#include "device/DeviceRule.h"
#include "platform/Platform.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace korvo {

// What a look for the device found, for the window's device line and the
// words after a failed search: the volume the link would take, or what the
// volumes hold instead.
struct DeviceSighting {
    enum class State {
        Found,          // a volume the rule takes
        FolderMissing,  // the folder the user named does not exist
        NoVolume,       // no removable volume (and no folder named) to look at
        NoDevice,       // volumes were looked at; none holds the device (`refused` says why)
        Bootloader,     // the device runs its bootloader: the last firmware update did not finish
    };
    State state = State::NoVolume;
    bool found = false;  // state == Found
    QString root;        // Found, Bootloader: the device's volume
    QString identity;    // Found, Bootloader: its identity record as text
    // The folder the user named (KORVO_DEVICE, --device), when one was.
    QString namedFolder;
    // Each volume looked at that was not taken, and why (the survey's words).
    struct Refused {
        QString root;
        QString why;
    };
    QList<Refused> refused;
    QStringList removableRoots;  // the removable volumes looked at, in order
};

// Applies `rule` to the catalogue as the link's search does, reading identity
// records and nothing else: no command is sent, and no link's state changes.
DeviceSighting lookForDevice(Platform& platform, const DeviceRule& rule = cartridgeRule());

// What the look saw when it found no device, in one sentence of the shared
// device texts: the folder that does not exist, no removable volume, each
// volume and why it is not the device, or the bootloader (with Update as the
// way out). Empty for Found.
QString sightingText(const DeviceSighting& sighting);

} // namespace korvo
