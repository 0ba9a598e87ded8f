// Start-up and shutdown, the main loop and shared dialogs, clock and pacing.
#pragma once

#include <cstdint>

#include "shell/game.h"

namespace sky {

// ---- clock and pacing ----
TimeOfDay TakeClockSnapshot(Game& g);
void WaitFrame(Game& g);
void WaitSeconds(Game& g, uint8_t n);

// ---- start-up and shutdown ----
void ParseSwitches(Game& g);
enum class VideoChoice { Vga, Ega, None };
VideoChoice SelectVideoMode(Game& g);
bool SaveWorldSnapshot(Game& g);
bool RestoreWorldSnapshot(Game& g);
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

// ---- main loop and shared dialogs ----
[[noreturn]] void MainLoop(Game& g);
uint16_t MainMenu(Game& g);
void ConfirmExit(Game& g);
void MessagePanel(Game& g);
void DiskPrompt(Game& g);
void FramedBackground(Game& g);
void BannerBackground(Game& g);
// The two text plates of the banner background drawn again, blanking their texts.
void BannerPlates(Game& g);
void StartFlight(Game& g);

}  // namespace sky
