#pragma once

#include "operations/Operation.h"

#include <QString>
#include <cstdint>

namespace korvo {

// How a save write ended, as far as a front end must act on it.
struct SaveWriteEnd {
    // Refused before any write because the file is larger than the save
    // memory the cartridge header gives (`saveSize` bytes); a front end may
    // ask the user and run again with `writeBeyondHeader`.
    bool largerThanSave = false;
    int32_t saveSize = 0;
};

// Writes a save file into the cartridge's SRAM, then checks it when asked.
// The cartridge header is read first: no cartridge, an unreadable header, no
// save memory or an EEPROM save is refused, and so is a file larger than the
// header's save size unless `writeBeyondHeader`. A refusal sends no write.
// Texts in the SaveWrite context.
SaveWriteEnd writeRam(OperationContext& ctx, const QString& fileName, bool verifyAfterWrite, int32_t fileSize,
                      bool writeBeyondHeader = false);

} // namespace korvo
