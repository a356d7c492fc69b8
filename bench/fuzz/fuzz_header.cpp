// The cartridge header: its decoding, its one read from the bus, and the
// information report that reads it, over a platform whose every answer is the
// fuzzer's. The first byte picks which of the three an input drives.

#include "FuzzPlatform.h"

#include "cart/CartridgeHeader.h"
#include "cart/HeaderRead.h"
#include "cart/TransferSizes.h"
#include "device/CartridgeLink.h"
#include "operations/CartridgeInfo.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace korvo;
using namespace korvo::fuzz;

namespace {

const QString kRoot = QStringLiteral("/media/ZIR");
const QString kBusPath = kRoot + QStringLiteral("/DUMP.ROM");

bool sameHeader(const CartridgeHeader& a, const CartridgeHeader& b)
{
    return a.romSize == b.romSize && a.saveSize == b.saveSize && a.saveType == b.saveType;
}

CartridgeHeader decoded(const uint8_t* bytes)
{
    CartridgeHeader header;
    decodeHeader(bytes, header);
    return header;
}

// The 10 header bytes in a heap block of exactly that size, so a read past
// them is an AddressSanitizer report.
void decodeOne(FuzzInput& in)
{
    std::vector<uint8_t> bytes(kHeaderSize);
    in.fill(bytes.data(), bytes.size());

    // Every field is set, whatever the structure held before.
    CartridgeHeader header;
    header.romSize = header.saveSize = -1;
    header.saveType = SaveType(-1);
    decodeHeader(bytes.data(), header);

    const uint8_t romCode = bytes[4];
    if (romCode >= 10) {
        FUZZ_CHECK(header.romSize == 0);
    } else {
        FUZZ_CHECK(header.romSize > 0 && header.romSize % 0x20000 == 0 && header.romSize <= kLargestRom);
        if (romCode > 0) {
            std::vector<uint8_t> smaller = bytes;
            --smaller[4];
            FUZZ_CHECK(decoded(smaller.data()).romSize < header.romSize);
        }
    }

    FUZZ_CHECK(code(header.saveType) >= code(SaveType::None) && code(header.saveType) <= code(SaveType::Eeprom));
    FUZZ_CHECK((header.saveType == SaveType::None) == (header.saveSize == 0));
    if (header.saveType == SaveType::Sram)
        FUZZ_CHECK(sramSizeChoices.indexOf(header.saveSize) >= 0 && header.saveSize <= kLargestSave);
    if (header.saveType == SaveType::Eeprom)
        FUZZ_CHECK(eepromSizeChoices.indexOf(header.saveSize) >= 0);

    // Only bytes 4 and 5 count.
    std::vector<uint8_t> other(kHeaderSize);
    in.fill(other.data(), other.size());
    other[4] = bytes[4];
    other[5] = bytes[5];
    FUZZ_CHECK(sameHeader(decoded(other.data()), header));
}

void readOnce(FuzzInput& in)
{
    FuzzPlatform platform(in);
    CartridgeLink link(platform);
    link.setRootPath(kRoot);

    const CartridgeHeaderRead read = readCartridgeHeader(link);

    // One read of the header block, and no command at all.
    FUZZ_CHECK(platform.writes.empty());
    FUZZ_CHECK(platform.reads.size() == 1);
    const FuzzPlatform::Read& bus = platform.reads.front();
    FUZZ_CHECK(bus.path == kBusPath && bus.offset == kHeaderBlockAddress && bus.length == kHeaderBlockSize);

    // Only a whole block is decoded; anything less is "not readable".
    FUZZ_CHECK(read.readable == (bus.got >= kHeaderBlockSize));
    if (read.readable) {
        const auto* served = reinterpret_cast<const uint8_t*>(bus.served.constData()) + kHeaderOffsetInBlock;
        FUZZ_CHECK(std::equal(read.bytes.begin(), read.bytes.end(), served));
        FUZZ_CHECK(sameHeader(read.header, decoded(served)));
    } else {
        FUZZ_CHECK(sameHeader(read.header, CartridgeHeader()));
        FUZZ_CHECK(std::all_of(read.bytes.begin(), read.bytes.end(), [](uint8_t b) { return b == 0; }));
        FUZZ_CHECK(read.error == platform.lastError());
    }
}

// Info's report as the tab shows it: its lines, the header's sizes pushed
// into the panel, the rule.
struct RecordingSink {
    enum Event { Line, Separator, Apply };
    std::vector<Event> events;
    QStringList lines;
    std::vector<CartridgeHeader> applied;

