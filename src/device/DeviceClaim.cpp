/*
 * Turns one attempt to lock the device's volume into either a held claim or a refusal text for the
 * user.
 */
#include "device/DeviceClaim.h"

#include "device/DeviceTexts.h"

#include <QCoreApplication>

namespace korvo {

DeviceClaim claimDevice(Platform& platform, const QString& root)
{
    DeviceClaim claim;
    LockRefusal refusal;
    claim.lock = platform.lockVolume(root, &refusal);
    if (claim.held())
        return claim;
    // EWOULDBLOCK means the lock is held elsewhere; any other error is reported with the root and
    // the reason for it.
    if (refusal.error == EWOULDBLOCK) {
        // 0: the holder had not yet written its id; the line still says why.
        const QString holder = refusal.holder > 0 ? QString::number(refusal.holder) : QStringLiteral("?");
        claim.refusal = deviceText(QT_TRANSLATE_NOOP("Device", "The device is in use by another program (process %1)."))
                            .arg(holder);
    } else {
        claim.refusal = deviceText(QT_TRANSLATE_NOOP("Device", "Can not lock the device: %1 (%2)."))
                            .arg(root, errorText(refusal.error));
    }
    return claim;
}

} // namespace korvo
