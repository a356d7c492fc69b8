#pragma once

#include "platform/Platform.h"

#include <QString>
#include <memory>

namespace korvo {

// The platform of this process (LinuxPlatform or WindowsPlatform, whichever the
// program was built for), limited to the folder named by KORVO_DEVICE when that
// variable is set, or to `explicitDevice` (korvo-cli --device) when given.
std::unique_ptr<Platform> makeSystemPlatform(const QString& explicitDevice = QString());

} // namespace korvo
