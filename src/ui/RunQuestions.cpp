/*
 * Words the questions put to the user before something is erased, overwritten or read from a
 * seemingly empty slot, and connects three of them to the worker threads. askBeforeDestroying
 * gives the flash, firmware and save workers a callback each. When a worker calls it with its
 * plan, the callback builds a QuestionText, blocks in askAndWait, and returns true to go on, or
 * emits a declined line and returns false. The builders only compose text and need no worker.
 * chooseDumpSize waits for its answer in the same way but returns a size.
 */
#include "ui/RunQuestions.h"

#include "cart/TransferSizes.h"
#include "operations/FirmwareRelease.h"
#include "ui/TabWorkers.h"
#include "ui/WorkerQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace korvo {

namespace {

// Pads to two digits and keeps longer ids whole: 1 becomes 0x01 and 194 becomes 0xC2. toUpper
// applies to the digits alone, so the x of the prefix stays small.
QString hexId(int32_t id)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper();
}

// `text` with `paragraph` put before its last paragraph (the question itself).
QString withBeforeLast(const QString& text, const QString& paragraph)
{
    // The blank line found here is two characters long, so the last paragraph starts at last + 2.
    // `paragraph` must end with its own blank line: "A", blank line, "B?" then becomes "A",
    // `paragraph`, "B?", each still set apart.
    const int last = text.lastIndexOf(QStringLiteral("\n\n"));
    // With nothing to insert, or no blank line to insert it before, the text is returned
    // unchanged.
    if (paragraph.isEmpty() || last < 0)
        return text;
    return text.left(last + 2) + paragraph + text.mid(last + 2);
}

} // namespace

QuestionText flashEraseQuestion(const FlashChipInfo& chip, const QString& file, int32_t fileSize, bool changedOnly,
                                const QString& backupPath)
{
    QString chipText;
    // Both facts must be known for the full description; the test also keeps a null name out of
    // QLatin1String. Otherwise the ids are all that can be told.
    if (chip.name && chip.sizeBytes > 0)
        chipText = QCoreApplication::translate("TabWSC", "%1, ids %2/%3, %4")
                       .arg(QLatin1String(chip.name), hexId(chip.manufacturerId), hexId(chip.deviceId),
                            bytesAndBitsText(chip.sizeBytes));
    else
        chipText = QCoreApplication::translate("TabWSC", "a chip this program does not know, ids %1/%2, size unknown")
                       .arg(hexId(chip.manufacturerId), hexId(chip.deviceId));
    // Where what the cartridge holds now is kept, said before the last sentence.
    const QString kept = backupPath.isEmpty()
                             ? QString()
                             : QCoreApplication::translate("TabWSC", "The cartridge's current content is kept in %1 "
                                                                     "first (unless it is blank).")
                                       .arg(QDir::toNativeSeparators(backupPath))
                                   + QStringLiteral("\n\n");
    // The two modes lose different things, so each has its own warning: this one covers the
    // differing banks and what shares their sectors, the one below the whole cartridge.
    if (changedOnly) {
        const QString text = QCoreApplication::translate("TabWSC", "The cartridge's flash chip: %1.\n\nIt is read first; the banks "
                   "that differ from %2 (%3 bytes) are erased, sector by sector, and written. A sector erase also clears "
                   "what shares its sector, even outside the file's banks.\n\nErase and write the banks that differ?")
                    .arg(chipText, QDir::toNativeSeparators(file))
                    .arg(fileSize);
        // The backup note goes in only after the markers have been filled, so a percent sign in
        // its path cannot be taken for one. It lands just before the closing question.
        return {QCoreApplication::translate("TabWSC", "Erase the flash cartridge?"), withBeforeLast(text, kept)};
    }
    const QString text = QCoreApplication::translate("TabWSC", "The cartridge's flash chip: %1.\n\nIt is erased first: everything on the cartridge is lost. Then "
               "%2 (%3 bytes) is written into it.\n\nErase the cartridge and write the file?")
                .arg(chipText, QDir::toNativeSeparators(file))
                .arg(fileSize);
    return {QCoreApplication::translate("TabWSC", "Erase the flash cartridge?"), withBeforeLast(text, kept)};
}

