/*
 * Builds the text report on the inserted cartridge and hands it line by line to a sink, which
 * decides where it is shown. A run opens and claims the device, tries to identify a flash chip,
 * then reads the header, and only a header with a known ROM size leads to the game information and
 * to applyHeader. Each step that fails writes its own lines to the sink, sets the outcome and
 * returns false, so callers just stop. The opening and header steps also work without the flash
 * step, for callers that need only the sizes.
 */
#include "cart/InfoReport.h"

#include "cart/FlashChip.h"
#include "cart/HeaderRead.h"
#include "device/DeviceClaim.h"
#include "device/CartridgeCommands.h"

#include <QCoreApplication>

namespace korvo {

// Every text is the cartridge tab's: the report is what its Info button shows.

namespace {

// The flash type lines, as the report builds them from the speed class names.
[[maybe_unused]] const char* const kFlashTypeLines[] = {
    QT_TRANSLATE_NOOP("TabWSC", "FLASH TYPE: LOW SPEED"),
    QT_TRANSLATE_NOOP("TabWSC", "FLASH TYPE: HIGH SPEED"),
    QT_TRANSLATE_NOOP("TabWSC", "FLASH TYPE: FAST SPEED"),
};

QString num(qint64 value)
{
    return QString::number(value, 10);
}

void reportFlash(const FlashChipInfo& flash, InfoReportSink& sink)
{
    sink.line(QCoreApplication::translate("TabWSC", "\r\n--Flash cart information--"));
    // Size 0 means a chip answered with ids the table does not hold; those are printed in decimal,
    // so 0x20 and 0x10 give "32.16".
    if (flash.sizeBytes != 0) {
        sink.line(QCoreApplication::translate("TabWSC", "FLASH SIZE: ") + num(flash.sizeBytes / 1024)
                  + QCoreApplication::translate("TabWSC", "KB"));
        // The whole line is the catalogue's key (kFlashTypeLines).
        const QByteArray line = QByteArray("FLASH TYPE: ") + codeNames(flash.speedClass).shown;
        sink.line(QCoreApplication::translate("TabWSC", line.constData()));
    } else {
        sink.line(QCoreApplication::translate("TabWSC", "Unknow FLASH SIZE: ") + num(flash.manufacturerId)
                  + QCoreApplication::translate("TabWSC", ".") + num(flash.deviceId));
    }
}


} // namespace

bool openReport(CartridgeLink& link, InfoReportSink& sink, InfoOutcome& outcome, DeviceClaim& claim)
{
    if (!link.findDevice()) {
        sink.failure(QCoreApplication::translate("TabWSC", "Can not found ZIR Driver."));
        outcome = InfoOutcome::NoDevice;
        return false;
    }
    // Claimed before CART_INIT, so a refusal ends the report without initialising a device that
    // another program holds.
    claim = claimDevice(link.platform(), link.rootPath(), "TabWSC");
    if (!claim.held()) {
        sink.failure(claim.refusal);
        outcome = InfoOutcome::DeviceInUse;
        return false;
    }
    if (CART_INIT(link) == 0) {
        sink.failure(QCoreApplication::translate("TabWSC", "Initialize device error."));
        outcome = InfoOutcome::InitFailed;
        return false;
    }
    return true;
}

// Writes `header` only on success; on failure the caller's copy keeps its old values and the sink
// gets a closing separator.
bool readReportHeader(CartridgeLink& link, InfoReportSink& sink, CartridgeHeader& header, InfoOutcome& outcome)
{
    const CartridgeHeaderRead read = readCartridgeHeader(link);
    if (!read.readable) {
        sink.failure(QCoreApplication::translate("TabWSC", "Can not read cartridge header."));
        if (isDeviceGone(read.error))
            sink.failure(QCoreApplication::translate("TabWSC", "Device removed."));
        sink.separator();
        outcome = InfoOutcome::HeaderUnreadable;
        return false;
    }
    if (read.header.romSize == 0) {
        // The raw code is appended in decimal: the size table ends at 9, so a code of 10 is shown
        // as 10.
        sink.failure(QCoreApplication::translate("TabWSC", "Can not detect cartridge infomation.") + num(read.bytes[4]));
        // Code 255 is what the bus gives when nothing drives it: an empty
        // slot, or a flash chip that has been erased.
        if (read.bytes[4] == 0xFF)
            sink.failure(QCoreApplication::translate("TabWSC", "No cartridge answers: the header reads 0xFF."));
        sink.separator();
        outcome = InfoOutcome::RomSizeUnknown;
        return false;
    }
    header = read.header;
    return true;
}

bool readHeaderForSize(CartridgeLink& link, InfoReportSink& sink, CartridgeHeader& header, InfoOutcome& outcome)
{
    DeviceClaim claim;
    // The && keeps the header from being read when opening failed, and the claim ends with this
    // function.
    return openReport(link, sink, outcome, claim) && readReportHeader(link, sink, header, outcome);
}

InfoOutcome runInfoReport(CartridgeLink& link, InfoReportSink& sink)
{
    InfoOutcome outcome = InfoOutcome::Reported;
    // Held until the report ends: the flash id read and reset, and the
    // header read, are not mixed with another program's commands.
    DeviceClaim claim;
    if (!openReport(link, sink, outcome, claim))
        return outcome;

    FlashChipInfo flash;
    // Finding no flash chip is no failure: the report goes on to the header. Coming first, this
    // step can still describe an erased flash cartridge whose header then gives no ROM size.
    if (identifyFlash(link, flash))
        reportFlash(flash, sink);

    CartridgeHeader header;
    if (!readReportHeader(link, sink, header, outcome))
        return outcome;

    sink.line(QCoreApplication::translate("TabWSC", "\r\n--Game information--"));
    sink.line(QCoreApplication::translate("TabWSC", "ROM SIZE: ") + num(header.romSize / 1024)
              + QCoreApplication::translate("TabWSC", "KB"));
    // Shown in bytes, unlike the ROM size: the smallest save memory, 128 bytes, would come out as
    // 0 in whole KB.
    sink.line(QCoreApplication::translate("TabWSC", "RAM SIZE: ") + num(header.saveSize)
              + QCoreApplication::translate("TabWSC", "B"));
    sink.line(QCoreApplication::translate("TabWSC", "RAM TYPE: ")
              + QLatin1String(codeNames(header.saveType).shown));
    sink.applyHeader(header);
    sink.separator();
    return InfoOutcome::Reported;
}

} // namespace korvo
