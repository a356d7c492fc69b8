#pragma once

#include "operations/CartridgeInfo.h"

#include <QStringList>

namespace korvo::cli {

// korvo-cli info's report on standard output, from the lines of the window's
// Info report (infoLines) but its failures, which go to standard error: no
// blank line before the first heading (one between the two parts) and every
// size written the way the rest of korvo-cli writes it, "4 MB (32 Mbit)".
QStringList infoReportText(const QList<InfoLine>& lines);

} // namespace korvo::cli
