#pragma once

#include "cart/CartridgeHeader.h"
#include "operations/Operation.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace korvo {

// The checks of a dump beyond the header checksum.
struct DumpChecks {
    bool readTwice = false;   // every bank read twice (unstable contacts)
    QStringList extraLists;   // known-cartridge lists besides the carried one and the user's folder
};

// Asked with the header the dump has read, before any file is made, when the
// caller lets the header have a say in the size: the size to dump (romSize
// when the header gives none), or 0 to stop, which ends the run declined with
// nothing read. The window asks the user here when the two sizes differ.
using DumpSizeChoice = std::function<int32_t(const CartridgeHeader& header, int32_t romSize)>;

// What a dump is asked for: the file and the size, then the options by name.
struct RomDumpRequest {
    RomDumpRequest(const QString& file, int32_t size) : fileName(file), romSize(size) {}

    QString fileName;
    int32_t romSize = 0;  // bytes: the top romSize bytes of the bus
    // Read even when no cartridge answers (a blank flash chip; the user said so).
    bool evenWithoutCartridge = false;
    DumpChecks checks;
    // When given, the header has a say in the size; empty: romSize is dumped.
    DumpSizeChoice chooseSize;
};

// Copies the cartridge's ROM, the top romSize bytes of the bus, one 64 KB bank
// at a time into fileName, then judges it (DumpVerdict): a dump that does not
// look right ends doubtful, its file kept. Texts in the RomDump context. The
// header is read first, once: when no cartridge answers (all 0xFF, ROM size
// code 255) nothing is read and no file made, unless `evenWithoutCartridge`
// (a blank flash chip); then `chooseSize`, when given, decides the size.
void readRom(OperationContext& ctx, const RomDumpRequest& request);

} // namespace korvo
