#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// Erases a flash cartridge, programs a ROM image into its top banks and
// checks it when asked. Texts in the WriteFlashThread context.
void writeFlash(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, bool stableMode,
                int32_t fileSize);

} // namespace korvo
