#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/InfoReport.h"
#include "device/CartridgeLink.h"

#include <QStringList>

namespace korvo::cli {

// The cartridge header, read the way the Info button reads it (the same
// report code, its lines kept instead of shown), for --size auto.
struct HeaderProbe {
    InfoOutcome outcome = InfoOutcome::NoDevice;
    bool known = false;       // the header was read and its ROM size code is known
    CartridgeHeader header;
    QStringList reportLines;  // what the report said, for when the header is not known
};

HeaderProbe probeHeader(CartridgeLink& link);

} // namespace korvo::cli
