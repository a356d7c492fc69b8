#include "cli/InterruptGuard.h"

#include <unistd.h>

namespace korvo::cli {

namespace {

// Written from the signal handler: a lock-free atomic store is all it does
// (besides write(2)), which is safe there.
std::atomic<int> g_cancel{0};
std::atomic<int> g_erasing{0};
static_assert(std::atomic<int>::is_always_lock_free, "the cancel flag is stored from a signal handler");

void onCancel(int)
{
    g_cancel.store(1);
    static const char note[] = "\nStopping after the current bank (Ctrl-C again stops at once).\n";
    static const char eraseNote[] =
        "\nThe flash chip is being erased, which cannot be stopped half-way; the write stops after the first "
        "bank (Ctrl-C again ends the program at once, and the chip goes on erasing).\n";
    const bool erasing = g_erasing.load() != 0;
    [[maybe_unused]] ssize_t ignored = erasing ? ::write(STDERR_FILENO, eraseNote, sizeof eraseNote - 1)
                                               : ::write(STDERR_FILENO, note, sizeof note - 1);
}

void onRefuse(int)
{
    static const char note[] =
        "\nThe firmware update goes on: interrupting it now could leave the device in its bootloader.\n"
        "Wait until it has finished. (Should it be stopped anyway, running the update again recovers the device.)\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, note, sizeof note - 1);
}

} // namespace

InterruptGuard::InterruptGuard(Mode mode)
{
    g_cancel.store(0);
    g_erasing.store(0);
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (mode == Mode::Cancel) {
        action.sa_handler = onCancel;
        // The handler runs once; a second Ctrl-C meets the default action.
        // Reads and writes in progress are restarted, not failed with EINTR,
        // so the operation stops at its bank boundary, not with an error.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
    } else {
        action.sa_handler = onRefuse;
        action.sa_flags = SA_RESTART;
    }
    m_installed = ::sigaction(SIGINT, &action, &m_previous) == 0;
}

InterruptGuard::~InterruptGuard()
{
    if (m_installed)
        ::sigaction(SIGINT, &m_previous, nullptr);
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
}

} // namespace korvo::cli
