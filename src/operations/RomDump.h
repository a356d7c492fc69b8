#pragma once

#include "operations/Operation.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvo {

// The checks of a dump beyond the header checksum.
struct DumpChecks {
    bool readTwice = false;   // every bank read twice (unstable contacts)
    QStringList extraLists;   // known-cartridge lists besides the carried one and the user's folder
};

// Copies the cartridge's ROM, the top romSize bytes of the bus, one 64 KB bank
// at a time into fileName, then judges it (DumpVerdict). Texts in the
// RomDump context. The header is read first: when no cartridge answers
// (all 0xFF, ROM size code 255) nothing is read and no file made, unless
// `evenWithoutCartridge` (a blank flash chip).
void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize, bool evenWithoutCartridge = false,
             const DumpChecks& checks = {});

} // namespace korvo
