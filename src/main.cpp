// The port's command line: builds the machine and starts the game.
#include "host/program_args.h"
#include "host/run.h"
#include "host/sdl/sdl_machine.h"
#include "host/stop_signals.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    sky::InstallStopSignals();
    sky::ReleaseOwnConsole();
    sky::ProgramArgs args(argc, argv);
    return sky::RunMain(args.Count(), args.Values(), sky::CreateSdlMachine);
}
