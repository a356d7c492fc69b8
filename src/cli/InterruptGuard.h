#pragma once

#include <atomic>

namespace korvo::cli {

// korvo-cli's answer to SIGINT, SIGTERM and SIGHUP, for its whole life
// (installForLife() at start-up). A signal never kills the program in the
// middle of an exchange with the device: the handler only records it and
// sets the cancel flag, so a sequence that must finish (the flash chip's id
// read and its reset, a header read, a single save transfer) finishes, and a
// bank loop stops at its next bank. The command then ends with 128 + the
// signal's number (130 for Ctrl-C).
//
// While an InterruptGuard in Refuse mode lives (the firmware update, which
// must not be cut short), a signal is answered with a note and otherwise
// ignored.
class InterruptGuard {
public:
    enum class Mode {
        Cancel,  // set the cancel flag (the default outside any guard)
        Refuse,  // the operation must not be cut short: say so and go on
    };
    explicit InterruptGuard(Mode mode);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // Installs the handlers of the three signals; false when one could not be.
    static bool installForLife();

    // The flag handed to the operations; set by the first signal in Cancel mode.
    static const std::atomic<int>& cancelFlag();
    static bool interrupted();
    // While a flash chip erases, a signal is answered with a note that the
    // erase goes on and the write stops after the first bank; or, for a write
    // that erases sector by sector (setErasesBySector(true), until the next
    // guard is made), when that sector's erase has ended.
    static void setEraseRunning(bool running);
    static void setErasesBySector(bool bySector);
    // Whether a chip erase began since this guard was made: until then a
    // stopped flash write has changed nothing.
    static bool eraseBegan();
    // The first signal that asked the program to stop; 0 for none.
    static int signalNumber();
    // 128 + signalNumber().
    static int exitCode();

private:
    Mode m_previous;
};

} // namespace korvo::cli
