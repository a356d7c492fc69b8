/*
 * Seals command blocks with a marker and a CRC. The lookup table is computed at compile time,
 * crc16 uses it one byte at a time, and stampBlocks writes both seals into each block in place.
 */
#include "device/CommandBlock.h"

#include <array>

namespace korvo {

namespace {

// The table of CRC-16/XMODEM (polynomial 0x1021) for one byte at a time.
constexpr std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = makeCrcTable();

} // namespace

uint16_t crc16(const uint8_t* data, int length)
{
    uint16_t crc = 0;
    // The last two bytes are left out because the CRC itself goes there: for 512, bytes 0 to 509
    // count.
    for (int i = 0; i < length - 2; ++i)
        crc = uint16_t((crc << 8) ^ kCrcTable[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

void stampBlocks(uint8_t* buffer, qint64 length)
{
    for (qint64 offset = 0; offset < length; offset += kBlockSize) {
        uint8_t* block = buffer + offset;
        block[0] = kBlockMarker;
        // The marker has to be in place by now, since the CRC covers it too.
        const uint16_t crc = crc16(block, kBlockSize);
        block[510] = uint8_t(crc >> 8);
        block[511] = uint8_t(crc & 0xFF);
    }
}

} // namespace korvo
