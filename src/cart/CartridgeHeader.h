#pragma once

#include "cart/TransferSizes.h"

#include <cstdint>

namespace korvo {

// The cartridge header: the last 10 bytes of the ROM, seen on the bus as the
// last 10 bytes below 0x100000; read as part of the 1024-byte header block.
constexpr uint32_t kHeaderBlockAddress = 0xFFC00;
constexpr int kHeaderBlockSize = 1024;
constexpr int kHeaderOffsetInBlock = 0x3F6;

// The 10 header bytes: 0 publisher, 1 colour flag (bit 0), 2 game id,
// 3 revision, 4 ROM size code, 5 save type code, 6 flags, 7 clock chip,
// 8..9 checksum (little-endian).
constexpr int kHeaderSize = 10;

struct CartridgeHeader {
    int32_t romSize = 0;   // bytes; 0 when the ROM size code is unknown
    int32_t saveSize = 0;  // bytes; 0 for no save memory
    SaveType saveType = SaveType::None;
    uint8_t publisher = 0;
    bool colour = false;   // made for the colour console
    uint8_t gameId = 0;
    uint8_t revision = 0;
    // The 16-bit sum of every ROM byte except these two, as the maker stored it.
    uint16_t checksum = 0;
};

// Fills every field from the 10 header bytes.
void decodeHeader(const uint8_t* header, CartridgeHeader& out);

// The checksum the header holds (bytes 8 and 9, little-endian): the maker's
// 16-bit sum (wrapping) of all the ROM's bytes except these two.
uint16_t storedChecksum(const uint8_t* header);

} // namespace korvo
