#pragma once

#include "cart/TransferSizes.h"
#include "operations/Operation.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace korvo {

// What a save write is about to do, once the file and the cartridge header
// are accepted and before anything is read or written.
struct SaveWritePlan {
    QString fileName;
    int32_t fileSize = 0;
    SaveType saveType = SaveType::None;  // as the header names it
    int32_t saveSize = 0;                // bytes of save memory, as the header names it
    QString backupPath;                  // where the current save is copied first; empty: no copy
};

// Asked with the plan: true goes on, false ends the run declined, nothing read
// or written and no log line of its own. The window asks the user here.
using SaveWriteConfirm = std::function<bool(const SaveWritePlan& plan)>;

// Whether the current save is copied before it is overwritten, and where.
struct SaveBackup {
    bool make = true;
    QString folder;  // empty: keptCopiesFolder(CopyKind::Save)
};

// What a save write is asked for: the file and its size, then the options by name.
struct SaveWriteRequest {
    SaveWriteRequest(const QString& file, int32_t size) : fileName(file), fileSize(size) {}

    QString fileName;
    int32_t fileSize = 0;
    bool verifyAfterWrite = false;  // read the save memory back and compare
    // Write a file larger than the header's save size (the user said so).
    bool writeBeyondHeader = false;
    SaveBackup backup;
    // Asked once the header is accepted, before the copy and the first write; empty: not asked.
    SaveWriteConfirm confirm;
};

// Writes a save file into the cartridge's SRAM, then checks it when asked.
// The cartridge header is read first: no cartridge, an unreadable header, no
// save memory or an EEPROM save is refused, and so is a file larger than the
// header's save size unless `writeBeyondHeader` (that refusal is the
// outcome's Obstacle::LargerThanSave, so a front end may ask and run again;
// with it, as much of the file as the save memory holds is written). A
// refusal sends no write. Then, unless `backup` says not to, the bytes about
// to be written over are read from the cartridge into a copy of their own
// (KeptCopies.h), through a .part file of its own, fsync and rename; a copy
// that cannot be made ends the run before the first write. Texts in the
// SaveWrite context.
void writeRam(OperationContext& ctx, const SaveWriteRequest& request);

} // namespace korvo
