#pragma once

#include "cart/TransferSizes.h"
#include "device/CartridgeLink.h"

#include <cstdint>

namespace korvo {

struct FlashChipInfo {
    int32_t sizeBytes = 0;
    SpeedClass speedClass = SpeedClass::Low;
    int32_t manufacturerId = 0;  // the ids the chip answered, known or not
    int32_t deviceId = 0;
    bool detected = false;
    const char* name = nullptr;  // the part, from the table; null for ids it does not know
};

// The manufacturer bytes (JEDEC JEP106, bank 1) and device bytes of the
// known chips, as the chip puts them at offsets 0 and 2 of its autoselect block.
namespace chipid {
constexpr uint8_t kAmd = 0x01;      // later Spansion, Cypress
constexpr uint8_t kFujitsu = 0x04;
constexpr uint8_t kSt = 0x20;       // STMicroelectronics, later Numonyx, Micron
constexpr uint8_t kAmdMirrorBit = 0x7E;       // first of three id cycles: S29GL-A/M/N, Am29LV-M
constexpr uint8_t kFujitsuMbm29dl400tc = 0x0C;  // byte-mode code
constexpr uint8_t kStM29w320dt = 0xCA;
constexpr uint8_t kStM29w320db = 0xCB;
constexpr uint8_t kStM29w640ft = 0xED;
constexpr uint8_t kStM29w640fb = 0xFD;
} // namespace chipid

// One known chip of the id table.
struct FlashChipEntry {
    uint8_t manufacturerId;
    uint8_t deviceId;
    int32_t sizeBytes;
    SpeedClass speedClass;
    const char* name;  // the part as its maker names it, for the user
};
// Sorted by manufacturer, then device id; each pair once.
extern const FlashChipEntry kFlashChips[];
extern const int kFlashChipCount;

// About how long a chip erase takes: 0.8 s, the typical erase time these
// makers give for a 64 KB block, for every 64 KB of the chip; 0 when the
// chip's size is not known. An estimate to show while the chip erases, never
// a limit.
qint64 typicalChipEraseMs(const FlashChipInfo& chip);

// Autoselect (AA/55/90 in bank 0xFF of the ROM window), read the id block,
// F0 back to reading, validity test, table lookup. True when a chip answered,
// also with ids that are not in the table. Needs findDevice and CART_INIT first.
bool identifyFlash(CartridgeLink& link, FlashChipInfo& info);

} // namespace korvo
