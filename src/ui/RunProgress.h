#pragma once

#include "operations/RunOutcome.h"
#include "operations/TransferRate.h"

#include <QString>
#include <optional>

class QLabel;
class QProgressBar;

namespace korvo {

class Clock;

// The bar and the line under it while a run goes: the running phase on the
// run's one scale (the bar never goes back during a run), rate and time left.
class RunProgress {
public:
    RunProgress(QProgressBar* bar, QLabel* rateLabel, Clock& clock);

    // A run starts: no phase yet, the line under the bar empty.
    void start();
    // A phase of the running run begins.
    void notePhase(const PhaseStart& phase);
    // `done` units of `total` of the running phase.
    void setProgress(int done, int total);
    // The run has ended: the bar back to 0 of 1, `summary` under it.
    void end(const QString& summary);

    const std::optional<PhaseStart>& phase() const { return m_phase; }
    // About how many seconds the running firmware update still needs; -1
    // while it cannot be told.
    qint64 updateSecondsLeft() const;

private:
    void showRate(int done, int total);

    QProgressBar* m_bar;
    QLabel* m_rateLabel;
    Clock& m_clock;
    std::optional<PhaseStart> m_phase;
    int m_barValue = 0;
    TransferRate m_rate;
    int m_rateDone = 0;
    int m_rateTotal = 0;
};

} // namespace korvo
