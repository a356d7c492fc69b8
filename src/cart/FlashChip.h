#pragma once

#include "device/CartridgeLink.h"

#include <cstdint>

namespace korvo {

struct FlashChipInfo {
    int32_t sizeBytes = 0;
    int32_t speedClass = 0;      // a SpeedClass code (TransferSizes.h): 0 LOW, 1 HIGH, 2 FAST SPEED
    int32_t manufacturerId = 0;  // the ids the chip answered, known or not
    int32_t deviceId = 0;
    bool detected = false;
};

// One known chip of the id table.
struct FlashChipEntry {
    uint8_t manufacturerId;
    uint8_t deviceId;
    int32_t sizeBytes;
    int32_t speedClass;  // a SpeedClass code
};
extern const FlashChipEntry kFlashChips[];
extern const int kFlashChipCount;

// Autoselect (AA/55/90 in bank 0xFF of the ROM window), read the id block,
// F0 back to reading, validity test, table lookup. True when a chip answered,
// also with ids that are not in the table. Needs findDevice and CART_INIT first.
bool identifyFlash(CartridgeLink& link, FlashChipInfo& info);

} // namespace korvo
