#pragma once

#include "cart/FlashChip.h"
#include "cart/TransferSizes.h"
#include "operations/Operation.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace korvo {

// Whether the write first keeps a copy of what the cartridge holds, and where
// (empty: keptCopiesFolder(CopyKind::Flash)).
struct FlashBackup {
    bool make = true;
    QString folder;
};

// What the write is about to do once the chip is identified: the chip, and
// the file the cartridge's current content is copied to (empty: no copy).
struct FlashWritePlan {
    FlashChipInfo chip;
    QString backupPath;
};

// Asked once the chip is identified and the file accepted, before anything is
// copied or erased: true goes on, false ends the run (result 0, nothing
// erased, no log line of its own). The window and korvo-cli ask the user here.
using FlashEraseConfirm = std::function<bool(const FlashWritePlan& plan)>;

// How the write makes room for the image: a chip erase (the whole chip), or
// only what changes (banks that already hold the image are left alone, banks
// that only need bits cleared are programmed without an erase, the others
// are erased sector by sector).
enum class FlashErase { Chip, Changed };

// What a flash write is asked for: the file and its size, then the options by name.
struct FlashWriteRequest {
    FlashWriteRequest(const QString& file, int32_t size) : fileName(file), fileSize(size) {}

    QString fileName;
    int32_t fileSize = 0;
    bool verifyAfterWrite = false;  // read the banks back and compare
    BurnType burnType = BurnType::Stable;
    FlashErase erase = FlashErase::Chip;
    FlashBackup backup;
    // Asked once the chip is identified, before anything is copied or erased; empty: not asked.
    FlashEraseConfirm confirmErase;
};

// Erases a flash cartridge, programs a ROM image into its top banks and
// checks it when asked. Texts in the FlashWrite context.
//
// The file must be a whole number of 64 KB banks, at most 16 MB and no larger
// than an identified chip; every size check that needs no device is made
// before the device is searched, the chip's before the erase. Every exchange
// and file read is checked; a check that finds a difference ends with 0.
//
// Unless `backup` says not to, the whole chip (16 MB for a chip of unknown
// size) is read into a copy before the first erase command, through an
// output file of its own (KeptCopies.h names it after the header found on
// the chip): with erase-only-what-changes the comparison's agreed reads of
// the image's banks are the copy's too. No copy is kept of a chip that
// reads blank or already holds what the write would leave. A copy that
// cannot be made (no room, a folder that cannot be made, a read or write
// failure) ends the run before anything is erased.
void writeFlash(OperationContext& ctx, const FlashWriteRequest& request);

} // namespace korvo
