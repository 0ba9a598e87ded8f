// The whole game: the machine it runs on and every state record, passed by
// reference to every operation. No hidden statics.
#pragma once

#include "career/career_state.h"
#include "flight/flight_state.h"
#include "gfx/gfx_state.h"
#include "input/input_state.h"
#include "platform/machine.h"
#include "shell/shell_state.h"
#include "sound/sound_state.h"

namespace sky {

struct Game {
    explicit Game(Machine& m) : machine(m) {}
    Machine& machine;
    ShellState shell;
    GfxState gfx;
    InputState input;
    SoundState sound;
    CareerState career;
    FlightState flight;
};

}  // namespace sky
