#pragma once

#include "device/DeviceClaim.h"
#include "operations/Operation.h"

#include <QString>

namespace korvo {

// The reporting every cartridge operation shares: its texts, looked up in the
// operation's own translation context, and its endings.
class RunReport {
public:
    RunReport(OperationContext& ctx, const char* context) : m_ctx(ctx), m_context(context) {}

    // Every text is looked up in the operation's context (OperationTexts.cpp
    // lists them for lupdate); the device's lines are deviceText's.
    QString t(const char* text) const;
    void log(const QString& text) { m_ctx.reporter.log(text); }
    void logInfo(const QString& text) { m_ctx.reporter.logInfo(text); }
    void progress(int done, int total) { m_ctx.reporter.progress(done, total); }

    // The last two signals of every run: a full bar, then the one result.
    void finish(bool success);
    void fail(const QString& message);
    // A device exchange failed: name it, say so when the device went away.
    void deviceFailed(const QString& message, int cause);

    // The opening of every cartridge run: find the device, claim it for this
    // program until the run ends (this object goes), prepare the bus. On a
    // failure, another program's claim included, it has already reported the
    // run's end and nothing was sent.
    bool openDevice();

    // Tells the front end that the run is refused because no cartridge answers.
    void noCartridge() { m_ctx.reporter.noCartridge(); }

    bool cancelled() const { return m_ctx.cancelRequested.load() != 0; }
    CartridgeLink& link() { return m_ctx.link; }
    Platform& platform() { return m_ctx.link.platform(); }
    Clock& clock() { return m_ctx.clock; }
    int lastError() const { return m_ctx.link.lastError(); }

private:
    OperationContext& m_ctx;
    const char* m_context;
    DeviceClaim m_claim;
};

// A number as the log shows it: decimal, never translated.
QString num(qint64 value);

} // namespace korvo
