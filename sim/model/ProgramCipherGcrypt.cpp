// The device's cipher on Windows builds of the simulator: the distribution has
// no OpenSSL for MinGW, so libgcrypt's Blowfish stands in for it (still a
// Blowfish of its own, not the program's, so a fault in either shows in the tests).
#include "model/ProgramCipher.h"

#include <gcrypt.h>

#include <mutex>
#include <stdexcept>

namespace korvosim {

struct ProgramCipher::Key {
    gcry_cipher_hd_t handle = nullptr;
};

namespace {

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

// Blowfish works on big-endian halves; the device reads each half
// little-endian, so the bytes of each half are turned round on the way in and out.
void swapHalves(std::uint8_t* block)
{
    std::swap(block[0], block[3]);
    std::swap(block[1], block[2]);
    std::swap(block[4], block[7]);
    std::swap(block[5], block[6]);
}

} // namespace

ProgramCipher::ProgramCipher(const std::array<std::uint8_t, 8>& key) : m_key(std::make_unique<Key>())
{
    initialiseOnce();
    if (gcry_cipher_open(&m_key->handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0) != 0
        || gcry_cipher_setkey(m_key->handle, key.data(), key.size()) != 0)
        throw std::runtime_error("libgcrypt refused the Blowfish key");
}

ProgramCipher::~ProgramCipher()
{
    if (m_key && m_key->handle)
        gcry_cipher_close(m_key->handle);
}

void ProgramCipher::decipher(std::uint8_t* block) const
{
    swapHalves(block);
    gcry_cipher_decrypt(m_key->handle, block, 8, nullptr, 0);
    swapHalves(block);
}

void ProgramCipher::encipher(std::uint8_t* block) const
{
    swapHalves(block);
    gcry_cipher_encrypt(m_key->handle, block, 8, nullptr, 0);
    swapHalves(block);
}

} // namespace korvosim
