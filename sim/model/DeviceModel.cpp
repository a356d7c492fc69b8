/*
 * Simulates the device behind its three volume files. executeCommandFile cuts a written command
 * file into 512-byte blocks, checks marker and CRC, and hands a good block by its class to
 * cartridgeCommand or systemCommand; their results land in the answer buffer, which readFile
 * serves later. Impl holds the changing state, and the public methods reach it under one
 * non-recursive mutex, so code inside Impl must not lock. A firmware update depends on order: set
 * the boot flag, reboot, init the update, erase pages, write them, clear the boot flag, reboot.
 */
#include "model/DeviceModel.h"

#include "model/Cartridge.h"
#include "model/ProgramCipher.h"
#include "model/Release.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace korvosim {

namespace {

constexpr std::size_t kBlock = 512;
constexpr std::uint8_t kClassCart = 0x0A;
constexpr std::uint8_t kClassSys = 0xF0;
constexpr std::uint8_t kClassFfProgram = 0x00;
constexpr std::uint32_t kDeviceFlashSize = 0x10000;  // 64 pages from 0x08000000
// Equal to kIdentityOffset: an answer capped at this size cannot run into the identity record
// behind it.
constexpr std::size_t kAnswerArea = 0x8000;

std::uint32_t le32(const std::uint8_t* p)
{
    // Each byte is widened before its shift, because p[3] << 24 as a plain int could reach the
    // sign bit. Bytes 02 00 0C 00 give 0x000C0002.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool isProgramOpcode(std::uint8_t op)
{
    return op == 0x0A || op == 0x0B || op == 0x0C;
}

} // namespace

struct DeviceModel::Impl {
    Impl(const DeviceConfig& config, korvo::Clock& clk)
        : cfg(config), clock(clk), cart(config, clk), cipher(config.serial), answer(kAnswerFileSize, 0),
          flash(kDeviceFlashSize, 0xFF)
    {
        // Boot area: four pages of the configured bootloader, or the built-in
        // one that the carried release supports.
        const std::vector<std::uint8_t> boot =
            cfg.bootArea.empty() ? bootAreaYielding(releaseBootloaderCrcs()) : cfg.bootArea;
        // A short boot area is padded and a long one cut at 4 KB. The flash between it and the
        // firmware at offset 0x4000 stays 0xFF.
        for (std::size_t i = 0; i < 4 * kFlashPageSize; ++i)
            flash[i] = i < boot.size() ? boot[i] : 0xFF;
        const std::size_t fw = kFirmwareBase - kBootAreaBase;
        // The built-in pattern mixes in i >> 8 because i * 13 alone repeats every 256 bytes, which
        // would make all pages alike. Byte 1 is 0x67; byte 256 is 0x5B.
        for (std::size_t i = 0; i < kFirmwarePages * kFlashPageSize; ++i)
            flash[fw + i] = i < cfg.firmwareArea.size()
                                ? cfg.firmwareArea[i]
                                : (cfg.firmwareArea.empty() ? static_cast<std::uint8_t>((i * 13 + 0x5A) ^ (i >> 8)) : 0xFF);
        // Taken after the area is filled, since bootFirmware compares the flash with this copy to
        // tell whether the shipped firmware is still intact.
        originalFirmware.assign(flash.begin() + fw, flash.begin() + fw + kFirmwarePages * kFlashPageSize);
        mode = cfg.startInBootloader ? DeviceMode::Bootloader : DeviceMode::Firmware;
        // A device that starts in the bootloader also has the flag set, so a reboot keeps it there
        // until SYS_SET_BOOT clears the flag.
        bootFlag = cfg.startInBootloader;
        firmwareIdentity = cfg.identity;
        unplugged = cfg.unplugAfter == 0;
        showIdentity();
    }

    std::string currentIdentity() const
    {
        return mode == DeviceMode::Bootloader ? cfg.bootloaderIdentity : firmwareIdentity;
    }

    // Must be called again whenever mode or firmwareIdentity changes, as the record in the answer
    // buffer is a copy.
    void showIdentity()
    {
        const std::string id = currentIdentity();
        // Zeroing all 16 bytes first keeps the tail of a longer previous identity from showing
        // behind a shorter one.
        std::fill_n(answer.begin() + kIdentityOffset, 16, 0);
        std::copy_n(id.begin(), std::min<std::size_t>(16, id.size()), answer.begin() + kIdentityOffset);
    }