QString flashDeclinedLine()
{
    return QCoreApplication::translate("TabWSC", "Nothing was erased or written: the cartridge is unchanged.");
}

int firmwareUpdateSeconds(const FirmwarePlan& plan)
{
    // Adding 999 rounds up to whole seconds, so the time is not understated: 12,000 ms give 12,
    // 12,001 ms give 13.
    return int((firmwareUpdateEstimateMs(plan.decision) + 999) / 1000);
}

QuestionText firmwareUpdateQuestion(const FirmwarePlan& plan)
{
    QString what;
    // Only FromBootloader is told as an unfinished update; other decisions get the wording for a
    // device running its firmware, which includes the restart into the bootloader.
    if (plan.decision == FirmwareDecision::FromBootloader)
        what = QCoreApplication::translate("TabWSC", "The device at %1 runs its bootloader (%2): an earlier update did not finish. Firmware %3 is "
                  "written into it and checked, and the device restarts into it.")
                   .arg(QDir::toNativeSeparators(plan.root), plan.fromIdentity, plan.toVersion);
    else
        what = QCoreApplication::translate("TabWSC", "The device at %1 runs firmware %2. It is updated to %3: the device restarts into its "
                  "bootloader, its firmware is rewritten and checked, and it restarts into the new firmware.")
                   .arg(QDir::toNativeSeparators(plan.root), plan.fromIdentity, plan.toVersion);
    // The seconds are passed as the count for %n, which lets a translation choose the right plural
    // form.
    return {QCoreApplication::translate("TabWSC", "Update the device's firmware?"),
            what + QStringLiteral("\n\n")
                + QCoreApplication::translate("TabWSC", "Keep the device plugged in until this window says the update has finished: unplugged "
                     "half-way, the device may be left without a working program. It takes about %n seconds.",
                     nullptr, int(firmwareUpdateSeconds(plan)))
                + QStringLiteral("\n\n") + QCoreApplication::translate("TabWSC", "Update the firmware now?")};
}

QString firmwareDeclinedLine()
{
    return QCoreApplication::translate("TabWSC", "The firmware was not updated: the device is unchanged.");
}

QuestionText saveWriteQuestion(const SaveWritePlan& plan)
{
    // The file size is the count for %n, again for the plural form, which leaves the numbered
    // markers to the file, the save type and the memory size.
    QString text = QCoreApplication::translate("TabWSC", "%1 (%n bytes) is written into the cartridge's save memory (%2, %3). What the save memory "
                      "holds now is overwritten.", nullptr, int(plan.fileSize))
                       .arg(QDir::toNativeSeparators(plan.fileName))
                       .arg(QLatin1String(codeNames(plan.saveType).shown), bytesAndBitsText(plan.saveSize));
    text += QStringLiteral("\n\n");
    // An empty path means that no copy is planned. The text says so outright, because what the
    // save memory holds is then lost once it is overwritten.
    if (plan.backupPath.isEmpty())
        text += QCoreApplication::translate("TabWSC", "No copy of the current save is made.");
    else
        text += QCoreApplication::translate("TabWSC", "A copy of the current save is made first, in:\n%1").arg(QDir::toNativeSeparators(plan.backupPath));
    text += QStringLiteral("\n\n") + QCoreApplication::translate("TabWSC", "Write the save file now?");
    return {QCoreApplication::translate("TabWSC", "Write over the cartridge's save?"), text};
}

QString saveWriteDeclinedLine()
{
    return QCoreApplication::translate("TabWSC", "Nothing was written: the cartridge's save is unchanged.");
}

// This is a question and not a refusal because the header alone cannot tell an empty slot from a
// blank cartridge; only the user knows which it is.
QuestionText readAnywayQuestion(const QString& file)
{
    return {QCoreApplication::translate("TabWSC", "No cartridge answers"),
            QCoreApplication::translate("TabWSC", "No cartridge answers: the header reads as an empty slot. A blank or erased flash cartridge reads "
               "the same way.\n\nRead it anyway into %1?")
                .arg(QDir::toNativeSeparators(file))};
}

