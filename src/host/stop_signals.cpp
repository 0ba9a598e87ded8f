// Windows: stop_signals_win.cpp.
#ifndef _WIN32
#include "host/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace sky {

namespace {

volatile std::sig_atomic_t pending = 0;

void OnStopSignal(int sig) {
    if (pending == sig) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    pending = sig;
}

}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read of the terminal returns, so the wait
    // for a key at the adapter message ends as well.
    action.sa_flags = 0;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

int PendingStopSignal() { return pending; }

}  // namespace sky
#endif
