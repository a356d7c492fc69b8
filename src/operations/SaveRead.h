#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// Copies the cartridge's SRAM into fileName. Texts in the SaveRead context.
// No cartridge answering ends the run before any file is made, as for readRom.
// With `sizeFromHeader` and no save size given, the save memory the header
// names is read (the header is read once, before any file is made).
void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType,
             bool evenWithoutCartridge = false, bool sizeFromHeader = false);

} // namespace korvo
