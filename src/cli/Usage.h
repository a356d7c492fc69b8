#pragma once

#include "cli/CliOptions.h"

#include <QString>

namespace korvo::cli {

// The --help text.
QString usageText();
// `korvo-cli COMMAND --help`: that command's usage, its options and what it
// prints.
QString commandUsageText(Command command);
// The one-line reminder printed after a usage error.
QString usageSynopsis();
// "korvo-cli 1.0".
QString versionText();

} // namespace korvo::cli
