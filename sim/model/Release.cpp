#include "model/Release.h"

#include "model/DeviceModel.h"

namespace korvosim {

// Generated from firmware/ at build time (cmake/FirmwareRelease.cmake).
extern const std::uint8_t kReleaseImage[20480];
extern const std::uint16_t kReleaseBootloaderCrcs[4];

const std::vector<std::uint8_t>& releaseImage()
{
    static const std::vector<std::uint8_t> image(kReleaseImage, kReleaseImage + sizeof kReleaseImage);
    return image;
}

std::vector<std::uint16_t> releasePageCrcs()
{
    std::vector<std::uint16_t> crcs;
    for (int p = 0; p < kFirmwarePages; ++p)
        crcs.push_back(crc16Xmodem(kReleaseImage + p * kFlashPageSize, kFlashPageSize));
    return crcs;
}

std::array<std::uint16_t, 4> releaseBootloaderCrcs()
{
    return {{kReleaseBootloaderCrcs[0], kReleaseBootloaderCrcs[1], kReleaseBootloaderCrcs[2],
             kReleaseBootloaderCrcs[3]}};
}

std::vector<std::uint8_t> bootAreaYielding(const std::array<std::uint16_t, 4>& crcs)
{
    std::vector<std::uint8_t> area(4 * kFlashPageSize);
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<std::uint8_t>(i * 7 + 0x13 + (i >> 10) * 0x5B);
    // The CRC has no final XOR, so the last two bytes of a page can be chosen
    // to give any value: try the 65536 pairs from the register after the
    // first 1022 bytes.
    for (std::size_t p = 0; p < 4; ++p) {
        std::uint8_t* page = area.data() + p * kFlashPageSize;
        const std::uint16_t head = crc16Xmodem(page, kFlashPageSize - 2);
        if (crc16Xmodem(page + kFlashPageSize - 2, 2, head) == crcs[p])
            continue;
        for (std::uint32_t tail = 0; tail <= 0xFFFF; ++tail) {
            const std::uint8_t pair[2] = {static_cast<std::uint8_t>(tail >> 8), static_cast<std::uint8_t>(tail)};
            if (crc16Xmodem(pair, 2, head) == crcs[p]) {
                page[kFlashPageSize - 2] = pair[0];
                page[kFlashPageSize - 1] = pair[1];
                break;
            }
        }
    }
    return area;
}

} // namespace korvosim
