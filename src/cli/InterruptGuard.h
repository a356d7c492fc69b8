#pragma once

#include <atomic>
#include <csignal>

namespace korvo::cli {

// While it lives, Ctrl-C (SIGINT) asks the running operation to stop at its
// next bank, as the window's Cancel button does, instead of killing the
// program mid-transfer. A second Ctrl-C ends the program at once.
class InterruptGuard {
public:
    enum class Mode {
        Cancel,  // set the cancel flag
        Refuse,  // the operation must not be cut short: say so and go on
    };
    explicit InterruptGuard(Mode mode);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The flag handed to the operation; starts at 0.
    static const std::atomic<int>& cancelFlag();
    static bool interrupted();
    // While a flash chip erases, Ctrl-C is answered with a note that the
    // erase goes on and the write stops after the first bank.
    static void setEraseRunning(bool running);

private:
    struct sigaction m_previous = {};
    bool m_installed = false;
};

} // namespace korvo::cli
