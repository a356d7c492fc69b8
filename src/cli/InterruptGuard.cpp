#include "cli/InterruptGuard.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace korvo::cli {

namespace {

// Written from the signal handler: lock-free atomic stores (and write(2)) are
// all it does, which is safe there.
std::atomic<int> g_cancel{0};
std::atomic<int> g_signal{0};
std::atomic<int> g_mode{int(InterruptGuard::Mode::Cancel)};
std::atomic<int> g_erasing{0};
std::atomic<int> g_eraseBegan{0};
// Whether standard error is a terminal, asked once at installation (isatty
// is no call for a signal handler).
std::atomic<int> g_terminal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flags are stored from a signal handler");

void say(const char* text, size_t length)
{
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text, length);
}

// On a terminal the "^C" the terminal echoes (or the progress bar) is left on
// a line of its own, so the next line begins at its start.
void endTerminalLine()
{
    if (g_terminal.load() != 0)
        say("\n", 1);
}

// A stop is told in one line, when the command has ended: the state it left.
// Only what the user must know at once is said here: that the run goes on
// for a while.
void onSignal(int sig)
{
    if (g_mode.load() == int(InterruptGuard::Mode::Refuse)) {
        static const char note[] =
            "korvo-cli: the firmware update goes on: interrupting it now could leave the device in its "
            "bootloader; wait until it has finished (should it be stopped anyway, running the update again "
            "recovers the device).\n";
        endTerminalLine();
        say(note, sizeof note - 1);
        return;
    }
    int none = 0;
    if (g_signal.compare_exchange_strong(none, sig)) {
        static const char eraseNote[] =
            "korvo-cli: the flash chip is being erased, which cannot be stopped half-way; the write stops after "
            "the first bank.\n";
        endTerminalLine();
        if (g_erasing.load() != 0)
            say(eraseNote, sizeof eraseNote - 1);
    }
    g_cancel.store(1);
}

} // namespace

InterruptGuard::InterruptGuard(Mode mode) : m_previous(Mode(g_mode.exchange(int(mode))))
{
    g_eraseBegan.store(0);
}

InterruptGuard::~InterruptGuard()
{
    g_mode.store(int(m_previous));
}

bool InterruptGuard::installForLife()
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onSignal;
    // Reads and writes in progress are restarted, not failed with EINTR, so
    // an operation stops at its next safe point, not with an error.
    action.sa_flags = SA_RESTART;
    g_terminal.store(::isatty(STDERR_FILENO) == 1 ? 1 : 0);
    bool ok = true;
    for (const int sig : {SIGINT, SIGTERM, SIGHUP})
        ok = ::sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

const std::atomic<int>& InterruptGuard::cancelFlag()
{
    return g_cancel;
}

bool InterruptGuard::interrupted()
{
    return g_cancel.load() != 0;
}

void InterruptGuard::setEraseRunning(bool running)
{
    g_erasing.store(running ? 1 : 0);
    if (running)
        g_eraseBegan.store(1);
}

bool InterruptGuard::eraseBegan()
{
    return g_eraseBegan.load() != 0;
}

int InterruptGuard::signalNumber()
{
    return g_signal.load();
}

int InterruptGuard::exitCode()
{
    return 128 + (g_signal.load() ? g_signal.load() : SIGINT);
}

} // namespace korvo::cli
