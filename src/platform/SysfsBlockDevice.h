#pragma once

#include <QString>

namespace korvo {

// What sysfs tells about the disk behind a block device number.
struct BlockDeviceInfo {
    bool found = false;          // /sys/dev/block/MAJ:MIN exists
    bool removableFlag = false;  // the disk's `removable` attribute is 1
    bool usb = false;            // the disk hangs off a USB bus
    int logicalBlockSize = 0;    // queue/logical_block_size, 0 when unknown
    bool removable() const { return removableFlag || usb; }
};

// Probes /sys/dev/block/MAJ:MIN under `sysRoot` (normally "/sys"; tests hand
// in a fixture tree). A partition's attributes are those of its disk, the
// parent directory. USB card readers and sticks often report removable 0, so
// a device path that runs through a USB bus counts as removable as well.
BlockDeviceInfo probeBlockDevice(unsigned major, unsigned minor,
                                 const QString& sysRoot = QStringLiteral("/sys"));

} // namespace korvo
