// A game on a test machine with its input records at hand: for the input tests.
#pragma once

#include <array>
#include <cstdint>

#include "../support/test_machine.h"
#include "input/input.h"

namespace sky::test {

struct InputFixture {
    TestMachine m;
    Game g{m};
    InputState& in = g.input;
    ControlState& c = g.input.ctl;

    // The mouse driver's horizontal, vertical and doubling sensitivities.
    std::array<uint16_t, 3> Sensitivity() const {
        std::array<uint16_t, 3> s;
        m.mouse.GetSensitivity(s[0], s[1], s[2]);
        return s;
    }
};

}  // namespace sky::test
