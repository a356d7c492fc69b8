/*
 * Supplies one process-wide millisecond clock, counted from its first use, and a wait that polls
 * the stopwatch's own clock.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace korvo {

namespace {

class SteadyClock : public Clock {
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() override { return m_timer.elapsed(); }
    // A negative pause would turn into a huge unsigned sleep.
    void pauseMs(int ms) override { QThread::msleep(ms > 0 ? ms : 0); }

private:
    QElapsedTimer m_timer;  // monotonic where the system has one
};

} // namespace

Clock& systemClock()
{
    static SteadyClock clock;
    return clock;
}

void Stopwatch::waitUntilElapsed(qint64 ms)
{
    while (elapsed() < ms)
        m_clock->pauseMs(1);
}

} // namespace korvo
