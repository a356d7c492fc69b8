#include "fuse/DevsimOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace korvosim {

namespace {

bool parseNumber(const std::string& text, unsigned long long& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 0);
    if (errno || end == text.c_str())
        return false;
    std::string suffix(end);
    if (suffix == "K" || suffix == "k")
        value *= 1024;
    else if (suffix == "M" || suffix == "m")
        value *= 1024 * 1024;
    else if (!suffix.empty())
        return false;
    return true;
}

bool parseHexByte(const std::string& text, std::uint8_t& out)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || *end || v > 0xFF)
        return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string devsimUsage()
{
    return "Usage: korvo-devsim MOUNTPOINT [options]\n"
           "A simulated cartridge reader/writer: a FUSE volume holding CMD.CMD, K-DRIVER.DMP and DUMP.ROM.\n"
           "Runs in the foreground; Ctrl-C (SIGINT) or SIGTERM unmounts and saves the SRAM file.\n"
           "\n"
           "Cartridge:\n"
           "  --rom FILE              mask ROM image (with --flash: the flash chip's initial content)\n"
           "  --flash MANUF:DEV       flash cartridge with these JEDEC ids in hex (e.g. 01:7E)\n"
           "  --flash-size BYTES      flash chip size (default 8M; K and M suffixes accepted)\n"
           "  --no-cart               empty slot: the bus reads 0xFF\n"
           "  --sram-size SIZE        SRAM save: 8K 32K 128K 256K 512K or a byte count\n"
           "  --sram-file FILE        SRAM content, loaded at start if present, saved on unmount\n"
           "  --eeprom                EEPROM save (present, but not on the bus)\n"
           "Device:\n"
           "  --serial HEX16          device serial number, 8 bytes in hex\n"
           "  --identity TEXT         firmware identity record (default ZIV_ADI02_ZU301;\n"
           "                          ZIV_ADI02_ZU300 gives a device that korvo can update)\n"
           "  --bootloader            start in the bootloader (RIZA_RID300)\n"
           "  --new-identity TEXT     identity after a reboot into a newly written valid firmware\n"
           "                          (default ZIV_ADI02_ZU301)\n"
           "  --firmware-crcs LIST    the 20 page CRCs (hex, comma separated) of a valid new firmware\n"
           "                          (default: those of the release korvo carries, firmware/ in the\n"
           "                          sources; the boot pages yield its bootloader-crcs.txt values)\n"
           "Time and faults:\n"
           "  --erase-ms N            chip erase duration in ms (default 1500)\n"
           "  --latency-ms N          added time per command file in ms (default 0)\n"
           "  --program-extra-ms N    added time per command file with program blocks\n"
           "  --flip-bit ADDR:BIT[@BANK]  this bus address reads back with BIT flipped (DUMP.ROM, CART_READ)\n"
           "  --flaky-bit ADDR:BIT[@BANK][/PATTERN]  an unstable contact: BIT of this bus address reads\n"
           "                          flipped on some reads only; of the reads that cover it, read n\n"
           "                          flips when PATTERN's character n (repeated) is 1 (default 1000:\n"
           "                          the first of every four; 10 flips every other read)\n"
           "  --bad-page ADDR         this device flash page refuses writes\n"
           "  --unplug-after N        after N command files every file operation fails (EIO)\n"
           "  --erase-never-ends      a chip erase stays busy forever\n"
           "  --drop-answer[=N]       the Nth command's answer (all answers without N) is dropped:\n"
           "                          the answer area keeps the previous answer\n"
           "  --log FILE              command log, one line per block\n"
           "  --help                  this text\n";
}