    void setAnswer(const std::uint8_t* bytes, std::size_t n)
    {
        if (dropThisAnswer)
            return;  // fault: the answer area keeps the previous answer
        // Only n bytes are replaced: after a 2-byte answer, the bytes from offset 2 on still
        // belong to an earlier one.
        std::copy_n(bytes, std::min(n, kAnswerArea), answer.begin());
    }

    bool inDeviceFlash(std::uint32_t address, std::size_t length) const
    {
        // The lower bound is tested first, so the unsigned subtraction cannot wrap. The end is
        // exclusive: one byte at 0x0800FFFF fits, two do not.
        return address >= kBootAreaBase && address - kBootAreaBase + length <= kDeviceFlashSize;
    }

    // Gives the offset of the page start in the flash array, not a page number: 0x08004410 yields
    // 0x4400. The mask works because the page size is a power of two.
    std::size_t pageIndex(std::uint32_t address) const { return (address - kBootAreaBase) & ~(kFlashPageSize - 1); }

    std::uint16_t crcOfPage(std::uint32_t address) const
    {
        return crc16Xmodem(flash.data() + pageIndex(address), kFlashPageSize);
    }

    // The firmware the device starts after a reboot: the new release when the
    // area's page CRCs are the release's, the one it shipped with while its
    // area is untouched, none (the bootloader stays) otherwise.
    bool bootFirmware()
    {
        // A list of any other length, such as an empty one, skips the release check, so only the
        // shipped firmware can then start.
        if (cfg.validFirmwareCrcs.size() == static_cast<std::size_t>(kFirmwarePages)) {
            bool valid = true;
            for (int p = 0; p < kFirmwarePages; ++p)
                valid = valid && crcOfPage(kFirmwareBase + p * kFlashPageSize) == cfg.validFirmwareCrcs[p];
            if (valid) {
                firmwareIdentity = cfg.newIdentity;
                return true;
            }
        }
        // Reached only when the release check fails. One changed byte in the 20 pages is enough to
        // refuse the start; pages behind them are not looked at.
        const std::size_t fw = kFirmwareBase - kBootAreaBase;
        if (std::equal(originalFirmware.begin(), originalFirmware.end(), flash.begin() + fw)) {
            firmwareIdentity = cfg.identity;
            return true;
        }
        return false;
    }

    // A block the device cannot make sense of: ignored and counted.
    bool malformed()
    {
        // Returning false lets a handler end with this call. Commands refused for the wrong mode
        // or address return a plain false instead, so they are logged as not executed but do not
        // raise the error count.
        ++protocolErrors;
        return false;
    }

    bool cartridgeCommand(const std::uint8_t* b, CommandLogEntry& e, bool& programmed);
    // The unstable-contact fault on a read of `n` bytes from bus address `a`.
    void flakyRead(std::uint32_t a, std::uint8_t* bytes, std::size_t n)
    {
        // Reads that miss the address, or see it through another bank, leave before the counter
        // moves, so they do not shift the pattern. Testing flakyAddress < a first keeps the
        // following subtraction from wrapping.
        if (!cfg.flakyEnabled || cfg.flakyPattern.empty() || cfg.flakyAddress < a || cfg.flakyAddress - a >= n
            || (cfg.flakyBank >= 0 && cfg.flakyBank != cart.bankOf(cfg.flakyAddress)))
            return;
        // With the pattern "1000", covering reads 0, 4, 8 and so on are flipped. CART_READ and bus
        // file reads share this counter. Only the copy handed out changes, not the cartridge.
        if (cfg.flakyPattern[flakyReads++ % cfg.flakyPattern.size()] == '1')
            bytes[cfg.flakyAddress - a] ^= static_cast<std::uint8_t>(1u << (cfg.flakyBit & 7));
    }
    bool systemCommand(const std::uint8_t* b, CommandLogEntry& e);
    void logEntry(const CommandLogEntry& e)
    {
        if (cfg.keepCommandLog)
            log.push_back(e);
        // Runs while the public call still holds the mutex, so a sink must not call back into a
        // locking DeviceModel method. It works independently of keepCommandLog.
        if (sink)
            sink(e);
    }

