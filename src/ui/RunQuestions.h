#pragma once

#include "cart/FlashChip.h"
#include "operations/FirmwareUpdate.h"
#include "operations/SaveWrite.h"

#include <QString>
#include <cstdint>

namespace korvo {

// The cartridge tab's questions before a run destroys something, and the
// lines it logs when the answer is No. Each question says what will be lost;
// No is always the default answer. Texts in the TabWSC context.
struct QuestionText {
    QString title;
    QString text;
};

// FLASH, once the chip is identified, before the erase.
// `backupPath`: where the cartridge's current content is copied first (empty: no copy).
QuestionText flashEraseQuestion(const FlashChipInfo& chip, const QString& file, int32_t fileSize,
                                bool changedOnly = false, const QString& backupPath = QString());
QString flashDeclinedLine();

// Update, once the device and its bootloader are checked, before the first restart.
QuestionText firmwareUpdateQuestion(const FirmwarePlan& plan);
QString firmwareDeclinedLine();
// About how many seconds the update takes from the question on.
int firmwareUpdateSeconds(const FirmwarePlan& plan);

// Write RAM, once the header is accepted, before the copy and the first write.
QuestionText saveWriteQuestion(const SaveWritePlan& plan);
QString saveWriteDeclinedLine();

// Dump or Read RAM refused because no cartridge answers: read anyway?
QuestionText readAnywayQuestion(const QString& file);

} // namespace korvo
