#pragma once

#include "platform/DeviceLock.h"

#include <QString>

namespace korvo {

// Claims the device volume whose files lie in `root` for this process, with
// an exclusive, non-blocking flock on the folder itself, opened read-only.
// The lock belongs to the folder's inode, so every path that reaches the
// device (another mount point, a bind mount, a link) and every program,
// whatever its user or environment, meets the same lock; nothing is written
// on the device, and the kernel keeps the lock locally on FAT and FUSE.
// Claims of this process share one lock (a worker's run inside a command
// that already holds the device). Refused: an empty lock, EWOULDBLOCK and the
// holder's process id as /proc/locks names it (0 when it cannot be told), or
// the errno of the folder that could not be opened.
DeviceLock lockVolumeFile(const QString& root, LockRefusal* refusal);

// The process that holds a flock on the file identified by `device` and
// `inode` as /proc/locks lists it, other than `exceptPid`; 0 when none is
// listed. `locks` is the text of /proc/locks.
qint64 flockHolder(const QByteArray& locks, quint64 device, quint64 inode, qint64 exceptPid);

} // namespace korvo
