/*
 * Turns what is known of a run or a device sighting into translated sentences for the cartridge
 * tab. The functions return text, keep no state between calls and show nothing themselves.
 * runSummary and stateText both read a finished RunOutcome, the first for what was done and how
 * long it took, the second for what is left on the cartridge, device or disk. closeConsequence
 * answers the same question ahead of time, from the phase a run is still in. The small helpers
 * format paths, times and amounts alike for them, and an empty string means there is nothing to
 * say.
 */
#include "ui/RunEndings.h"

#include "cart/TransferSizes.h"
#include "device/DeviceFacts.h"
#include "operations/FirmwareRelease.h"
#include "operations/FirmwareUpdate.h"
#include "operations/TransferRate.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace korvo {

namespace {

// Free functions have no class to supply a translation context, so it is fixed here; a text looked
// up under another context would not find its translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("TabWSC", text);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The integer division drops the part of a second: 12,900 ms is passed on as 12.
QString duration(qint64 ms)
{
    return TransferRate::duration(ms / 1000);
}

// "4 MB" for whole sizes, else the transfer's own rounding.
QString amount(qint64 bytes)
{
    // The upper bound keeps the cast to int32_t in range. 4,194,304 is a multiple of 1024 and goes
    // to bytesText; 1,500 is not and, like zero, takes the rounding below.
    if (bytes > 0 && bytes <= 0x7FFFFFFF && bytes % 1024 == 0)
        return bytesText(int32_t(bytes));
    return TransferRate::amount(double(bytes));
}

QString rate(const RunOutcome& outcome)
{
    // Without elapsed time the division below would have a zero divisor, and without bytes there
    // is no rate worth showing; the empty string tells withRate so.
    if (outcome.elapsedMs <= 0 || outcome.bytes <= 0)
        return QString();
    // The factor 1000 turns bytes per millisecond into bytes per second: 4,194,304 bytes in 12,000
    // ms give about 349,525.
    return TransferRate::amount(double(outcome.bytes) * 1000.0 / double(outcome.elapsedMs)) + QStringLiteral("/s");
}

QString withRate(const QString& done, const RunOutcome& outcome)
{
    const QString perSecond = rate(outcome);
    // Without a rate the sentence is returned as it is, so no comma is left hanging at its end.
    return perSecond.isEmpty() ? done : tr("%1, %2").arg(done, perSecond);
}

// Serves doubtful runs as well as successful ones, because runSummary puts its doubt behind this
// sentence.
QString succeeded(const RunOutcome& outcome)
{
    const QString time = duration(outcome.elapsedMs);
    switch (outcome.kind) {
    case RunKind::RomDump:
        return withRate(tr("Dumped %1 in %2").arg(amount(outcome.bytes), time), outcome);
    case RunKind::SaveRead:
        return withRate(tr("Read %1 of save memory in %2").arg(amount(outcome.bytes), time), outcome);
    case RunKind::SaveWrite:
        return tr("Wrote %1 of save memory in %2").arg(amount(outcome.bytes), time);
    case RunKind::FlashWrite:
        // A flash write that succeeds with zero bytes found nothing to change, so it gets its own
        // sentence in place of an amount of zero.
        if (outcome.bytes == 0)
            return tr("The cartridge already held the file; nothing written (%1)").arg(time);
        return withRate(tr("Flashed %1 in %2").arg(amount(outcome.bytes), time), outcome);
    case RunKind::FirmwareUpdate:
        // Zero bytes alone do not mean up to date: the state must be Updated too. Any other
        // combination is told as an update with its time.
        if (outcome.bytes == 0 && outcome.firmware == FirmwareState::Updated)
            return tr("The firmware is up to date (%1)").arg(outcome.firmwareSeen);
        return tr("Firmware updated to %1 in %2").arg(outcome.firmwareSeen, time);
    }
    return QString();
}

} // namespace

QString runSummary(const RunOutcome& outcome)
{
    const QString time = duration(outcome.elapsedMs);
    switch (outcome.ending) {
    case Ending::Succeeded:
        return succeeded(outcome);
    // A doubtful run did finish, so its amount and time are still told, with the doubt added
    // behind them.
    case Ending::Doubtful:
        return tr("%1; it does not look right").arg(succeeded(outcome));
    case Ending::Failed:
        return tr("Failed after %1").arg(time);
    case Ending::Cancelled:
        return tr("Stopped after %1").arg(time);
    case Ending::Declined:
        break;
    }
    return QString();
}

