// The device's answers as the program takes them: the flash chip's id block,
// CART_READ and CART_READ_WORD, the device key, and the system link's aligned
// reads (SYS_GET_INFO, SYS_PAGE_CRC). Every answer, short or failed, comes from
// the fuzzer; the rule checked throughout is that what the program takes for
// an answer is exactly what the device file gave, and that a read it calls
// good was whole. The first byte picks the entry point.

#include "FuzzPlatform.h"

#include "cart/FlashChip.h"
#include "device/CartridgeCommands.h"
#include "device/CartridgeLink.h"
#include "device/SystemCommands.h"
#include "device/SystemLink.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace korvo;
using namespace korvo::fuzz;

namespace {

// kRoot has to stay first: globals in one file are initialised in the order they are defined, and
// the three paths are built from it.
const QString kRoot = QStringLiteral("/media/ZIR");
const QString kCommandPath = kRoot + QStringLiteral("/CMD.CMD");
const QString kResponsePath = kRoot + QStringLiteral("/K-DRIVER.DMP");
const QString kBusPath = kRoot + QStringLiteral("/DUMP.ROM");

struct Rig {
    explicit Rig(FuzzInput& in) : platform(in), link(platform)
    {
        link.setRootPath(kRoot);
    }
    // platform has to be declared before link: members are constructed in declaration order, and
    // link is constructed from platform.
    FuzzPlatform platform;
    CartridgeLink link;
};

// The one block of a single-block command write.
SentBlock onlyBlock(const FuzzPlatform::Write& write)
{
    FUZZ_CHECK(write.path == kCommandPath);
    const std::vector<SentBlock> blocks = checkedBlocks(write.data);
    FUZZ_CHECK(blocks.size() == 1);
    return blocks.front();
}

bool isWord(const SentBlock& b, uint32_t address, uint16_t value)
{
    return b.blockClass == 0x0A && b.opcode == 0x07 && b.address == address && b.count == 2 && b.value == value;
}

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Runs identifyFlash against scripted answers, then works out from the logged bytes alone whether
// a chip should have been found, and which one.
void flashId(FuzzInput& in)
{
    Rig rig(in);
    FlashChipInfo info;
    // The fields start with fuzzer values or -1, so a result that identifyFlash forgot to set
    // shows up in the checks below instead of passing by luck.
    info.sizeBytes = int32_t(in.u32());
    info.speedClass = SpeedClass(in.u32());
    info.manufacturerId = info.deviceId = -1;
    info.detected = in.flag();
    const bool answered = identifyFlash(rig.link, info);

    // The whole sequence is sent whatever fails: bank 0xFF, AA/55/90, one read
    // of the id block, and the reset that takes the chip out of its id mode.
    const auto& writes = rig.platform.writes;
    const auto& reads = rig.platform.reads;
    FUZZ_CHECK(writes.size() == 5 && reads.size() == 1);
    const SentBlock port = onlyBlock(writes[0]);
    FUZZ_CHECK(port.blockClass == 0x0A && port.opcode == 0x09 && port.address == kRomBankPort && port.value == 0xFF);
    FUZZ_CHECK(isWord(onlyBlock(writes[1]), 0x20AAA, 0xAA));
    FUZZ_CHECK(isWord(onlyBlock(writes[2]), 0x20555, 0x55));
    FUZZ_CHECK(isWord(onlyBlock(writes[3]), 0x20AAA, 0x90));
    FUZZ_CHECK(isWord(onlyBlock(writes[4]), 0x20000, 0xF0));
    const FuzzPlatform::Read& read = reads.front();
    FUZZ_CHECK(read.path == kBusPath && read.offset == kRomWindow && read.length == 1024);
    FUZZ_CHECK(read.seq > writes[3].seq && read.seq < writes[4].seq);

    // The id block as it stood: what was served, zeros after a short read.
    uint8_t block[1024] = {};
    std::memcpy(block, read.served.constData(), size_t(read.served.size()));
    const uint16_t first = uint16_t(block[0] | block[1] << 8);
    // An id block counts when its first 8 bytes appear again at 0x20 and its first word is neither
    // 0x0000 nor 0xFFFF. A failed read leaves all zeros: the halves match, but the first word
    // rules it out. A read cut at 32 bytes can't pass either, since its second copy is zero.
    const bool valid = le32(block) == le32(block + 0x20) && le32(block + 4) == le32(block + 0x24)
                       && first != 0x0000 && first != 0xFFFF;
    FUZZ_CHECK(answered == valid && info.detected == valid);
    if (!valid)
        return;
    const FlashChipEntry* known = nullptr;
    // The first table entry that matches wins. Only bytes 0 and 2 of the block are compared, the
    // low bytes of its first two words.
    for (int i = 0; i < kFlashChipCount && !known; ++i) {
        if (kFlashChips[i].manufacturerId == block[0] && kFlashChips[i].deviceId == block[2])
            known = &kFlashChips[i];
    }
    if (known) {
        FUZZ_CHECK(info.sizeBytes == known->sizeBytes && info.speedClass == known->speedClass);
        FUZZ_CHECK(info.sizeBytes > 0);
    } else {
        FUZZ_CHECK(info.sizeBytes == 0 && info.speedClass == SpeedClass::Low);
        FUZZ_CHECK(info.manufacturerId == block[0] && info.deviceId == block[2]);
    }
}

// A read command's block: class, opcode 4, where and how much.
void checkReadCommand(const FuzzPlatform::Write& write, uint32_t address, int count)
{
    const SentBlock b = onlyBlock(write);
    FUZZ_CHECK(b.blockClass == 0x0A && b.opcode == 0x04 && b.address == address && b.count == uint16_t(count));
}

// Replays the log of one CART_READ: it walks the commands in order, pairs each with its read, and
// derives the result the call should have returned.
void cartRead(FuzzInput& in)
{
    Rig rig(in);
    const uint32_t address = in.u32() & 0xFFFFF;
    int count = 0;
    // The ranges are 1 to 1100, 1 to 40000 (at most five commands), one below, at or one above a
    // multiple of 8192 up to 40960, and -3 to 1.
    switch (in.byte() % 4) {
    case 0: count = 1 + in.u16() % 1100; break;   // through the response buffer, or just past it
    case 1: count = 1 + int(in.u16()) % 40000; break;  // up to several commands
    case 2: count = 8192 * (1 + in.byte() % 5) + (in.byte() % 3) - 1; break;  // at the cuts
    default: count = int(int16_t(in.u16())) % 3 - 1; break;  // nothing or negative
    }
    // The destination is exactly `count` bytes: a write past it is a report.
    std::vector<uint8_t> dest(size_t(std::max(count, 0)));
    const qint64 result = CART_READ(rig.link, address, dest.data(), count);

    const auto& writes = rig.platform.writes;
    const auto& reads = rig.platform.reads;
    if (count <= 0) {
        FUZZ_CHECK(result == 0 && writes.empty() && reads.empty());
        return;
    }

    // Commands of at most 8192 bytes, each followed by its answer's read at
    // offset 0, stopping at the first that fails.
    bool whole = true;
    // Reads have their own index because a command whose write failed has no read.
    size_t r = 0;
    int offset = 0;
    for (size_t w = 0; w < writes.size(); ++w) {
        // For count 8193 the pieces are 8192 and 1. A command sent after everything was asked for
        // would make piece 0 and break the next rule.
        const int piece = std::min(8192, count - offset);
        FUZZ_CHECK(piece > 0);
        checkReadCommand(writes[w], address + uint32_t(offset), piece);
        if (!writes[w].ok) {
            FUZZ_CHECK(w + 1 == writes.size());
            whole = false;
            break;
        }
        FUZZ_CHECK(r < reads.size());
        const FuzzPlatform::Read& read = reads[r++];
        FUZZ_CHECK(read.path == kResponsePath && read.offset == 0 && read.seq > writes[w].seq);
        // A small piece still reads 1024 bytes, so the device file can give more than was asked
        // for. Only the first `piece` bytes are compared with dest.
        FUZZ_CHECK(read.length == std::max(piece, 1024));
        const bool full = read.got >= std::min<qint64>(piece, read.length);
        if (full) {
            // The piece holds the answer's first bytes.
            FUZZ_CHECK(std::memcmp(dest.data() + offset, read.served.constData(), size_t(piece)) == 0);
        }
        // Below 8192 the result is the raw number of bytes read, not clipped to count: asking for
        // 100 may return 1024. Exactly 8192 already follows the all-or-nothing rule, though it is
        // a single command.
        if (count < 8192) {
            FUZZ_CHECK(writes.size() == 1 && result == read.got);
            return;
        }
        // The whole read is required here, not just the piece. With count 8193 the last piece is 1
        // byte but its read is 1024, so 500 bytes cover the piece and the call still returns 0.
        if (read.got < read.length) {
            FUZZ_CHECK(w + 1 == writes.size());
            whole = false;
            break;
        }
        offset += piece;
    }
    // Every logged read has to belong to a command that was written; a read after a failed write
    // would be left over here.
    FUZZ_CHECK(r == reads.size());
    // A small count gets this far only when its one write failed, because a successful write
    // returns from inside the loop.
    if (count < 8192) {
        FUZZ_CHECK(writes.size() == 1 && !writes[0].ok && result == 0);
        return;
    }
    // Cut up: all of it or nothing.
    FUZZ_CHECK(result == (whole ? count : 0));
    // Catches a call that stops early without a failure and still reports success.
    if (whole)
        FUZZ_CHECK(offset == count);
}

// Covers both forms of CART_READ_WORD: one returns success and fills value, the other returns only
// the word, so its failure looks the same as a word that is 0.
void readWord(FuzzInput& in)
{
    Rig rig(in);
    const uint32_t address = in.u32() & 0xFFFFF;
    const bool twoForms = in.flag();
    // Starts as a fuzzer value, so the check for 0 after a failure proves that the two-argument
    // form clears it.
    uint16_t value = in.u16();
    bool ok = true;
    if (twoForms)
        ok = CART_READ_WORD(rig.link, address, value);
    else
        value = CART_READ_WORD(rig.link, address);

    const auto& writes = rig.platform.writes;
    const auto& reads = rig.platform.reads;
    FUZZ_CHECK(writes.size() == 1);
    const SentBlock b = onlyBlock(writes[0]);
    FUZZ_CHECK(b.blockClass == 0x0A && b.opcode == 0x05 && b.address == address && b.count == 2);
    const bool read = writes[0].ok && reads.size() == 1 && reads[0].got >= 2;
    FUZZ_CHECK(reads.size() == (writes[0].ok ? 1u : 0u));
    if (twoForms)
        FUZZ_CHECK(ok == read);
    if (read) {
        FUZZ_CHECK(reads[0].path == kResponsePath && reads[0].offset == 0);
        // The casts to uint8_t matter: where char is signed, a byte of 0x80 or more would be
        // sign-extended and spoil the high half of the word.
        FUZZ_CHECK(value == uint16_t(uint8_t(reads[0].served[0]) | uint8_t(reads[0].served[1]) << 8));
    } else {
        FUZZ_CHECK(value == 0);
    }
}

// The key is all or nothing: 16 bytes as served, or 16 zeros. Filling the buffer from the fuzzer
// first shows that a failure wipes what was there, and that no part of a short answer stays
// behind.
void deviceKey(FuzzInput& in)
{
    Rig rig(in);
    std::vector<uint8_t> key(16);
    in.fill(key.data(), key.size());
    const bool ok = requestDeviceKey(rig.link, key.data());
    const auto& writes = rig.platform.writes;
    const auto& reads = rig.platform.reads;
    FUZZ_CHECK(writes.size() == 1);
    const SentBlock b = onlyBlock(writes[0]);
    FUZZ_CHECK(b.blockClass == 0xF0 && b.opcode == 0x04);
    FUZZ_CHECK(reads.size() == (writes[0].ok ? 1u : 0u));
    const bool whole = !reads.empty() && reads[0].got >= 16;
    FUZZ_CHECK(ok == whole);
    if (whole)
        FUZZ_CHECK(std::memcmp(key.data(), reads[0].served.constData(), 16) == 0);
    else
        FUZZ_CHECK(std::all_of(key.begin(), key.end(), [](uint8_t v) { return v == 0; }));
}

// Checks where readAligned places its one read and which bytes it hands back, for aligned and
// unaligned offsets and for lengths 1 to 3000.
void aligned(FuzzInput& in)
{
    FuzzPlatform platform(in);
    SystemLink link(platform);
    link.setDriveRoot(kRoot);
    qint64 offset = 0;
    switch (in.byte() % 3) {
    case 0: offset = 0; break;
    case 1: offset = in.u16() & 0x3FF; break;
    default: offset = qint64(in.u32() & 0x1FFFFFF); break;
    }
    const qint64 length = 1 + in.u16() % 3000;
    std::vector<uint8_t> dest(static_cast<size_t>(length));
    const qint64 result = link.readAligned(kResponsePath, dest.data(), length, offset);

    FUZZ_CHECK(platform.writes.empty() && platform.reads.size() == 1);
    const FuzzPlatform::Read& read = platform.reads.front();
    // An offset that is a multiple of 1024 is used unchanged. Any other keeps only bits 10 to 23,
    // so 0x234567 is read from 0x234400.
    const qint64 position = (offset & 0x3FF) == 0 ? offset : (offset & 0xFFFC00);
    FUZZ_CHECK(read.offset == position);
    // Long reads go straight into dest, so a short read comes back as its own count and the bytes
    // are compared from the start of the served data.
    if (length >= 1024) {
        FUZZ_CHECK(read.length == length && result == read.got);
        FUZZ_CHECK(std::memcmp(dest.data(), read.served.constData(), size_t(read.got)) == 0);
        return;
    }
    // A short request is cut out of a 2048-byte read. That is enough for the worst case, 1023
    // bytes skipped plus 1023 wanted, 2046 in all.
    const qint64 from = offset & 0x3FF;
    FUZZ_CHECK(read.length == 2048);
    FUZZ_CHECK(result == 0 || result == length);
    // What counts is whether the wanted range arrived, not whether the read was whole: with from
    // 100 and length 50, 150 bytes are enough.
    FUZZ_CHECK((result == length) == (read.got >= from + length));
    if (result == length)
        FUZZ_CHECK(std::memcmp(dest.data(), read.served.constData() + from, size_t(length)) == 0);
}

void systemAnswers(FuzzInput& in)
{
    FuzzPlatform platform(in);
    SystemLink link(platform);
    link.setDriveRoot(kRoot);
    const auto& writes = platform.writes;
    const auto& reads = platform.reads;
    if (in.flag()) {
        const int count = 1 + in.byte() % 64;
        std::vector<uint8_t> dest(static_cast<size_t>(count));
        const bool ok = SYS_GET_INFO(link, dest.data(), count);
        FUZZ_CHECK(writes.size() == 1 && checkedBlocks(writes[0].data).front().opcode == 0x04);
        FUZZ_CHECK(reads.size() == (writes[0].ok ? 1u : 0u));
        // An answer longer than count is still good, and only its first count bytes are compared.
        const bool whole = !reads.empty() && reads[0].got >= count;
        FUZZ_CHECK(ok == whole);
        if (whole)
            FUZZ_CHECK(std::memcmp(dest.data(), reads[0].served.constData(), size_t(count)) == 0);
        return;
    }
    const uint32_t address = in.u32();
    const uint32_t crc = SYS_PAGE_CRC(link, address);
    FUZZ_CHECK(writes.size() == 1);
    const SentBlock b = checkedBlocks(writes[0].data).front();
    FUZZ_CHECK(b.blockClass == 0xF0 && b.opcode == 0xE2 && b.address == address);
    FUZZ_CHECK(reads.size() == (writes[0].ok ? 1u : 0u));
    // The answer is two bytes, low byte first, so the upper half of crc stays 0. A failure also
    // gives 0, which the caller can't tell from a page whose CRC is 0.
    if (!reads.empty() && reads[0].got >= 2)
        FUZZ_CHECK(crc == (uint32_t(uint8_t(reads[0].served[0])) | uint32_t(uint8_t(reads[0].served[1])) << 8));
    else
        FUZZ_CHECK(crc == 0);
}

} // namespace

// An empty input is valid: it picks flashId, whose writes succeed and whose read returns zeros, so
// no chip is found.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // Saved inputs depend on this mapping. Changing the modulus or the order of the cases sends
    // them to other entry points.
    switch (in.byte() % 6) {
    case 0: flashId(in); break;
    case 1: cartRead(in); break;
    case 2: readWord(in); break;
    case 3: deviceKey(in); break;
    case 4: aligned(in); break;
    default: systemAnswers(in); break;
    }
    return 0;
}
