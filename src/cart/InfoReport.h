#pragma once

#include "cart/CartridgeHeader.h"
#include "device/CartridgeLink.h"

#include <QString>

namespace korvo {

// Where the information report goes: the cartridge tab (log, separator,
// settings panel) or korvo-cli (stdout).
class InfoReportSink {
public:
    virtual ~InfoReportSink() = default;
    virtual void line(const QString& text) = 0;
    virtual void separator() = 0;
    // Called only for a header with a known ROM size, after its lines.
    virtual void applyHeader(const CartridgeHeader& header) = 0;
};

enum class InfoOutcome {
    NoDevice,          // "Can not found ZIR Driver."
    InitFailed,        // "Initialize device error."
    HeaderUnreadable,  // the header block could not be read
    RomSizeUnknown,    // "Can not detect cartridge infomation." + code
    Reported,          // game information shown and applied
    DeviceInUse,       // another program holds the device (or its lock could not be taken); nothing sent
};

// The report behind the Info button. Texts are translated in the TabWSC context.
InfoOutcome runInfoReport(CartridgeLink& link, InfoReportSink& sink);

} // namespace korvo
