#pragma once

#include "device/DeviceSighting.h"
#include "operations/RunOutcome.h"

#include <QString>
#include <optional>

namespace korvo {

// The cartridge tab's words for how a run ended and what it left, and for
// what the device line sees. Texts in the TabWSC context.

// The line under the bar once a run has ended: what was done and how long it
// took ("Dumped 4 MB in 0:12, 341.3 KB/s"); empty for a declined run.
QString runSummary(const RunOutcome& outcome);

// What a run left behind, for the message shown before the window closes
// after the user stopped it.
QString stateText(const RunOutcome& outcome);

// What is running when the user closes the window, as far as the close
// question needs it.
struct RunningRun {
    bool info = false;                  // Info (nothing to stop)
    RunKind kind = RunKind::RomDump;    // otherwise, the operation
    std::optional<PhaseStart> phase;    // the phase it is in, once one began
    bool erasingNow = false;            // the flash chip erases itself right now
    QString file;                       // the file it reads or writes
};
// What stopping the run now leaves, for the close question.
QString closeConsequence(const RunningRun& run);

// The device line: "Device: ZIR at ROOT, firmware ID" (with the update that
// is available, for older firmware), or what was seen instead, with what to
// do; `named` tells that the user named the folder (KORVO_DEVICE).
QString deviceLineText(const DeviceSighting& sighting);

} // namespace korvo
