/*
 * These tests feed keys, stick readings and mouse events to a test machine, run one polling or
 * pointer function, and check what it leaves in the control state shared by the input sources.
 * PollKeyboard turns a key into buttons, directions, function keys or changed settings;
 * ApplyFunctionKey and MovePointer then act on that state. The last test runs MenuPass, where
 * stick, mouse, keyboard and pointer movement meet, and its passes build on one another. Tables
 * give each case a fresh fixture, so no setting leaks from one case to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "input/input.h"
#include "input_fixture.h"

namespace sky {
namespace {

using Fixture = test::InputFixture;

// Every command of the keyboard, one key (or one key without a character) per
// case, with what it must leave behind.
TEST(PollKeyboard, CommandTable) {
    using Setup = std::function<void(Fixture&)>;
    using Check = std::function<void(Fixture&)>;
    // A key without a character takes two entries in keys, 0 and then its scan code. Setup runs
    // before the poll and check after it; escape is the expected return value, true for Esc alone.
    struct Case {
        const char* what;
        std::vector<int> keys;
        Setup setup;
        Check check;
        bool escape = false;
    };
    const Setup none = [](Fixture&) {};
    // Limits are tested from a value that one step would overshoot: 1500 + 48 = 1548 is cut to
    // 1536, and 30 - 48 is cut to 0. Shifted characters differ from their plain partners by 20h,
    // like small and capital letters: { is 7Bh and [ is 5Bh, ~ is 7Eh and ^ is 5Eh.
    const std::vector<Case> cases = {
        {"escape", {0x1B}, none, [](Fixture& f) { EXPECT_EQ(f.c.Button1, 0); }, true},
        {"space fires", {' '}, none, [](Fixture& f) { EXPECT_EQ(f.c.Button1, 1); }},
        {"enter bombs", {0x0D}, none, [](Fixture& f) { EXPECT_EQ(f.c.Button2, 1); }},
        {"enter during a half roll", {0x0D}, [](Fixture& f) { f.g.flight.RollCounter = 4; },
         [](Fixture& f) { EXPECT_EQ(f.c.Button2, 0); }},
        {"star starts the half roll", {'*'}, none, [](Fixture& f) { EXPECT_EQ(f.g.flight.RollCounter, 1); }},
        {"star does not restart it", {'*'}, [](Fixture& f) { f.g.flight.RollCounter = 4; },
         [](Fixture& f) { EXPECT_EQ(f.g.flight.RollCounter, 4); }},
        {"s flips the effects", {'s'}, none, [](Fixture& f) { EXPECT_EQ(f.g.sound.EffectsOn, 0); }},
        {"S flips them back", {'S'}, [](Fixture& f) { f.g.sound.EffectsOn = 0; },
         [](Fixture& f) { EXPECT_EQ(f.g.sound.EffectsOn, 0xFF); }},
        {"m flips the music", {'m'}, none, [](Fixture& f) { EXPECT_EQ(f.g.sound.MusicOn, 0); }},
        {"[ narrows the dead zone, and the machine is told", {'['}, none,
         [](Fixture& f) {
             // One press moves the margin by 2, from the starting 24 to 22, and the machine must
             // receive the same number as the game keeps.
             EXPECT_EQ(f.g.input.JoystickMargin, 22);
             EXPECT_EQ(f.m.marginTold, 22);
         }},
        {"{ folds to [", {'{'}, none, [](Fixture& f) { EXPECT_EQ(f.g.input.JoystickMargin, 22); }},
        {"[ stops at 2", {'['}, [](Fixture& f) { f.g.input.JoystickMargin = 2; },
         [](Fixture& f) { EXPECT_EQ(f.g.input.JoystickMargin, 2); }},
        {"} widens it", {'}'}, none,
         [](Fixture& f) {
             EXPECT_EQ(f.g.input.JoystickMargin, 26);
             EXPECT_EQ(f.m.marginTold, 26);
         }},
        {"] stops at 128", {']'}, [](Fixture& f) { f.g.input.JoystickMargin = 128; },
         [](Fixture& f) { EXPECT_EQ(f.g.input.JoystickMargin, 128); }},
        {"j calibrates without a prompt", {'j'},
         [](Fixture& f) {
             // E0h is a pressed first button, which ends the calibration at its first reading.
             // That reading, 50, is below 100 and so becomes the minimum.
             f.m.joySwitches = 0xE0;
             f.m.joyX = 50;
         },
         [](Fixture& f) {
             EXPECT_EQ(f.g.input.JoyXmin, 50);
             // No frame was presented, so no prompt can have been shown.
             EXPECT_TRUE(f.m.frames.empty());
         }},
        {"comma lowers the mouse speed", {','}, [](Fixture& f) { f.g.input.MousePresent = 1; },
         [](Fixture& f) { EXPECT_EQ(f.Sensitivity()[0], 49); }},
        {"full stop raises it", {'.'}, [](Fixture& f) { f.g.input.MousePresent = 1; },
         [](Fixture& f) { EXPECT_EQ(f.Sensitivity()[2], 51); }},
        {"plus stops at 1536", {'+'}, [](Fixture& f) { f.g.flight.Throttle = 1500; },
         [](Fixture& f) { EXPECT_EQ(f.g.flight.Throttle, 1536); }},
        {"plus", {'+'}, [](Fixture& f) { f.g.flight.Throttle = 0; },
         [](Fixture& f) { EXPECT_EQ(f.g.flight.Throttle, 48); }},
        {"minus stops at 0", {'-'}, [](Fixture& f) { f.g.flight.Throttle = 30; },
         [](Fixture& f) { EXPECT_EQ(f.g.flight.Throttle, 0); }},
        {"tilde folds to the caret: bombs and health", {'~'},
         [](Fixture& f) {
             f.g.flight.Bombs = 1;
             f.g.flight.Health = 3;
         },
         [](Fixture& f) {
             EXPECT_EQ(f.g.flight.Bombs, 8);
             EXPECT_EQ(f.g.flight.Health, 50);
         }},
        {"up arrow", {0, 0x48}, none, [](Fixture& f) { EXPECT_EQ(f.c.Direction, kDirUp); }},
        {"insert is stored and means nothing", {0, 0x52}, none, [](Fixture& f) { EXPECT_EQ(f.c.Direction, 0x52); }},
        {"F1", {0, 0x3B}, none, [](Fixture& f) { EXPECT_EQ(f.c.FunctionKey, 0x3B); }},
        {"F10", {0, 0x44}, none, [](Fixture& f) { EXPECT_EQ(f.c.FunctionKey, 0x44); }},
        {"alt+q asks to quit", {0, 0x10}, none, [](Fixture& f) { EXPECT_EQ(f.g.shell.QuitRequested, 1); }},
        {"other scan codes", {0, 0x20}, none,
         [](Fixture& f) {
             // A scan code that is neither an arrow, a function key nor Alt+Q must not end up in
             // any of these three fields.
             EXPECT_EQ(f.c.Direction, 0);
             EXPECT_EQ(f.c.FunctionKey, 0);
             EXPECT_EQ(f.g.shell.QuitRequested, 0);
         }},
        {"other keys", {'z'}, none, [](Fixture& f) { EXPECT_EQ(f.c.Button1, 0); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.setup(f);
        // These two are set after the case's own setup, so a case cannot start with them empty by
        // accident.
        f.c.Direction = kDirLeft;  // from an earlier source: cleared
        f.c.FunctionKey = 0x3C;
        for (int k : c.keys) f.m.keys.push_back(k);
        f.m.PushKey('x');  // the next key stays waiting
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PollKeyboard(f.g), c.escape);
        c.check(f);
        // Calibration flushes the waiting keys, so the count after j says nothing about how many
        // keys the poll took.
        if (c.keys.size() == 1 && c.keys[0] != 'j') {
            EXPECT_EQ(f.m.keys.size(), 1u) << "one key per poll";
            // Space and Enter are the two keys here that may set a button; with the others both
            // must stay 0.
            if (c.keys[0] != ' ' && c.keys[0] != 0x0D) {
                EXPECT_EQ(f.c.Button1 + f.c.Button2, 0);
            }
        }
        // Keys with a character must wipe the old direction and function key. Scan code cases are
        // left out because they may store a new value in those fields.
        if (c.keys[0] != 0) {
            EXPECT_EQ(f.c.Direction, 0);
            EXPECT_EQ(f.c.FunctionKey, 0);
        }
    }
}

TEST(PollKeyboard, NothingWaiting) {
    Fixture f;
    // The old direction must go even when no key arrives, or the pointer would keep moving after
    // one press.
    f.c.Direction = kDirUp;
    EXPECT_FALSE(PollKeyboard(f.g));
    EXPECT_EQ(f.c.Direction, 0);
}

TEST(PollKeyboard, MarginLimitsAfterManyPresses) {
    Fixture f;
    for (int i = 0; i < 60; ++i) {
        f.m.PushKey(']');
        PollKeyboard(f.g);
        // From 24 to 128 is 104, or 52 steps of 2, and i is 51 on the 52nd press. The remaining
        // presses must change nothing.
        if (i == 51) {
            EXPECT_EQ(f.g.input.JoystickMargin, 128) << "reached after 52 presses";
        }
    }
    EXPECT_EQ(f.g.input.JoystickMargin, 128);
    // From 128 down to 2 takes 63 presses, so the last seven push against the lower limit.
    for (int i = 0; i < 70; ++i) {
        f.m.PushKey('[');
        PollKeyboard(f.g);
    }
    EXPECT_EQ(f.g.input.JoystickMargin, 2);
}

// "P" holds the program until a key; the keys typed before are flushed and
// the key that ends the pause does nothing else: a key without a character is
// taken whole, or its scan code would be read next as a letter (the down
// arrow, 50h, as "P" again; the right arrow, 4Dh, as "M").
TEST(PollKeyboard, Pause) {
    // The last ending, 53h, would be read as the letter S and flip the effects if its scan code
    // were left in the queue.
    const std::vector<int> endings[] = {{' '}, {0, 0x50}, {0, 0x4D}, {0, 0x53}};
    for (const std::vector<int>& ending : endings) {
        Fixture f;
        // The two spaces are typed ahead. If they were not flushed, the first would end the pause
        // before the machine had idled at all.
        f.m.PushText("p  ");
        f.m.onIdle = [&ending](test::TestMachine& m) {
            // Both entries of a key without a character arrive together, so the pause can take the
            // pair in one go.
            if (m.idles == 25) m.keys.assign(ending.begin(), ending.end());
        };
        EXPECT_FALSE(PollKeyboard(f.g));
        EXPECT_EQ(f.m.idles, 25);
        EXPECT_EQ(f.c.Button1, 0);
        EXPECT_TRUE(f.m.keys.empty()) << ending.back();
        f.m.onIdle = nullptr;
        // Nothing new was typed, so this poll would act on a scan code left over from the ending
        // key.
        EXPECT_FALSE(PollKeyboard(f.g));
        EXPECT_EQ(f.m.idles, 25) << "no second pause after " << ending.back();
        EXPECT_EQ(f.g.sound.MusicOn, 0xFF);
        EXPECT_EQ(f.g.sound.EffectsOn, 0xFF);
    }
}

TEST(ApplyFunctionKey, Switches) {
    Fixture f;
    InputState& in = f.g.input;
    // Three switches must each end at 0 after one pass over the list, which also shows that 44h,
    // 3Eh and 0 do not flip them back.
    for (uint8_t key : {0x3B, 0x3C, 0x3D, 0x44, 0x3E, 0x00}) {
        f.c.FunctionKey = key;
        ApplyFunctionKey(f.g);
    }
    EXPECT_EQ(in.StatusBarSwitch, 0);
    EXPECT_EQ(in.BackdropSwitch, 0);
    EXPECT_EQ(in.SkyShadingSwitch, 0);
    f.c.FunctionKey = 0x3B;
    ApplyFunctionKey(f.g);
    EXPECT_EQ(in.StatusBarSwitch, 0xFF) << "F1 twice restores the status bar";
}

// From (160, 140) the pointer moves in steps of 8 and stops at the first
// position that fails its test.
TEST(Pointer, MovementLimits) {
    // The stops follow from the steps: 160 - 18 * 8 = 16, 160 + 18 * 8 = 304, 140 - 16 * 8 = 12
    // and 140 + 6 * 8 = 188. On a diagonal each axis stops by itself: down and right reaches y 188
    // after 6 steps while x goes on to 304. The centre and 52h do not move the pointer.
    struct Case {
        uint8_t direction;
        int x, y;
    } cases[] = {
        {kDirLeft, 16, 140}, {kDirRight, 304, 140}, {kDirUp, 160, 12}, {kDirDown, 160, 188},
        {kDirUpLeft, 16, 12}, {kDirDownRight, 304, 188}, {kDirCentre, 160, 140}, {0x52, 160, 140},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.g.input.MousePresent = 1;
        f.c.Pointer = {160, 140};
        // The longest way takes 18 steps, so 50 turns also prove that the pointer stays where it
        // stopped.
        for (int i = 0; i < 50; ++i) {
            f.c.Direction = c.direction;
            MovePointer(f.g);
        }
        EXPECT_EQ(f.c.Pointer.x, c.x) << int(c.direction);
        EXPECT_EQ(f.c.Pointer.y, c.y) << int(c.direction);
        EXPECT_EQ(f.m.MousePosition().first, c.x) << "handed to the mouse driver";
    }
    // As an unsigned number -4 is very large, so it passes the test for the left edge and one more
    // step of 8 gives -12.
    Fixture f;  // positions tested as unsigned: a negative x moves on leftwards
    f.c.Pointer = {-4, 100};
    f.c.Direction = kDirLeft;
    MovePointer(f.g);
    EXPECT_EQ(f.c.Pointer.x, -12);
}

TEST(Pointer, HitTest) {
    // The result is the table length minus the index of the hit: 3 for the first entry, 2 for the
    // second, 1 for the last, and 0 for no hit. The last entry covers the whole screen, so a miss
    // needs a point outside it, such as x = -1 or 320.
    const MenuHotspot table[] = {{10, 10, 50, 50}, {100, 100, 120, 120}, {0, 0, 319, 199}};
    struct Case {
        int16_t x, y;
        uint16_t hit;
    } cases[] = {
        {30, 30, 3},    // first and last both contain it: the first wins
        {10, 50, 3},    // on the edge
        {110, 120, 2},  {200, 20, 1}, {-1, 5, 0}, {320, 5, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.c.Pointer = {c.x, c.y};
        EXPECT_EQ(HitTest(f.g, table, 3), c.hit) << c.x << "," << c.y;
    }
    Fixture f;
    // With a count of 0 the table must not be searched, although the pointer's starting place lies
    // inside the last entry.
    EXPECT_EQ(HitTest(f.g, table, 0), 0);
}

// A pass of a pointer screen: show, draw, present and hide leave the back
// buffer as it was, with the pointer only in the presented frame.
TEST(Pointer, DrawnAndRemoved) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f;
        f.g.gfx.VideoMode = mode;
        // The pattern changes from one pixel to the next and holds no 0, so a background restored
        // in the wrong place or left blank shows up.
        for (int i = 0; i < 64000; ++i) f.g.gfx.BackBuffer[i] = uint8_t(i % 3 + 1);
        const auto before = f.g.gfx.BackBuffer;
        f.c.Pointer = {100, 150};
        ShowPointer(f.g);
        DrawPointer(f.g);
        PresentFrame(f.g);
        HidePointer(f.g);
        EXPECT_TRUE(f.g.gfx.BackBuffer == before) << int(mode);
        // This frame was presented between drawing and hiding, so it is the one place where the
        // pointer can still be seen.
        const auto& shown = f.m.frames.back().pixels;
        int changed = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (shown[y * 320 + x] != before[y * 320 + x]) {
                    ++changed;
                    // Around (100, 150) the pointer may touch 6 pixels to the left, 5 to the right
                    // and 5 above and below.
                    EXPECT_TRUE(x >= 94 && x <= 105 && y >= 145 && y <= 155) << x << "," << y;
                }
        EXPECT_GT(changed, 10) << "the pointer is drawn";
    }
}

// The menus' pass: the stick, then the mouse (held buttons do not count,
// presses do), then one key, then the pointer moves.
TEST(MenuPass, Sequence) {
    Fixture f;
    f.g.input.MousePresent = 1;
    f.m.mouse.DevicePlace(160, 140);
    // Holding the button adds one to the press count, but Button1 must stay 0 or a held button
    // would select again on later passes.
    f.m.mouse.DeviceButton(kMouseLeft, true);  // held, and one press
    f.m.PushScan(0x4D);
    MenuPass(f.g);
    EXPECT_EQ(f.c.Button1, 0);
    EXPECT_EQ(f.c.LeftPresses, 1);
    // The right arrow adds one step of 8 to the 160 read from the mouse.
    EXPECT_EQ(f.c.Pointer.x, 168);
    // The driver must be given the new place, because the next pass reads the pointer from the
    // mouse again and would otherwise jump back to 160.
    EXPECT_EQ(f.m.MousePosition().first, 168);

    f.m.PushKey(' ');
    MenuPass(f.g);
    EXPECT_EQ(f.c.Button1, 1) << "Space selects";
    EXPECT_EQ(f.c.Pointer.x, 168);

    // An enabled stick steers the pointer when no key gives a direction; one
    // the player did not enable never does.
    f.g.input.JoystickEnabled = 1;
    // With the margin of 24, x = 60 lies below 100 - 24 = 76 and means left, while y = 110 is
    // inside the dead zone. The pointer goes from 168 to 160.
    f.g.input.JoyXmin = 100, f.g.input.JoyXmax = 124, f.g.input.JoyYmin = 100, f.g.input.JoyYmax = 124;
    f.m.joyX = 60, f.m.joyY = 110;
    MenuPass(f.g);
    EXPECT_EQ(f.c.Pointer.x, 160);
    // The stick is still held to the left, yet the up arrow replaces its direction: y goes from
    // 140 to 132 and x stays.
    f.m.PushScan(0x48);
    MenuPass(f.g);
    EXPECT_EQ(f.c.Pointer.x, 160) << "the key's direction wins";
    EXPECT_EQ(f.c.Pointer.y, 132);
    // The reading still says left, so only the switch can keep the pointer at 160.
    f.g.input.JoystickEnabled = 0;
    MenuPass(f.g);
    EXPECT_EQ(f.c.Pointer.x, 160);
}

}  // namespace
}  // namespace sky
