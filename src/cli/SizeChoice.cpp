#include "cli/SizeChoice.h"

#include "cli/ConsoleOutput.h"
#include "cli/HeaderProbe.h"
#include "cli/TransferSize.h"

#include <QCoreApplication>

namespace korvo::cli {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("KorvoCli", text);
}

// The header read and decoded, or nothing after the report's own lines (and,
// when the ROM size code is unknown, a hint) have said why.
std::optional<CartridgeHeader> readHeader(CliSession& session)
{
    const HeaderProbe probe = probeHeader(session.cartridge());
    if (probe.known)
        return probe.header;
    for (const QString& line : probe.reportLines)
        printNote(line);
    if (probe.outcome == InfoOutcome::RomSizeUnknown)
        printError(tr("The cartridge header gives no size; give --size to choose one."));
    return std::nullopt;
}

} // namespace

std::optional<int32_t> chooseRomSizeFromHeader(CliSession& session)
{
    const std::optional<CartridgeHeader> header = readHeader(session);
    if (!header)
        return std::nullopt;
    const int32_t romSize = header->romSize;
    if (!isDumpableRomSize(romSize)) {
        printError(tr("The cartridge header gives a ROM size of %1 KB, which the device can not dump "
                      "(it dumps 4Mb 8Mb 16Mb 32Mb 64Mb or 128Mb); give --size to choose one.")
                       .arg(romSize / 1024));
        return std::nullopt;
    }
    printNote(tr("Cartridge header: ROM size %1 KB, dumping %2.").arg(romSize / 1024).arg(romSizeName(romSize)));
    return romSize;
}

std::optional<int32_t> chooseSaveSizeFromHeader(CliSession& session)
{
    const std::optional<CartridgeHeader> header = readHeader(session);
    if (!header)
        return std::nullopt;
    if (header->saveType == 0 || header->saveSize == 0) {
        printError(tr("The cartridge header names no save memory; there is nothing to read."));
        return std::nullopt;
    }
    if (header->saveType != 1) {
        printError(tr("The cartridge's save memory is EEPROM (%1 B); only SRAM can be read.").arg(header->saveSize));
        return std::nullopt;
    }
    if (!isReadableSaveSize(header->saveSize)) {
        printError(tr("The cartridge header gives an SRAM size of %1 B, which is not one the device reads; "
                      "give --size to choose one.").arg(header->saveSize));
        return std::nullopt;
    }
    printNote(tr("Cartridge header: save memory SRAM %1 B, reading %2.")
                  .arg(header->saveSize)
                  .arg(saveSizeName(header->saveSize)));
    return header->saveSize;
}

} // namespace korvo::cli
