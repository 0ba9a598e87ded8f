// Ctrl-C, SIGTERM and a closed terminal (SIGHUP) ask the program to end the
// way a closed window does: the handler only notes the signal, and the machine
// throws WindowClosed at its next poll or wait, so the game leaves through
// Shutdown and never stops in the middle of writing a file. A second signal
// of the same kind while the first is still pending ends the program at once.
// On Windows (stop_signals_win.cpp) the console's events do the same: Ctrl-C
// and Ctrl-Break, the console closed, logging off and shutting down.
#pragma once

namespace sky {

// Installs the handlers (before SDL is started, which then keeps them).
void InstallStopSignals();
// The signal that asked the program to end, 0 while none has.
int PendingStopSignal();

}  // namespace sky
