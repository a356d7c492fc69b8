#pragma once

#include <QtGlobal>
#include <cstdint>

// What the program knows of the device and the cartridge bus behind it, in
// one place. The carried firmware version comes from the build
// (KORVO_FIRMWARE_VERSION in cmake/Korvo.cmake), which also names its image.

#ifndef KORVO_FIRMWARE_VERSION
#error "KORVO_FIRMWARE_VERSION comes from cmake/Korvo.cmake (the korvo_device target)"
#endif

namespace korvo {

// The three files in the root of the device volume.
inline constexpr char kCommandFile[] = "CMD.CMD";        // the command blocks of the last command, written whole
inline constexpr char kResponseFile[] = "K-DRIVER.DMP";  // the answer at offset 0, the identity record at kIdentityOffset
inline constexpr char kBusFile[] = "DUMP.ROM";           // the cartridge bus: file offset = bus address

// The label of the device volume, which the cartridge link looks for.
inline constexpr char kDeviceLabel[] = "ZIR";

// The identity record: 16 NUL-padded characters naming the program that runs
// in the device.
constexpr qint64 kIdentityOffset = 0x8000;
constexpr int kIdentityLength = 16;

// The firmware version of the release the program carries, and the identity
// of the device's bootloader.
inline constexpr char kFirmwareVersion[] = KORVO_FIRMWARE_VERSION;  // "ZIV_ADI02_ZU301"
inline constexpr char kBootloaderIdentity[] = "RIZA_RID300";
constexpr int kFirmwareVersionLength = int(sizeof(kFirmwareVersion)) - 1;
constexpr int kBootloaderIdentityLength = int(sizeof(kBootloaderIdentity)) - 1;
static_assert(kFirmwareVersionLength <= kIdentityLength && kBootloaderIdentityLength <= kIdentityLength,
              "an identity fills at most the record");

// A label or an identity is taken for the device's by its first three
// characters (the volume "ZIR" holds the firmware "ZIV_...").
constexpr int kPrefixLength = 3;

// An identity ends in its three-digit version number ("301"); the firmware
// family is the identity up to and including the version's first digit
// ("ZIV_ADI02_ZU3").
constexpr int kVersionDigits = 3;
constexpr int kIdentityVersionAt = kFirmwareVersionLength - kVersionDigits;
constexpr int kFirmwareFamilyLength = kIdentityVersionAt + 1;
static_assert(kIdentityVersionAt > 0, "the carried version ends in its version number");

// The cartridge bus: a 64 KB bank of the ROM or the save memory is seen in its
// window once its number is written to the bank port. The ROM bank port has
// 256 bank numbers; a ROM fills the top ones, so its last bank is always 0xFF.
constexpr uint32_t kRomBankPort = 0xC0002;   // bank shown at bus 0x20000..0x2FFFF
constexpr uint32_t kSaveBankPort = 0xC0001;  // bank shown at bus 0x10000..0x1FFFF
constexpr uint32_t kRomWindow = 0x20000;
constexpr uint32_t kSaveWindow = 0x10000;
constexpr int kBankSize = 0x10000;
constexpr int kRomBankCount = 256;

// A flash chip's command addresses (autoselect, erase, program unlock), seen
// through the ROM window at kRomWindow + address.
constexpr uint32_t kFlashCommandAddress1 = 0xAAA;
constexpr uint32_t kFlashCommandAddress2 = 0x555;

} // namespace korvo
