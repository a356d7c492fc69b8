#pragma once

#include <cstdint>
#include <string>

namespace korvosim {

// One command block as the device received it. Entries are made for every
// block, also for rejected ones (bad marker, bad CRC, unknown command).
struct CommandLogEntry {
    std::uint64_t sequence = 0;      // 1, 2, 3 ... over all blocks since start
    std::uint64_t commandIndex = 0;  // which command file (1-based) carried the block
    std::uint8_t cls = 0;            // byte 1: 0x0A cartridge, 0xF0 system, 0x00 all-0xFF program block
    std::uint8_t opcode = 0;         // byte 2
    std::uint32_t address = 0;       // bytes 3..6, little-endian
    std::uint16_t count = 0;         // bytes 7..8, little-endian
    bool markerValid = false;        // byte 0 == 'Z'
    bool crcValid = false;           // CRC-16/XMODEM of bytes 0..509 == bytes 510 (high), 511 (low)
    bool executed = false;           // accepted and carried out (false: ignored)
};

// One line per block, for the FUSE log file, e.g.
// "seq=3 cmd=2 class=0x0A op=0x09 addr=0x000C0002 count=2 crc=ok exec=yes"
std::string formatLogEntry(const CommandLogEntry& entry);

} // namespace korvosim
