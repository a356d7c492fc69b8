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

// The file a write command writes: the one given, or with --latest-backup
// that copy (also named in the JSON report). Nothing after setting
// `exitCode` (interrupted, or no copy).
std::optional<QString> fileToWrite(CliSession& session, CopyKind kind, int& exitCode);

} // namespace korvo::cli
