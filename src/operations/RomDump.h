#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// Copies the cartridge's ROM, the top romSize bytes of the bus, one 64 KB bank
// at a time into fileName. Texts in the ReadROMThread context.
void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize);

} // namespace korvo
