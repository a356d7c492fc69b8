#include "ui/RunProgress.h"

#include "operations/FirmwareUpdate.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace korvo {

namespace {

// While the chip erases, the bar follows the time against the chip's typical
// erase time, and stops short of the phase's end until the erase has ended.
constexpr double kEraseBarCeiling = 0.95;

} // namespace

RunProgress::RunProgress(QProgressBar* bar, QLabel* rateLabel, Clock& clock)
    : m_bar(bar), m_rateLabel(rateLabel), m_clock(clock)
{
}

void RunProgress::start()
{
    m_phase.reset();
    m_barValue = 0;
    m_rateTotal = 0;
    m_rateLabel->clear();
}

void RunProgress::notePhase(const PhaseStart& phase)
{
    m_phase = phase;
    m_rate.start(phase.startedAtMs);
    m_rateDone = 0;
    m_rateTotal = 0;
}

void RunProgress::setProgress(int done, int total)
{
    m_bar->setMinimum(0);
    if (!m_phase) {
        // No phase has begun (a run that ends at its opening): the pair as it is.
        m_bar->setMaximum(total);
        m_bar->setValue(done);
    } else {
        double fraction = total > 0 ? qBound(0.0, double(done) / double(total), 1.0) : 0.0;
        // Time against the chip's typical erase time, until the erase reports its end.
        if (phaseUnit(m_phase->phase) == PhaseUnit::ElapsedMs && done < total) {
            const qint64 expected = m_phase->estimateMs > 0 ? m_phase->estimateMs : total;
            fraction = qMin(kEraseBarCeiling, double(done) / double(qMax<qint64>(1, expected)));
        }
        const int value = m_phase->from + int((m_phase->to - m_phase->from) * fraction);
        m_barValue = qMax(m_barValue, value);
        m_bar->setMaximum(kRunScale);
        m_bar->setValue(m_barValue);
    }
    showRate(done, total);
}

void RunProgress::end(const QString& summary)
{
    m_bar->setMinimum(0);
    m_bar->setMaximum(1);
    m_bar->setValue(0);
    m_phase.reset();
    m_barValue = 0;
    m_rateLabel->setText(summary);
}

void RunProgress::showRate(int done, int total)
{
    m_rateDone = done;
    m_rateTotal = total;
    if (!m_phase) {
        m_rateLabel->clear();
        return;
    }
    switch (phaseUnit(m_phase->phase)) {
    case PhaseUnit::ElapsedMs:
        m_rateLabel->setText(TransferRate::eraseTime(done, m_phase->estimateMs, m_phase->limitMs));
        return;
    case PhaseUnit::Steps: {
        const qint64 left = updateSecondsLeft();
        m_rateLabel->setText(left >= 0 ? TransferRate::timeLeft(left) : QString());
        return;
    }
    case PhaseUnit::None:
        m_rateLabel->setText(QCoreApplication::translate("TabWSC", "Waiting for the device..."));
        return;
    case PhaseUnit::Bytes:
        break;
    }
    m_rateLabel->setText(TransferRate::rateAndTimeLeft(done, total, m_rate.bytesPerSecond(done, m_clock.nowMs())));
}

qint64 RunProgress::updateSecondsLeft() const
{
    if (!m_phase)
        return -1;
    return firmwareSecondsLeft(*m_phase, m_rateDone, m_rateTotal,
                               m_rate.bytesPerSecond(qBound(0, m_rateDone, m_rateTotal), m_clock.nowMs()));
}

} // namespace korvo
