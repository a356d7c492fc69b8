#pragma once

#include <QtGlobal>
#include <cstdint>

namespace korvo {

constexpr int kBlockSize = 512;
constexpr uint8_t kBlockMarker = 'Z';
constexpr uint8_t kClassCartridge = 0x0A;
constexpr uint8_t kClassSystem = 0xF0;

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR)
// of the first length - 2 bytes; always called with a whole 512-byte block.
uint16_t crc16(const uint8_t* data, int length);

// Writes the marker into byte 0 and the CRC of bytes 0..509 into bytes 510
// (high byte) and 511 (low byte) of every 512-byte block in the buffer.
void stampBlocks(uint8_t* buffer, qint64 length);

// Little-endian field helpers for building blocks.
inline void putLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}
inline void putLe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8);
}

} // namespace korvo
