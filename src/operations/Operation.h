#pragma once

#include "device/CartridgeLink.h"
#include "operations/RunOutcome.h"
#include "platform/Clock.h"

#include <QString>
#include <atomic>

namespace korvo {

// How a long operation reports: log lines, its phases by name, progress pairs
// and, last, its one outcome. The QThread workers turn these calls into their
// signals; korvo-cli prints them.
class OperationReporter {
public:
    virtual ~OperationReporter() = default;
    // A warning or an error: korvo-cli shows it even with --quiet.
    virtual void log(const QString& text) = 0;
    // A line that only tells how the run goes (a phase begins or ends, a
    // digest of the data): the window shows it as any other, korvo-cli
    // --quiet leaves it out.
    virtual void logInfo(const QString& text) { log(text); }
    // A phase begins: its name, where it lies on the run's one scale and
    // about how long it takes. Comes before the phase's first pair.
    virtual void phaseStarted(const PhaseStart& phase) { Q_UNUSED(phase); }
    // `done` of `total` in the current phase's unit. The pair (0, 1) comes at
    // a phase's start and (1, 1) just before the outcome, as the workers'
    // signal has always carried them; a front end need not tell them apart.
    virtual void progress(int done, int total) = 0;
    // The run's end: what it did and left behind. The last report of a run,
    // exactly once.
    virtual void ended(const RunOutcome& outcome) = 0;
    // The flash chip's erase begins (true) or ends (false). It cannot be
    // stopped half-way: a cancel asked for during it takes effect after the
    // first bank has been programmed, so the front ends say so.
    virtual void erasing(bool running) { Q_UNUSED(running); }
};

// What an operation needs besides its parameters.
struct OperationContext {
    CartridgeLink& link;
    OperationReporter& reporter;
    const std::atomic<int>& cancelRequested;
    Clock& clock;
};

} // namespace korvo
