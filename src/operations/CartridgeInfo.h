#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/FlashChip.h"
#include "device/CartridgeLink.h"
#include "device/DeviceSighting.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace korvo {

// How far Info got.
enum class InfoOutcome {
    NoDevice,          // "Can not found ZIR Driver."
    InitFailed,        // "Initialize device error."
    HeaderUnreadable,  // the header block could not be read
    RomSizeUnknown,    // "Can not detect cartridge infomation." + code
    Reported,          // the header gives a ROM size: game information
    DeviceInUse,       // another program holds the device (or its lock could not be taken); nothing sent
    Blank,             // a flash chip answered and the header reads erased (0xFF): no game on it yet
    // The header gives a ROM size, but the ROM asked for the checksum's sum
    // could not be read whole (a failed or short read: checksumError), or
    // the read was stopped (ChecksumStopped). The header's fields hold.
    ChecksumUnreadable,
    ChecksumStopped,
};

// What the caller wants of Info besides the device, the chip and the header.
struct InfoRequest {
    // Identify a flash chip (korvo-cli's size choice needs the header alone).
    bool identifyFlash = true;
    // Read the whole ROM, as a dump does, for the sum the header's checksum
    // should hold. Asked after each bank: `stop`; true ends the read without a sum.
    bool headerChecksum = false;
    std::function<bool()> stop;
};

// Everything Info found, in one value: the window's log lines and settings
// panel, `korvo-cli info` and `info --json` are all made from it.
struct CartridgeInfo {
    InfoOutcome outcome = InfoOutcome::NoDevice;
    QString root;           // the device volume; empty when none was found
    QByteArray identity;    // its identity record (the firmware's name)
    QString refusal;        // DeviceInUse: the claim's line
    std::optional<DeviceSighting> sighting;  // NoDevice: what the volumes hold instead
    bool deviceGone = false;              // HeaderUnreadable because the device went away
    std::optional<FlashChipInfo> flash;   // a flash chip answered (known ids or not)
    CartridgeHeader header;               // decoded; meaningful from RomSizeUnknown on
    std::array<uint8_t, kHeaderSize> headerBytes{};
    // The 16-bit sum of the ROM's bytes but the stored checksum's, when it
    // was asked for and the whole ROM was read (the dump report's rule).
    std::optional<uint16_t> computedChecksum;
    // ChecksumUnreadable: the bank (port number) whose select or read failed, and why.
    int checksumBank = 0;
    int checksumError = 0;

    bool reported() const { return outcome == InfoOutcome::Reported; }
    // The header was read and gives a ROM size (whatever became of the sum).
    bool headerDecoded() const
    {
        return outcome == InfoOutcome::Reported || outcome == InfoOutcome::ChecksumUnreadable
               || outcome == InfoOutcome::ChecksumStopped;
    }
    // Info ended well: a game's header, or a blank flash cartridge.
    bool answered() const { return reported() || outcome == InfoOutcome::Blank; }
};

// Info: the device search, the claim on the device (held until it returns),
// CART_INIT, the flash identification, one read of the header and, when
// asked, the ROM's sum. Sends nothing after a failed step.
CartridgeInfo readCartridgeInfo(CartridgeLink& link, const InfoRequest& request = InfoRequest());

// One line of Info's report as the log shows it; `failure` marks the lines
// that say why the report ends without game information.
struct InfoLine {
    QString text;
    bool failure = false;
};

// The report's lines, in order (texts in the CartridgeInfo context, the
// device's in the shared one).
QList<InfoLine> infoLines(const CartridgeInfo& info);
// The console's rule follows the lines: every report that reached the header.
bool infoEndsWithRule(const CartridgeInfo& info);

} // namespace korvo
