// Start-up and shutdown, the title, the main loop and the whole program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/machine_base.h"
#include "state/game.h"

namespace sky {

// ---- start-up and shutdown ----
void ParseSwitches(Game& g);
enum class VideoChoice { Vga, Ega, None };
VideoChoice SelectVideoMode(Game& g);
// Runs the start-up and then the main loop. Never returns: every way out
// runs Shutdown and throws ProgramEnd (or the machine throws WindowClosed).
[[noreturn]] void Startup(Game& g);
// Releases sound and restores text mode.
void Shutdown(Game& g);
// Thrown after Shutdown to unwind to RunProgram.
struct ProgramEnd {
    int status = 0;
};
// The program: Startup, with a closed window leaving through Shutdown.
// Returns the exit status.
int RunProgram(Game& g);

// Builds the windowed machine; null means the SDL backend is not linked in.
using MachineFactory = std::function<std::unique_ptr<MachineBase>(const MachineConfig&, const SoundKitMaker&)>;

// The whole program: options, folders, the machine, then the game from its
// start-up to its shutdown. Returns the exit status. Without a factory (or
// with --headless) it runs on the headless machine.
int RunMain(int argc, char** argv, const MachineFactory& windowed, std::FILE* out = stdout,
            std::FILE* err = stderr);

// ---- title ----
void PlayTitle(Game& g);

// ---- main loop ----
[[noreturn]] void MainLoop(Game& g);
uint16_t MainMenu(Game& g);
void StartFlight(Game& g);

}  // namespace sky
