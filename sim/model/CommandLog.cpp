/*
 * Turns one log entry into a single text line without a trailing newline.
 */
#include "model/CommandLog.h"

#include <cstdio>

namespace korvosim {

std::string formatLogEntry(const CommandLogEntry& e)
{
    // Two 20-digit counters with every other field at its widest make 124 characters, so nothing
    // is cut.
    char line[160];
    std::snprintf(line, sizeof line,
                  "seq=%llu cmd=%llu class=0x%02X op=0x%02X addr=0x%08X count=%u marker=%s crc=%s exec=%s",
                  static_cast<unsigned long long>(e.sequence), static_cast<unsigned long long>(e.commandIndex),
                  e.cls, e.opcode, e.address, e.count, e.markerValid ? "ok" : "bad",
                  e.crcValid ? "ok" : "bad", e.executed ? "yes" : "no");
    return line;
}

} // namespace korvosim