// Reads are judged by the file they left, writes by the state of the memory or firmware. The
// ending matters only for Written, where it separates a checked result from an unchecked one.
QString stateText(const RunOutcome& outcome)
{
    switch (outcome.kind) {
    case RunKind::RomDump:
    case RunKind::SaveRead:
        // A complete file is tested for first, then a partial one; only when there is neither does
        // the text say that nothing was read.
        if (outcome.fileComplete)
            return tr("The file %1 is complete.").arg(native(outcome.file));
        // Both paths go into a single arg call, which fills the markers in one pass, so a path
        // that itself contains %2 is left intact.
        if (!outcome.partialFile.isEmpty())
            return tr("%1 holds what was read before the stop and is incomplete; %2 is unchanged.")
                .arg(native(outcome.partialFile), native(outcome.file));
        return tr("Nothing was read; no file was written.");
    case RunKind::FlashWrite:
        switch (outcome.memory) {
        case MemoryState::Untouched:
            return tr("The cartridge is unchanged.");
        case MemoryState::Erased:
            return tr("The flash chip is erased; nothing of %1 was written into it.").arg(native(outcome.file));
        case MemoryState::PartlyWritten:
            // This calls translate directly because %n, with its plural forms, needs the count
            // argument that the local tr does not take.
            return QCoreApplication::translate(
                       "TabWSC", "The flash cartridge holds only part of %1: %n of its %2 banks were written. Write it again.",
                       nullptr, outcome.banksWritten)
                .arg(native(outcome.file))
                .arg(outcome.fileBanks);
        case MemoryState::Written:
            // Written says only that all the data went in. A run stopped during its check also
            // ends here, so anything but Succeeded must mention the unfinished check.
            if (outcome.ending == Ending::Succeeded)
                return tr("The flash cartridge holds %1.").arg(native(outcome.file));
            return tr("The flash cartridge holds %1; it was not checked to the end.").arg(native(outcome.file));
        }
        break;
    case RunKind::SaveWrite: {
        // The leading space lets this follow any of the sentences below. It is empty without a
        // backup, and Untouched leaves it out because the save was not replaced.
        const QString copy = outcome.backupPath.isEmpty()
                                 ? QString()
                                 : QLatin1Char(' ') + tr("The save it held before is kept in %1.").arg(native(outcome.backupPath));
        switch (outcome.memory) {
        case MemoryState::Untouched:
            return tr("The cartridge's save is unchanged.");
        // Erased has no sentence of its own for save memory: it shares this one, and the bank
        // count tells how much of the file is there.
        case MemoryState::Erased:
        case MemoryState::PartlyWritten:
            return QCoreApplication::translate("TabWSC",
                                               "The save memory is only partly written: %n of %1 banks hold the file.",
                                               nullptr, outcome.banksWritten)
                       .arg(outcome.fileBanks)
                   + copy;
        case MemoryState::Written:
            if (outcome.ending == Ending::Succeeded)
                return tr("The save memory holds the file.") + copy;
            return tr("The save memory holds the file; it was not checked to the end.") + copy;
        }
        break;
    }
    case RunKind::FirmwareUpdate:
        switch (outcome.firmware) {
        case FirmwareState::Unchanged: return tr("The device's firmware is unchanged.");
        case FirmwareState::BootFlagSet:
            return tr("Nothing was written, but the device starts its bootloader at its next power-up; run the "
                      "update again.");
        case FirmwareState::InBootloader:
            return tr("The device waits in its bootloader; run the update again to finish it.");
        case FirmwareState::Restarting:
            return tr("The new firmware is written; the device was not seen running it.");
        case FirmwareState::Updated: return tr("The device runs firmware %1.").arg(outcome.firmwareSeen);
        }
        break;
    }
    return QString();
}

QString closeConsequence(const RunningRun& run)
{
    // This must come before the switch: `kind` defaults to RomDump, so an Info run could otherwise
    // be described as a dump that keeps an incomplete file.
    if (run.info)
        return tr("Info is reading the cartridge; it ends in a moment, and nothing on the cartridge changes.");
    // An empty optional compares unequal to each phase, so a run whose first phase has not begun
    // falls through to the texts saying that nothing has changed yet.
    const std::optional<Phase> phase = run.phase ? std::optional<Phase>(run.phase->phase) : std::nullopt;
    switch (run.kind) {
    case RunKind::RomDump:
    case RunKind::SaveRead:
        return tr("The read stops after its current bank; what was read into %1 is kept as an incomplete file.")
            .arg(native(run.file));
    case RunKind::FlashWrite:
        if (phase == Phase::Checking)
            return tr("The cartridge already holds the whole image; only the check is cut short.");
        // The chip's own word that it erases comes before the phase's
        // notice reaches the window: either means the erase has begun.
        if (run.erasingNow || phase == Phase::ChipErase || phase == Phase::SectorErase
            || phase == Phase::Programming) {
            QString text = tr("The cartridge will hold only part of the image %1: what was erased is lost, and it "
                              "must be written again.").arg(native(run.file));
            // Only an erase going on right now delays the stop, so this is added for erasingNow
            // and not for the phase alone.
            if (run.erasingNow)
                text += QLatin1Char(' ')
                        + tr("The chip's erase cannot be stopped half-way: the write stops once it has ended.");
            return text;
        }
        return tr("Nothing on the cartridge has been erased yet: it stays as it is.");
    case RunKind::SaveWrite:
        if (phase == Phase::Checking)
            return tr("The save is written; only the check is cut short.");
        if (phase == Phase::Writing) {
            // run.phase holds a value here, because `phase` can equal Writing only when it was
            // copied from one.
            if (run.phase->backupPath.isEmpty())
                return tr("The save will be partly written, and no copy of what it held was made.");
            return tr("The save will be partly written; the copy of what it held is at %1.")
                .arg(native(run.phase->backupPath));
        }
        return tr("Nothing has been written to the save memory yet: it stays as it is.");
    // A firmware update has no sentence here, so the caller gets an empty string for it.
    case RunKind::FirmwareUpdate:
        break;
    }
    return QString();
}

