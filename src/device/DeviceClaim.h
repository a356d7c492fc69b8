#pragma once

#include "platform/Platform.h"

#include <QString>

namespace korvo {

// One run's claim on the device: from the device search to the end of the
// run no other program may use it. Every run takes it right after its search
// found the volume and before its first command:
//
//   DeviceClaim claim = claimDevice(link.platform(), link.rootPath());
//   if (!claim.held()) { log(claim.refusal); ... end the run as a failure ... }
//
// The claim is released when the object goes (or with claim.lock.reset()).
struct DeviceClaim {
    DeviceLock lock;
    QString refusal;  // when not held: the line that says why (deviceText)
    bool held() const { return lock.held(); }
};

// Never waits: another program's claim is refused at once with "The device is
// in use by another program (process N).", a lock file that cannot be used
// with "Can not lock the device: ROOT (reason)." (the device texts' context).
DeviceClaim claimDevice(Platform& platform, const QString& root);

} // namespace korvo
