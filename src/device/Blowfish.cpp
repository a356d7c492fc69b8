/*
 * Enciphers data with Blowfish, using a state that the caller owns. The key schedule fills that
 * state by running the block cipher on the tables it is still building, and encipherBuffer applies
 * the same cipher to successive 8-byte blocks. A state must be keyed before use.
 */
#include "device/Blowfish.h"

#include "device/BlowfishPi.h"

#include <cstring>
#include <utility>

namespace korvo {

namespace {

inline uint32_t feistel(const BlowfishState& s, uint32_t x)
{
    return ((s.S[0][x >> 24] + s.S[1][(x >> 16) & 0xFF]) ^ s.S[2][(x >> 8) & 0xFF]) + s.S[3][x & 0xFF];
}

inline uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void writeLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace

void blowfishEncipher(const BlowfishState& state, uint32_t& left, uint32_t& right)
{
    uint32_t l = left;
    uint32_t r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= state.P[i];
        r ^= feistel(state, l);
        std::swap(l, r);
    }
    // Undoes the last round's swap before the two remaining P entries go in.
    std::swap(l, r);
    r ^= state.P[16];
    l ^= state.P[17];
    left = l;
    right = r;
}

void blowfishKeySchedule(BlowfishState& state, const uint8_t* key, int keyLength)
{
    std::memcpy(state.S, kBlowfishInitS, sizeof state.S);
    int k = 0;
    for (int i = 0; i < 18; ++i) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            // The key repeats: with 8 bytes, P[0] takes bytes 0 to 3, P[1] bytes 4 to 7, and P[2]
            // starts again at byte 0.
            word = (word << 8) | (keyLength > 0 ? key[k] : 0);
            k = keyLength > 0 ? (k + 1) % keyLength : 0;
        }
        state.P[i] = kBlowfishInitP[i] ^ word;
    }
    uint32_t l = 0;
    uint32_t r = 0;
    // Each pass uses the entries already replaced, and l and r carry on into the S-boxes, so the
    // order decides the result.
    for (int i = 0; i < 18; i += 2) {
        blowfishEncipher(state, l, r);
        state.P[i] = l;
        state.P[i + 1] = r;
    }
    for (auto& box : state.S) {
        for (int j = 0; j < 256; j += 2) {
            blowfishEncipher(state, l, r);
            box[j] = l;
            box[j + 1] = r;
        }
    }
}

void encipherBuffer(const BlowfishState& state, uint8_t* data, int count)
{
    if (count <= 0)
        return;
    // Rounds up: a count of 9 gives 2 blocks, so the buffer must hold 16 bytes.
    const int blocks = ((count - 1) >> 3) + 1;
    for (int b = 0; b < blocks; ++b) {
        uint8_t* p = data + 8 * b;
        uint32_t l = readLe32(p);
        uint32_t r = readLe32(p + 4);
        blowfishEncipher(state, l, r);
        writeLe32(p, l);
        writeLe32(p + 4, r);
    }
}

} // namespace korvo
