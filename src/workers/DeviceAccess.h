#pragma once

#include "device/CartridgeLink.h"
#include "device/SystemLink.h"
#include "platform/Clock.h"

namespace korvo {

// The links and the clock the application owns and hands to the cartridge tab
// and its workers (tests hand in their own, over the device simulator).
struct DeviceAccess {
    CartridgeLink& cartridge;
    SystemLink& system;
    Clock& clock;
};

} // namespace korvo
