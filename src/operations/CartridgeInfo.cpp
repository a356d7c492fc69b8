/*
 * Gathers what the device, flash chip and cartridge header tell into one `CartridgeInfo`, then
 * turns that value into log lines. `readCartridgeInfo` does the device traffic in a fixed order
 * and stops at the first outcome that rules out the rest; `romChecksum` adds the optional sum of
 * the ROM. `infoLines` and `infoEndsWithRule` touch no device: they work from the stored outcome
 * and fields, so a field must be filled before the return that its line depends on.
 */
#include "operations/CartridgeInfo.h"

#include "cart/HeaderRead.h"
#include "cart/TransferSizes.h"
#include "device/CartridgeCommands.h"
#include "device/DeviceClaim.h"
#include "device/DeviceTexts.h"
#include "operations/BankLoop.h"
#include "operations/DumpDigest.h"
#include "operations/RunReport.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace korvo {

namespace {

// The flash type lines, as the report builds them from the speed class names.
[[maybe_unused]] const char* const kFlashTypeLines[] = {
    QT_TRANSLATE_NOOP("CartridgeInfo", "FLASH TYPE: LOW SPEED"),
    QT_TRANSLATE_NOOP("CartridgeInfo", "FLASH TYPE: HIGH SPEED"),
    QT_TRANSLATE_NOOP("CartridgeInfo", "FLASH TYPE: FAST SPEED"),
};

// The top romSize bytes of the bus, bank by bank as a dump reads them, into
// the dump's digest; its checksum rule gives the sum, stored in `info`. A
// bank that could not be selected or read, or a stop, ends it without a sum
// and with the outcome that says so.
void romChecksum(CartridgeLink& link, int32_t romSize, const std::function<bool()>& stop, CartridgeInfo& info)
{
    // A ROM size that is no whole number of banks, or more banks than the port has, cannot be
    // walked. The return leaves the outcome as the caller set it and `computedChecksum` empty, so
    // a missing sum does not by itself mean a failed read.
    const BankSpan span = romSpan(romSize);
    if (span.count < 1 || span.count > kRomBankCount || romSize % kBankSize != 0)
        return;
    DumpDigest digest;
    // The loop reads into its own buffer, and the digest copies each bank in `add`, so the next
    // bank may overwrite it. `stop` is asked after the last bank too: a stop at that point still
    // gives ChecksumStopped and no sum, though all the bytes were read. An empty `stop` lets the
    // walk run to its end.
    const BankLoopEnd end = BankLoop(link, span)
                                .reading(readRomWindow)
                                .pacing([&stop](int) { return !(stop && stop()); })
                                .run([&digest](const BankVisit& visit) {
                                    digest.add(visit.bytes, visit.length);
                                    return true;
                                });
    switch (end.stop) {
    case BankStop::None:
        info.computedChecksum = digest.computedChecksum(romSize);
        return;
    case BankStop::Select:
    case BankStop::Read:
    // The step above returns true each time, so this stop does not arise here; it shares the
    // failure path to keep the switch complete.
    case BankStop::Step:
        info.outcome = InfoOutcome::ChecksumUnreadable;
        info.checksumBank = end.bank;
        info.checksumError = end.cause;
        info.deviceGone = isDeviceGone(info.checksumError);
        return;
    case BankStop::Cancelled:
        info.outcome = InfoOutcome::ChecksumStopped;
        return;
    }
}

} // namespace

CartridgeInfo readCartridgeInfo(CartridgeLink& link, const InfoRequest& request)
{
    CartridgeInfo info;
    if (!link.findDevice()) {
        info.outcome = InfoOutcome::NoDevice;
        info.sighting = lookForDevice(link.platform());
        return info;
    }
    info.root = link.rootPath();
    info.identity = link.identity();
    // Held until Info ends: the flash id read and reset, and the header read,
    // are not mixed with another program's commands.
    const DeviceClaim claim = claimDevice(link.platform(), info.root);
    // The claim's text is copied into `info` because the claim itself ends with this function.
    // `root` and `identity` are already set, so a refused result still says which device was
    // found.
    if (!claim.held()) {
        info.outcome = InfoOutcome::DeviceInUse;
        info.refusal = claim.refusal;
        return info;
    }
    if (CART_INIT(link) == 0) {
        info.outcome = InfoOutcome::InitFailed;
        return info;
    }
    // A chip that does not answer is no failure: `flash` stays empty and the header is read all
    // the same.
    if (request.identifyFlash) {
        FlashChipInfo chip;
        if (identifyFlash(link, chip))
            info.flash = chip;
    }
    const CartridgeHeaderRead read = readCartridgeHeader(link);
    if (!read.readable) {
        info.outcome = InfoOutcome::HeaderUnreadable;
        info.deviceGone = isDeviceGone(read.error);
        return info;
    }
    // Both forms are kept before the ROM size is tested, since the report of an unknown size
    // prints the raw byte 4 of `headerBytes`.
    info.header = read.header;
    info.headerBytes = read.bytes;
    if (read.header.romSize == 0) {
        // An erased flash chip reads 0xFF everywhere: a healthy, empty cartridge.
        const bool erased = std::all_of(read.bytes.begin(), read.bytes.end(), [](uint8_t b) { return b == 0xFF; });
        // Blank needs both signs: 0xFF in each header byte and a chip that answered. An empty slot
        // can read 0xFF too, so without a chip, or with `identifyFlash` off, the same bytes end as
        // RomSizeUnknown.
        info.outcome = erased && info.flash ? InfoOutcome::Blank : InfoOutcome::RomSizeUnknown;
        return info;
    }
    // Set before the sum is tried, because `romChecksum` changes the outcome only when a read
    // fails or is stopped. Setting it afterwards would hide both.
    info.outcome = InfoOutcome::Reported;
    if (request.headerChecksum)
        romChecksum(link, read.header.romSize, request.stop, info);
    return info;
}

