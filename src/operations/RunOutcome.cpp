#include "operations/RunOutcome.h"

#include <algorithm>

namespace korvo {

namespace {

// What a transfer moves per second, roughly, over a USB mass-storage link:
// used only to share one bar among the phases of a run.
constexpr qint64 kNominalReadBytesPerSecond = 512 * 1024;
constexpr qint64 kNominalWriteBytesPerSecond = 128 * 1024;

} // namespace

PhaseUnit phaseUnit(Phase phase)
{
    switch (phase) {
    case Phase::ChipErase: return PhaseUnit::ElapsedMs;
    case Phase::RestartCountdown:
    case Phase::FirmwarePages: return PhaseUnit::Steps;
    case Phase::DeviceReturn: return PhaseUnit::None;
    default: break;
    }
    return PhaseUnit::Bytes;
}

PhaseStart RunScale::begin(Phase phase, qint64 estimateMs, qint64 laterMs, qint64 nowMs)
{
    PhaseStart start;
    start.phase = phase;
    start.startedAtMs = nowMs;
    start.estimateMs = std::max<qint64>(0, estimateMs);
    start.laterMs = std::max<qint64>(0, laterMs);
    start.from = m_at;
    // Every phase gets some of what is left, however small its estimate.
    const qint64 own = std::max<qint64>(1, start.estimateMs);
    const qint64 left = kRunScale - m_at;
    start.to = start.laterMs == 0 ? kRunScale : m_at + int(left * own / (own + start.laterMs));
    m_at = start.to;
    return start;
}

qint64 nominalReadMs(qint64 bytes)
{
    return bytes * 1000 / kNominalReadBytesPerSecond;
}

qint64 nominalWriteMs(qint64 bytes)
{
    return bytes * 1000 / kNominalWriteBytesPerSecond;
}

} // namespace korvo
