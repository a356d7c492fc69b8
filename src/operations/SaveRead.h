#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// Copies the cartridge's SRAM into fileName. Texts in the SaveRead context.
// No cartridge answering ends the run before any file is made, as for readRom.
void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType,
             bool evenWithoutCartridge = false);

} // namespace korvo
