#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/FlashChip.h"

#include <QStringList>

namespace korvo::cli {

// korvo-cli info's report on standard output: the lines of the window's Info
// report, with its headings and labels, but no blank line before the first
// heading (one between the two parts) and every size written the way the rest
// of korvo-cli writes it, "4 MB (32 Mbit)". `flash` is null when no flash chip
// answered, `header` when the header gave no ROM size.
QStringList infoReportText(const FlashChipInfo* flash, const CartridgeHeader* header);

} // namespace korvo::cli
