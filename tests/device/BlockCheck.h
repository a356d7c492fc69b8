#pragma once

#include <QByteArray>
#include <cstdint>

namespace korvo::test {

// CRC-16/XMODEM computed bit by bit, independently of the program's table:
// polynomial 0x1021, initial value 0, no reflection, no final XOR.
inline uint16_t bitwiseCrc16(const char* data, int length)
{
    uint16_t crc = 0;
    for (int i = 0; i < length; ++i) {
        crc ^= uint16_t(uint8_t(data[i]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// True when the 512-byte block at `offset` carries the marker and the CRC of
// its bytes 0..509, high byte first.
inline bool blockIsStamped(const QByteArray& buffer, int offset)
{
    const char* block = buffer.constData() + offset;
    const uint16_t crc = bitwiseCrc16(block, 510);
    return block[0] == 'Z' && uint8_t(block[510]) == (crc >> 8) && uint8_t(block[511]) == (crc & 0xFF);
}

inline uint32_t le32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
        | uint32_t(uint8_t(b[at + 3])) << 24;
}

inline uint16_t le16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

} // namespace korvo::test
