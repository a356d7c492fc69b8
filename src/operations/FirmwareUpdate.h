#pragma once

#include "device/SystemLink.h"
#include "platform/Clock.h"
#include "operations/Operation.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace korvo {

// What an identity record asks the update to do.
enum class FirmwareDecision {
    NotNeeded,       // version number 301 or more: nothing to do (a success)
    FromFirmware,    // this firmware family below 301: reboot into the bootloader, then write
    FromBootloader,  // the bootloader runs (an earlier update did not end): write at once
    NotSupported,    // anything else
};

// The version number of an identity record: the decimal integer at character
// 12, read like atoi (leading blanks, an optional sign, digits), 0 without
// digits. Never reads past the 16 bytes of the record.
int identityVersion(const std::uint8_t* identity);
FirmwareDecision decideFirmwareUpdate(const std::uint8_t* identity);

// What the update is about to do, once the device is identified and its
// bootloader checked, before anything is changed on it.
struct FirmwarePlan {
    QString root;              // the device's volume
    QString fromIdentity;      // what it runs now: its identity text (firmware or bootloader)
    QString toVersion;         // the release that will be written
    FirmwareDecision decision = FirmwareDecision::NotSupported;  // FromFirmware (restart first) or FromBootloader
};

// Asked with the plan before the first restart (or, in the bootloader, before
// the first page is erased): true goes on, false ends the run declined,
// nothing changed and no log line of its own. korvo-cli asks the user here.
using FirmwareUpdateConfirm = std::function<bool(const FirmwarePlan& plan)>;

// What a firmware update is asked for: the question, and the flag that
// stops it before its first change (none: it runs to one of its endings).
struct FirmwareUpdateRequest {
    FirmwareUpdateConfirm confirm;
    const std::atomic<int>* stop = nullptr;
};

// Brings the device's firmware up to the release the program carries
// (carriedFirmware()). Texts are translated in the FirmwareUpdate context; log
// lines go to reporter.log(), its phases (the restart's countdown, the pages,
// the device's return) to reporter.phaseStarted() with their estimates, and
// its outcome says which state the device is left in. A set `stop` flag is
// looked at only before the first command that changes the device (after the
// device search and after the boot-page checks): the run then ends cancelled
// with nothing changed. From the first change on it runs to one of its
// endings. Waits poll a stopwatch on `clock`.
//
// After the reboot into the bootloader the device is looked for again (same
// volume root first, then any volume showing the bootloader's identity) for
// at most kDeviceReturnMs, since a device that restarts may come back under
// another mount point; there its four boot pages are checked again before
// anything is written. When the boot flag was set and the update stops before
// writing a page, the flag is set back if the firmware still answers, and
// the log says what state the device is in.
void updateFirmware(SystemLink& link, OperationReporter& reporter, Clock& clock,
                    const FirmwareUpdateRequest& request = {});

constexpr qint64 kDeviceReturnMs = 30000;
// The restart into the bootloader is counted down in this many one-second
// steps, each a progress pair (step, kRestartCountdownSteps); the page loop
// then reports (page, kFirmwarePageCount).
constexpr int kRestartCountdownSteps = 5;
// What one firmware page takes on the device: its erase and its write are
// each followed by a 100 ms wait, plus the exchanges around them.
constexpr qint64 kFirmwarePageEstimateMs = 250;
// About how long an update takes from its question on: the restart (from the
// firmware only) and the pages; the device's return is not counted.
qint64 firmwareUpdateEstimateMs(FirmwareDecision decision);
// About how many seconds a running update still needs: `phase` is the one
// under way (a phase counted in steps), `done` of `total` its progress pair,
// `bytesPerSecond` its measured pace (steps here; 0 while unknown); the pages'
// own pace, once it shows, says more than the estimate. -1 while it cannot
// be told.
qint64 firmwareSecondsLeft(const PhaseStart& phase, int done, int total, double bytesPerSecond);

} // namespace korvo
