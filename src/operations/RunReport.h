#pragma once

#include "device/DeviceClaim.h"
#include "operations/Operation.h"

#include <QString>
#include <functional>

namespace korvo {

// The reporting every cartridge operation shares: its texts, looked up in the
// operation's own translation context, its phases, and its outcome, which
// the operation fills in as it goes and which every ending hands over.
class RunReport {
public:
    RunReport(OperationContext& ctx, const char* context, RunKind kind);

    // Every text is looked up in the operation's context (OperationTexts.cpp
    // lists them for lupdate); the device's lines are deviceText's.
    QString t(const char* text) const;
    void log(const QString& text) { m_ctx.reporter.log(text); }
    void logInfo(const QString& text) { m_ctx.reporter.logInfo(text); }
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
    const char* m_context;
    DeviceClaim m_claim;
    RunOutcome m_outcome;
    RunScale m_scale;
    Stopwatch m_timer;
    qint64 m_waitedMs = 0;  // for the user's answers
};

// A number as the log shows it: decimal, never translated.
QString num(qint64 value);

} // namespace korvo
