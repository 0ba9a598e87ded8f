// The port's command line: builds the machine and starts the game.
#include "host/run.h"
#include "host/sdl/sdl_machine.h"
#include "host/stop_signals.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    sky::InstallStopSignals();
    return sky::RunMain(argc, argv, sky::CreateSdlMachine);
}
