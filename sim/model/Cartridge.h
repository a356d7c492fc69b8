#pragma once

#include "model/DeviceConfig.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvo {
class Clock;
}

namespace korvosim {

// The cartridge behind the device's bus: ROM (mask or flash), save memory and
// the two bank registers.
//
// Bus map: 0x10000-0x1FFFF the save bank chosen by port 0xC0001; 0x20000-0x2FFFF
// the ROM bank chosen by port 0xC0002; 0x40000-0xFFFFF ROM banks 0xF4-0xFF, so
// the header is the last 10 bytes below 0x100000. Bank b of the 256-bank space
// is taken from the top of the ROM: bank 0xFF is its last 64 KB, and smaller
// ROMs mirror downwards. Everything else reads 0xFF.
class Cartridge {
public:
    Cartridge(const DeviceConfig& config, korvo::Clock& clock);

    // What the client sees on the bus (status bytes while the flash erases,
    // the id pattern in autoselect mode).
    void read(std::uint32_t address, std::uint8_t* dest, std::size_t length);
    std::uint8_t readByte(std::uint32_t address);

    void writeWord(std::uint32_t address, std::uint16_t value);  // CART_WRITE_WORD
    void writeByte(std::uint32_t address, std::uint8_t value);   // CART_WRITE_BLOCK, byte by byte
    void writePort(std::uint32_t port, std::uint16_t value);     // CART_WRITE_PORT
    // Programs already deciphered data into the flash array (bits only clear).
    void program(std::uint32_t address, const std::uint8_t* data, std::size_t length);

    // The bank a bus address is seen through: -1 outside the windows.
    int bankOf(std::uint32_t address) const;
    bool busy();

    // The erase sector holding chip offset `offset` of a chip of `size` bytes.
    static void sectorOf(SectorLayout layout, std::size_t size, std::size_t offset, std::size_t& start,
                         std::size_t& length);
    static std::size_t sectorCount(SectorLayout layout, std::size_t size);

    std::uint8_t romBank() const { return m_romBank; }
    std::uint8_t saveBank() const { return m_saveBank; }
    const std::vector<std::uint8_t>& rom() const { return m_rom; }
    std::vector<std::uint8_t>& sram() { return m_sram; }
    const std::vector<std::uint8_t>& sram() const { return m_sram; }

private:
    enum class FlashState { Read, Unlock1, Unlock2, Autoselect, EraseSetup, EraseUnlock1, EraseUnlock2, ProgramWord };

    // Offset into the ROM array of a bus address, or -1 where no ROM is mapped.
    long romOffset(std::uint32_t address) const;
    long sramOffset(std::uint32_t address) const;
    void flashCommand(std::uint32_t address, std::uint16_t value);
    void eraseSector(std::uint32_t address);
    void startErase(int durationMs);
    std::uint8_t flashStatus(std::uint32_t address) const;

    const DeviceConfig& m_config;
    korvo::Clock& m_clock;
    std::vector<std::uint8_t> m_rom;
    std::vector<std::uint8_t> m_sram;
    std::uint8_t m_romBank = 0xFF;
    std::uint8_t m_saveBank = 0;
    FlashState m_state = FlashState::Read;
    bool m_erasing = false;
    long long m_eraseStart = 0;
    int m_eraseMs = 0;  // how long the erase under way takes
    unsigned m_toggle = 0;
};

} // namespace korvosim
