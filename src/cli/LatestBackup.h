#pragma once

#include "cli/CliSession.h"
#include "operations/KeptCopies.h"

#include <QString>
#include <optional>

namespace korvo::cli {

// --latest-backup: the newest kept copy of `kind` made from the cartridge now
// inserted (same publisher, game id and revision in its header, read with
// the device search, claim and CART_INIT a size choice takes). Nothing after
// saying on standard error why there is none.
std::optional<QString> latestBackupFile(CliSession& session, CopyKind kind);

} // namespace korvo::cli
