#pragma once

#include "cli/CliOptions.h"
#include "operations/RunOutcome.h"

#include <QJsonObject>
#include <QStringList>

namespace korvo::cli {

// The `result` of a run's outcome: succeeded, doubtful, cancelled, declined,
// and for a failure what stood in the way where the outcome names it
// (no_device, device_in_use, no_cartridge, larger_than_save), else failed.
QString resultName(const RunOutcome& outcome);

// The `result` of a command that ended with `exitCode` before any run could
// say more: 0 succeeded, 3 doubtful, 2 refused (a check before the device),
// 1 failed, a signal's code cancelled.
QString resultForExitCode(int exitCode);

// The keys `--json` gives for `command` on every ending (keys in the man
// page), each null or empty until something is known: result, error, and what
// the command leaves behind (dump-rom, read-save: file, file_complete,
// partial_file, bytes, and dump-rom the dump's report; write-save and flash:
// file, memory, banks_written, file_banks, last_bank_written, backup;
// update-firmware: firmware, firmware_seen).
QJsonObject runJsonKeys(Command command, const QString& file);

// Fills the keys above from the run's outcome.
void fillRunJson(QJsonObject& json, const RunOutcome& outcome);

// The object printed at the end: `json` with `result` from the exit code when
// the command has not set it; `error` from the lines said after "korvo-cli: "
// when it ended otherwise than with its result (exit 0 or 3), and then only
// when the command has not set it; `warnings`, those lines when it did.
QJsonObject finishedJson(QJsonObject json, int exitCode, const QStringList& errors);

} // namespace korvo::cli
