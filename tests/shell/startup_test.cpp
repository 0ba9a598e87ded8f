#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../support/test_machine.h"
#include "shell/shell.h"

namespace sky {
namespace {

TEST(Startup, ParseSwitches) {
    struct Case {
        const char* tail;
        char video, sound;
    } cases[] = {
        {"", 0, 0},
        {" e v n", 0, 0},
        {" /v", 'V', 0},
        {" /V", 'V', 0},
        {" / V", 0, 0},
        {"/e/n", 'E', 'N'},
        {" /v /e", 'E', 0},
        {" /e /v", 'V', 0},
        {" /s/I", 0, 'I'},
        {" /b /p /x", 0, 0},
        {" /", 0, 0},
        {"//e", 0, 0},  // the second slash is the letter of the first
        {" x/ex/s", 'E', 'S'},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        Game g(m);
        g.shell.VideoSwitch = 'V';
        g.shell.SoundSwitch = 'N';
        std::strncpy(g.shell.CommandTail, c.tail, sizeof g.shell.CommandTail - 1);
        ParseSwitches(g);
        EXPECT_EQ(g.shell.VideoSwitch, uint8_t(c.video)) << '"' << c.tail << '"';
        EXPECT_EQ(g.shell.SoundSwitch, uint8_t(c.sound)) << '"' << c.tail << '"';
    }
    // A full tail with no terminator inside the field is read to its end only.
    test::TestMachine m;
    Game g(m);
    std::memset(g.shell.CommandTail, '/', sizeof g.shell.CommandTail);
    g.shell.CommandTail[sizeof g.shell.CommandTail - 2] = 'e';
    ParseSwitches(g);
}

TEST(Startup, SelectVideoMode) {
    struct Case {
        char videoSwitch;
        Adapter adapter;
        bool modeWorks;
        VideoChoice choice;
        std::vector<uint8_t> modes;
    } cases[] = {
        {0, Adapter::Vga, true, VideoChoice::Vga, {kModeVga}},
        {0, Adapter::Ega, true, VideoChoice::Ega, {kModeEga}},
        {0, Adapter::None, true, VideoChoice::None, {}},
        {'E', Adapter::None, true, VideoChoice::Ega, {kModeEga}},
        {'V', Adapter::Ega, true, VideoChoice::Vga, {kModeVga}},
        {0, Adapter::Vga, false, VideoChoice::None, {kModeVga}},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        m.adapter = c.adapter;
        m.setModeWorks = c.modeWorks;
        Game g(m);
        g.shell.VideoSwitch = uint8_t(c.videoSwitch);
        EXPECT_EQ(SelectVideoMode(g), c.choice);
        EXPECT_EQ(m.modesSet, c.modes);
    }
}

// Without an adapter (or a mode that cannot be entered) the console gets the
// message byte for byte, a key is awaited, and the program leaves in text mode.
TEST(Startup, AdapterMessage) {
    const std::string message =
        " Von Donnerwolke\x60s Sky Menagerie requires\r\n"
        " an EGA or VGA graphics adapter.\r\n"
        "\r\n"
        " Press any key to continue.";
    for (bool noAdapter : {true, false}) {
        test::TestMachine m;
        if (noAdapter)
            m.adapter = Adapter::None;
        else
            m.setModeWorks = false;
        Game g(m);
        EXPECT_NE(RunProgram(g), 0);
        EXPECT_EQ(m.console, message);
        EXPECT_EQ(m.consoleKeyWaits, 1);
        EXPECT_TRUE(m.frames.empty());
        ASSERT_FALSE(m.modesSet.empty());
        EXPECT_EQ(m.modesSet.back(), kModeText);
    }
}

// The screens of the joystick question: everything colour 1 but the panel,
// which is colour 16 with the text in 224 (and in `second`, the glyphs' own
// colour, for a line drawn after text has left DrawColour at 0).
void ExpectPanel(const test::TestMachine::Frame& f, int x1, int y1, int x2, int y2, uint8_t second = 224) {
    int ink = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t v = f.pixels[y * 320 + x];
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) {
                ASSERT_TRUE(v == 16 || v == 224 || v == second) << x << "," << y << " " << int(v);
                ink += v == 224;
            } else {
                ASSERT_EQ(v, 1) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ink, 100) << "the text is drawn";
}

struct Program {
    test::TestMachine m;
    Game g{m};
};

// Ends the run by closing the window once `frames` frames have been shown.
void CloseAtFrame(test::TestMachine& m, size_t frames) {
    if (m.frames.size() >= frames) throw WindowClosed{0};
}

TEST(Startup, JoystickAnsweredNo) {
    Program r;
    r.m.SetTime(9, 30, 17, 0);
    r.m.PushText("x?N");  // other keys are ignored; either case answers
    r.m.joyX = 200;        // attached but not wanted
    r.m.onIdle = [](test::TestMachine& m) { CloseAtFrame(m, 3); };
    EXPECT_EQ(RunProgram(r.g), 0);
    ASSERT_GE(r.m.frames.size(), 2u);
    ExpectPanel(r.m.frames[0], 10, 50, 309, 80);
    const auto& cleared = r.m.frames[1].pixels;
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(r.g.input.JoystickEnabled, 0);
    EXPECT_EQ(r.g.input.ctl.Pointer.x, 160);
    EXPECT_EQ(r.g.input.ctl.Pointer.y, 140);
    EXPECT_EQ(r.m.modesSet, (std::vector<uint8_t>{kModeVga, kModeText}));
}

// After the title: "Press any key to continue." in colour 1 around row 186,
// then the seed from the moment the key came, then the main loop.
TEST(Startup, PromptAfterTheTitleSeedsTheGenerator) {
    Program r;
    r.m.PushKey('n');
    int stage = 0;
    size_t seen = 0, promptFrame = 0;
    int quiet = 0;
    TimeOfDay keyTime;
    r.m.onIdle = [&](test::TestMachine& m) {
        quiet = m.frames.size() == seen ? quiet + 1 : 0;
        seen = m.frames.size();
        if (stage == 0 && m.frames.size() >= 6) {
            m.PushKey(' ');  // leaves the title
            stage = 1;
        } else if (stage == 1 && quiet == 3) {
            promptFrame = m.frames.size() - 1;
            keyTime = m.GetTime();
            m.PushKey('k');
            stage = 2;
        } else if (stage == 2 && m.frames.size() > promptFrame + 1) {
            throw WindowClosed{0};
        }
    };
    EXPECT_EQ(RunProgram(r.g), 0);
    ASSERT_EQ(stage, 2);
    const auto& before = r.m.frames[promptFrame - 1].pixels;
    const auto& prompt = r.m.frames[promptFrame].pixels;
    int changed = 0;
    for (int i = 0; i < 64000; ++i) {
        if (prompt[i] == before[i]) continue;
        ++changed;
        ASSERT_TRUE(prompt[i] == 1 && i / 320 >= 180 && i / 320 <= 192) << i;
    }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(r.g.shell.RandomSeed, keyTime.second * 256 + keyTime.hundredths);
}

TEST(Startup, JoystickAnsweredYesCalibrates) {
    Program r;
    r.m.PushKey('y');
    r.m.joyX = 120;
    r.m.joyY = 60;
    r.m.mouseInstalled = true;
    r.m.onIdle = [](test::TestMachine& m) {
        if (m.frames.size() == 2) {
            m.joyX = uint16_t(120 + m.idles % 5);  // resting at 120..124
            m.joyY = uint16_t(60 + m.idles % 5);
            if (m.idles == 30) m.PushKey('k');  // the key that ends the calibration
        }
        CloseAtFrame(m, 4);
    };
    EXPECT_EQ(RunProgram(r.g), 0);
    ASSERT_GE(r.m.frames.size(), 3u);
    ExpectPanel(r.m.frames[0], 10, 50, 309, 80);
    // "and press button or key." follows "Center joystick" without a new colour.
    ExpectPanel(r.m.frames[1], 50, 40, 269, 80, 255);
    EXPECT_EQ(r.g.input.JoystickEnabled, 1);
    EXPECT_EQ(r.g.input.JoyXmin, 100);
    EXPECT_EQ(r.g.input.JoyXmax, 124);
    EXPECT_EQ(r.g.input.JoyYmin, 60);
    EXPECT_EQ(r.g.input.JoyYmax, 64);
    EXPECT_TRUE(r.m.keys.empty()) << "the calibration consumed its key";
    EXPECT_EQ(r.g.input.MousePresent, 1);
    EXPECT_EQ(r.m.MousePosition(), std::make_pair(160, 140)) << "the mouse was placed at the pointer";
}

// Closing the window while the question waits leaves through Shutdown.
TEST(Startup, ClosedWindowShutsDown) {
    Program r;
    r.m.idleLimit = 20;
    EXPECT_EQ(RunProgram(r.g), 99);
    EXPECT_EQ(r.m.frames.size(), 1u);
    EXPECT_EQ(r.m.modesSet.back(), kModeText);
}

}  // namespace
}  // namespace sky