    // Refers to the owner's m_config, which therefore has to outlive this object.
    const DeviceConfig& cfg;
    korvo::Clock& clock;
    Cartridge cart;
    ProgramCipher cipher;
    std::vector<std::uint8_t> answer;
    // The raw bytes of the latest non-empty command file, rejected blocks included; readFile
    // returns them for the command file.
    std::vector<std::uint8_t> lastCommand;
    std::vector<std::uint8_t> flash;
    std::vector<std::uint8_t> originalFirmware;
    std::string firmwareIdentity;
    DeviceMode mode = DeviceMode::Firmware;
    bool bootFlag = false;
    // Set by SYS_UPDATE_INIT and cleared by each reboot; page erases and writes are refused
    // without it.
    bool updateReady = false;
    bool unplugged = false;
    // Decided once per command file, so it covers the answers of all its blocks.
    bool dropThisAnswer = false;
    std::uint64_t commands = 0;
    std::uint64_t blocks = 0;
    std::uint64_t protocolErrors = 0;
    std::uint64_t contacts = 0;
    std::uint64_t flakyReads = 0;  // reads so far that covered the unstable bit
    std::vector<CommandLogEntry> log;
    std::function<void(const CommandLogEntry&)> sink;
};

// Returns whether the block was carried out, and sets programmed only after data was passed to the
// chip. The caller uses that flag to add programming time once per command file.
bool DeviceModel::Impl::cartridgeCommand(const std::uint8_t* b, CommandLogEntry& e, bool& programmed)
{
    if (mode != DeviceMode::Firmware)
        return false;  // the bootloader has no cartridge interface
    switch (e.opcode) {
    case 0x01:  // CART_INIT
        return true;
    case 0x04: {  // CART_READ
        // The count comes from the block, so it is checked before it sizes the buffer. The limit
        // of 8192 also fits well inside the answer area.
        if (e.count < 1 || e.count > 8192)
            return malformed();
        std::vector<std::uint8_t> bytes(e.count);
        cart.read(e.address, bytes.data(), bytes.size());
        // The fault hits only the copy sent as the answer. A flip address of 0x20010 in a 32-byte
        // read from 0x20000 changes bytes[0x10], provided the bank matches.
        if (cfg.flipEnabled && cfg.flipAddress >= e.address && cfg.flipAddress - e.address < e.count
            && (cfg.flipBank < 0 || cfg.flipBank == cart.bankOf(cfg.flipAddress)))
            bytes[cfg.flipAddress - e.address] ^= static_cast<std::uint8_t>(1u << (cfg.flipBit & 7));
        flakyRead(e.address, bytes.data(), bytes.size());
        setAnswer(bytes.data(), bytes.size());
        return true;
    }
    // Word reads pass through neither the flipped-bit nor the unstable-contact fault.
    case 0x05: {  // CART_READ_WORD
        std::uint8_t word[2];
        cart.read(e.address, word, 2);
        setAnswer(word, 2);
        return true;
    }
    case 0x06:  // CART_WRITE_BLOCK
        // The payload starts at byte 9, so 500 bytes end at byte 508, before the CRC at 510.
        if (e.count < 1 || e.count > 500)
            return malformed();
        for (std::uint16_t i = 0; i < e.count; ++i)
            cart.writeByte(e.address + i, b[9 + i]);
        return true;
    case 0x07:  // CART_WRITE_WORD
        cart.writeWord(e.address, le16(b + 9));
        return true;
    case 0x09:  // CART_WRITE_PORT
        cart.writePort(e.address, le16(b + 9));
        return true;
    case 0x0A:  // CART_PROGRAM_LOW
    case 0x0B:  // CART_PROGRAM_HIGH
    case 0x0C: {  // CART_PROGRAM_FAST
        // The fast opcode accepts a smaller chunk than the other two.
        const std::uint16_t limit = e.opcode == 0x0C ? 480 : 500;
        if (e.count < 1 || e.count > limit)
            return malformed();
        std::uint8_t data[500];
        std::memcpy(data, b + 9, e.count);
        // The first 8 payload bytes arrive enciphered; the payload area after
        // a short chunk is zero, so the block always holds 8 bytes to decipher.
        std::uint8_t head[8];
        std::memcpy(head, b + 9, 8);
        cipher.decipher(head);
        // For a chunk of 3 bytes, 8 are deciphered but only 3 kept. Longer chunks keep their bytes
        // from the ninth on as they came.
        std::memcpy(data, head, std::min<std::size_t>(8, e.count));
        cart.program(e.address, data, e.count);
        programmed = true;
        return true;
    }
    default:
        return malformed();
    }
}

bool DeviceModel::Impl::systemCommand(const std::uint8_t* b, CommandLogEntry& e)
{
    const bool boot = mode == DeviceMode::Bootloader;
    switch (e.opcode) {
    // Bytes 10 to 63 of the record stay zero; byte 9 tells the bootloader (0) from the firmware
    // (1).
    case 0x04: {  // SYS_GET_INFO: serial number first, then a short hardware record
        std::uint8_t record[64] = {};
        std::copy(cfg.serial.begin(), cfg.serial.end(), record);
        record[8] = 0x01;   // hardware revision
        record[9] = boot ? 0x00 : 0x01;
        setAnswer(record, sizeof record);
        return true;
    }
    case 0x07:  // SYS_SET_BOOT: byte 4 = 1 starts the bootloader after the next reboot
        // Any value other than 1 clears the flag. The running program does not change until
        // SYS_REBOOT.
        bootFlag = b[4] == 1;
        return true;
    case 0x0A:  // SYS_UPDATE_INIT
        if (!boot)
            return false;
        updateReady = true;
        return true;
    case 0xE0:  // SYS_ERASE_PAGE: the boot area is never erased
        // Addresses behind the 20 firmware pages are accepted too, up to the end of the flash. Any
        // address inside a page erases that whole page.
        if (!boot || !updateReady || !inDeviceFlash(e.address, 1) || e.address < kFirmwareBase)
            return false;
        std::fill_n(flash.begin() + pageIndex(e.address), kFlashPageSize, 0xFF);
        return true;
    case 0xE2: {  // SYS_PAGE_CRC, answered in both programs
        if (!inDeviceFlash(e.address, 1))
            return false;
        const std::uint16_t crc = crcOfPage(e.address);
        // Low byte first, unlike the CRC at the end of a command block, which is stored high byte
        // first.
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)};
        setAnswer(bytes, 2);
        return true;
    }
    case 0xE4: {  // SYS_WRITE_DATA
        if (e.count < 1 || e.count > 256)
            return malformed();
        // The range check covers the whole chunk, so a write that would run past the flash end is
        // refused before any byte changes. A chunk may cross a page boundary.
        if (!boot || !updateReady || e.address < kFirmwareBase || !inDeviceFlash(e.address, e.count))
            return false;
        for (std::uint16_t i = 0; i < e.count; ++i) {
            const std::uint32_t a = e.address + i;
            // Tested per byte because a chunk can straddle the bad page; its bytes in the
            // neighbouring page are still written. Erasing the bad page is not blocked.
            if (cfg.badPage != 0 && (a & ~(kFlashPageSize - 1)) == (cfg.badPage & ~(kFlashPageSize - 1)))
                continue;  // fault: this page refuses writes
            // The image arrives scrambled with the serial at its own offset.
            const std::uint8_t plain = b[12 + i] ^ cfg.serial[(a - kFirmwareBase) % 8];
            // Writing can only clear bits, so a page has to be erased first: 0x0F written over
            // 0xF0 leaves 0x00.
            flash[a - kBootAreaBase] &= plain;
        }
        return true;
    }
    case 0xFF:  // SYS_REBOOT
        updateReady = false;
        // The flag is tested first, so bootFirmware, which also updates firmwareIdentity, is
        // skipped when the bootloader is wanted. The reboot does not clear the flag. The mode must
        // be settled before showIdentity picks the name to show.
        mode = (!bootFlag && bootFirmware()) ? DeviceMode::Firmware : DeviceMode::Bootloader;
        showIdentity();
        return true;
    default:
        return malformed();
    }
}