// The early returns follow the order in which the data was gathered: device failures first, then
// the chip, then the header, then the game. Each block may therefore rely on the fields that the
// outcomes already dealt with would have left unset.
QList<InfoLine> infoLines(const CartridgeInfo& info)
{
    QList<InfoLine> lines;
    const auto add = [&lines](const QString& text, bool failure, InfoItem item = InfoItem::Text,
                              const QString& label = QString(), qint64 bytes = 0) {
        InfoLine line;
        line.text = text;
        line.failure = failure;
        line.item = item;
        line.label = label;
        line.bytes = bytes;
        lines.append(line);
    };
    const auto failure = [&add](const QString& text) { add(text, true); };
    const auto line = [&add](const QString& text) { add(text, false); };
    const auto heading = [&add](const char* text) {
        add(QCoreApplication::translate("CartridgeInfo", text), false, InfoItem::Heading);
    };
    // The log writes a size in whole units of its own (KB, B).
    const auto size = [&add](const char* label, qint64 bytes, qint64 shown, const char* unit) {
        // The label is translated once and used twice, as the start of the line and as the item's
        // own label. `bytes` keeps the exact size while `shown` is the figure printed: 524288
        // bytes with the unit KB prints 512.
        const QString translated = QCoreApplication::translate("CartridgeInfo", label);
        add(translated + QString::number(shown) + QCoreApplication::translate("CartridgeInfo", unit), false, InfoItem::Size,
            translated, bytes);
    };
    // These outcomes come before the chip and header reads, so there is nothing more to report.
    switch (info.outcome) {
    case InfoOutcome::NoDevice:
        failure(deviceText("Can not found ZIR Driver."));
        return lines;
    case InfoOutcome::DeviceInUse:
        failure(info.refusal);
        return lines;
    case InfoOutcome::InitFailed:
        failure(deviceText("Initialize device error."));
        return lines;
    default:
        break;
    }
    // Comes ahead of the header's failures, so a chip that answered is still reported when the
    // header is unreadable or blank.
    if (info.flash) {
        const FlashChipInfo& flash = *info.flash;
        heading("\r\n--Flash cart information--");
        if (flash.sizeBytes != 0) {
            size("FLASH SIZE: ", flash.sizeBytes, flash.sizeBytes / 1024, "KB");
            // The whole line is the catalogue's key (kFlashTypeLines).
            const QByteArray type = QByteArray("FLASH TYPE: ") + codeNames(flash.speedClass).shown;
            // The key is put together at run time, so it must equal an entry of kFlashTypeLines
            // letter for letter; otherwise `translate` gives back the untranslated text.
            line(QCoreApplication::translate("CartridgeInfo", type.constData()));
        } else {
            // A chip that answered with no known size shows its two ids in decimal with a dot
            // between: 0xC2 and 0x10 end the line as 194.16.
            line(QCoreApplication::translate("CartridgeInfo", "Unknow FLASH SIZE: ") + QString::number(flash.manufacturerId)
                 + QCoreApplication::translate("CartridgeInfo", ".") + QString::number(flash.deviceId));
        }
    }
    if (info.outcome == InfoOutcome::HeaderUnreadable) {
        failure(QCoreApplication::translate("CartridgeInfo", "Can not read cartridge header."));
        if (info.deviceGone)
            failure(deviceText("Device removed."));
        return lines;
    }
    if (info.outcome == InfoOutcome::RomSizeUnknown) {
        failure(QCoreApplication::translate("CartridgeInfo", "Can not detect cartridge infomation.")
                + QString::number(info.headerBytes[4]));
        // Code 255 is what the bus gives when nothing drives it: an empty
        // slot, or a flash chip that has been erased.
        if (info.headerBytes[4] == 0xFF)
            failure(QCoreApplication::translate("CartridgeInfo", "No cartridge answers: the header reads 0xFF."));
        return lines;
    }
    if (info.outcome == InfoOutcome::Blank) {
        line(QCoreApplication::translate("CartridgeInfo", "Blank flash cartridge (erased): no game on it yet."));
        return lines;
    }
    // From here on the header gave a ROM size. A failed or stopped sum adds its line after the
    // game's, since the header's fields still hold.
    heading("\r\n--Game information--");
    size("ROM SIZE: ", info.header.romSize, info.header.romSize / 1024, "KB");
    size("RAM SIZE: ", info.header.saveSize, info.header.saveSize, "B");
    line(QCoreApplication::translate("CartridgeInfo", "RAM TYPE: ")
         + QLatin1String(codeNames(info.header.saveType).shown));
    if (info.outcome == InfoOutcome::ChecksumUnreadable) {
        failure(QCoreApplication::translate("CartridgeInfo", "Can not read cartridge bank %1 for the header checksum (%2).")
                    .arg(QString::number(info.checksumBank), errorText(info.checksumError)));
        if (info.deviceGone)
            failure(deviceText("Device removed."));
    } else if (info.outcome == InfoOutcome::ChecksumStopped) {
        failure(QCoreApplication::translate("CartridgeInfo", "Stopped before the whole ROM was read for the header checksum."));
    }
    return lines;
}

// No device, a device in use and a failed initialization give false, as they end before the header
// read.
bool infoEndsWithRule(const CartridgeInfo& info)
{
    return info.outcome == InfoOutcome::HeaderUnreadable || info.outcome == InfoOutcome::RomSizeUnknown
           || info.headerDecoded() || info.outcome == InfoOutcome::Blank;
}

} // namespace korvo