// %3 stands in the text twice, and one arg call fills both places. For a file of 65,536 bytes and
// a save memory of 32,768, the user is offered the first 32,768 bytes.
QuestionText writeBeyondSaveQuestion(const QString& file, int32_t fileSize, int32_t saveSize)
{
    return {QCoreApplication::translate("TabWSC", "The save file is larger than the cartridge"),
            QCoreApplication::translate("TabWSC", "The file %1 (%2 bytes) is larger than the save memory "
                                                  "that the cartridge header names (%3 bytes). Write its first "
                                                  "%3 bytes anyway? The rest of the file is left out.")
                .arg(file)
                .arg(fileSize)
                .arg(saveSize)};
}

// The workers must already exist, since their pointers are used at once, and the callbacks must be
// in place before a run starts. The callbacks hold raw worker pointers and a reference to `asker`,
// so `asker` must outlive any run that may call them.
void askBeforeDestroying(TabWorkers& workers, WorkerQuestion& asker)
{
    // These run on the worker threads; what they read of the workers was
    // written before the start.
    WriteFlashThread* flash = workers.writeFlashThread.get();
    flash->confirmErase = [flash, &asker](const FlashWritePlan& plan) {
        // File, size and erase mode come from the worker's own fields, while the chip and the
        // backup path come from the plan passed with the call.
        const QuestionText q = flashEraseQuestion(plan.chip, flash->fileName, flash->fileSize,
                                                  flash->erase == FlashErase::Changed, plan.backupPath);
        // The worker thread waits here until the question is answered, so nothing it does after
        // this call can start before the user agrees.
        if (asker.askAndWait(q.title, q.text))
            return true;
        emit flash->log(flashDeclinedLine());
        return false;
    };
    UpFWThread* update = workers.upFWThread.get();
    update->confirm = [update, &asker](const FirmwarePlan& plan) {
        const QuestionText q = firmwareUpdateQuestion(plan);
        if (asker.askAndWait(q.title, q.text))
            return true;
        // The update worker reports through `show`, where the flash and save workers use `log`.
        emit update->show(firmwareDeclinedLine());
        return false;
    };
    WriteRamThread* save = workers.writeRamThread.get();
    save->confirmWrite = [save, &asker](const SaveWritePlan& plan) {
        const QuestionText q = saveWriteQuestion(plan);
        if (asker.askAndWait(q.title, q.text))
            return true;
        emit save->log(saveWriteDeclinedLine());
        return false;
    };
}

// Returns the size to dump in bytes, or 0 when the user cancels, so the caller must take 0 as an
// order not to start.
int32_t chooseDumpSize(WorkerQuestion& asker, const CartridgeHeader& header, int32_t panelSize)
{
    // A header size of 0 is treated as no size given, and equal sizes leave nothing to choose; in
    // both cases the panel's size is used without asking.
    if (header.romSize == 0 || header.romSize == panelSize)
        return panelSize;
    // These values are the positions in `answers`, so the two lists must keep the same order, or a
    // button would return the wrong size.
    enum Answer { HeaderSize, PanelSize, Cancel };
    const QStringList answers{
        QCoreApplication::translate("TabWSC", "Dump %1 (the header's)").arg(bytesAndBitsText(header.romSize)),
        QCoreApplication::translate("TabWSC", "Dump %1 (the panel's)").arg(bytesAndBitsText(panelSize)),
        QCoreApplication::translate("TabWSC", "Cancel")};
    const QString text = QCoreApplication::translate("TabWSC", "The cartridge header gives a ROM size of %1, but the "
                                                               "settings panel is set to %2. Which size should be dumped?")
                             .arg(bytesAndBitsText(header.romSize), bytesAndBitsText(panelSize));
    switch (asker.chooseAndWait(QCoreApplication::translate("TabWSC", "ROM size"), text, answers, HeaderSize, Cancel)) {
    case HeaderSize:
        return header.romSize;
    case PanelSize:
        return panelSize;
    // Cancel and any other value end here. With a header of 4 MB and a panel set to 2 MB, answer 0
    // dumps 4 MB, answer 1 dumps 2 MB, and the rest dump nothing.
    default:
        return 0;
    }
}

} // namespace korvo
