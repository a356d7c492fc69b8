#pragma once

#include "device/DeviceClaim.h"
#include "operations/Operation.h"

#include <QString>
#include <functional>

namespace korvo {

// The reporting every cartridge operation shares: its lines, its phases,
// and its outcome, which the operation fills in as it goes and which every
// ending hands over. The lines come translated (OperationTexts.h); the
// device's own are deviceText's.
class RunReport {
public:
    RunReport(OperationContext& ctx, RunKind kind);

    void log(const QString& text) { m_ctx.reporter.log(text); }
    void logInfo(const QString& text) { m_ctx.reporter.logInfo(text); }
    void result(const QString& text) { m_ctx.reporter.result(text); }
    void progress(int done, int total) { m_ctx.reporter.progress(done, total); }

    // A phase begins, with about how long it and the phases after it take
    // (0: its rate tells); `extra` fills what only some phases carry.
    void phase(Phase phase, qint64 estimateMs, qint64 laterMs,
               const std::function<void(PhaseStart&)>& extra = {});

    // What the run has done so far and leaves behind.
    RunOutcome& outcome() { return m_outcome; }

    // The last two reports of every run: a full bar, then the outcome.
    void end(Ending ending);
    void finish(bool success) { end(success ? Ending::Succeeded : Ending::Failed); }
    void fail(const QString& message);
    // A stop asked for by the user, seen at a safe point: `message` says what
    // state the run left.
    void cancel(const QString& message);
    // The user said No to the run's question: nothing was changed.
    void decline() { end(Ending::Declined); }
    // A device exchange failed: name it, say so when the device went away.
    void deviceFailed(const QString& message, int cause);

    // Puts a question to the user; the time it waits for the answer is not
    // counted in the run's time.
    bool ask(const std::function<bool()>& question);
    int32_t choose(const std::function<int32_t()>& question);

    // The opening of every cartridge run: find the device, claim it for this
    // program until the run ends (this object goes), prepare the bus. On a
    // failure, another program's claim included, it has already reported the
    // run's end and nothing was sent.
    bool openDevice();

    bool cancelled() const { return m_ctx.cancelRequested.load() != 0; }
    CartridgeLink& link() { return m_ctx.link; }
    Platform& platform() { return m_ctx.link.platform(); }
    Clock& clock() { return m_ctx.clock; }
    int lastError() const { return m_ctx.link.lastError(); }

private:
    OperationContext& m_ctx;
    DeviceClaim m_claim;
    RunOutcome m_outcome;
    RunScale m_scale;
    Stopwatch m_timer;
    qint64 m_waitedMs = 0;  // for the user's answers
};

// The size of `fileName` was measured when the user chose it; a file gone or
// changed since then is not the file the user chose. False after reporting
// the run's end, in the operation's words: `unreadable` gets the path and
// the cause, `changed` the path, the size now and the size then.
bool unchangedSinceChosen(RunReport& run, const QString& fileName, qint64 sizeWhenChosen, const QString& unreadable,
                          const QString& changed);

} // namespace korvo
