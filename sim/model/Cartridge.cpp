#include "model/Cartridge.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cstring>

namespace korvosim {

namespace {
constexpr std::uint32_t kBank = 0x10000;
constexpr std::uint32_t kSaveWindow = 0x10000;
constexpr std::uint32_t kRomWindow = 0x20000;
constexpr std::uint32_t kRomTop = 0x40000;
constexpr std::uint32_t kBusEnd = 0x100000;
constexpr std::uint32_t kSaveBankPort = 0xC0001;
constexpr std::uint32_t kRomBankPort = 0xC0002;
} // namespace

Cartridge::Cartridge(const DeviceConfig& config, korvo::Clock& clock) : m_config(config), m_clock(clock)
{
    if (config.cartridge == CartridgeKind::MaskRom) {
        // Whole banks: a tail shorter than 64 KB is padded in front, keeping
        // the header as the last bytes of the last bank.
        const std::size_t size = std::max<std::size_t>(kBank, (config.romImage.size() + kBank - 1) / kBank * kBank);
        m_rom.assign(size, 0xFF);
        std::copy(config.romImage.begin(), config.romImage.end(), m_rom.end() - config.romImage.size());
    } else if (config.cartridge == CartridgeKind::Flash) {
        const std::size_t size = std::max<std::size_t>(kBank, (config.flashSize + kBank - 1) / kBank * kBank);
        m_rom.assign(size, 0xFF);
        const std::size_t n = std::min(size, config.romImage.size());
        std::copy(config.romImage.end() - n, config.romImage.end(), m_rom.end() - n);
    }
    if (config.cartridge != CartridgeKind::None && config.save == SaveKind::Sram && config.sramSize > 0) {
        m_sram.assign(config.sramSize, 0x00);
        std::copy_n(config.sramImage.begin(), std::min<std::size_t>(config.sramSize, config.sramImage.size()),
                    m_sram.begin());
    }
}

long Cartridge::romOffset(std::uint32_t address) const
{
    if (m_rom.empty())
        return -1;
    unsigned bank;
    if (address >= kRomWindow && address < kRomWindow + kBank)
        bank = m_romBank;
    else if (address >= kRomTop && address < kBusEnd)
        bank = 0xF0 | (address >> 16);
    else
        return -1;
    const std::uint64_t size = m_rom.size();
    const std::uint64_t fromTop = (static_cast<std::uint64_t>(256 - bank) * kBank) % size;
    const std::uint64_t bankStart = (size - fromTop) % size;
    return static_cast<long>(bankStart + (address & 0xFFFF));
}

long Cartridge::sramOffset(std::uint32_t address) const
{
    if (m_sram.empty() || address < kSaveWindow || address >= kSaveWindow + kBank)
        return -1;
    return static_cast<long>((static_cast<std::uint64_t>(m_saveBank) * kBank + (address & 0xFFFF)) % m_sram.size());
}

int Cartridge::bankOf(std::uint32_t address) const
{
    if (address >= kSaveWindow && address < kSaveWindow + kBank)
        return m_saveBank;
    if (address >= kRomWindow && address < kRomWindow + kBank)
        return m_romBank;
    if (address >= kRomTop && address < kBusEnd)
        return static_cast<int>(0xF0 | (address >> 16));
    return -1;
}

bool Cartridge::busy()
{
    if (m_erasing && !m_config.eraseNeverEnds && m_clock.nowMs() - m_eraseStart >= m_eraseMs) {
        m_erasing = false;
        m_state = FlashState::Read;
    }
    return m_erasing;
}

std::uint8_t Cartridge::flashStatus(std::uint32_t address) const
{
    if (m_erasing) {
        // Data polling during an embedded erase: DQ7 reads 0 (the complement
        // of the erased 1) and DQ6 toggles from one read to the next.
        return (m_toggle & 1) ? 0x40 : 0x00;
    }
    // Autoselect: manufacturer id at byte 0, device id at byte 2 of every
    // 32-byte group, zeros elsewhere (the upper bytes of the x16 id words).
    switch (address & 0x1F) {
    case 0: return m_config.flashManufacturer;
    case 2: return m_config.flashDevice;
    default: return 0x00;
    }
}

std::uint8_t Cartridge::readByte(std::uint32_t address)
{
    std::uint8_t b;
    read(address, &b, 1);
    return b;
}

void Cartridge::read(std::uint32_t address, std::uint8_t* dest, std::size_t length)
{
    const bool flash = m_config.cartridge == CartridgeKind::Flash;
    const bool special = flash && (busy() || m_state == FlashState::Autoselect);
    if (special)
        ++m_toggle;
    std::size_t done = 0;
    while (done < length) {
        const std::uint64_t a = static_cast<std::uint64_t>(address) + done;
        const std::size_t inBank = static_cast<std::size_t>(kBank - (a & 0xFFFF));
        const std::size_t n = std::min(length - done, inBank);
        if (a >= kBusEnd) {
            std::memset(dest + done, 0xFF, length - done);
            return;
        }
        const auto bus = static_cast<std::uint32_t>(a);
        const long rom = romOffset(bus);
        const long sram = sramOffset(bus);
        if (rom >= 0 && special) {
            for (std::size_t i = 0; i < n; ++i)
                dest[done + i] = flashStatus(bus + static_cast<std::uint32_t>(i));
        } else if (rom >= 0) {
            std::memcpy(dest + done, m_rom.data() + rom, n);
        } else if (sram >= 0) {
            for (std::size_t i = 0; i < n; ++i)
                dest[done + i] = m_sram[static_cast<std::size_t>(sramOffset(bus + static_cast<std::uint32_t>(i)))];
        } else {
            std::memset(dest + done, 0xFF, n);
        }
        done += n;
    }
}

void Cartridge::writeByte(std::uint32_t address, std::uint8_t value)
{
    const long sram = sramOffset(address);
    if (sram >= 0)
        m_sram[static_cast<std::size_t>(sram)] = value;
}

void Cartridge::writeWord(std::uint32_t address, std::uint16_t value)
{
    if (sramOffset(address) >= 0) {
        writeByte(address, static_cast<std::uint8_t>(value));
        writeByte(address + 1, static_cast<std::uint8_t>(value >> 8));
        return;
    }
    if (m_config.cartridge == CartridgeKind::Flash && romOffset(address) >= 0)
        flashCommand(address, value);
}

void Cartridge::writePort(std::uint32_t port, std::uint16_t value)
{
    if (port == kRomBankPort)
        m_romBank = static_cast<std::uint8_t>(value);
    else if (port == kSaveBankPort)
        m_saveBank = static_cast<std::uint8_t>(value);
}

void Cartridge::sectorOf(SectorLayout layout, std::size_t size, std::size_t offset, std::size_t& start,
                         std::size_t& length)
{
    constexpr std::size_t kBoot = 0x2000;
    const bool boot = (layout == SectorLayout::TopBoot && size >= kBank && offset >= size - kBank)
                      || (layout == SectorLayout::BottomBoot && offset < kBank);
    length = boot ? kBoot : layout == SectorLayout::Uniform128K ? 2 * kBank : kBank;
    start = offset / length * length;
    length = std::min(length, size - start);
}

std::size_t Cartridge::sectorCount(SectorLayout layout, std::size_t size)
{
    std::size_t n = 0;
    for (std::size_t at = 0, start = 0, length = 0; at < size; at = start + length, ++n)
        sectorOf(layout, size, at, start, length);
    return n;
}

void Cartridge::startErase(int durationMs)
{
    m_erasing = true;
    m_eraseStart = m_clock.nowMs();
    m_eraseMs = durationMs;
}

// One sector, the one the address falls in; it takes the sector time whatever
// its size, as the datasheets give one typical figure for both kinds.
void Cartridge::eraseSector(std::uint32_t address)
{
    const long offset = romOffset(address);
    if (offset < 0)
        return;
    std::size_t start = 0, length = 0;
    sectorOf(m_config.sectorLayout, m_rom.size(), static_cast<std::size_t>(offset), start, length);
    std::fill_n(m_rom.begin() + static_cast<long>(start), length, 0xFF);
    int ms = m_config.sectorEraseMs;
    if (ms < 0)
        ms = std::max(1, static_cast<int>(m_config.eraseMs / static_cast<long long>(sectorCount(m_config.sectorLayout, m_rom.size()))));
    startErase(ms);
}

// The JEDEC (AMD-style) command sequences in byte mode: unlock cycles at
// 0xAAA/0x555 within the chip, then 0x90 autoselect, 0xA0 program one word,
// 0x80 + unlock + 0x10 chip erase or 0x30 at an address inside the sector to
// erase; 0xF0 returns to reading.
void Cartridge::flashCommand(std::uint32_t address, std::uint16_t value)
{
    if (busy())
        return;  // the chip ignores commands while it erases
    const std::uint32_t cmdAddr = address & 0xFFF;
    const auto data = static_cast<std::uint8_t>(value);
    if (data == 0xF0 && m_state != FlashState::ProgramWord) {
        m_state = FlashState::Read;
        return;
    }
    switch (m_state) {
    case FlashState::Read:
        if (cmdAddr == 0xAAA && data == 0xAA)
            m_state = FlashState::Unlock1;
        break;
    case FlashState::Unlock1:
        m_state = (cmdAddr == 0x555 && data == 0x55) ? FlashState::Unlock2 : FlashState::Read;
        break;
    case FlashState::Unlock2:
        if (cmdAddr == 0xAAA && data == 0x90)
            m_state = FlashState::Autoselect;
        else if (cmdAddr == 0xAAA && data == 0x80)
            m_state = FlashState::EraseSetup;
        else if (cmdAddr == 0xAAA && data == 0xA0)
            m_state = FlashState::ProgramWord;
        else
            m_state = FlashState::Read;
        break;
    case FlashState::Autoselect:
        break;  // only 0xF0 leaves autoselect
    case FlashState::EraseSetup:
        m_state = (cmdAddr == 0xAAA && data == 0xAA) ? FlashState::EraseUnlock1 : FlashState::Read;
        break;
    case FlashState::EraseUnlock1:
        m_state = (cmdAddr == 0x555 && data == 0x55) ? FlashState::EraseUnlock2 : FlashState::Read;
        break;
    case FlashState::EraseUnlock2:
        m_state = FlashState::Read;
        if (cmdAddr == 0xAAA && data == 0x10) {
            std::fill(m_rom.begin(), m_rom.end(), 0xFF);
            startErase(m_config.eraseMs);
        } else if (data == 0x30) {
            eraseSector(address);
        }
        break;
    case FlashState::ProgramWord: {
        m_state = FlashState::Read;
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
        program(address & ~1u, bytes, 2);
        break;
    }
    }
}

void Cartridge::program(std::uint32_t address, const std::uint8_t* data, std::size_t length)
{
    if (m_config.cartridge != CartridgeKind::Flash || busy() || m_state != FlashState::Read)
        return;
    for (std::size_t i = 0; i < length; ++i) {
        const long off = romOffset(address + static_cast<std::uint32_t>(i));
        if (off >= 0)
            m_rom[static_cast<std::size_t>(off)] &= data[i];  // programming can only clear bits
    }
}

} // namespace korvosim
