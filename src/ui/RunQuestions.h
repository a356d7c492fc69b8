#pragma once

#include "cart/CartridgeHeader.h"
#include "cart/FlashChip.h"
#include "operations/FirmwareUpdate.h"
#include "operations/SaveWrite.h"

#include <QString>
#include <cstdint>

namespace korvo {

struct TabWorkers;
class WorkerQuestion;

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
// Write RAM refused a file larger than the save memory the header names:
// write its first `saveSize` bytes anyway?
QuestionText writeBeyondSaveQuestion(const QString& file, int32_t fileSize, int32_t saveSize);

// Puts the questions of FLASH, Update and Write RAM to the user through
// `asker` while their worker waits on its own thread; each logs through its
// worker what a No left.
void askBeforeDestroying(TabWorkers& workers, WorkerQuestion& asker);
// Asked on the dump's thread with the header it read: the size to dump (the
// panel's when the header agrees or gives none), else the one the user
// chooses of the two; 0 when the user cancelled.
int32_t chooseDumpSize(WorkerQuestion& asker, const CartridgeHeader& header, int32_t panelSize);

} // namespace korvo
