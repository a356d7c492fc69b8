#pragma once

#include "model/DeviceConfig.h"

#include <string>

namespace korvosim {

struct DevsimOptions {
    std::string mountPoint;
    std::string romFile;
    std::string logFile;
    // When set, the volume also holds ".windows-label" with this text: the file
    // Wine reads a drive's volume label from (empty: no such file).
    std::string windowsLabel;
    // Real time added to every read of a device file (a slow medium, so a
    // reader's stop between reads can be seen); 0 for none.
    int readLatencyMs = 0;
    DeviceConfig config;
    bool help = false;
};

// Parses the command line of korvo-devsim into `out`. On a usage error
// returns false and leaves a one-line message in `error`.
bool parseDevsimOptions(int argc, char** argv, DevsimOptions& out, std::string& error);

// The --help text.
std::string devsimUsage();

} // namespace korvosim