// Impl gets m_config and not the parameter, which has been moved from. This relies on m_config
// being declared before d in the class.
DeviceModel::DeviceModel(DeviceConfig config, korvo::Clock& clock)
    : m_config(std::move(config)), d(std::make_unique<Impl>(m_config, clock))
{
}

// Defined here because unique_ptr needs the complete Impl type to delete it.
DeviceModel::~DeviceModel() = default;

int DeviceModel::contact()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counted before the unplugged test, so failed operations show up in the counter as well.
    ++d->contacts;
    return d->unplugged ? EIO : 0;
}

int DeviceModel::executeCommandFile(const std::uint8_t* data, std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (d->unplugged)
        return EIO;
    // Returns before the counters move, so an empty file neither replaces the last command nor
    // brings dropAnswer or unplugAfter closer.
    if (length == 0)
        return 0;  // an empty command file carries no command
    const std::uint64_t index = ++d->commands;
    d->lastCommand.assign(data, data + length);
    d->dropThisAnswer = m_config.dropAnswer < 0 || (m_config.dropAnswer > 0 && index == static_cast<std::uint64_t>(m_config.dropAnswer));
    // The pause happens with the mutex held, so other callers wait through it.
    if (m_config.latencyMs > 0)
        d->clock.pauseMs(m_config.latencyMs);

    bool programmed = false;
    for (std::size_t at = 0; at < length; at += kBlock) {
        CommandLogEntry e;
        e.sequence = ++d->blocks;
        e.commandIndex = index;
        // A file of 700 bytes gives one full block and a torn one of 188 bytes. The torn block
        // takes a sequence number and is logged with its fields at their defaults.
        if (length - at < kBlock) {
            // A torn block: too short to carry a CRC.
            ++d->protocolErrors;
            d->logEntry(e);
            break;
        }
        const std::uint8_t* b = data + at;
        e.cls = b[1];
        e.opcode = b[2];
        e.address = le32(b + 3);
        e.count = le16(b + 7);
        e.markerValid = b[0] == 'Z';
        e.crcValid = crc16Xmodem(b, 510) == static_cast<std::uint16_t>(b[510] << 8 | b[511]);
        // The fields are already filled in, so the log shows what a rejected block claimed to be.
        // Later blocks of the same file are still processed.
        if (!e.markerValid || !e.crcValid) {
            ++d->protocolErrors;
        } else if (e.cls == kClassCart) {
            e.executed = d->cartridgeCommand(b, e, programmed);
        } else if (e.cls == kClassSys) {
            e.executed = d->systemCommand(b, e);
        } else if (e.cls == kClassFfProgram && isProgramOpcode(e.opcode)) {
            // All-0xFF data: an erased chip already holds it.
            e.executed = d->mode == DeviceMode::Firmware;
            // Nothing is passed to the cartridge for such a block, yet it counts as programming
            // for the extra time below.
            programmed = true;
        } else {
            ++d->protocolErrors;
        }
        d->logEntry(e);
    }
    if (programmed && m_config.programExtraMs > 0)
        d->clock.pauseMs(m_config.programExtraMs);
    // Checked after the blocks have run: with unplugAfter = 3 the third file is executed and
    // returns 0, and whatever follows gets EIO.
    if (m_config.unplugAfter >= 0 && d->commands >= static_cast<std::uint64_t>(m_config.unplugAfter))
        d->unplugged = true;
    return 0;
}

