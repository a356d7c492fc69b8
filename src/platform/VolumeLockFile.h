#pragma once

#include "platform/DeviceLock.h"

#include <QString>

namespace korvo {

// The lock file that stands for the device volume at `root`: in
// $XDG_RUNTIME_DIR, else the temporary folder, named after the root
// ("korvo-_media_me_ZIR-1a2b3c4d.lock": the root made a file name, and a
// hash of it so two roots never share a file).
QString volumeLockPath(const QString& root);

// Claims the volume for this process with an exclusive flock on its lock
// file, without waiting. The holder writes its process id into the file, so
// a refused program can name it. Claims of this process share one lock (a
// worker's run inside a command that already holds the device). Refused:
// an empty lock, EWOULDBLOCK and the holder's id, or the errno of the lock
// file that could not be opened.
DeviceLock lockVolumeFile(const QString& root, LockRefusal* refusal);

} // namespace korvo
