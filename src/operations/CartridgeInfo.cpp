#include "operations/CartridgeInfo.h"

#include "cart/HeaderRead.h"
#include "cart/TransferSizes.h"
#include "device/CartridgeCommands.h"
#include "device/DeviceClaim.h"
#include "device/DeviceTexts.h"
#include "operations/BankCopy.h"
#include "operations/DumpReport.h"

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
    const int count = romSize / kBankSize;
    if (count < 1 || count > kRomBankCount || romSize % kBankSize != 0)
        return;
    std::vector<uint8_t> bank(kBankSize);
    DumpDigest digest;
    for (int i = 0; i < count; ++i) {
        const int number = kRomBankCount - count + i;
        if (CART_WRITE_PORT(link, kRomBankPort, uint16_t(number)) == 0
            || !readRomWindow(link, bank.data(), kBankSize)) {
            info.outcome = InfoOutcome::ChecksumUnreadable;
            info.checksumBank = number;
            info.checksumError = link.lastError();
            info.deviceGone = isDeviceGone(info.checksumError);
            return;
        }
        digest.add(bank.data(), kBankSize);
        if (stop && stop()) {
            info.outcome = InfoOutcome::ChecksumStopped;
            return;
        }
    }
    info.computedChecksum = digest.computedChecksum(romSize);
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
    if (!claim.held()) {
        info.outcome = InfoOutcome::DeviceInUse;
        info.refusal = claim.refusal;
        return info;
    }
    if (CART_INIT(link) == 0) {
        info.outcome = InfoOutcome::InitFailed;
        return info;
    }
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
    info.header = read.header;
    info.headerBytes = read.bytes;
    if (read.header.romSize == 0) {
        // An erased flash chip reads 0xFF everywhere: a healthy, empty cartridge.
        const bool erased = std::all_of(read.bytes.begin(), read.bytes.end(), [](uint8_t b) { return b == 0xFF; });
        info.outcome = erased && info.flash ? InfoOutcome::Blank : InfoOutcome::RomSizeUnknown;
        return info;
    }
    info.outcome = InfoOutcome::Reported;
    if (request.headerChecksum)
        romChecksum(link, read.header.romSize, request.stop, info);
    return info;
}

QList<InfoLine> infoLines(const CartridgeInfo& info)
{
    QList<InfoLine> lines;
    const auto failure = [&lines](const QString& text) { lines.append(InfoLine{text, true}); };
    const auto line = [&lines](const QString& text) { lines.append(InfoLine{text, false}); };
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
    if (info.flash) {
        const FlashChipInfo& flash = *info.flash;
        line(QCoreApplication::translate("CartridgeInfo", "\r\n--Flash cart information--"));
        if (flash.sizeBytes != 0) {
            line(QCoreApplication::translate("CartridgeInfo", "FLASH SIZE: ") + num(flash.sizeBytes / 1024)
                 + QCoreApplication::translate("CartridgeInfo", "KB"));
            // The whole line is the catalogue's key (kFlashTypeLines).
            const QByteArray type = QByteArray("FLASH TYPE: ") + codeNames(flash.speedClass).shown;
            line(QCoreApplication::translate("CartridgeInfo", type.constData()));
        } else {
            line(QCoreApplication::translate("CartridgeInfo", "Unknow FLASH SIZE: ") + num(flash.manufacturerId)
                 + QCoreApplication::translate("CartridgeInfo", ".") + num(flash.deviceId));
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
                + num(info.headerBytes[4]));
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
    line(QCoreApplication::translate("CartridgeInfo", "\r\n--Game information--"));
    line(QCoreApplication::translate("CartridgeInfo", "ROM SIZE: ") + num(info.header.romSize / 1024)
         + QCoreApplication::translate("CartridgeInfo", "KB"));
    line(QCoreApplication::translate("CartridgeInfo", "RAM SIZE: ") + num(info.header.saveSize)
         + QCoreApplication::translate("CartridgeInfo", "B"));
    line(QCoreApplication::translate("CartridgeInfo", "RAM TYPE: ")
         + QLatin1String(codeNames(info.header.saveType).shown));
    if (info.outcome == InfoOutcome::ChecksumUnreadable) {
        failure(QCoreApplication::translate("CartridgeInfo", "Can not read cartridge bank %1 for the header checksum (%2).")
                    .arg(num(info.checksumBank), errorText(info.checksumError)));
        if (info.deviceGone)
            failure(deviceText("Device removed."));
    } else if (info.outcome == InfoOutcome::ChecksumStopped) {
        failure(QCoreApplication::translate("CartridgeInfo", "Stopped before the whole ROM was read for the header checksum."));
    }
    return lines;
}

bool infoEndsWithRule(const CartridgeInfo& info)
{
    return info.outcome == InfoOutcome::HeaderUnreadable || info.outcome == InfoOutcome::RomSizeUnknown
           || info.headerDecoded() || info.outcome == InfoOutcome::Blank;
}

} // namespace korvo
