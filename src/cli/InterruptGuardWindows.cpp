// korvo-cli's answer to Ctrl-C, Ctrl-Break and the console being closed, on
// Windows (InterruptGuard.h; the POSIX signals' counterpart is InterruptGuard.cpp).
// The console's control handler runs on a thread of its own that the system
// starts for the event; it does what the signal handler does on Linux: record
// the event, set the cancel flag, say what happens next, so the run stops at the
// same safe points.
#include "cli/InterruptGuard.h"

#include <windows.h>

#include <csignal>

namespace korvo::cli {

namespace {

std::atomic<int> g_cancel{0};
std::atomic<int> g_signal{0};
std::atomic<int> g_mode{int(InterruptGuard::Mode::Cancel)};
std::atomic<int> g_erasing{0};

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

void say(const char* text, DWORD length)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, length, &written, nullptr);
}

BOOL WINAPI onControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT
        && event != CTRL_LOGOFF_EVENT && event != CTRL_SHUTDOWN_EVENT)
        return FALSE;
    const bool closing = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
    if (g_mode.load() == int(InterruptGuard::Mode::Refuse)) {
        static const char note[] =
            "\nkorvo-cli: the firmware update goes on: interrupting it now could leave the device in its "
            "bootloader; wait until it has finished (should it be stopped anyway, running the update again "
            "recovers the device).\n";
        say(note, sizeof note - 1);
    } else {
        int none = 0;
        if (g_signal.compare_exchange_strong(none, signalOf(event))) {
            // The stop itself is told in one line when the command has ended.
            static const char note[] = "\n";
            static const char eraseNote[] =
                "\nkorvo-cli: the flash chip is being erased, which cannot be stopped half-way; the write stops "
                "after the first bank.\n";
            if (g_erasing.load() != 0)
                say(eraseNote, sizeof eraseNote - 1);
            else
                say(note, sizeof note - 1);
        }
        g_cancel.store(1);
    }
    if (closing) {
        // The system ends the process as soon as this handler returns (or after
        // its time-out): waiting here gives the run all the time there is to
        // reach its safe point and exit by itself, which ends this thread too.
        ::Sleep(INFINITE);
    }
    return TRUE;
}

} // namespace

InterruptGuard::InterruptGuard(Mode mode) : m_previous(Mode(g_mode.exchange(int(mode)))) {}

InterruptGuard::~InterruptGuard()
{
    g_mode.store(int(m_previous));
}

bool InterruptGuard::installForLife()
{
    return ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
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

int InterruptGuard::signalNumber()
{
    return g_signal.load();
}

int InterruptGuard::exitCode()
{
    return 128 + (g_signal.load() ? g_signal.load() : SIGINT);
}

} // namespace korvo::cli
