/*
 * These tests cover the lower input layer: single key reads, the wait for any input, and the mouse
 * functions. Events are placed on the test machine's key queue or mouse first, then one function
 * is called, and its result is read from the control state or from the driver. Most mouse cases
 * set MousePresent by hand because the functions depend on it; the test of InitMouse checks how
 * that flag comes about.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "input/input.h"
#include "input_fixture.h"

namespace sky {
namespace {

using Fixture = test::InputFixture;

TEST(Keyboard, ReadKeyGivesScanCodesAsASecondRead) {
    Fixture f;
    f.c.Direction = kDirUp;
    KeyRead k = ReadKey(f.g);
    EXPECT_FALSE(k.taken);
    EXPECT_EQ(k.code, 0);
    EXPECT_EQ(f.c.Direction, 0) << "cleared even when no key waits";
    // A scan key queues two entries, 0 and then 48h, so it takes two reads. The taken flag tells
    // that first 0 from an empty queue, which also gives code 0.
    f.m.PushScan(0x48);
    f.m.PushKey('a');
    k = ReadKey(f.g);
    EXPECT_TRUE(k.taken);
    EXPECT_EQ(k.code, 0);
    EXPECT_EQ(ReadKey(f.g).code, 0x48);
    EXPECT_EQ(ReadKey(f.g).code, 'a');
}

// What ends WaitForAnyInput: a key always; joystick buttons only when the
// stick is enabled; mouse buttons (held, or flags left set) only with a mouse.
TEST(Keyboard, WaitForAnyInput) {
    // Switch bits are 0 while a button is down: E0h has bit 10h clear for button 1, D0h has 20h
    // clear for button 2, and B0h clears 40h, which belongs to the second stick. A case that does
    // not end at once must last until the key sent at the tenth idle.
    struct Case {
        const char* what;
        bool joystick, mouse;
        uint8_t switches;
        uint16_t mouseButtons;
        bool button1Left;
        bool atOnce;
    } cases[] = {
        {"nothing", false, false, 0xF0, 0, false, false},
        {"button 1 of a stick not enabled", false, false, 0xE0, 0, false, false},
        {"button 1", true, false, 0xE0, 0, false, true},
        {"button 2", true, false, 0xD0, 0, false, true},
        {"both buttons", true, false, 0xC0, 0, false, true},
        {"a button of the second stick", true, false, 0xB0, 0, false, false},
        {"right mouse button held", false, true, 0xF0, 2, false, true},
        {"mouse button without a mouse", false, false, 0xF0, 1, false, false},
        {"flag left by an earlier poll", false, true, 0xF0, 0, true, true},
        {"flag left, no mouse", false, false, 0xF0, 0, true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.g.input.JoystickEnabled = c.joystick;
        f.g.input.MousePresent = c.mouse;
        f.m.joySwitches = c.switches;
        f.m.mouse.DeviceButton(c.mouseButtons, true);
        f.c.Button1 = c.button1Left;
        f.m.PushKey('z');  // typed before the wait: flushed
        f.m.onIdle = [](test::TestMachine& m) {
            if (m.idles == 10) m.PushScan(0x3B);  // a key without a character ends it at its second read
        };
        WaitForAnyInput(f.g);
        EXPECT_EQ(f.m.idles, c.atOnce ? 0 : 10) << c.what;
        // Both the key typed early and the two entries of the ending key must be gone, or the next
        // read would take them for a command.
        EXPECT_TRUE(f.m.keys.empty()) << c.what;
        // The flags are cleared on the way out, so the input that ended the wait does not also
        // fire or select.
        EXPECT_EQ(f.c.Button1, 0);
        EXPECT_EQ(f.c.Button2, 0);
    }
}

TEST(Mouse, InitMouse) {
    struct Case {
        bool installed;
        int reset;
        uint8_t present;
    } cases[] = {{false, 0xFFFF, 0}, {true, 0, 0}, {true, 0xFFFF, 1}};
    for (const Case& c : cases) {
        Fixture f;
        // Starting from 1 shows that a missing driver or a failed reset really writes 0.
        f.g.input.MousePresent = 1;
        f.m.mouseInstalled = c.installed;
        f.m.mouseResetStatus = c.reset;
        InitMouse(f.g);
        EXPECT_EQ(f.g.input.MousePresent, c.present);
        if (c.present) {
            // Places beyond the edges reveal the range set at the start: 10 to 310 across and 10
            // to 190 down.
            f.m.mouse.DevicePlace(-50, -50);
            EXPECT_EQ(f.m.MousePosition(), std::make_pair(10, 10));
            f.m.mouse.DevicePlace(500, 500);
            EXPECT_EQ(f.m.MousePosition(), std::make_pair(310, 190));
        }
    }
}

TEST(Mouse, ReadMouseButtons) {
    // Button bits are 1 for left, 2 for right and 4 for middle, which acts like the right one.
    // While a roll runs, button 2 is suppressed and the counter is left as it was.
    struct Case {
        uint16_t buttons;
        uint16_t roll;
        uint8_t b1, b2;
        uint16_t rollAfter;
    } cases[] = {
        {1, 0, 1, 0, 0}, {2, 0, 0, 1, 0}, {4, 0, 0, 1, 0},
        {3, 0, 0, 0, 1},  // both: the half roll instead of fire
        {3, 5, 1, 0, 5},  // both while rolling: fire only
        {2, 5, 0, 0, 5},  {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.g.input.MousePresent = 1;
        f.m.mouse.DeviceButton(c.buttons, true);
        f.m.mouse.DevicePlace(33, 44);
        f.g.flight.RollCounter = c.roll;
        ReadMouse(f.g);
        EXPECT_EQ(f.c.Button1, c.b1) << c.buttons << " " << c.roll;
        EXPECT_EQ(f.c.Button2, c.b2) << c.buttons << " " << c.roll;
        EXPECT_EQ(f.g.flight.RollCounter, c.rollAfter);
        EXPECT_EQ(f.c.Pointer.x, 33);
        EXPECT_EQ(f.c.Pointer.y, 44);
    }
    Fixture f;  // no mouse: nothing is read
    f.m.mouse.DeviceButton(kMouseLeft, true);
    ReadMouse(f.g);
    EXPECT_EQ(f.c.Button1, 0);
    EXPECT_EQ(f.c.Pointer.x, 160);
}

TEST(Mouse, MotionGivesDirections) {
    // It takes 100 units across or 25 down to count; 99 and 24 do nothing. Sideways motion
    // replaces the earlier direction, so up becomes plain left. Vertical motion keeps an earlier
    // left or right and makes a diagonal, but replaces an earlier up.
    struct Case {
        int16_t dx, dy;
        uint8_t before, after;
    } cases[] = {
        {100, 0, 0, kDirRight},       {99, 0, 0, 0},
        {-100, 0, kDirUp, kDirLeft},  {150, -25, 0, kDirUpRight},
        {0, 25, kDirLeft, kDirDownLeft}, {0, -24, kDirRight, kDirRight},
        {0, 30, kDirUp, kDirDown},    {-150, 30, 0, kDirDownLeft},
        {20, -40, kDirRight, kDirUpRight},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.g.input.MousePresent = 1;
        f.m.mouse.DeviceMove(c.dx, c.dy);  // one mickey a unit at the driver's first sensitivity
        f.c.Direction = c.before;
        ReadMouseMotion(f.g);
        EXPECT_EQ(f.c.Direction, c.after) << c.dx << "," << c.dy;
    }
}

TEST(Mouse, PressesAndSensitivity) {
    Fixture f;
    f.g.input.MousePresent = 1;
    // 300 - 256 = 44 is what remains in one byte.
    for (int i = 0; i < 300; ++i) f.m.mouse.DeviceClick(kMouseLeft);
    f.m.mouse.DeviceClick(kMouseRight);
    f.m.mouse.DeviceClick(kMouseRight);
    ReadMousePresses(f.g);
    EXPECT_EQ(f.c.LeftPresses, 44) << "the low 8 bits of the count";
    EXPECT_EQ(f.c.RightPresses, 2);
    // Reading the count also resets it, so presses are reported once.
    ReadMousePresses(f.g);
    EXPECT_EQ(f.c.LeftPresses, 0);

    // The start values sit on the limits: 100 cannot rise with the full stop, and the second value
    // goes 1, 2, 1 and then stays at 1 on the second comma.
    f.m.mouse.SetSensitivity(100, 1, 50);
    StepMouseSensitivity(f.g, '.');
    EXPECT_EQ(f.Sensitivity(), (std::array<uint16_t, 3>{100, 2, 51}));
    StepMouseSensitivity(f.g, ',');
    StepMouseSensitivity(f.g, ',');
    EXPECT_EQ(f.Sensitivity(), (std::array<uint16_t, 3>{98, 1, 49}));
}

}  // namespace
}  // namespace sky
