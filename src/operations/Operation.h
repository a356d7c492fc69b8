#pragma once

#include "device/CartridgeLink.h"
#include "platform/Clock.h"

#include <QString>
#include <atomic>

namespace korvo {

struct DumpOutcome;

// How a long operation reports: log lines, progress pairs and its one final
// result (`ok`: 1 success, 0 failure or cancelled). The QThread workers turn these
// calls into their signals; korvo-cli prints them.
class OperationReporter {
public:
    virtual ~OperationReporter() = default;
    // A warning or an error: korvo-cli shows it even with --quiet.
    virtual void log(const QString& text) = 0;
    // A line that only tells how the run goes (a phase begins or ends, a
    // digest of the data): the window shows it as any other, korvo-cli
    // --quiet leaves it out.
    virtual void logInfo(const QString& text) { log(text); }
    virtual void progress(int done, int total) = 0;
    virtual void result(int ok) = 0;
    // The flash chip's erase begins (true) or ends (false). It cannot be
    // stopped half-way: a cancel asked for during it takes effect after the
    // first bank has been programmed, so the front ends say so.
    virtual void erasing(bool running) { Q_UNUSED(running); }
    // A dump's facts and verdict, after its verdict line and before its
    // result: a doubtful dump still ends with result 1 (its file is kept),
    // and the front ends end it their own way.
    virtual void dumpJudged(const DumpOutcome& outcome) { Q_UNUSED(outcome); }
    // A read (dump, save read) was refused, before any file was made, because
    // no cartridge answers; comes before its result. A blank flash chip reads
    // the same, so a front end may offer to read anyway.
    virtual void noCartridge() {}
};

// What an operation needs besides its parameters.
struct OperationContext {
    CartridgeLink& link;
    OperationReporter& reporter;
    const std::atomic<int>& cancelRequested;
    Clock& clock;
};

} // namespace korvo
