// korvo-cli's answer to SIGINT, SIGTERM and SIGHUP (InterruptGuard.h; the
// state and the rest are InterruptGuardCommon.cpp).
#include "cli/InterruptGuard.h"
#include "cli/InterruptState.h"

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace korvo::cli {

namespace {

// Whether standard error is a terminal, asked once at installation (isatty
// is no call for a signal handler).
std::atomic<int> g_terminal{0};
static_assert(std::atomic<int>::is_always_lock_free, "stored outside, read in the signal handler");

void say(const char* text, std::size_t length)
{
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text, length);
}

void onSignal(int sig)
{
    interrupt::record(sig, say, g_terminal.load() != 0);
}

} // namespace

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

} // namespace korvo::cli
