#pragma once

#include "cli/CliSession.h"

namespace korvo::cli {

// Exit codes of korvo-cli.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Complete but doubtful: a dump (or a file given to identify) that does not look right.
constexpr int kExitDoubtful = 3;
// Interrupted by a signal: 128 + its number (InterruptGuard::exitCode()).

// One function per command; each returns the program's exit code.
int runDevices(CliSession& session);
int runInfo(CliSession& session);
int runDumpRom(CliSession& session);
int runReadSave(CliSession& session);
int runWriteSave(CliSession& session);
int runFlash(CliSession& session);
int runUpdateFirmware(CliSession& session);
int runIdentify(CliSession& session);
int runBackups(CliSession& session);

} // namespace korvo::cli
