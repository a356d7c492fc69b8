#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// Writes a save file into the cartridge's SRAM, then checks it when asked.
// Texts in the WriteRamThread context.
void writeRam(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, int32_t fileSize);

} // namespace korvo
