// The Windows side of stop_signals.cpp: Ctrl-C, Ctrl-Break, the console
// window closed, the user logging off or the machine shutting down ask the
// game to end as a closed window does.
#ifdef _WIN32
#include "host/stop_signals.h"

#include <windows.h>

#include <atomic>

namespace sky {

namespace {

std::atomic<int> pending{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
    // The status the game ends with is 128 plus the signal POSIX sends for the
    // same: SIGINT for Ctrl-C, SIGHUP for a closed console, SIGTERM otherwise.
    const int sig = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 2 : event == CTRL_CLOSE_EVENT ? 1 : 15;
    if (pending.load() == sig) return FALSE;  // the second time: the system ends the program now
    pending = sig;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    // After the other events the system ends the program as soon as this
    // returns (or a few seconds later): wait here while the game shuts down
    // and saves; its exit ends this thread.
    ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void InstallStopSignals() { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

int PendingStopSignal() { return pending.load(); }

}  // namespace sky
#endif
