#pragma once

#include "cart/CartridgeHeader.h"
#include "device/DeviceSighting.h"
#include "operations/DumpVerdict.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvo {

// Which operation a run was.
enum class RunKind { RomDump, SaveRead, SaveWrite, FlashWrite, FirmwareUpdate };

// How a run ended. Doubtful: complete, its result kept, but not to be trusted
// (a dump that does not look right). Declined: the user said No to its
// question; nothing was changed.
enum class Ending { Succeeded, Doubtful, Failed, Cancelled, Declined };

// Why a run failed, where a front end acts on it.
enum class Obstacle {
    None,
    NoDevice,        // no volume holds the device; `sighting` says what was seen
    DeviceInUse,     // another program holds it; nothing was sent
    NoCartridge,     // a read refused: the header reads as an empty slot (or a blank flash chip)
    LargerThanSave,  // a save write refused: the file is larger than the header's save memory
};

// The cartridge memory a write changes (the flash chip, the save memory), as
// the run left it.
enum class MemoryState {
    Untouched,
    Erased,         // the flash chip was erased and nothing programmed yet
    PartlyWritten,  // part of the file is in it (lastBankWritten), or sectors were erased
    Written,        // the whole file is in it (a check may not have been made)
};

// The device's firmware as the update left it.
enum class FirmwareState {
    Unchanged,     // nothing sent that changes it
    BootFlagSet,   // nothing written, but it starts its bootloader at its next power-up
    InBootloader,  // it runs its bootloader; its firmware is not (all) written
    Restarting,    // the new firmware is written and checked; it was not seen running
    Updated,       // it runs the carried release (or already did)
};

// The named phases of the runs. A phase's progress pairs count bytes, except
// where phaseUnit() says otherwise.
enum class Phase {
    Reading,           // a dump or save read into its file
    SaveCopy,          // the save write copies the save it overwrites
    FlashCopy,         // the flash write copies the chip before its first erase
    Writing,           // the save write
    Checking,          // a write read back and compared
    Comparing,         // the flash write's "only changes" reading every bank first
    ChipErase,         // the flash chip erases itself; it cannot be stopped half-way
    SectorErase,       // the flash write erases sector by sector
    Programming,       // the flash write programs banks
    RestartCountdown,  // the device restarts into its bootloader
    FirmwarePages,     // the firmware pages are written
    DeviceReturn,      // the device restarts into its new firmware and is looked for
};

enum class PhaseUnit {
    Bytes,      // done of total bytes
    ElapsedMs,  // milliseconds since the phase began, of its time limit
    Steps,      // seconds of a countdown, pages
    None,       // no pairs until the run's end
};
PhaseUnit phaseUnit(Phase phase);

// The run's one scale: whatever its phases, a front end's bar goes from 0 to
// kRunScale once, never back.
constexpr int kRunScale = 1000;

// A phase begins.
struct PhaseStart {
    Phase phase = Phase::Reading;
    // The part of the run's scale this phase covers: its pairs, from 0 to
    // their total, move the run from `from` to `to`.
    int from = 0;
    int to = kRunScale;
    // About how long this phase and the phases after it take; 0 when not
    // known (a transfer's own rate tells).
    qint64 estimateMs = 0;
    qint64 laterMs = 0;
    // When the phase began, on the run's clock (the front end's rate and
    // time left count from here, however late the report reaches it).
    qint64 startedAtMs = 0;
    // ChipErase: the time after which the erase counts as failed.
    qint64 limitMs = 0;
    // SaveCopy and Writing: the copy of the save the write goes over.
    QString backupPath;
};

// Shares the run's scale out among its phases as they begin: each phase takes
// of what is left the part its estimate is of the estimates still to come, so
// a later phase always starts where the one before it ended.
class RunScale {
public:
    PhaseStart begin(Phase phase, qint64 estimateMs, qint64 laterMs, qint64 nowMs);

private:
    int m_at = 0;
};

// How long a transfer of `bytes` takes at the nominal rates the scale uses to
// share the bar between phases (never shown as a time).
qint64 nominalReadMs(qint64 bytes);
qint64 nominalWriteMs(qint64 bytes);

// What a run did and what it left behind: the window and korvo-cli render
// this one value.
struct RunOutcome {
    RunKind kind = RunKind::RomDump;
    Ending ending = Ending::Failed;
    Obstacle obstacle = Obstacle::None;

    // A read's output: the file asked for, whether it now holds the whole
    // result, and the incomplete file kept instead (FILE.part, or what was
    // written straight into a device or a pipe); empty when none was made.
    QString file;
    bool fileComplete = false;
    QString partialFile;

    // A write's cartridge memory (flash chip, save memory): its state, the
    // banks of the file written into it in this run, and the file's bank
    // index of the last one (-1: none).
    MemoryState memory = MemoryState::Untouched;
    int banksWritten = 0;
    int fileBanks = 0;
    int lastBankWritten = -1;
    // The save write's copy of the save it went over (complete); empty: none.
    QString backupPath;

    // The firmware update.
    FirmwareState firmware = FirmwareState::Unchanged;
    QString firmwareSeen;  // the identity the device reported at the end

    // The cartridge header the run read and could decode (a ROM size).
    std::optional<CartridgeHeader> header;
    // NoDevice: what the look for the device saw, when one was made.
    std::optional<DeviceSighting> sighting;
    // LargerThanSave: the header's save memory, in bytes.
    int32_t headerSaveBytes = 0;
    // A finished dump's facts and verdict.
    std::optional<DumpOutcome> dump;

    // Bytes the run moved in its main transfer (read, written, programmed)
    // and the time it took, the user's answers to its questions not counted.
    qint64 bytes = 0;
    qint64 elapsedMs = 0;

    bool succeeded() const { return ending == Ending::Succeeded || ending == Ending::Doubtful; }
};

} // namespace korvo
