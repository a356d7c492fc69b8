#pragma once

#include "platform/Clock.h"

#include <atomic>

namespace korvosim {

// Virtual milliseconds shared by a test, the simulated device and the
// program's stopwatch: nothing sleeps, time moves only when someone lets it
// pass (pauseMs, a command's latency, an erase or a slow program command).
class VirtualClock : public korvo::Clock {
public:
    explicit VirtualClock(qint64 startMs = 0) : m_now(startMs) {}

    qint64 nowMs() override { return m_now.load(); }
    void pauseMs(int ms) override { advance(ms); }

    // Lets `ms` milliseconds pass (negative values are ignored).
    void advance(qint64 ms)
    {
        if (ms > 0)
            m_now.fetch_add(ms);
    }

private:
    std::atomic<qint64> m_now;
};

} // namespace korvosim
