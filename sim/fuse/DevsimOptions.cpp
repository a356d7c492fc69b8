/*
 * Turns the simulator's command line into a DevsimOptions with its DeviceConfig, and holds the
 * usage text. Each argument is looked up in a table whose entry says what value the option takes
 * and which handler stores it; an argument that is no option becomes the mount point. Handlers
 * write straight into the caller's structure or, where the meaning depends on other options, into
 * flags in a ParseState. Once all arguments are read, the ROM image is loaded and the chip erase
 * time and cartridge kind are settled, so these do not depend on the order of the options.
 */
#include "fuse/DevsimOptions.h"

#include "model/Cartridge.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace korvosim {

namespace {

// Reads a whole number with an optional K or M suffix in either case: "8M" gives 8 * 1048576 =
// 8388608. The suffix must be that one letter, so "8MB" is refused. The value may have been
// written even when the result is false.
bool parseNumber(const std::string& text, unsigned long long& value)
{
    if (text.empty())
        return false;
    // strtoull sets errno on a number out of range but does not clear it on success, so an older
    // error would otherwise look like a failure of this number.
    errno = 0;
    char* end = nullptr;
    // Base 0 takes the base from the prefix: "0x2000" is 8192, and a leading zero means octal, so
    // "010" is 8.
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

// Base 16 with or without a 0x prefix: "7E" gives 126, "100" is 256 and refused. On failure out
// keeps its old value, but a byte stored by an earlier call stays stored.
bool parseHexByte(const std::string& text, std::uint8_t& out)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    // Empty text needs its own test: strtoul gives 0 for it and leaves end on the terminating NUL,
    // just as after a complete number.
    if (text.empty() || *end || v > 0xFF)
        return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

// Replaces the content of out with the whole file. An empty file succeeds and leaves out empty; a
// file that cannot be opened leaves out as it was.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Written by hand, not built from kOptions, so an option added to the table or a changed limit or
// default has to be entered here as well. The text is returned, not printed.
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
           "  --sectors LAYOUT        the flash chip's erase sectors: uniform64 (default), top-boot or\n"
           "                          bottom-boot (64 KB sectors, eight 8 KB ones in the top or bottom\n"
           "                          64 KB), uniform128\n"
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
           "  --erase-ms N            chip erase duration in ms (default 1500, or in proportion to\n"
           "                          --sector-erase-ms: that time for every sector of the chip)\n"
           "  --sector-erase-ms N     one sector erase in ms (default: the chip erase time shared out\n"
           "                          over the sectors)\n"
           "  --latency-ms N          added time per command file in ms (default 0)\n"
           "  --read-latency-ms N     added time per read of a device file in ms (default 0)\n"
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
           "  --windows-label TEXT    also serve .windows-label holding TEXT, the volume label Wine\n"
           "                          reads for a drive mapped onto the mount point\n"
           "  --help                  this text\n";
}

namespace {

// What the parse builds up, for the option table's handlers.
struct ParseState {
    // These references lead to the caller's objects, and cfg is the config member inside out, so a
    // handler's change is visible to the caller at once, even if a later argument fails.
    DevsimOptions& out;
    DeviceConfig& cfg;
    std::string& error;
    // The cartridge kind is chosen from this flag, noCart and the ROM file name after the last
    // argument, so these options may come in any order.
    bool flash = false;
    bool noCart = false;
    // Tells a chip erase time given by the user from the default, which --sector-erase-ms is
    // allowed to replace.
    bool eraseMsGiven = false;
};

// What follows an option: nothing (a value given with "=" is ignored), a
// value (after "=" or as the next argument), a number (a value that
// parseNumber takes), or a value only after "=".
enum class Takes { Nothing, Value, Number, OptionalValue };

// One row of the option table. The handlers are lambdas without captures, as only those convert to
// a plain function pointer; whatever they need therefore comes in through ParseState and the
// arguments.
struct OptionEntry {
    const char* name;
    // Decides, before apply runs, whether the next argument is used up as the value and whether it
    // must parse as a number.
    Takes takes;
    // Applies the option; false after setting the error.
    bool (*apply)(ParseState& s, const std::string& value, unsigned long long number, bool hasValue);
};

// Returns false so that a handler can report and leave in one statement: return fail(s, "...").
bool fail(ParseState& s, const char* message)
{
    s.error = message;
    return false;
}

// Rows are found by exact name, and their order has no effect. The number passed to a handler is 0
// unless the row says Takes::Number. A repeated option runs its handler again, so for plain
// settings the last one wins.
const OptionEntry kOptions[] = {
    {"--help", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         s.out.help = true;
         return true;
     }},
    {"-h", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         s.out.help = true;
         return true;
     }},
    {"--rom", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         s.out.romFile = v;
         return true;
     }},
    {"--flash", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // "01:7E" splits at index 2 into manufacturer 0x01 and device 0x7E. A missing colon is
         // tested first, since the substr calls rely on its position.
         const auto colon = v.find(':');
         if (colon == std::string::npos || !parseHexByte(v.substr(0, colon), s.cfg.flashManufacturer)
             || !parseHexByte(v.substr(colon + 1), s.cfg.flashDevice))
             return fail(s, "--flash wants MANUF:DEV in hex, e.g. 01:7E");
         s.flash = true;
         return true;
     }},
    {"--flash-size", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         // The upper bound is 16M itself, which is allowed; it also makes the narrowing to 32 bits
         // exact.
         if (n == 0 || n > 0x1000000)
             return fail(s, "--flash-size must be between 1 byte and 16M");
         s.cfg.flashSize = static_cast<std::uint32_t>(n);
         return true;
     }},
    {"--no-cart", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         // Only noted here. It overrides --flash and --rom wherever it stands on the command line.
         s.noCart = true;
         return true;
     }},
    {"--sram-size", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         // Accepts five sizes in whatever form parseNumber reads: "32K", "32768" and "0x8000" all
         // pass as 0x8000.
         if (n != 0x2000 && n != 0x8000 && n != 0x20000 && n != 0x40000 && n != 0x80000)
             return fail(s, "--sram-size must be 8K, 32K, 128K, 256K or 512K");
         // --eeprom sets the same field, so the later of the two options decides the save kind.
         s.cfg.save = SaveKind::Sram;
         s.cfg.sramSize = static_cast<std::uint32_t>(n);
         return true;
     }},
    {"--sram-file", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // Keeps the name only; it does not choose SRAM as the save kind, which takes --sram-size.
         s.cfg.sramFile = v;
         return true;
     }},
    {"--eeprom", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         s.cfg.save = SaveKind::Eeprom;
         return true;
     }},
    {"--serial", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // With the length fixed at 16, every two-character substr below is a full pair.
         if (v.size() != 16)
             return fail(s, "--serial wants 16 hex digits");
         // Pair k becomes byte k, in the order written: in "0102030405060708", k = 1 takes the
         // characters at 2 and 3 and stores 0x02.
         for (int k = 0; k < 8; ++k)
             if (!parseHexByte(v.substr(std::size_t(2 * k), 2), s.cfg.serial[std::size_t(k)]))
                 return fail(s, "--serial wants 16 hex digits");
         return true;
     }},
    {"--identity", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         s.cfg.identity = v;
         return true;
     }},
    {"--new-identity", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         s.cfg.newIdentity = v;
         return true;
     }},
    {"--firmware-crcs", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // The list replaces the CRCs already in the configuration; without the clear, the new
         // values would be added to them and the count of 20 would be wrong.
         s.cfg.validFirmwareCrcs.clear();
         std::stringstream list(v);
         std::string item;
         while (std::getline(list, item, ',')) {
             char* end = nullptr;
             const unsigned long c = std::strtoul(item.c_str(), &end, 16);
             // Catches an empty item, as between two commas, as well as text after the digits and
             // values wider than 16 bits.
             if (item.empty() || *end || c > 0xFFFF)
                 return fail(s, "--firmware-crcs wants 20 hex values separated by commas");
             s.cfg.validFirmwareCrcs.push_back(static_cast<std::uint16_t>(c));
         }
         // Also refuses an empty list, for which the loop above does not run at all.
         if (s.cfg.validFirmwareCrcs.size() != 20)
             return fail(s, "--firmware-crcs wants 20 hex values separated by commas");
         return true;
     }},
    {"--bootloader", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         s.cfg.startInBootloader = true;
         return true;
     }},
    {"--erase-ms", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         // The number may carry a suffix here too, so "2K" means 2048 ms. The limit is the one
         // applied later to a time worked out from the sectors.
         if (n > 3600000)
             return fail(s, "--erase-ms must be at most 3600000 (an hour)");
         s.cfg.eraseMs = static_cast<int>(n);
         // Keeps the time given here from being replaced by the sector sum, whichever option comes
         // first.
         s.eraseMsGiven = true;
         return true;
     }},
    {"--sector-erase-ms", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         if (n > 600000)
             return fail(s, "--sector-erase-ms must be at most 600000 (ten minutes)");
         // Zero is a valid time and counts as given; the step after the loop tests for a value of
         // at least 0.
         s.cfg.sectorEraseMs = static_cast<int>(n);
         return true;
     }},
    {"--sectors", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // Names must match in full and in lower case. A new layout needs a row here and a mention
         // in the message below and in the usage text.
         static const std::pair<const char*, SectorLayout> kLayouts[] = {
             {"uniform64", SectorLayout::Uniform64K},
             {"top-boot", SectorLayout::TopBoot},
             {"bottom-boot", SectorLayout::BottomBoot},
             {"uniform128", SectorLayout::Uniform128K},
         };
         for (const auto& layout : kLayouts) {
             if (v == layout.first) {
                 s.cfg.sectorLayout = layout.second;
                 return true;
             }
         }
         return fail(s, "--sectors wants uniform64, top-boot, bottom-boot or uniform128");
     }},
    {"--latency-ms", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         s.cfg.latencyMs = static_cast<int>(n);
         return true;
     }},
    {"--read-latency-ms", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         // The limit is tested on the wide number, before the cast to int could change it.
         if (n > 600000)
             return fail(s, "--read-latency-ms must be at most 600000 (ten minutes)");
         s.out.readLatencyMs = static_cast<int>(n);
         return true;
     }},
    {"--program-extra-ms", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         s.cfg.programExtraMs = static_cast<int>(n);
         return true;
     }},
    {"--flip-bit", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // In "0x20010:3@0xFE" the colon is at 7 and the @ at 9, so the bit is the 9 - 7 - 1 = 1
         // character between them. That gives address 0x20010, bit 3 and bank 254.
         const auto colon = v.find(':');
         const auto at = v.find('@');
         unsigned long long addr = 0, bit = 0, bank = 0;
         // The conditions run left to right, so the colon is known to exist before its position is
         // used, and each number is parsed before its range is tested. The highest address allowed
         // is 0xFFFFF.
         if (colon == std::string::npos || !parseNumber(v.substr(0, colon), addr)
             || !parseNumber(v.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1), bit)
             || bit > 7 || addr >= 0x100000
             || (at != std::string::npos && (!parseNumber(v.substr(at + 1), bank) || bank > 0xFF)))
             return fail(s, "--flip-bit wants ADDR:BIT[@BANK], e.g. 0x20010:3@0xFE");
         s.cfg.flipEnabled = true;
         s.cfg.flipAddress = static_cast<std::uint32_t>(addr);
         s.cfg.flipBit = static_cast<int>(bit);
         // -1 records that no bank was named; 0 could not, being a bank the user may give.
         s.cfg.flipBank = at == std::string::npos ? -1 : static_cast<int>(bank);
         return true;
     }},
    {"--flaky-bit", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         const auto slash = v.find('/');
         // Cutting off the pattern first leaves the same ADDR:BIT[@BANK] form that --flip-bit
         // reads. Without a slash the position is npos and substr returns the whole text.
         const std::string where = v.substr(0, slash);
         // "0x20010:3@0xFE/10" gives the pattern "10". A slash with nothing after it gives an
         // empty pattern, which is refused below, not the default.
         const std::string pattern = slash == std::string::npos ? std::string("1000") : v.substr(slash + 1);
         const auto colon = where.find(':');
         const auto at = where.find('@');
         unsigned long long addr = 0, bit = 0, bank = 0;
         if (colon == std::string::npos || !parseNumber(where.substr(0, colon), addr)
             || !parseNumber(where.substr(colon + 1, at == std::string::npos ? std::string::npos : at - colon - 1), bit)
             || bit > 7 || addr >= 0x100000
             || (at != std::string::npos && (!parseNumber(where.substr(at + 1), bank) || bank > 0xFF))
             || pattern.empty() || pattern.find_first_not_of("01") != std::string::npos)
             return fail(s, "--flaky-bit wants ADDR:BIT[@BANK][/PATTERN], e.g. 0x20010:3@0xFE/10");
         s.cfg.flakyEnabled = true;
         s.cfg.flakyAddress = static_cast<std::uint32_t>(addr);
         s.cfg.flakyBit = static_cast<int>(bit);
         // As with --flip-bit, -1 means that no bank was named.
         s.cfg.flakyBank = at == std::string::npos ? -1 : static_cast<int>(bank);
         s.cfg.flakyPattern = pattern;
         return true;
     }},
    {"--bad-page", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         s.cfg.badPage = static_cast<std::uint32_t>(n);
         return true;
     }},
    {"--unplug-after", Takes::Number, [](ParseState& s, const std::string&, unsigned long long n, bool) {
         s.cfg.unplugAfter = static_cast<int>(n);
         return true;
     }},
    {"--erase-never-ends", Takes::Nothing, [](ParseState& s, const std::string&, unsigned long long, bool) {
         s.cfg.eraseNeverEnds = true;
         return true;
     }},
    {"--drop-answer", Takes::OptionalValue, [](ParseState& s, const std::string& v, unsigned long long, bool hasValue) {
         // -1 stands for every answer and remains when the option has no value. As the value is
         // taken only after "=", a number in the next argument is not read as N but as a mount
         // point.
         s.cfg.dropAnswer = -1;
         if (!hasValue)
             return true;
         unsigned long long n = 0;
         // Commands count from 1, so 0 is refused; so is "--drop-answer=", whose empty value is
         // not a number.
         if (!parseNumber(v, n) || n == 0)
             return fail(s, "--drop-answer=N wants a command number from 1");
         s.cfg.dropAnswer = static_cast<int>(n);
         return true;
     }},
    {"--log", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         s.out.logFile = v;
         return true;
     }},
    {"--windows-label", Takes::Value, [](ParseState& s, const std::string& v, unsigned long long, bool) {
         // Checked before storing, so an empty value given as "--windows-label=" is an error and
         // not a way to switch the label off.
         if (v.empty() || v.size() > 32 || v.find_first_of("\r\n") != std::string::npos)
             return fail(s, "--windows-label wants a label of 1 to 32 characters on one line");
         s.out.windowsLabel = v;
         return true;
     }},
};

