#pragma once

#include "support/RecordingPlatform.h"
#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "workers/DeviceAccess.h"

namespace korvotest {

// The two links over one platform, as the application hands them to the tab
// and the workers.
struct DeviceLinks {
    DeviceLinks(korvo::Platform& platform, korvo::Clock& clock)
        : cartridge(platform), system(platform), access{cartridge, system, clock}
    {
    }

    korvo::CartridgeLink cartridge;
    korvo::SystemLink system;
    korvo::DeviceAccess access;
};

// A machine without the device: every search finds nothing, and the next one
// can be held at the platform's gate while a worker is known to be running.
struct NoDevice {
    korvo::test::RecordingPlatform platform;
    DeviceLinks links{platform, korvo::systemClock()};
    korvo::DeviceAccess& access = links.access;
};

} // namespace korvotest
