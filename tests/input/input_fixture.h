// A game on a test machine with its input records at hand: for the input tests.
#pragma once

#include "../support/test_machine.h"
#include "input/input.h"

namespace sky::test {

struct InputFixture {
    TestMachine m;
    Game g{m};
    InputState& in = g.input;
    ControlState& c = g.input.ctl;
};

}  // namespace sky::test
