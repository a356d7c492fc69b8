#pragma once

#include <QString>
#include <QtGlobal>

namespace korvo {

// Rate and time left of one phase of a transfer, measured from the phase's
// start. The terminal's progress bar and the window's label beside its bar
// both take their figures and their words from here.
class TransferRate {
public:
    // A new phase begins at `nowMs` (rate and time left are measured from here).
    void start(qint64 nowMs) { m_startMs = nowMs; }
    bool started() const { return m_startMs >= 0; }
    // Bytes per second over the phase so far; < 0 while it cannot be known
    // (no phase, or no time has passed).
    double bytesPerSecond(qint64 done, qint64 nowMs) const;

    // Whole seconds left at `bytesPerSecond` (rounded up, never negative);
    // -1 while the rate is unknown.
    static qint64 secondsLeft(qint64 done, qint64 total, double bytesPerSecond);
    // "0:04 left".
    static QString timeLeft(qint64 seconds);
    // "403.8 KB/s  0:04 left"; empty while the rate is unknown.
    static QString rateAndTimeLeft(qint64 done, qint64 total, double bytesPerSecond);
    // "512 B", "64.0 KB", "16.0 MB".
    static QString amount(double bytes);
    // Minutes and seconds: "0:04", "14:56".
    static QString duration(qint64 seconds);
    // While a flash chip erases itself: "erasing 0:12 of about 0:51" against
    // the chip's typical erase time, or "erasing 0:12 (time limit 1:20)"
    // when there is no estimate.
    static QString eraseTime(qint64 elapsedMs, qint64 estimateMs, qint64 limitMs);

private:
    qint64 m_startMs = -1;
};

} // namespace korvo
