// After the flight: the debriefing scenes, the career update and the medals.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace sky {

// Which scenes a flight's outcome calls for, in the order they play.
struct DebriefingPlan {
    bool captured = false;
    bool pigPen = false;
    bool crashed = false;
    bool accomplished = false;
    bool notCompleted = false;
    bool allTargetsDestroyed = false;
};
DebriefingPlan PlanDebriefing(const MissionOutcome& o);

void RunDebriefing(Game& g);
void AccomplishedScene(Game& g);
void NotCompletedScene(Game& g);
void CapturedScene(Game& g);
void PigPenScene(Game& g);
void CrashedScene(Game& g);
// What the scenes share: the picture window back to the whole screen, and the
// end of a scene (the prompt at row 180 and a key, then the effect and the
// song stopped).
void ResetWindow(Game& g);
void EndScene(Game& g);

// The medals a flight earns, as a bit set, tested in index order against the
// medals already held (which are never tested again).
uint8_t EarnedMedals(const Game& g, uint8_t held);
// The record update after a flight, in two halves: the score and the medals
// into the active pilot's record and both career files, returning the medals
// newly earned; then their award screens and ceremonies, in index order. The
// files are written before anything is shown, so a window closed (or Ctrl-C)
// during the screens loses nothing.
uint8_t ApplyCareerUpdate(Game& g);
void PresentAwards(Game& g, uint8_t medals);
// Both halves, one after the other.
void UpdateCareer(Game& g);
void AwardMedal(Game& g, int medal);
void AwardCeremony(Game& g, int medal);

}  // namespace sky
