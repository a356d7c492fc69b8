#pragma once

#include <QtGlobal>

namespace korvo {

// Time as the operations see it: a monotonic millisecond count, and a way to
// let time pass while a fixed wait polls its stopwatch. Production uses the
// steady system clock; tests use a virtual clock that the in-process device
// simulator advances, so long time limits are tested in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() = 0;
    // Called from polling loops between two looks at the stopwatch.
    virtual void pauseMs(int ms) = 0;
};

// The monotonic system clock (no midnight wrap).
Clock& systemClock();

// Measures from its last start(); calling start() again begins a new measure.
class Stopwatch {
public:
    explicit Stopwatch(Clock& clock) : m_clock(&clock) {}
    void start() { m_start = m_clock->nowMs(); }
    qint64 elapsed() const { return m_clock->nowMs() - m_start; }
    // Waits until `ms` milliseconds have passed since start(), polling the clock.
    void waitUntilElapsed(qint64 ms);

private:
    Clock* m_clock;
    qint64 m_start = 0;
};

} // namespace korvo
