/*
 * Checks scripts first as text, turned into commands or into an error with its line, and then as
 * played by a headless machine. When played, a script advances inside Idle(), which also moves the
 * clock on by one tick of about 54.9 ms, while Present() supplies the frames that frame waits
 * count. The Played tests load a script, make those calls in turn and read the devices as a game
 * would. The run ends by a WindowClosed exception, whose exitStatus is 0 for a script that ran out
 * and 3 for a frame wait that timed out.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/harness.h"
#include "host/headless/headless_machine.h"
#include "host/script.h"

namespace sky {
namespace {

TEST(Script, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"jump 3", 1, "unknown command 'jump'"},
        {"# comment\n\n  key\n", 3, "key: expected one key"},
        {"key y\nkey yes", 2, "key: unknown key 'yes'"},
        {"frames -1", 1, "frames"},
        {"frames 2x", 1, "frames"},
        {"ms", 1, "ms"},
        {"frames 1 2", 1, "frames"},
        {"mouse 10", 1, "mouse"},
        {"move a b", 1, "move"},
        {"stick 10 70000", 1, "stick"},
        {"stick -1 0", 1, "stick"},
        {"down both", 1, "left, right or middle"},
        {"click", 1, "left, right or middle"},
        {"buttons 3", 1, "buttons"},
        {"shot", 1, "shot"},
        {"shot ../escape", 1, "shot"},
        {"quit now", 1, "quit"},
        {"type caf\xc3\xa9", 1, "printable"},
        {"key y\r\nfrobnicate\r\n", 2, "frobnicate"},
    };
    for (const Case& c : cases) {
        Script s;
        auto e = ParseScript(c.text, s);
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_EQ(e->line, c.line) << c.text;
        EXPECT_NE(e->message.find(c.message), std::string::npos) << c.text << " -> " << e->message;
    }
}

TEST(Script, ParsesEveryCommand) {
    Script s;
    auto e = ParseScript(
        "# a comment\n"
        "  key N\n"
        "key f12\r\n"
        "type Hi there\n"
        "frames 3\nms 250\nmouse -5 400\nmove 100 -25\n"
        "down left\nup right\nclick middle\nstick 128 255\nbuttons both\nshot title\nquit\n",
        s);
    ASSERT_FALSE(e.has_value()) << e->message;
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[0].keys[0].bytes[0], 'N');
    EXPECT_TRUE(s.commands[1].keys[0].screenshot);
    ASSERT_EQ(s.commands[2].keys.size(), 8u);  // "Hi there", blank included
    EXPECT_EQ(s.commands[2].keys[2].bytes[0], ' ');
    EXPECT_EQ(s.commands[3].op, ScriptOp::Frames);
    EXPECT_EQ(s.commands[5].a, -5);
    EXPECT_EQ(s.commands[5].b, 400);
    // A pressed button clears its bit: from 0xF0 with none pressed, the first takes away 0x10 and
    // the second 0x20, which leaves 0xC0.
    EXPECT_EQ(s.commands[11].a, 0xC0);
    EXPECT_EQ(s.commands[12].name, "title");
    EXPECT_EQ(s.commands[13].op, ScriptOp::Quit);
}

// A headless machine with its messages captured.
struct Played : ::testing::Test {
    std::FILE* err = std::tmpfile();
    test::TempDir dir;
    std::unique_ptr<HeadlessMachine> m;
    uint8_t frame[kScreenW * kScreenH] = {};

    void Start(const char* script) {
        MachineConfig c;
        c.err = err;
        c.shotsDir = dir.path();
        m = std::make_unique<HeadlessMachine>(c);
        m->SetVideoMode(kModeVga);
        auto e = m->LoadScript(script, "test.script");
        // A failure here returns from Start() only; the calling test goes on.
        ASSERT_FALSE(e.has_value()) << e->message;
    }
    std::string Err() {
        // The stream was last written to, so it must be flushed and repositioned before it can be
        // read.
        std::fflush(err);
        std::rewind(err);
        std::string s;
        for (int ch; (ch = std::fgetc(err)) != EOF;) s += static_cast<char>(ch);
        return s;
    }
    ~Played() override { std::fclose(err); }
};

TEST_F(Played, WaitsHoldTheInputUntilFramesAndTimePass) {
    Start("frames 2\nkey a\nms 110\ntype bc\nkey up\n");
    m->Idle();
    m->Present(frame);
    m->Idle();
    EXPECT_EQ(m->ReadConsoleKey(), -1);  // one frame is not two
    m->Present(frame);
    m->Idle();
    EXPECT_EQ(m->ReadConsoleKey(), 'a');
    // 110 ms are three ticks of 54.9 ms.
    m->Idle();
    m->Idle();
    // Two ticks make only 109.8 ms, just short of the 110 asked for.
    EXPECT_EQ(m->ReadConsoleKey(), -1);
    m->Idle();
    EXPECT_EQ(m->ReadConsoleKey(), 'b');
    EXPECT_EQ(m->ReadConsoleKey(), 'c');
    // A cursor key arrives as two bytes, a zero and then its scan code.
    EXPECT_EQ(m->ReadConsoleKey(), 0);
    EXPECT_EQ(m->ReadConsoleKey(), 0x48);
    EXPECT_EQ(m->ReadConsoleKey(), -1);
}

TEST_F(Played, DevicesFollowTheScript) {
    // The closing ms 1000 keeps the script from running out, which would make the second Idle()
    // throw.
    Start("mouse 500 -3\nmove 10 10\ndown left\nclick right\nstick 7 200\nbuttons 2\nms 1\nup left\nms 1000\n");
    m->MouseReset();
    m->MouseHorizontalRange(10, 310);
    m->MouseVerticalRange(10, 190);
    m->Idle();
    int16_t x, y, dx, dy;
    uint16_t b, jx, jy;
    m->MouseState(x, y, b);
    EXPECT_EQ(x, 310);
    // The -3 is first held to the range's top, 10; the move of 10 then adds half as many rows,
    // giving 15.
    EXPECT_EQ(y, 15);
    EXPECT_EQ(b, kMouseLeft | kMouseRight);
    // Only the move counts as motion; the jump made by the mouse command does not.
    m->MouseMotion(dx, dy);
    EXPECT_EQ(dx, 10);
    EXPECT_EQ(dy, 10);
    EXPECT_EQ(m->MousePresses(0), 1);
    EXPECT_EQ(m->MousePresses(1), 1);
    m->JoystickPosition(jx, jy);
    EXPECT_EQ(jx, 7);
    EXPECT_EQ(jy, 200);
    EXPECT_EQ(m->JoystickSwitches(), 0xD0);
    m->Idle();
    m->MouseState(x, y, b);
    // The script releases just the left button: a click lets go by itself, but only after the
    // Idle() that pressed it.
    EXPECT_EQ(b, 0);
}

TEST_F(Played, AnEndedScriptClosesOnceItsKeysAreTaken) {
    Start("key x\n");
    m->Idle();  // the key is waiting: the run goes on
    EXPECT_FALSE(m->Closed());
    EXPECT_EQ(m->ReadConsoleKey(), 'x');
    try {
        m->Idle();
        FAIL() << "the run should have ended";
    } catch (const WindowClosed& w) {
        EXPECT_EQ(w.exitStatus, 0);
    }
    // From now on every wait and poll leaves the same way.
    EXPECT_THROW(m->ReadConsoleKey(), WindowClosed);
    EXPECT_THROW(m->GetTime(), WindowClosed);
    EXPECT_THROW(m->Present(frame), WindowClosed);
    // Shutting down still works.
    EXPECT_TRUE(m->SetVideoMode(kModeText));
}

TEST_F(Played, KeysNeverTakenStillEndTheRunAfterAMinute) {
    Start("key x\n");
    int idles = 0;
    try {
        for (; idles < 5000; ++idles) m->Idle();
    } catch (const WindowClosed&) {
    }
    // The first Idle() hands over the key and 1092 more pass; the next one, 1093 ticks after the
    // key, crosses 60 s and throws before idles is raised.
    EXPECT_EQ(idles, 1093);  // 60 s of ticks
}

TEST_F(Played, QuitClosesAtOnce) {
    Start("key a\nquit\nkey b\n");
    // Unlike a script that runs out, quit does not wait for the key a to be taken.
    EXPECT_THROW(m->Idle(), WindowClosed);
    EXPECT_THROW(m->JoystickSwitches(), WindowClosed);
}

TEST_F(Played, AFrameWaitWithoutFramesStopsWithStatus3) {
    Start("frames 1\nkey a\n\nframes 1\n");
    m->Idle();
    m->Present(frame);
    m->Idle();  // the first wait is met
    EXPECT_EQ(m->ReadConsoleKey(), 'a');
    int idles = 0;
    try {
        for (; idles < 5000; ++idles) m->Idle();
        FAIL() << "no timeout";
    } catch (const WindowClosed& w) {
        EXPECT_EQ(w.exitStatus, 3);
    }
    // One less than for an untaken key, because this wait had already begun in the Idle() before
    // the loop.
    EXPECT_EQ(idles, 1092);
    EXPECT_EQ(Err(), "test.script:4: frames: no frame was presented for 60 s\n");
}

TEST_F(Played, ShotsSaveTheLastPresentedFrame) {
    // The first shot comes before any frame and so holds colour 0; the final wait keeps the run
    // open after the last key.
    Start("shot empty\nframes 1\nshot one\nkey f12\nkey f12\nms 1000\n");
    m->Idle();
    for (int i = 0; i < kScreenW * kScreenH; ++i) frame[i] = static_cast<uint8_t>(i % 7 + 16);
    m->Present(frame);
    m->Idle();
    test::Shot s;
    ASSERT_TRUE(test::ReadShot(dir / "empty.png", s));
    EXPECT_EQ(s.At(5, 5), 0);
    ASSERT_TRUE(test::ReadShot(dir / "one.png", s));
    ASSERT_EQ(s.width, 320);
    ASSERT_EQ(s.height, 200);
    EXPECT_EQ(s.At(3, 0), 19);
    // Pixel 320 starts the second row: 320 % 7 is 5, so 21 is expected, and a wrong row length
    // would show.
    EXPECT_EQ(s.At(0, 1), 320 % 7 + 16);
    // The default VGA colours: 16 is black, 31 white, 32 blue.
    EXPECT_EQ(s.palette[31], (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(s.palette[32], (std::array<uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(test::ReadWholeFile(dir / "one.png"), test::ReadWholeFile(dir / "skymenagerie-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "skymenagerie-0002.png"));
}

}  // namespace
}  // namespace sky
