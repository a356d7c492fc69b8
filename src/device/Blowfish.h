#pragma once

#include <cstdint>

namespace korvo {

// Blowfish state: the P-array followed by the four S-boxes.
struct BlowfishState {
    uint32_t P[18];
    uint32_t S[4][256];
};

// The standard key schedule (initial values: the hexadecimal digits of pi).
void blowfishKeySchedule(BlowfishState& state, const uint8_t* key, int keyLength);
// 16 rounds on the two 32-bit halves, in place.
void blowfishEncipher(const BlowfishState& state, uint32_t& left, uint32_t& right);
// ECB over ((count - 1) >> 3) + 1 blocks of 8 bytes, in place. Each 4-byte
// half is read and written little-endian, the reverse of the usual
// presentation of Blowfish; nothing happens when count <= 0.
void encipherBuffer(const BlowfishState& state, uint8_t* data, int count);

} // namespace korvo
