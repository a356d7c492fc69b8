#pragma once

#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "operations/Operation.h"

namespace korvo {

// Brings the device's firmware up to the release the program carries. Texts
// are translated in the UpFWThread context. It has no cancellation point.
void updateFirmware(SystemLink& link, OperationReporter& reporter, Clock& clock);

} // namespace korvo
