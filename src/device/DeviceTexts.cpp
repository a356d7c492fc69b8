#include "device/DeviceTexts.h"

#include <QCoreApplication>

namespace korvo {

namespace {

// The lines every operation shares about the device, listed for lupdate
// (the claim's own texts are in DeviceClaim.cpp).
[[maybe_unused]] const char* const kSharedDeviceTexts[] = {
    QT_TRANSLATE_NOOP("Device", "Can not found ZIR Driver."),
    QT_TRANSLATE_NOOP("Device", "Initialize device error."),
    QT_TRANSLATE_NOOP("Device", "Device removed."),
};

} // namespace

QString deviceText(const char* text)
{
    return QCoreApplication::translate(kDeviceTextContext, text);
}

} // namespace korvo
