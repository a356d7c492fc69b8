#include "cli/SizeChoice.h"

#include "cli/ConsoleOutput.h"
#include "cli/InterruptGuard.h"
#include "cli/JsonReports.h"
#include "cli/TransferSize.h"
#include "operations/CartridgeInfo.h"

#include <QCoreApplication>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The header read and decoded, or nothing after Info's own lines (and, when
// the ROM size code is unknown, a hint) have said why on standard error. Info
// without the flash identification: an auto size costs the transfer its own
// device search, CART_INIT and one read of the header.
std::optional<CartridgeHeader> readHeader(CliSession& session)
{
    InfoRequest request;
    request.identifyFlash = false;
    const CartridgeInfo info = readCartridgeInfo(session.cartridge(), request);
    if (info.reported())
        return info.header;
    // --json: why no transfer began, as info --json names it.
    session.json()[QStringLiteral("result")] = QLatin1String(infoResultName(info.outcome));
    for (const InfoLine& line : infoLines(info))
        (line.failure ? printError : printNote)(line.text);
    if (info.outcome == InfoOutcome::RomSizeUnknown)
        printError(tr("The cartridge header gives no size; give --size to choose one."));
    return std::nullopt;
}

std::optional<int32_t> romSizeFromHeader(CliSession& session)
{
    const std::optional<CartridgeHeader> header = readHeader(session);
    if (!header)
        return std::nullopt;
    const int32_t romSize = header->romSize;
    if (romSizeChoices.indexOf(romSize) < 0) {
        printError(tr("The cartridge header gives a ROM size of %1, which the device can not dump "
                      "(it dumps %2); give --size to choose one.")
                       .arg(bytesAndBitsText(romSize), bitForms(romSizeChoices)));
        return std::nullopt;
    }
    printNote(tr("Cartridge header: ROM size %1.").arg(bytesAndBitsText(romSize)));
    return romSize;
}

std::optional<int32_t> saveSizeFromHeader(CliSession& session)
{
    const std::optional<CartridgeHeader> header = readHeader(session);
    if (!header)
        return std::nullopt;
    if (header->saveType == SaveType::None || header->saveSize == 0) {
        printError(tr("The cartridge header names no save memory; there is nothing to read."));
        return std::nullopt;
    }
    if (header->saveType != SaveType::Sram) {
        printError(tr("The cartridge's save memory is EEPROM, %1; only SRAM can be read.")
                       .arg(bytesAndBitsText(header->saveSize)));
        return std::nullopt;
    }
    if (sramSizeChoices.indexOf(header->saveSize) < 0) {
        printError(tr("The cartridge header gives an SRAM size of %1, which is not one the device reads; "
                      "give --size to choose one.").arg(bytesAndBitsText(header->saveSize)));
        return std::nullopt;
    }
    printNote(tr("Cartridge header: save memory SRAM %1.").arg(bytesAndBitsText(header->saveSize)));
    return header->saveSize;
}

// --size when given, else the header's size; the transfer says which size it
// moves, in bytes and in bits. Both ways give only sizes of `list`.
std::optional<int32_t> chooseSize(CliSession& session, const ChoiceList& list,
                                  std::optional<int32_t> (*fromHeader)(CliSession&), const char* announce)
{
    std::optional<int32_t> size = session.options().size;
    if (*size == 0) {
        size = fromHeader(session);
        // A signal during the header read takes effect once it has ended.
        if (InterruptGuard::interrupted())
            return std::nullopt;
    }
    if (!size)
        return std::nullopt;
    printNote(tr(announce).arg(bytesAndBits(list[list.indexOf(*size)])));
    return size;
}

} // namespace

std::optional<int32_t> chooseRomSize(CliSession& session)
{
    return chooseSize(session, romSizeChoices, romSizeFromHeader, QT_TRANSLATE_NOOP("KorvoCli", "Dumping %1."));
}

std::optional<int32_t> chooseSaveSize(CliSession& session)
{
    return chooseSize(session, sramSizeChoices, saveSizeFromHeader,
                      QT_TRANSLATE_NOOP("KorvoCli", "Reading %1 of SRAM."));
}

} // namespace korvo::cli
