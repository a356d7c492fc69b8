#pragma once

#include "workers/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// The four cartridge operations. Each runs from its opening sequence to its one
// result and reports through ctx.reporter; texts are translated in the context
// of the worker class that runs it (ReadROMThread, ReadRamThread, ...).
void readRom(OperationContext& ctx, const QString& fileName, int32_t romSize);
void readRam(OperationContext& ctx, const QString& fileName, int32_t saveSize, int32_t saveType);
void writeRam(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, int32_t fileSize);
void writeFlash(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, bool stableMode,
                int32_t fileSize);

} // namespace korvo
