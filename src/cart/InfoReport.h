#pragma once

#include "cart/CartridgeHeader.h"
#include "device/CartridgeLink.h"
#include "device/DeviceClaim.h"

#include <QString>

namespace korvo {

// Where the information report goes: the cartridge tab (log, separator,
// settings panel) or korvo-cli (stdout).
class InfoReportSink {
public:
    virtual ~InfoReportSink() = default;
    virtual void line(const QString& text) = 0;
    // A line that says why the report ends without game information; shown
    // like any other line unless the sink keeps failures apart.
    virtual void failure(const QString& text) { line(text); }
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

// Two steps of the report, for korvo-cli's size choice, which needs the header
// but not the flash identification in between:
// the device search, the claim on the device and CART_INIT; false after the
// line that says which failed. The caller keeps `claim` for as long as it
// talks to the device.
bool openReport(CartridgeLink& link, InfoReportSink& sink, InfoOutcome& outcome, DeviceClaim& claim);
// The header, read once (readCartridgeHeader); false after the lines that say
// why it gives no ROM size (unreadable, or an unknown ROM size code).
bool readReportHeader(CartridgeLink& link, InfoReportSink& sink, CartridgeHeader& header, InfoOutcome& outcome);
// The two steps together, holding the claim only for them: the header a
// transfer takes its size from (korvo-cli without --size, the window's Dump
// and Read RAM before Info). False after the lines that say why there is none.
bool readHeaderForSize(CartridgeLink& link, InfoReportSink& sink, CartridgeHeader& header, InfoOutcome& outcome);

} // namespace korvo
