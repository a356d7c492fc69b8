#include "device/DeviceClaim.h"

#include <QCoreApplication>

namespace korvo {

namespace {

// The classes that show the claim's refusals; listed for lupdate.
[[maybe_unused]] const char* const kClaimTexts[] = {
    QT_TRANSLATE_NOOP("ReadROMThread", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("ReadROMThread", "Can not lock the device: %1 (%2)."),
    QT_TRANSLATE_NOOP("ReadRamThread", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("ReadRamThread", "Can not lock the device: %1 (%2)."),
    QT_TRANSLATE_NOOP("WriteRamThread", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("WriteRamThread", "Can not lock the device: %1 (%2)."),
    QT_TRANSLATE_NOOP("WriteFlashThread", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("WriteFlashThread", "Can not lock the device: %1 (%2)."),
    QT_TRANSLATE_NOOP("UpFWThread", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("UpFWThread", "Can not lock the device: %1 (%2)."),
    QT_TRANSLATE_NOOP("TabWSC", "The device is in use by another program (process %1)."),
    QT_TRANSLATE_NOOP("TabWSC", "Can not lock the device: %1 (%2)."),
};

} // namespace

DeviceClaim claimDevice(Platform& platform, const QString& root, const char* context)
{
    DeviceClaim claim;
    LockRefusal refusal;
    claim.lock = platform.lockVolume(root, &refusal);
    if (claim.held())
        return claim;
    if (refusal.error == EWOULDBLOCK) {
        // 0: the holder had not yet written its id; the line still says why.
        const QString holder = refusal.holder > 0 ? QString::number(refusal.holder) : QStringLiteral("?");
        claim.refusal =
            QCoreApplication::translate(context, "The device is in use by another program (process %1).").arg(holder);
    } else {
        claim.refusal =
            QCoreApplication::translate(context, "Can not lock the device: %1 (%2).").arg(root, errorText(refusal.error));
    }
    return claim;
}

} // namespace korvo
