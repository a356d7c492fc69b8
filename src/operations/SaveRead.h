#pragma once

#include "cart/TransferSizes.h"
#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// What a save read is asked for: the file, the size and the type, then the
// options by name.
struct SaveReadRequest {
    SaveReadRequest(const QString& file, int32_t size, SaveType type)
        : fileName(file), saveSize(size), saveType(type)
    {
    }

    QString fileName;
    int32_t saveSize = 0;  // bytes; 0: none chosen
    SaveType saveType = SaveType::None;  // only SRAM is on the bus
    // Read even when no cartridge answers (the user said so).
    bool evenWithoutCartridge = false;
    // With no save size chosen, the save memory the header names.
    bool sizeFromHeader = false;
};

// Copies the cartridge's SRAM into fileName. Texts in the SaveRead context.
// No cartridge answering ends the run before any file is made, as for readRom.
// With `sizeFromHeader` and no save size given, the save memory the header
// names is read (the header is read once, before any file is made).
void readRam(OperationContext& ctx, const SaveReadRequest& request);

} // namespace korvo
