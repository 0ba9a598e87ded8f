// The whole game: the machine it runs on and every state record, passed by
// reference to every operation. No hidden statics.
#pragma once

#include "platform/machine.h"
#include "state/career_state.h"
#include "state/flight_state.h"
#include "state/gfx_state.h"
#include "state/input_state.h"
#include "state/shell_state.h"
#include "state/sound_state.h"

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
