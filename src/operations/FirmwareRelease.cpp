#include "operations/FirmwareRelease.h"

#include "device/DeviceFacts.h"

#include <QFile>

#include <algorithm>

// The resource lives in a static library; naming it keeps the linker from
// dropping it.
static void initFirmwareResource()
{
    Q_INIT_RESOURCE(firmware);
}

namespace korvo {

// Generated from firmware/ by cmake/FirmwareRelease.cmake.
extern const std::uint16_t kCarriedPageCrcs[kFirmwarePageCount];
extern const std::uint16_t kCarriedBootloaderCrcs[kBootPageCount];

namespace {

FirmwareRelease loadRelease()
{
    initFirmwareResource();
    FirmwareRelease release;
    release.version = kFirmwareVersion;
    QFile file(QStringLiteral(":/firmware/carried.bin"));
    if (file.open(QIODevice::ReadOnly))
        release.image = file.readAll();
    std::copy_n(kCarriedPageCrcs, kFirmwarePageCount, release.pageCrcs.begin());
    std::copy_n(kCarriedBootloaderCrcs, kBootPageCount, release.bootloaderCrcs.begin());
    return release;
}

} // namespace

const FirmwareRelease& carriedFirmware()
{
    static const FirmwareRelease release = loadRelease();
    return release;
}

} // namespace korvo
