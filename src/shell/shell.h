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
// Runs the start-up and the main loop; returns only through Shutdown's
// WindowClosed-style unwinding (see main).
[[noreturn]] void Startup(Game& g);
// Releases sound and restores text mode; main ends the process afterwards.
void Shutdown(Game& g);
// Thrown by Shutdown's callers to unwind to main.
struct ProgramEnd {
    int status = 0;
};

// ---- main loop and shared dialogs ----
[[noreturn]] void MainLoop(Game& g);
uint16_t MainMenu(Game& g);
void ConfirmExit(Game& g);
void MessagePanel(Game& g);
void DiskPrompt(Game& g);
void FramedBackground(Game& g);
void BannerBackground(Game& g);
void StartFlight(Game& g);

}  // namespace sky
