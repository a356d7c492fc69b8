#include "model/DeviceModel.h"

namespace korvosim {

// Bit by bit, most significant bit first: deliberately not the table-driven
// form the program uses, so a wrong table cannot agree with itself.
std::uint16_t crc16Xmodem(const std::uint8_t* data, std::size_t length, std::uint16_t crc)
{
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<std::uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

} // namespace korvosim
