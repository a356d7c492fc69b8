/*
 * Builds both links and their shared access over one gated platform; the member order matters,
 * because each later member is constructed from earlier ones.
 */
#pragma once

#include "GatedPlatform.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "workers/DeviceAccess.h"

// Links over a GatedPlatform: every device search finds nothing.
struct TestDevice {
    GatedPlatform platform;
    korvo::CartridgeLink cartridge{platform};
    korvo::SystemLink system{platform};
    korvo::DeviceAccess access{cartridge, system, korvo::systemClock()};

    TestDevice() { cartridge.setIdentitySink([](const QByteArray&) {}); }
};
