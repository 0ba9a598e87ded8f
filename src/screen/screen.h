// What every screen shares: the DOS clock that paces the animated screens and
// the flight, and the small dialogs and backgrounds.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace sky {

// ---- clock and pacing ----
TimeOfDay TakeClockSnapshot(Game& g);
void WaitFrame(Game& g);
void WaitSeconds(Game& g, uint8_t n);

// ---- the pointer-driven screens ----
enum class PassEnd { Shown, Quit, Declined };
// The end of a pass of a pointer-driven screen, after MenuPass and the
// screen's own drawing: the pointer drawn on top; when Alt+Q asked, the exit
// question (Quit when confirmed, Declined when not, the frame left as the
// question drew it); else the frame shown and the pointer taken off again.
PassEnd FinishPointerPass(Game& g);

// ---- shared dialogs and backgrounds ----
void ConfirmExit(Game& g);
void MessagePanel(Game& g);
// "Put disk in drive" and a wait for any input. With `offerExit` (after a
// failed save, which may never succeed) Alt+Q asks the exit question, and
// the caller stops retrying when QuitRequested is left set.
void DiskPrompt(Game& g, bool offerExit = false);
void FramedBackground(Game& g);
void BannerBackground(Game& g);
// The two text plates of the banner background drawn again, blanking their texts.
void BannerPlates(Game& g);

}  // namespace sky
