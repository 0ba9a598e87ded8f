// The port's command line: builds the machine and starts the game.
#include "platform/options.h"
#include "platform/sdl/sdl_machine.h"

int main(int argc, char** argv) { return sky::RunMain(argc, argv, sky::CreateSdlMachine); }