long DeviceModel::readFile(DeviceFile file, std::uint64_t offset, std::uint8_t* dest, std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (d->unplugged)
        return -EIO;
    std::uint64_t size = 0;
    switch (file) {
    case DeviceFile::Command: size = d->lastCommand.size(); break;
    case DeviceFile::Answer: size = kAnswerFileSize; break;
    case DeviceFile::Bus: size = kBusFileSize; break;
    }
    // Reading at or past the end is an ordinary end of file, not an error. It also keeps size -
    // offset below from wrapping.
    if (offset >= size)
        return 0;
    // A read of 4096 bytes at offset 0xFFFF0 of the bus file is cut to 16.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    switch (file) {
    case DeviceFile::Command:
        std::memcpy(dest, d->lastCommand.data() + offset, n);
        break;
    case DeviceFile::Answer:
        std::memcpy(dest, d->answer.data() + offset, n);
        break;
    case DeviceFile::Bus: {
        // The file offset is the bus address itself; it is below 0x100000 here, so the narrowing
        // loses nothing.
        const auto a = static_cast<std::uint32_t>(offset);
        d->cart.read(a, dest, n);
        if (m_config.flipEnabled && m_config.flipAddress >= a && m_config.flipAddress - a < n
            && (m_config.flipBank < 0 || m_config.flipBank == d->cart.bankOf(m_config.flipAddress)))
            dest[m_config.flipAddress - a] ^= static_cast<std::uint8_t>(1u << (m_config.flipBit & 7));
        d->flakyRead(a, dest, n);
        break;
    }
    }
    return static_cast<long>(n);
}

