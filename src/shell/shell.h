// Start-up and shutdown, the title and the main loop: the game as a whole.
#pragma once

#include <cstdint>
#include <cstdio>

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

// ---- title ----
void PlayTitle(Game& g);

// ---- main loop ----
[[noreturn]] void MainLoop(Game& g);
uint16_t MainMenu(Game& g);
void StartFlight(Game& g);

}  // namespace sky
