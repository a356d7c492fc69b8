// The state of InterruptGuard.h and what is the same on every platform; the
// handler that feeds it is InterruptGuard.cpp (POSIX signals) or
// InterruptGuardWindows.cpp (the console's control events).
#include "cli/InterruptGuard.h"
#include "cli/InterruptState.h"

#include <csignal>

namespace korvo::cli {

namespace {

// Written from the handler: lock-free atomic stores only.
std::atomic<int> g_cancel{0};
std::atomic<int> g_signal{0};
std::atomic<int> g_mode{int(InterruptGuard::Mode::Cancel)};
std::atomic<int> g_erasing{0};
std::atomic<int> g_eraseBegan{0};
std::atomic<int> g_erasesBySector{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flags are stored from a signal handler");

} // namespace

void interrupt::record(int sig, void (*say)(const char* text, std::size_t length), bool endLine)
{
    // On a terminal the "^C" the terminal echoes (or the progress bar) is left
    // on a line of its own, so the next line begins at its start.
    if (g_mode.load() == int(InterruptGuard::Mode::Refuse)) {
        static const char note[] =
            "korvo-cli: the firmware update goes on: interrupting it now could leave the device in its "
            "bootloader; wait until it has finished (should it be stopped anyway, running the update again "
            "recovers the device).\n";
        if (endLine)
            say("\n", 1);
        say(note, sizeof note - 1);
        return;
    }
    // A stop is told in one line, when the command has ended: the state it
    // left. Only what the user must know at once is said here: that the run
    // goes on for a while.
    int none = 0;
    if (g_signal.compare_exchange_strong(none, sig)) {
        static const char eraseNote[] =
            "korvo-cli: the flash chip is being erased, which cannot be stopped half-way; the write stops after "
            "the first bank.\n";
        static const char sectorNote[] =
            "korvo-cli: a sector of the flash chip is being erased, which cannot be stopped half-way; the write "
            "stops when that erase has ended.\n";
        if (endLine)
            say("\n", 1);
        if (g_erasing.load() != 0) {
            if (g_erasesBySector.load() != 0)
                say(sectorNote, sizeof sectorNote - 1);
            else
                say(eraseNote, sizeof eraseNote - 1);
        }
    }
    g_cancel.store(1);
}

InterruptGuard::InterruptGuard(Mode mode) : m_previous(Mode(g_mode.exchange(int(mode))))
{
    g_eraseBegan.store(0);
    g_erasesBySector.store(0);
}

InterruptGuard::~InterruptGuard()
{
    g_mode.store(int(m_previous));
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

void InterruptGuard::setErasesBySector(bool bySector)
{
    g_erasesBySector.store(bySector ? 1 : 0);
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
