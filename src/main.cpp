// The port's command line: builds the machine and starts the game.
#include "platform/sdl/sdl_machine.h"
#include "platform/stop_signals.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    sky::InstallStopSignals();
    return sky::RunMain(argc, argv, sky::CreateSdlMachine);
}
