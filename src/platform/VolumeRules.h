#pragma once

#include "platform/Platform.h"

#include <QString>
#include <vector>

namespace korvo {

// The rules by which the Linux catalogue filters, names and orders volumes.

// Kernel interface file systems (proc, sysfs, cgroup, devpts, ...) hold no
// files of a storage device, so they are left out of the catalogue. Anything
// else is kept and judged by its removable flag: a FUSE or network mount is
// listed (not removable) so that `korvo-cli devices` can show it.
bool isPseudoFileSystem(const QString& fsType);

// The label a desktop gave a mount under /media/USER/LABEL or
// /run/media/USER/LABEL (the last component); empty for any other place.
QString desktopMountLabel(const QString& mountPoint);

// Natural order: runs of digits compare by value, so sdb2 comes before sdb10.
bool naturalLess(const QString& a, const QString& b);

// Sorts by device node, then mount point, both in natural order.
void sortVolumes(std::vector<Volume>& volumes);

} // namespace korvo
