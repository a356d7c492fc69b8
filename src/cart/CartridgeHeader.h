#pragma once

#include <cstdint>

namespace korvo {

// The cartridge header: the last 10 bytes of the ROM, seen on the bus as the
// last 10 bytes below 0x100000; read as part of the 1024-byte header block.
constexpr uint32_t kHeaderBlockAddress = 0xFFC00;
constexpr int kHeaderBlockSize = 1024;
constexpr int kHeaderOffsetInBlock = 0x3F6;

struct CartridgeHeader {
    int32_t romSize = 0;   // bytes; 0 when the ROM size code is unknown
    int32_t saveSize = 0;  // bytes; 0 for no save memory
    int32_t saveType = 0;  // 0 none, 1 SRAM, 2 EEPROM
};

// Fills all three fields from header bytes 4 (ROM size code) and 5 (save type code).
void decodeHeader(const uint8_t* header, CartridgeHeader& out);

} // namespace korvo
