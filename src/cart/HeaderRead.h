#pragma once

#include "cart/CartridgeHeader.h"
#include "device/CartridgeLink.h"

#include <array>
#include <cstdint>

namespace korvo {


// The cartridge header as one read of the bus found it.
struct CartridgeHeaderRead {
    bool readable = false;                     // the 1024-byte header block came back whole
    CartridgeHeader header;                    // decoded from `bytes`; all zero when not readable
    std::array<uint8_t, kHeaderSize> bytes{};  // the header's own bytes, when readable
    int error = 0;                             // the platform's error number when not readable
};

// Reads the header block once from the bus (DUMP.ROM at 0xFFC00, where the top
// of the ROM shows whatever bank is selected) and decodes its last 10 bytes.
// It neither searches for the device nor sends CART_INIT: the caller's own
// opening has done both. It sends no command at all, so a stop requested
// meanwhile can never leave the cartridge part-way through a command sequence
// (the flash id read and its reset are not part of it).
CartridgeHeaderRead readCartridgeHeader(CartridgeLink& link);

} // namespace korvo