QString deviceLineText(const DeviceSighting& sighting)
{
    if (sighting.found) {
        QString line = tr("Device: ZIR at %1, firmware %2").arg(native(sighting.root), sighting.identity);
        uint8_t identity[kIdentityLength] = {};
        // decideFirmwareUpdate takes a raw byte buffer, so the text is cut to kIdentityLength; a
        // shorter identity leaves the zeros of the array behind it.
        const QByteArray text = sighting.identity.toLatin1().left(kIdentityLength);
        std::copy(text.begin(), text.end(), identity);
        if (decideFirmwareUpdate(identity) == FirmwareDecision::FromFirmware)
            line += QLatin1Char(' ')
                    + tr("(firmware %1 is available: press Update)").arg(QLatin1String(carriedFirmware().version));
        return line;
    }
    const QString seen = sightingText(sighting);
    // A device in its bootloader is already plugged in and a missing folder needs a different
    // name, so neither may reach the advice below to plug the device in.
    switch (sighting.state) {
    case DeviceSighting::State::Bootloader:
        return seen;
    case DeviceSighting::State::FolderMissing:
        return seen + QLatin1Char(' ') + tr("Name the device's folder with KORVO_DEVICE.");
    default:
        break;
    }
    // KORVO_DEVICE is set already: no advice to set it.
    if (!sighting.namedFolder.isEmpty())
        return seen + QLatin1Char(' ')
               + tr("Plug the device in at %1 (named by KORVO_DEVICE).").arg(native(sighting.namedFolder));
    return seen + QLatin1Char(' ')
           + tr("Plug it in, or set KORVO_DEVICE to its folder; `korvo-cli devices` tells more.");
}

QString resultLine(int ok, const RunOutcome* outcome)
{
    // `outcome` may be null: `doubtful` is then false, which keeps the dereference below valid,
    // and an `ok` of 1 reads as plain success.
    const bool doubtful = outcome && outcome->ending == Ending::Doubtful;
    if (ok == 0)
        return QCoreApplication::translate("TabWSC", ">Operation failure.");
    // Values other than 0 and 1 have no line of their own and give an empty string.
    if (ok != 1)
        return QString();
    if (doubtful && outcome->kind == RunKind::SaveRead)
        return QCoreApplication::translate("TabWSC", ">Read complete, but no cartridge answered; the file is kept.");
    if (doubtful)
        return QCoreApplication::translate("TabWSC", ">Dump complete, but it does not look right; the file is kept.");
    return QCoreApplication::translate("TabWSC", ">Success!");
}

QString doubtfulDumpText(const RunOutcome& outcome)
{
    QString text = QCoreApplication::translate("TabWSC", "The dump in %1 is complete, but it does not look right:")
                       .arg(outcome.file);
    // Each reason gets its own dashed line; without dump details the opening sentence stands
    // alone.
    if (outcome.dump) {
        for (const QString& reason : outcome.dump->verdict.reasons)
            text += QStringLiteral("\n- ") + reason;
    }
    return text;
}

// The two texts promise different stopping points: with `changedOnly` the write stops once the
// current sector's erase has ended, after a whole-chip erase only once the first bank is
// programmed.
QString eraseCannotStopLine(bool changedOnly)
{
    if (changedOnly)
        return QCoreApplication::translate("TabWSC", "A sector of the flash chip is being erased, which cannot be stopped "
                                                     "half-way. The write stops when that erase has ended.");
    return QCoreApplication::translate("TabWSC", "The flash chip is being erased, which cannot be stopped half-way. "
                                                 "The write stops after the first bank has been programmed.");
}

} // namespace korvo