std::uint64_t DeviceModel::fileSize(DeviceFile file) const
{
    // Sizes are still reported after the cable is pulled. Only the command file's size varies.
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (file) {
    case DeviceFile::Command: return d->lastCommand.size();
    case DeviceFile::Answer: return kAnswerFileSize;
    case DeviceFile::Bus: return kBusFileSize;
    }
    return 0;
}

bool DeviceModel::unplugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->unplugged;
}

std::uint64_t DeviceModel::commandsExecuted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->commands;
}

std::uint64_t DeviceModel::blocksReceived() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->blocks;
}

std::uint64_t DeviceModel::protocolErrors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->protocolErrors;
}

std::uint64_t DeviceModel::deviceContacts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->contacts;
}

std::vector<CommandLogEntry> DeviceModel::commandLog() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can walk the entries while another thread adds more.
    return d->log;
}

void DeviceModel::clearCommandLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The block counter is left alone, so sequence numbers continue instead of restarting at 1.
    d->log.clear();
}

void DeviceModel::setLogSink(std::function<void(const CommandLogEntry&)> sink)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    d->sink = std::move(sink);
}

DeviceMode DeviceModel::mode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->mode;
}

std::string DeviceModel::identity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->currentIdentity();
}

bool DeviceModel::bootFlag() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->bootFlag;
}

std::vector<std::uint8_t> DeviceModel::flashPage(std::uint32_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An address outside the device flash gives an empty vector; inside it, any address returns
    // the whole page around it.
    if (!d->inDeviceFlash(address, 1))
        return {};
    const auto start = d->flash.begin() + static_cast<long>(d->pageIndex(address));
    return std::vector<std::uint8_t>(start, start + kFlashPageSize);
}

std::uint16_t DeviceModel::pageCrc(std::uint32_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // 0 stands for an address outside the flash, but a page can also have that CRC, so it is no
    // proof of a bad address.
    return d->inDeviceFlash(address, 1) ? d->crcOfPage(address) : 0;
}

std::uint8_t DeviceModel::romBank() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->cart.romBank();
}

std::uint8_t DeviceModel::saveBank() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->cart.saveBank();
}

std::vector<std::uint8_t> DeviceModel::romContent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied under the lock, because rom() only hands out a reference to the live array.
    return d->cart.rom();
}

std::vector<std::uint8_t> DeviceModel::sramContent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->cart.sram();
}

void DeviceModel::setSramContent(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& sram = d->cart.sram();
    // Clearing first means a short input leaves zeros behind it, not old save data. The SRAM keeps
    // its size, and surplus input is dropped.
    std::fill(sram.begin(), sram.end(), 0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), sram.size()), sram.begin());
}

bool DeviceModel::flashBusy()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return d->cart.busy();
}

bool DeviceModel::loadSramFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // The file is read without the lock, which setSramContent takes itself; locking here as well
    // would deadlock. A failed open leaves the SRAM as it was.
    setSramContent(bytes);
    return true;
}

bool DeviceModel::saveSramFile(const std::string& path) const
{
    // A snapshot, so the mutex is not held during the slow file writing.
    const std::vector<std::uint8_t> bytes = sramContent();
    // Written beside the target and renamed, so an interrupted save never
    // leaves a half-written save file behind.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a write error is seen before the old save file is
        // replaced.
        out.flush();
        if (!out)
            return false;
    }
    // The inner scope has closed the stream by this point, so the temporary file is complete when
    // it takes the target's name.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace korvosim
