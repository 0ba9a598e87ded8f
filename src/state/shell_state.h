// Start-up switches, the main loop's flags, the pace clock and the random seed.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace sky {

struct ShellState {
    uint8_t VideoSwitch = 0;  // 'E', 'V' or 0
    uint8_t SoundSwitch = 0;  // 'N', 'S', 'I' or 0
    uint16_t RandomSeed = 0;
    uint8_t QuitRequested = 0;
    uint16_t MenuChoice = 0;
    TimeOfDay ClockSnapshot;
    char CommandTail[128] = {};  // the DOS command tail, zero-terminated
};

}  // namespace sky
