#pragma once

#include <QString>

namespace korvo::cli {

// The --help text.
QString usageText();
// The one-line reminder printed after a usage error.
QString usageSynopsis();
// "korvo-cli 1.0".
QString versionText();

} // namespace korvo::cli
