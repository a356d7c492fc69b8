#pragma once

#include "operations/DumpVerdict.h"

#include <QJsonObject>

namespace korvo::cli {

// A dump's report as one JSON object (`dump-rom --json`, each file of
// `identify --json`; keys in the man page): file, bytes, crc32, sha1,
// header_checksum {stored, computed, ok}, match {title, alt_title, publisher,
// year, serial, list} or null (the entry with the dump's SHA-1), crc32_match
// (the same fields, or null: an entry without SHA-1 whose CRC32 and size
// match, which decides nothing), verdict ("good" or "doubtful"), reasons.
// crc32, sha1 and the checksum's values are null for a file larger than any
// cartridge, which is not read.
QJsonObject dumpJson(const DumpOutcome& outcome);

} // namespace korvo::cli
