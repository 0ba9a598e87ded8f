#include <gtest/gtest.h>

#include <vector>

#include "input/input.h"
#include "input_fixture.h"

namespace sky {
namespace {

using Fixture = test::InputFixture;

// The stick rests while the readings wander; a key ends the calibration and
// is consumed. The range keeps the smallest reading or 100, whichever is less.
TEST(Joystick, Calibration) {
    struct Case {
        std::vector<uint16_t> xs;
        int xmin, xmax;
    } cases[] = {
        {{120, 121, 124, 122}, 100, 124},
        {{60, 64, 62}, 60, 64},
        {{300}, 44, 44},  // only the low 8 bits count
        {{0}, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.m.PushKey('q');  // flushed first
        std::vector<uint16_t> xs = c.xs;
        f.m.joyX = xs[0];
        f.m.joyY = 128;
        f.m.onIdle = [&xs](test::TestMachine& m) {
            if (size_t(m.idles) < xs.size())
                m.joyX = xs[size_t(m.idles)];
            else if (size_t(m.idles) == xs.size())
                m.PushKey('k');
        };
        CalibrateJoystick(f.g);
        EXPECT_EQ(f.in.JoyXmin, c.xmin);
        EXPECT_EQ(f.in.JoyXmax, c.xmax);
        EXPECT_EQ(f.in.JoyYmin, 100);
        EXPECT_EQ(f.in.JoyYmax, 128);
        EXPECT_TRUE(f.m.keys.empty());
        EXPECT_EQ(ReadKey(f.g).taken, false) << "the key that ended it is gone";
    }
    Fixture f;  // a button ends it at the first reading
    f.m.joySwitches = 0xD0;
    f.m.joyX = 70;
    CalibrateJoystick(f.g);
    EXPECT_EQ(f.m.idles, 0);
    EXPECT_EQ(f.in.JoyXmin, 70);
}

// The dead zone: a reading exactly the margin beyond an extreme counts.
TEST(Joystick, DeadZoneAndDirections) {
    struct Case {
        uint16_t margin;
        uint16_t x, y;
        uint8_t before, after;
    } cases[] = {
        // range x 100..124, y 60..64
        {24, 76, 62, 0, kDirLeft},     {24, 77, 62, 0, 0},
        {24, 147, 62, 0, 0},           {24, 148, 62, 0, kDirRight},
        {24, 110, 88, 0, kDirDown},    {24, 110, 87, kDirUp, kDirUp},
        {24, 148, 36, 0, kDirUpRight}, {24, 76, 88, 0, kDirDownLeft},
        {24, 110, 36, kDirLeft, kDirUpLeft},
        {2, 126, 62, 0, kDirRight},    {128, 251, 62, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.in.JoystickEnabled = 1;
        f.in.JoyXmin = 100, f.in.JoyXmax = 124, f.in.JoyYmin = 60, f.in.JoyYmax = 64;
        f.in.JoystickMargin = c.margin;
        f.m.joyX = c.x, f.m.joyY = c.y;
        f.in.ctl.Direction = c.before;
        ReadJoystickDirection(f.g);
        EXPECT_EQ(f.in.ctl.Direction, c.after) << c.x << "," << c.y << " margin " << c.margin;
    }
}

// A stick attached while the player answered "n" is never read: at rest it
// would count as a deflection against the uncalibrated range.
TEST(Joystick, NotEnabledIsNotRead) {
    Fixture f;
    f.m.joyX = 128, f.m.joyY = 128;
    f.m.joySwitches = 0xE0;
    ReadJoystickDirection(f.g);
    PollJoystick(f.g);
    EXPECT_EQ(f.in.ctl.Direction, 0);
    EXPECT_EQ(f.in.ctl.Button1, 0);
    f.in.JoystickEnabled = 1;
    ReadJoystickDirection(f.g);
    EXPECT_EQ(f.in.ctl.Direction, kDirDownRight);
}

TEST(Joystick, FlightButtons) {
    struct Case {
        uint8_t switches;
        uint16_t roll, reversalA;
        uint8_t b1, b2;
        uint16_t rollAfter;
    } cases[] = {
        {0xE0, 0, 0, 1, 0, 0}, {0xD0, 0, 0, 0, 1, 0}, {0xC0, 0, 0, 0, 0, 1},
        {0xC0, 0, 3, 0, 0, 0},  // both during a reversal: nothing at all
        {0xF0, 0, 0, 0, 0, 0},  {0xB0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.in.JoystickEnabled = 1;
        f.m.joySwitches = c.switches;
        f.g.flight.RollCounter = c.roll;
        f.g.flight.ReversalA = c.reversalA;
        PollJoystick(f.g);
        EXPECT_EQ(f.in.ctl.Button1, c.b1) << int(c.switches);
        EXPECT_EQ(f.in.ctl.Button2, c.b2) << int(c.switches);
        EXPECT_EQ(f.g.flight.RollCounter, c.rollAfter) << int(c.switches);
    }
}

}  // namespace
}  // namespace sky
