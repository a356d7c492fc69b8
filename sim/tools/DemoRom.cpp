// korvo-demo-rom OUT: writes a synthetic 4 MB cartridge image for the demo and
// the end-to-end tests. Every 64 KB bank opens with a line of text naming it
// and is filled with a pattern that differs per bank; the last 10 bytes are a
// valid header (ROM size code 6 = 4 MB, save type 0x02 = 32 KB SRAM) whose
// last two bytes hold the 16-bit sum of all other bytes, little-endian.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc == 2 ? stdout : stderr, "Usage: korvo-demo-rom OUT\n");
        return argc == 2 ? 0 : 2;
    }
    constexpr std::size_t kSize = 0x400000;
    constexpr std::size_t kBank = 0x10000;
    std::vector<std::uint8_t> rom(kSize);
    for (std::size_t bank = 0; bank < kSize / kBank; ++bank) {
        std::uint8_t* b = rom.data() + bank * kBank;
        for (std::size_t i = 0; i < kBank; ++i)
            b[i] = static_cast<std::uint8_t>((i * 7 + bank * 29) ^ (i >> 9));
        char title[64];
        const int n = std::snprintf(title, sizeof title, "KORVO DEMO CARTRIDGE - BANK %02zX (%zu OF 64)\n", bank + 0xC0, bank + 1);
        std::memcpy(b, title, static_cast<std::size_t>(n));
    }
    // The header: the last 16 bytes begin with a far jump (an entry point the
    // console would start at), then the 10 header bytes.
    std::uint8_t* tail = rom.data() + kSize - 16;
    const std::uint8_t jump[6] = {0xEA, 0x00, 0x00, 0x00, 0x40, 0x00};
    std::memcpy(tail, jump, sizeof jump);
    std::uint8_t* header = rom.data() + kSize - 10;
    header[0] = 0x00;  // publisher
    header[1] = 0x01;  // colour cartridge
    header[2] = 0x42;  // game number
    header[3] = 0x01;  // version
    header[4] = 0x06;  // ROM size code: 4 MB
    header[5] = 0x02;  // save type: 32 KB SRAM
    header[6] = 0x04;  // flags: 16-bit bus
    header[7] = 0x00;  // no clock chip
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < kSize - 2; ++i)
        sum = static_cast<std::uint16_t>(sum + rom[i]);
    header[8] = static_cast<std::uint8_t>(sum);
    header[9] = static_cast<std::uint8_t>(sum >> 8);

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(rom.data(), 1, rom.size(), f) == rom.size();
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "korvo-demo-rom: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
