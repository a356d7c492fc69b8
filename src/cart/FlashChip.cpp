#include "cart/FlashChip.h"

#include "device/CartridgeCommands.h"

#include <cstring>

namespace korvo {

// Known flash chips, sorted by manufacturer and device id. The device codes
// below agree with the chip id list of flashrom (flashchips.h); the
// manufacturers' datasheets themselves were not at hand, so the part named
// for each id is where it comes from as far as known. The speed class (which
// program command the chip takes) is unverified.
const FlashChipEntry kFlashChips[] = {
    // AMD MirrorBit spans 32 to 256 Mbit; only the first device id cycle is
    // compared, so the 64 Mbit size (S29GL064) is an assumption, unverified
    // for the other members.
    {chipid::kAmd, chipid::kAmdMirrorBit, 0x800000, SpeedClass::Fast, "AMD/Spansion MirrorBit S29GL064"},
    // Fujitsu MBM29DL400TC, 4 Mbit, top boot block.
    {chipid::kFujitsu, chipid::kFujitsuMbm29dl400tc, 0x80000, SpeedClass::Low, "Fujitsu MBM29DL400TC"},
    // ST M29W320D, 32 Mbit: top (DT) and bottom (DB) boot block.
    {chipid::kSt, chipid::kStM29w320dt, 0x400000, SpeedClass::High, "ST M29W320DT"},
    {chipid::kSt, chipid::kStM29w320db, 0x400000, SpeedClass::High, "ST M29W320DB"},
    // ST M29W640F, 64 Mbit: top (FT) and bottom (FB) boot block.
    {chipid::kSt, chipid::kStM29w640ft, 0x800000, SpeedClass::High, "ST M29W640FT"},
    {chipid::kSt, chipid::kStM29w640fb, 0x800000, SpeedClass::High, "ST M29W640FB"},
};
const int kFlashChipCount = int(sizeof(kFlashChips) / sizeof(kFlashChips[0]));

namespace {

constexpr uint32_t kCommandAddress1 = kRomWindow + kFlashCommandAddress1;
constexpr uint32_t kCommandAddress2 = kRomWindow + kFlashCommandAddress2;

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

qint64 typicalChipEraseMs(const FlashChipInfo& chip)
{
    constexpr qint64 kBlockEraseMs = 800;
    return chip.sizeBytes > 0 ? qint64(chip.sizeBytes) / 0x10000 * kBlockEraseMs : 0;
}

bool identifyFlash(CartridgeLink& link, FlashChipInfo& info)
{
    info.detected = false;

    // The chip answers the autoselect sequence at its command addresses, seen
    // through the ROM window with the top bank mapped in.
    CART_WRITE_PORT(link, kRomBankPort, kRomBankCount - 1);
    CART_WRITE_WORD(link, kCommandAddress1, 0xAA);
    CART_WRITE_WORD(link, kCommandAddress2, 0x55);
    CART_WRITE_WORD(link, kCommandAddress1, 0x90);

    // A read that fails leaves the block cleared, which fails the test below.
    uint8_t block[1024];
    std::memset(block, 0, sizeof block);
    link.readBus(kRomWindow, block, sizeof block);

    // Back to reading the array, whatever came back: a mask ROM ignores it.
    CART_WRITE_WORD(link, kRomWindow, 0xF0);

    // The id bytes must show again at offset 0x20 (a mask ROM shows its own,
    // differing data there), and an empty bus reads all 0x00 or all 0xFF.
    if (le32(block) != le32(block + 0x20) || le32(block + 4) != le32(block + 0x24))
        return false;
    const uint16_t first = uint16_t(block[0] | block[1] << 8);
    if (first == 0x0000 || first == 0xFFFF)
        return false;

    info.detected = true;
    info.sizeBytes = 0;
    info.speedClass = SpeedClass::Low;
    info.name = nullptr;
    const uint8_t manufacturer = block[0];
    const uint8_t device = block[2];
    info.manufacturerId = manufacturer;
    info.deviceId = device;

    for (int i = 0; i < kFlashChipCount; ++i) {
        if (kFlashChips[i].manufacturerId == manufacturer && kFlashChips[i].deviceId == device) {
            info.sizeBytes = kFlashChips[i].sizeBytes;
            info.speedClass = kFlashChips[i].speedClass;
            info.name = kFlashChips[i].name;
            return true;
        }
    }
    return true;
}

} // namespace korvo
