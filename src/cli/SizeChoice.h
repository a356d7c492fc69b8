#pragma once

#include "cli/CliSession.h"

#include <cstdint>
#include <optional>

namespace korvo::cli {

// The size of a dump / save read: the one given with --size, or with --size
// auto the one the cartridge header names. Says on standard error which size
// the transfer moves, in bytes and bits, or why there is none the device can
// move (nullopt; also when a signal arrived during the header read).
std::optional<int32_t> chooseRomSize(CliSession& session);
std::optional<int32_t> chooseSaveSize(CliSession& session);

} // namespace korvo::cli
