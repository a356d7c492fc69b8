/*
 * Carries a cartridge run from its start to its closing report. Construction starts the timer,
 * openDevice finds, claims and initializes the device, and every failure or cancel goes through
 * end, which hands over the shared outcome. After openDevice or unchangedSinceChosen returns false
 * the end is already reported, so the caller must simply return.
 */
#include "operations/RunReport.h"

#include "device/CartridgeCommands.h"
#include "device/DeviceRule.h"
#include "device/DeviceTexts.h"

#include <QFileInfo>

#include <cerrno>

namespace korvo {

bool unchangedSinceChosen(RunReport& run, const QString& fileName, qint64 sizeWhenChosen, const QString& unreadable,
                          const QString& changed)
{
    const QFileInfo info(fileName);
    if (!info.exists()) {
        // exists() gives no cause, so ENOENT is supplied for the message.
        run.fail(unreadable.arg(fileName, errorText(ENOENT)));
        return false;
    }
    if (info.size() == sizeWhenChosen)
        return true;
    run.fail(changed.arg(fileName, QString::number(info.size()), QString::number(sizeWhenChosen)));
    return false;
}

RunReport::RunReport(OperationContext& ctx, RunKind kind)
    : m_ctx(ctx), m_timer(ctx.clock)
{
    m_outcome.kind = kind;
    m_timer.start();
}

void RunReport::phase(Phase phase, qint64 estimateMs, qint64 laterMs, const std::function<void(PhaseStart&)>& extra)
{
    PhaseStart start = m_scale.begin(phase, estimateMs, laterMs, m_ctx.clock.nowMs());
    // Calling an empty std::function throws; a set one runs before phaseStarted so its fields
    // reach the reporter.
    if (extra)
        extra(start);
    m_ctx.reporter.phaseStarted(start);
}

void RunReport::end(Ending ending)
{
    m_outcome.ending = ending;
    // With 10000 ms on the timer and 4000 ms spent on questions, 6000 is reported.
    m_outcome.elapsedMs = qMax<qint64>(0, m_timer.elapsed() - m_waitedMs);
    m_ctx.reporter.progress(1, 1);
    m_ctx.reporter.ended(m_outcome);
}

void RunReport::fail(const QString& message)
{
    log(message);
    end(Ending::Failed);
}

void RunReport::cancel(const QString& message)
{
    log(message);
    end(Ending::Cancelled);
}

void RunReport::deviceFailed(const QString& message, int cause)
{
    log(message);
    if (isDeviceGone(cause))
        log(deviceText("Device removed."));
    end(Ending::Failed);
}

bool RunReport::ask(const std::function<bool()>& question)
{
    const qint64 before = m_timer.elapsed();
    const bool yes = question();
    // Summed, because a run may ask more than once.
    m_waitedMs += m_timer.elapsed() - before;
    return yes;
}

int32_t RunReport::choose(const std::function<int32_t()>& question)
{
    const qint64 before = m_timer.elapsed();
    const int32_t answer = question();
    m_waitedMs += m_timer.elapsed() - before;
    return answer;
}

bool RunReport::openDevice()
{
    if (!m_ctx.link.findDevice()) {
        // Obstacle and sighting must be set before fail, which passes m_outcome on at once.
        m_outcome.obstacle = Obstacle::NoDevice;
        // What the volumes hold, so the front ends can say what was seen:
        // identity records only, no command.
        m_outcome.sighting = lookForDevice(platform(), cartridgeRule());
        fail(deviceText("Can not found ZIR Driver."));
        return false;
    }
    // Claimed before CART_INIT, so a device that another program holds is not initialized from
    // here.
    m_claim = claimDevice(platform(), m_ctx.link.rootPath());
    if (!m_claim.held()) {
        m_outcome.obstacle = Obstacle::DeviceInUse;
        fail(m_claim.refusal);
        return false;
    }
    if (CART_INIT(m_ctx.link) == 0) {
        fail(deviceText("Initialize device error."));
        return false;
    }
    return true;
}

} // namespace korvo
