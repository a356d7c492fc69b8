#pragma once

#include "cli/CliSession.h"

#include <cstdint>
#include <optional>

namespace korvo::cli {

// --size auto: reads the cartridge header, says on standard error which size
// it chose, or says why there is none the device can move (nullopt).
std::optional<int32_t> chooseRomSizeFromHeader(CliSession& session);
std::optional<int32_t> chooseSaveSizeFromHeader(CliSession& session);

} // namespace korvo::cli
