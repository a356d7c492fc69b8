#pragma once

#include "cli/CliSession.h"
#include "cli/ConsoleReporter.h"
#include "cli/InterruptGuard.h"
#include "operations/Operation.h"

#include <functional>

namespace korvo::cli {

// Runs one cartridge operation on this thread with Ctrl-C wired to its cancel
// flag and its reports printed. Returns the exit code: 0 when it reported
// success, 130 when Ctrl-C stopped it (after printing what `interruptedNote` says
// on standard error), 1 otherwise.
int runCartridgeOperation(CliSession& session, const std::function<void(OperationContext&)>& operation,
                          const std::function<QString()>& interruptedNote);

// The note for a transfer into `file` stopped by Ctrl-C: the file keeps the
// whole banks read so far.
QString partialOutputNote(const QString& file);

} // namespace korvo::cli
