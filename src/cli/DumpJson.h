#pragma once

#include "operations/DumpVerdict.h"

#include <QJsonObject>

namespace korvo::cli {

// A dump's report as one JSON object (`dump-rom --json`, each file of
// `identify --json`; keys in the man page): file, bytes, crc32, sha1,
// header_checksum {stored, computed, ok}, match {title, alt_title, publisher,
// year, serial, list} or null, verdict ("good" or "doubtful"), reasons.
QJsonObject dumpJson(const DumpOutcome& outcome);

} // namespace korvo::cli