    explicit RecordingSink(const CartridgeInfo& info)
    {
        for (const InfoLine& line : infoLines(info)) {
            events.push_back(Line);
            lines << line.text;
        }
        if (info.reported()) {
            events.push_back(Apply);
            applied.push_back(info.header);
        }
        if (infoEndsWithRule(info))
            events.push_back(Separator);
    }
};

bool isCommandFile(const QString& path)
{
    return path == kRoot + QStringLiteral("/CMD.CMD");
}

void report(FuzzInput& in)
{
    FuzzPlatform platform(in);
    Volume volume;
    volume.root = kRoot;
    volume.removable = in.byte() % 8 != 0;
    volume.explicitChoice = in.byte() % 8 == 0;
    volume.label = in.flag() ? QString::fromLatin1(in.text(12)) : QStringLiteral("ZIR_DRIVER");
    platform.volumeList.push_back(volume);

    CartridgeLink link(platform);
    const CartridgeInfo info = readCartridgeInfo(link);
    const RecordingSink sink(info);
    const InfoOutcome outcome = info.outcome;

    for (const QString& line : sink.lines)
        FUZZ_CHECK(!line.isEmpty());

    // No device: nothing was sent.
    if (outcome == InfoOutcome::NoDevice) {
        FUZZ_CHECK(platform.writes.empty());
        FUZZ_CHECK(sink.lines == QStringList{QStringLiteral("Can not found ZIR Driver.")});
        return;
    }
    FUZZ_CHECK(volume.removable);
    FUZZ_CHECK(!platform.writes.empty());
    for (const FuzzPlatform::Write& write : platform.writes)
        FUZZ_CHECK(isCommandFile(write.path));

    const std::vector<SentBlock> init = checkedBlocks(platform.writes.front().data);
    FUZZ_CHECK(init.size() == 1 && init[0].blockClass == 0x0A && init[0].opcode == 0x01);
    if (outcome == InfoOutcome::InitFailed) {
        FUZZ_CHECK(!platform.writes.front().ok && platform.writes.size() == 1);
        FUZZ_CHECK(sink.lines.last() == QStringLiteral("Initialize device error."));
        return;
    }
    FUZZ_CHECK(platform.writes.front().ok);

    // The flash chip's id mode is always left again: every autoselect command
    // (0x90 at 0x20AAA) is followed by a reset (0xF0 at 0x20000), sent whether
    // or not the commands before it got through.
    bool inIdMode = false;
    for (const FuzzPlatform::Write& write : platform.writes) {
        for (const SentBlock& block : checkedBlocks(write.data)) {
            FUZZ_CHECK(block.blockClass == 0x0A);
            if (block.opcode == 0x07 && block.address == 0x20AAA && block.value == 0x90)
                inIdMode = true;
            if (block.opcode == 0x07 && block.address == 0x20000 && block.value == 0xF0)
                inIdMode = false;
        }
    }
    FUZZ_CHECK(!inIdMode);

    // The header is the last thing read, after the last command.
    const FuzzPlatform::Read& last = platform.reads.back();
    FUZZ_CHECK(last.path == kBusPath && last.offset == kHeaderBlockAddress && last.length == kHeaderBlockSize);
    FUZZ_CHECK(last.seq > platform.writes.back().seq);
    FUZZ_CHECK(!sink.events.empty() && sink.events.back() == RecordingSink::Separator);

    const bool whole = last.got >= kHeaderBlockSize;
    const CartridgeHeader header =
        whole ? decoded(reinterpret_cast<const uint8_t*>(last.served.constData()) + kHeaderOffsetInBlock)
              : CartridgeHeader();
    switch (outcome) {
    case InfoOutcome::HeaderUnreadable:
        FUZZ_CHECK(!whole);
        FUZZ_CHECK(sink.applied.empty());
        FUZZ_CHECK(sink.lines.contains(QStringLiteral("Can not read cartridge header.")));
        FUZZ_CHECK(sink.lines.contains(QStringLiteral("Device removed.")) == isDeviceGone(platform.lastError()));
        break;
    case InfoOutcome::RomSizeUnknown:
        FUZZ_CHECK(whole && header.romSize == 0);
        FUZZ_CHECK(sink.applied.empty());
        FUZZ_CHECK(sink.lines.last()
                   == QStringLiteral("Can not detect cartridge infomation.")
                          + QString::number(uint8_t(last.served.at(kHeaderOffsetInBlock + 4))));
        break;
    case InfoOutcome::Reported:
        FUZZ_CHECK(whole && header.romSize != 0);
        FUZZ_CHECK(sink.applied.size() == 1 && sameHeader(sink.applied.front(), header));
        FUZZ_CHECK(sink.lines.contains(QStringLiteral("ROM SIZE: ") + QString::number(header.romSize / 1024)
                                       + QStringLiteral("KB")));
        break;
    case InfoOutcome::NoDevice:
    case InfoOutcome::InitFailed:
        FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.byte() % 3) {
    case 0: decodeOne(in); break;
    case 1: readOnce(in); break;
    default: report(in); break;
    }
    return 0;
}
