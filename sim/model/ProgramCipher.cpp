// OpenSSL 3 marks the low-level Blowfish calls deprecated; they are exactly
// what the device needs, so the warning is silenced for this file only.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "model/ProgramCipher.h"

#include <openssl/blowfish.h>

namespace korvosim {

// Defined here so that OpenSSL's type stays out of the header, which only declares Key.
struct ProgramCipher::Key {
    BF_KEY bf;
};

namespace {

// The casts come before the shifts because a byte of 0x80 or more, promoted to int, would overflow
// at << 24. Bytes 78 56 34 12 give 0x12345678.
BF_LONG readLe32(const std::uint8_t* p)
{
    return static_cast<BF_LONG>(p[0]) | static_cast<BF_LONG>(p[1]) << 8 | static_cast<BF_LONG>(p[2]) << 16
           | static_cast<BF_LONG>(p[3]) << 24;
}

void writeLe32(std::uint8_t* p, BF_LONG v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

} // namespace

ProgramCipher::ProgramCipher(const std::array<std::uint8_t, 8>& key) : m_key(std::make_unique<Key>())
{
    BF_set_key(&m_key->bf, static_cast<int>(key.size()), key.data());
}

// Defaulted here, not in the header: unique_ptr can delete a Key only where the type is complete.
ProgramCipher::~ProgramCipher() = default;

void ProgramCipher::decipher(std::uint8_t* block) const
{
    // BF_decrypt takes its halves as numbers, so readLe32 and writeLe32 alone set the byte order.
    BF_LONG halves[2] = {readLe32(block), readLe32(block + 4)};
    BF_decrypt(halves, &m_key->bf);
    writeLe32(block, halves[0]);
    writeLe32(block + 4, halves[1]);
}

void ProgramCipher::encipher(std::uint8_t* block) const
{
    BF_LONG halves[2] = {readLe32(block), readLe32(block + 4)};
    BF_encrypt(halves, &m_key->bf);
    writeLe32(block, halves[0]);
    writeLe32(block + 4, halves[1]);
}

} // namespace korvosim
