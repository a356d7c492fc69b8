// korvo-cli's answer to Ctrl-C, Ctrl-Break and the console being closed, on
// Windows (InterruptGuard.h; the POSIX signals' counterpart is InterruptGuard.cpp, the
// state and the rest InterruptGuardCommon.cpp).
// The console's control handler runs on a thread of its own that the system
// starts for the event; it does what the signal handler does on Linux: record
// the event, set the cancel flag, say what happens next, so the run stops at the
// same safe points.
#include "cli/InterruptGuard.h"
#include "cli/InterruptState.h"

#include <windows.h>

#include <csignal>

namespace korvo::cli {

namespace {

// The signal number each event stands for, so the exit code reads as on Linux:
// 130 for Ctrl-C, 149 for Ctrl-Break (SIGBREAK), 143 (SIGTERM) when the console
// is closed or the user logs off.
int signalOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT: return SIGINT;
    case CTRL_BREAK_EVENT: return SIGBREAK;
    default: return SIGTERM;
    }
}

void say(const char* text, std::size_t length)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, DWORD(length), &written, nullptr);
}

BOOL WINAPI onControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT
        && event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT)
        return FALSE;
    const bool closing = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
    interrupt::record(signalOf(event), say, true);
    if (closing) {
        // The system ends the process as soon as this handler returns (or after
        // its time-out): waiting here gives the run all the time there is to
        // reach its safe point and exit by itself, which ends this thread too.
        ::Sleep(INFINITE);
    }
    return TRUE;
}

} // namespace

bool InterruptGuard::installForLife()
{
    return ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
}

} // namespace korvo::cli
