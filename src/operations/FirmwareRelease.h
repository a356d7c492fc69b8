#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

namespace korvo {

constexpr int kFirmwarePageCount = 20;
constexpr int kFirmwarePageSize = 0x400;
constexpr int kFirmwareImageSize = kFirmwarePageCount * kFirmwarePageSize;  // 20,480 bytes
constexpr int kBootPageCount = 4;

// The firmware release the program carries (firmware/README.md), built in:
// the image as a Qt resource, the two check tables as code generated from the
// release files at build time. Read-only: the update scrambles a copy.
struct FirmwareRelease {
    const char* version;  // kFirmwareVersion
    QByteArray image;     // kFirmwareImageSize bytes, opaque; empty if the resource is missing
    std::array<std::uint16_t, kFirmwarePageCount> pageCrcs;  // entry p: CRC-16 of image page p
    std::array<std::uint16_t, kBootPageCount> bootloaderCrcs;
};

const FirmwareRelease& carriedFirmware();

} // namespace korvo