bool parseDevsimOptions(int argc, char** argv, DevsimOptions& out, std::string& error)
{
    DeviceConfig& cfg = out.config;
    cfg.latencyMs = 0;  // real time: the kernel round trip is latency enough
    cfg.keepCommandLog = false;
    cfg.cartridge = CartridgeKind::None;
    bool flash = false, noCart = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        auto need = [&](std::string& v) {
            if (hasValue) {
                v = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto number = [&](unsigned long long& n) {
            std::string v;
            if (!need(v))
                return false;
            if (!parseNumber(v, n)) {
                error = "option " + arg + ": not a number: " + v;
                return false;
            }
            return true;
        };
        unsigned long long n = 0;
        std::string v;

        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--rom") {
            if (!need(out.romFile))
                return false;
        } else if (arg == "--flash") {
            if (!need(v))
                return false;
            const auto colon = v.find(':');
            if (colon == std::string::npos || !parseHexByte(v.substr(0, colon), cfg.flashManufacturer)
                || !parseHexByte(v.substr(colon + 1), cfg.flashDevice)) {
                error = "--flash wants MANUF:DEV in hex, e.g. 01:7E";
                return false;
            }
            flash = true;
        } else if (arg == "--flash-size") {
            if (!number(n))
                return false;
            if (n == 0 || n > 0x1000000) {
                error = "--flash-size must be between 1 byte and 16M";
                return false;
            }
            cfg.flashSize = static_cast<std::uint32_t>(n);
        } else if (arg == "--no-cart") {
            noCart = true;
        } else if (arg == "--sram-size") {
            if (!number(n))
                return false;
            if (n != 0x2000 && n != 0x8000 && n != 0x20000 && n != 0x40000 && n != 0x80000) {
                error = "--sram-size must be 8K, 32K, 128K, 256K or 512K";
                return false;
            }
            cfg.save = SaveKind::Sram;
            cfg.sramSize = static_cast<std::uint32_t>(n);
        } else if (arg == "--sram-file") {
            if (!need(cfg.sramFile))
                return false;
        } else if (arg == "--eeprom") {
            cfg.save = SaveKind::Eeprom;
        } else if (arg == "--serial") {
            if (!need(v))
                return false;
            if (v.size() != 16) {
                error = "--serial wants 16 hex digits";
                return false;
            }
            for (int k = 0; k < 8; ++k)
                if (!parseHexByte(v.substr(std::size_t(2 * k), 2), cfg.serial[std::size_t(k)])) {
                    error = "--serial wants 16 hex digits";
                    return false;
                }
        } else if (arg == "--identity") {
            if (!need(cfg.identity))
                return false;
        } else if (arg == "--new-identity") {
            if (!need(cfg.newIdentity))
                return false;
        } else if (arg == "--firmware-crcs") {
            if (!need(v))
                return false;
            cfg.validFirmwareCrcs.clear();
            std::stringstream list(v);
            std::string item;
            while (std::getline(list, item, ',')) {
                char* end = nullptr;
                const unsigned long c = std::strtoul(item.c_str(), &end, 16);
                if (item.empty() || *end || c > 0xFFFF) {
                    error = "--firmware-crcs wants 20 hex values separated by commas";
                    return false;
                }
                cfg.validFirmwareCrcs.push_back(static_cast<std::uint16_t>(c));
            }
            if (cfg.validFirmwareCrcs.size() != 20) {
                error = "--firmware-crcs wants 20 hex values separated by commas";
                return false;
            }
        } else if (arg == "--bootloader") {
            cfg.startInBootloader = true;
        } else if (arg == "--erase-ms") {
            if (!number(n))
                return false;
            cfg.eraseMs = static_cast<int>(n);
        } else if (arg == "--latency-ms") {
            if (!number(n))
                return false;
            cfg.latencyMs = static_cast<int>(n);
        } else if (arg == "--program-extra-ms") {
            if (!number(n))
                return false;
            cfg.programExtraMs = static_cast<int>(n);
        } else if (arg == "--flip-bit") {
            if (!need(v))
                return false;
            const auto colon = v.find(':');
            const auto at = v.find('@');
            unsigned long long addr = 0, bit = 0, bank = 0;
            if (colon == std::string::npos || !parseNumber(v.substr(0, colon), addr)
                || !parseNumber(v.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1), bit)
                || bit > 7 || addr >= 0x100000
                || (at != std::string::npos && (!parseNumber(v.substr(at + 1), bank) || bank > 0xFF))) {
                error = "--flip-bit wants ADDR:BIT[@BANK], e.g. 0x20010:3@0xFE";
                return false;
            }
            cfg.flipEnabled = true;
            cfg.flipAddress = static_cast<std::uint32_t>(addr);
            cfg.flipBit = static_cast<int>(bit);
            cfg.flipBank = at == std::string::npos ? -1 : static_cast<int>(bank);
        } else if (arg == "--flaky-bit") {
            if (!need(v))
                return false;
            const auto slash = v.find('/');
            const std::string where = v.substr(0, slash);
            const std::string pattern = slash == std::string::npos ? std::string("1000") : v.substr(slash + 1);
            const auto colon = where.find(':');
            const auto at = where.find('@');
            unsigned long long addr = 0, bit = 0, bank = 0;
            if (colon == std::string::npos || !parseNumber(where.substr(0, colon), addr)
                || !parseNumber(where.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1), bit)
                || bit > 7 || addr >= 0x100000
                || (at != std::string::npos && (!parseNumber(where.substr(at + 1), bank) || bank > 0xFF))
                || pattern.empty() || pattern.find_first_not_of("01") != std::string::npos) {
                error = "--flaky-bit wants ADDR:BIT[@BANK][/PATTERN], e.g. 0x20010:3@0xFE/10";
                return false;
            }
            cfg.flakyEnabled = true;
            cfg.flakyAddress = static_cast<std::uint32_t>(addr);
            cfg.flakyBit = static_cast<int>(bit);
            cfg.flakyBank = at == std::string::npos ? -1 : static_cast<int>(bank);
            cfg.flakyPattern = pattern;
        } else if (arg == "--bad-page") {
            if (!number(n))
                return false;
            cfg.badPage = static_cast<std::uint32_t>(n);
        } else if (arg == "--unplug-after") {
            if (!number(n))
                return false;
            cfg.unplugAfter = static_cast<int>(n);
        } else if (arg == "--erase-never-ends") {
            cfg.eraseNeverEnds = true;
        } else if (arg == "--drop-answer") {
            cfg.dropAnswer = -1;
            if (hasValue) {
                if (!parseNumber(value, n) || n == 0) {
                    error = "--drop-answer=N wants a command number from 1";
                    return false;
                }
                cfg.dropAnswer = static_cast<int>(n);
            }
        } else if (arg == "--log") {
            if (!need(out.logFile))
                return false;
        } else if (arg.rfind("-", 0) == 0) {
            error = "unknown option: " + arg;
            return false;
        } else if (out.mountPoint.empty()) {
            out.mountPoint = arg;
        } else {
            error = "more than one mount point: " + arg;
            return false;
        }
    }
    if (out.help)
        return true;
    if (out.mountPoint.empty()) {
        error = "no mount point given";
        return false;
    }
    if (!out.romFile.empty() && !readFile(out.romFile, cfg.romImage)) {
        error = "cannot read the ROM image " + out.romFile + ": " + std::strerror(errno);
        return false;
    }
    if (flash)
        cfg.cartridge = CartridgeKind::Flash;
    else if (!out.romFile.empty())
        cfg.cartridge = CartridgeKind::MaskRom;
    if (noCart)
        cfg.cartridge = CartridgeKind::None;
    return true;
}

} // namespace korvosim
