#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace korvosim {

// Real time for the FUSE front end: a command's latency or an erase takes as
// long as it says.
class SteadyClock : public korvo::Clock {
public:
    qint64 nowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void pauseMs(int ms) override
    {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

} // namespace korvosim
