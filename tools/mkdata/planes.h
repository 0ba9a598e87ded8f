// The aircraft of the flight: one 3D model per type, and their pictures in the
// layout the flight uses (34 per aircraft; seven damage stages for the third
// opponent's machine).
#pragma once

#include <vector>

#include "model3d.h"
#include "paint.h"

namespace mk {

enum class Aircraft {
    Player,   // the player's biplane, roundels
    Enemy,    // the ordinary enemy biplane, crosses
    Otto,     // opponent 1
    Hans,     // opponent 2
    Werner,   // opponent 3: comes apart in the air
    Oscar,    // opponent 4
    Gunther,  // opponent 5
    Manfred,  // opponent 6
};

constexpr int kPlanePictures = 34;   // 0..7 profiles, 8..17 reversals, 18..31 rolled, 32, 33 wrecks
constexpr int kFallStages = 7;       // damage stages of the third opponent's machine
constexpr int kFallStagePictures = 18;

// The model of an aircraft type; `shed` pieces of the third opponent's
// machine are missing (0..6; 7 is the bare frame that is left at the end).
Model BuildAircraft(Aircraft type, int shed = 0);

// Picture n (0..33) of an aircraft model.
Canvas AircraftPicture(Aircraft type, const Model& model, int n);

// All 34 pictures of a type, or the 127 of the third opponent's file.
std::vector<Canvas> AircraftPictures(Aircraft type);

// The six pieces the third opponent's machine sheds, in the order it sheds
// them, each 16 x 16 at most, turned by quarter turns (0..3): for the
// pictures of the pieces falling through the sky.
Canvas ShedPiece(int piece, int quarterTurns);

}  // namespace mk