// Compares the full name, so abbreviations are not accepted. The result points into the constant
// table and stays valid; null means that the name is no option.
const OptionEntry* findOption(const std::string& name)
{
    for (const OptionEntry& entry : kOptions) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

} // namespace

// Returns false with error set at the first problem, and out may then be partly filled. A true
// result can also mean that help was asked for, so the caller has to look at out.help before using
// the rest.
bool parseDevsimOptions(int argc, char** argv, DevsimOptions& out, std::string& error)
{
    DeviceConfig& cfg = out.config;
    cfg.latencyMs = 0;  // real time: the kernel round trip is latency enough
    cfg.keepCommandLog = false;
    // Set before the loop, so that without a ROM file or --flash the slot is empty.
    cfg.cartridge = CartridgeKind::None;
    ParseState state{out, cfg, error};

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only arguments with two dashes are split, so a mount point may contain "=". The split is
        // at the first one: "--log=a=b" gives the value "a=b".
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        const OptionEntry* option = findOption(arg);
        if (!option) {
            // A single dash is enough to count as an option, so a mount point that begins with one
            // has to be written with a path before it, as in "./-x".
            if (arg.rfind("-", 0) == 0) {
                error = "unknown option: " + arg;
                return false;
            }
            if (!out.mountPoint.empty()) {
                error = "more than one mount point: " + arg;
                return false;
            }
            out.mountPoint = arg;
            continue;
        }
        unsigned long long number = 0;
        if (option->takes == Takes::Value || option->takes == Takes::Number) {
            if (!hasValue) {
                if (i + 1 >= argc) {
                    error = "option " + arg + " needs a value";
                    return false;
                }
                // Advancing i uses the argument up, so the loop does not see it again as an option
                // or mount point. It is taken as it stands, even with a leading dash.
                value = argv[++i];
            }
            // Refused here with the option's name, so handlers of numeric options need to check
            // only the range.
            if (option->takes == Takes::Number && !parseNumber(value, number)) {
                error = "option " + arg + ": not a number: " + value;
                return false;
            }
        }
        if (!option->apply(state, value, number, hasValue))
            return false;
    }
    // Comes before the checks below, so help works without a mount point and without reading the
    // ROM image. A faulty argument on the same line still fails, because the loop has run to its
    // end first.
    if (out.help)
        return true;
    if (out.mountPoint.empty()) {
        error = "no mount point given";
        return false;
    }
    // The image is loaded even with --no-cart, so an unreadable file is an error in that case too.
    if (!out.romFile.empty() && !readFile(out.romFile, cfg.romImage)) {
        error = "cannot read the ROM image " + out.romFile + ": " + std::strerror(errno);
        return false;
    }
    // A chip erase takes about as long as erasing every sector one by one.
    if (cfg.sectorEraseMs >= 0 && !state.eraseMsGiven) {
        // Worked out only now because the sector count depends on both --sectors and --flash-size,
        // which may follow --sector-erase-ms. The product is formed in 64 bits, as it can exceed
        // an int before it is capped.
        const unsigned long long total =
            static_cast<unsigned long long>(cfg.sectorEraseMs) * Cartridge::sectorCount(cfg.sectorLayout, cfg.flashSize);
        // With 128 sectors, 500 ms each gives 64000 ms, while 600000 ms each would give 76800000
        // and is cut to 3600000, the most --erase-ms accepts.
        cfg.eraseMs = static_cast<int>(std::min<unsigned long long>(total, 3600000));
    }
    // --flash is tested before the ROM file: with both given the cartridge is a flash one, and the
    // image already loaded stays in romImage.
    if (state.flash)
        cfg.cartridge = CartridgeKind::Flash;
    else if (!out.romFile.empty())
        cfg.cartridge = CartridgeKind::MaskRom;
    // Last, so that it overrides either kind chosen above.
    if (state.noCart)
        cfg.cartridge = CartridgeKind::None;
    return true;
}

} // namespace korvosim
