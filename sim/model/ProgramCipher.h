#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace korvosim {

// The device's side of the flash payload scrambling: Blowfish (OpenSSL's
// implementation) keyed by the 8-byte serial number. The program enciphers
// each 4-byte half read little-endian, the reverse of Blowfish's usual
// big-endian halves, so the device reads and writes the halves little-endian.
class ProgramCipher {
public:
    explicit ProgramCipher(const std::array<std::uint8_t, 8>& key);
    ~ProgramCipher();
    ProgramCipher(const ProgramCipher&) = delete;
    ProgramCipher& operator=(const ProgramCipher&) = delete;

    // Deciphers the 8 bytes at `block` in place.
    void decipher(std::uint8_t* block) const;
    // The inverse, for tests of the device side.
    void encipher(std::uint8_t* block) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

} // namespace korvosim
