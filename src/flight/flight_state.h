// The flight world and the state of one flight. The flight's subsystem owns
// this record; other subsystems touch only the fields named for them.
#pragma once

#include <cstdint>

namespace sky {

struct MissionOutcome {
    int16_t ScrollX = 0;
    int16_t Health = 0;
    int16_t TargetValue = 0;
    int16_t TargetDamage = 0;
    int16_t MissionScore = 0;
    int16_t FriendlyDamage = 0;
    uint16_t FrameCount = 0;
    uint16_t PigTally = 0;
};

struct FlightState {
    // Player controls that the keyboard commands and the pointer read or write.
    uint16_t RollCounter = 0;
    uint16_t ReversalA = 0;
    uint16_t ReversalB = 0;
    int16_t Throttle = 0;
    int16_t Health = 50;
    int16_t Bombs = 0;
    uint16_t EndCountdown = 0;
    MissionOutcome outcome;
};

}  // namespace sky
