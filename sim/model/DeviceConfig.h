#pragma once

#include "model/Release.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvosim {

// What sits in the cartridge slot.
enum class CartridgeKind {
    None,     // empty slot: the bus reads 0xFF
    MaskRom,  // read-only ROM loaded from an image
    Flash,    // rewritable cartridge with a JEDEC flash chip
};

// Which kind of save memory the cartridge carries.
enum class SaveKind {
    None,
    Sram,    // battery-backed SRAM, seen through the bus window 0x10000-0x1FFFF
    Eeprom,  // serial EEPROM: present, but not on the bus (the SRAM window reads 0xFF)
};

// How the flash chip's array is cut into erase sectors.
enum class SectorLayout {
    Uniform64K,   // every sector 64 KB
    TopBoot,      // 64 KB sectors, the top 64 KB cut into eight 8 KB boot sectors
    BottomBoot,   // 64 KB sectors, the bottom 64 KB cut into eight 8 KB boot sectors
    Uniform128K,  // every sector 128 KB
};

// Everything a simulated device is built from, faults included. Plain data:
// the FUSE front end fills it from its command line, tests fill it in code.
struct DeviceConfig {
    // ---- cartridge ----
    CartridgeKind cartridge = CartridgeKind::MaskRom;
    // MaskRom: the image (a multiple of 64 KB is expected; a shorter tail is
    // padded in front with 0xFF so the header stays the last 10 bytes).
    // Flash: optional initial content of the chip (empty = all 0xFF).
    std::vector<std::uint8_t> romImage;
    std::uint8_t flashManufacturer = 0x01;
    std::uint8_t flashDevice = 0x7E;
    std::uint32_t flashSize = 0x800000;
    SectorLayout sectorLayout = SectorLayout::Uniform64K;

    SaveKind save = SaveKind::None;
    std::uint32_t sramSize = 0;         // 0x2000, 0x8000, 0x20000, 0x40000 or 0x80000
    std::vector<std::uint8_t> sramImage;  // initial SRAM content (empty = zeros); padded or cut to sramSize
    std::string sramFile;               // FUSE front end: loaded at start if present, saved on unmount

    // ---- device ----
    std::array<std::uint8_t, 8> serial{{0x4B, 0x52, 0x56, 0x31, 0x9C, 0x07, 0xE5, 0x3D}};
    std::string identity = "ZIV_ADI02_ZU301";      // firmware identity record
    std::string bootloaderIdentity = "RIZA_RID300";
    bool startInBootloader = false;
    // Reported after a reboot into a firmware area whose 20 page CRCs equal
    // validFirmwareCrcs: by default those of the release the program carries
    // (firmware/ZIV_ADI02_ZU301.bin).
    std::string newIdentity = "ZIV_ADI02_ZU301";
    std::vector<std::uint16_t> validFirmwareCrcs = releasePageCrcs();  // 20 values; empty = no image counts as new
    // Content of the four 1 KB boot pages at 0x08000000 (padded with 0xFF to
    // 4 KB); empty = a built-in pattern whose pages yield the bootloader check
    // values of the carried release (firmware/bootloader-crcs.txt).
    std::vector<std::uint8_t> bootArea;
    // Content of the 20 firmware pages at 0x08004000 at start (padded with 0xFF
    // to 20 KB); empty = a fixed built-in "old firmware" pattern.
    std::vector<std::uint8_t> firmwareArea;

    // ---- time ----
    int latencyMs = 1;          // per command file (the in-process default keeps polling loops moving)
    int eraseMs = 1500;         // chip erase duration
    int sectorEraseMs = -1;     // one sector erase, whatever its size; -1 = eraseMs shared out over the sectors
    int programExtraMs = 0;     // fault: extra time per command file carrying program blocks

    // ---- faults ----
    bool flipEnabled = false;   // a bit that reads back flipped, in DUMP.ROM reads and CART_READ answers
    std::uint32_t flipAddress = 0;  // bus address
    int flipBit = 0;            // 0..7
    int flipBank = -1;          // window bank it applies to (ROM or SRAM window); -1 = any bank
    // fault: an unstable contact: a bit that reads back flipped on some reads
    // only. The reads that cover the address (in the given bank) are counted
    // from 0; read n is flipped when flakyPattern[n % size] is '1'.
    bool flakyEnabled = false;
    std::uint32_t flakyAddress = 0;  // bus address
    int flakyBit = 0;                // 0..7
    int flakyBank = -1;              // window bank it applies to; -1 = any bank
    std::string flakyPattern = "1000";  // the first of every four reads flips
    std::uint32_t badPage = 0;  // fault: device flash page (address) that refuses writes; 0 = none
    int unplugAfter = -1;       // fault: after this many command files every file operation fails; -1 = never
    bool eraseNeverEnds = false;
    // fault: a dropped answer keeps the previous answer in the answer area.
    // 0 = none, N > 0 = only the Nth command file, -1 = every command file.
    int dropAnswer = 0;

    // ---- command log ----
    bool keepCommandLog = true;  // keep every entry in memory (tests); the FUSE front end streams instead
};

} // namespace korvosim
