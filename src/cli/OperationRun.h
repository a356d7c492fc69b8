#pragma once

#include "cli/CliSession.h"
#include "cli/ConsoleReporter.h"
#include "cli/InterruptGuard.h"
#include "operations/Operation.h"

#include <functional>

namespace korvo::cli {

// The exit code an outcome stands for: 0 succeeded, 3 doubtful (complete,
// kept, not to be trusted), 1 failed, cancelled or declined ("Nothing was
// ..."); a signal's own code is the caller's to give.
int exitCodeFor(const RunOutcome& outcome);

// Runs one cartridge operation on this thread with the signals wired to its
// cancel flag and its reports printed. Returns the exit code of its outcome
// (exitCodeFor), or 128 + the signal when a signal stopped it (after one line
// on standard error: the operation's own, or what `interruptedNote` says when
// the operation said nothing after the signal). `ended`, when given, sees the
// outcome before the return.
int runCartridgeOperation(CliSession& session, const std::function<void(OperationContext&)>& operation,
                          const std::function<QString()>& interruptedNote,
                          const std::function<void(const RunOutcome&)>& ended = {});

// The note for a transfer into `file` stopped by a signal when the operation
// said nothing of it ("-": what went to standard output is short).
QString partialOutputNote(Platform& platform, const QString& file);

// A signal arrived before the operation began (during the header read of
// --size auto): says so and returns the exit code; -1 when none arrived.
int stopIfInterrupted();

// An output that can not be made (its folder missing, not a folder, not
// writable; a folder given as FILE) is refused before the device is looked
// for: returns the failure exit code after saying so, or 0.
int refuseUnwritableOutput(CliSession& session, const QString& file);

// A command that destroys something asks on a terminal; with no terminal on
// standard input it needs --yes, and is otherwise refused before anything is
// opened: returns the usage exit code after saying why (`what` is the
// command's sentence, "flash erases the cartridge"), or 0.
int refuseUnattended(const CliSession& session, const QString& what);

// "-" on a terminal is refused: binary data would only garble it. Returns
// the usage exit code after saying so, or 0 when the destination is fine.
int refuseTerminalOutput(const QString& file);

} // namespace korvo::cli
