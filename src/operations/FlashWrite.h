#pragma once

#include "cart/FlashChip.h"
#include "operations/Operation.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace korvo {

// Asked once the chip is identified and the file accepted, before anything is
// erased: true goes on, false ends the run (result 0, nothing erased, no log
// line of its own). korvo-cli asks the user here; the window does not.
using FlashEraseConfirm = std::function<bool(const FlashChipInfo& chip)>;

// How the write makes room for the image: a chip erase (the whole chip), or
// only what changes (banks that already hold the image are left alone, banks
// that only need bits cleared are programmed without an erase, the others
// are erased sector by sector).
enum class FlashErase { Chip, Changed };

// Erases a flash cartridge, programs a ROM image into its top banks and
// checks it when asked. Texts in the FlashWrite context.
//
// The file must be a whole number of 64 KB banks, at most 16 MB and no larger
// than an identified chip; every size check that needs no device is made
// before the device is searched, the chip's before the erase. Every exchange
// and file read is checked; a check that finds a difference ends with 0.
void writeFlash(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, bool stableMode,
                int32_t fileSize, const FlashEraseConfirm& confirmErase = {}, FlashErase erase = FlashErase::Chip);

} // namespace korvo
