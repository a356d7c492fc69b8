#include "cart/CartridgeHeader.h"

namespace korvo {

namespace {

// ROM size code (header byte 4) → ROM size in bytes. Codes past the end of the
// table mean a size the program does not know.
constexpr int32_t kRomSizes[] = {
    0x20000,    // 0: 128 KB
    0x40000,    // 1: 256 KB
    0x80000,    // 2: 512 KB
    0x100000,   // 3: 1 MB
    0x200000,   // 4: 2 MB
    0x300000,   // 5: 3 MB
    0x400000,   // 6: 4 MB
    0x600000,   // 7: 6 MB
    0x800000,   // 8: 8 MB
    0x1000000,  // 9: 16 MB
};

struct SaveCode {
    uint8_t code;
    SaveType saveType;
    int32_t saveSize;
};

// Save type code (header byte 5). The EEPROM codes do not grow with the size:
// 0x50 is 1024 bytes, less than 0x20 with 2048.
constexpr SaveCode kSaveCodes[] = {
    {0x01, SaveType::Sram, 0x2000},
    {0x02, SaveType::Sram, 0x8000},
    {0x03, SaveType::Sram, 0x20000},
    {0x04, SaveType::Sram, 0x40000},
    {0x05, SaveType::Sram, 0x80000},
    {0x10, SaveType::Eeprom, 0x80},
    {0x20, SaveType::Eeprom, 0x800},
    {0x50, SaveType::Eeprom, 0x400},
};

} // namespace

void decodeHeader(const uint8_t* header, CartridgeHeader& out)
{
    const uint8_t romCode = header[4];
    const uint8_t saveCode = header[5];

    out.publisher = header[0];
    out.colour = (header[1] & 1) != 0;
    out.gameId = header[2];
    out.revision = header[3];
    out.checksum = storedChecksum(header);
    out.romSize = romCode < sizeof(kRomSizes) / sizeof(kRomSizes[0]) ? kRomSizes[romCode] : 0;
    out.saveSize = 0;
    out.saveType = SaveType::None;
    for (const SaveCode& entry : kSaveCodes) {
        if (entry.code == saveCode) {
            out.saveSize = entry.saveSize;
            out.saveType = entry.saveType;
            break;
        }
    }
}

uint16_t storedChecksum(const uint8_t* header)
{
    return uint16_t(header[8] | (header[9] << 8));
}

} // namespace korvo
