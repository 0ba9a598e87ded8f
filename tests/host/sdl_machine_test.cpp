// The SDL machine on SDL's dummy video driver, fed with events pushed into
// SDL's queue as the window system would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "host/sdl/sdl_machine.h"
#include "host/settings.h"
#include "host/window_input.h"
#include "input/input.h"
#include "state/game.h"
#include "support/scratch.h"

namespace sky {
namespace {

class SdlMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        err_ = std::tmpfile();
        c_.err = err_;
        c_.out = err_;
        c_.saveDir = dir_.path();
        c_.shotsDir = dir_.path();
        c_.vsync = false;
        frame_.assign(kScreenW * kScreenH, 3);
    }
    void TearDown() override {
        m_.reset();
        std::fclose(err_);
    }

    MachineBase& Start() {
        m_ = CreateSdlMachine(c_, [](bool) { return std::unique_ptr<SoundKit>(); });
        EXPECT_TRUE(m_->SetVideoMode(kModeVga));
        m_->Present(frame_.data());
        return *m_;
    }

    std::string Err() {
        std::fflush(err_);
        std::rewind(err_);
        std::string s;
        for (int c; (c = std::fgetc(err_)) != EOF;) s += char(c);
        return s;
    }

    static SDL_Window* Window() {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    static std::string Title() { return SDL_GetWindowTitle(Window()); }

    static void Key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // A game pad of SDL's own making, as if plugged in.
    static SDL_Joystick* AttachPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index));
        return SDL_JoystickOpen(index);
    }
    void Press(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(j, b, down);
        m_->Idle();
    }
    void Tap(SDL_Joystick* j, SDL_GameControllerButton b) {
        Press(j, b, true);
        Press(j, b, false);
    }
    std::vector<int> Keys() {
        std::vector<int> out;
        for (int b; (b = m_->ReadConsoleKey()) >= 0;) out.push_back(b);
        return out;
    }
    std::vector<int> Pointer() {
        int16_t x, y;
        uint16_t b;
        m_->MouseState(x, y, b);
        return {x, y};
    }

    test::TempDir dir_;
    std::FILE* err_ = nullptr;
    MachineConfig c_;
    std::vector<uint8_t> frame_;
    std::unique_ptr<MachineBase> m_;
};

// Keys, text, the mouse and the key card, through SDL's own event queue.
TEST_F(SdlMachineTest, EventsReachTheGameAsTheMachineGivesThem) {
    MachineBase& m = Start();
    EXPECT_NE(Title().find("F11 shows the keys"), std::string::npos);  // no career files yet

    Key(SDL_SCANCODE_KP_8, SDLK_KP_8);
    Text("8");  // the keypad's digit is not typed as well
    Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
    Text("q");
    Text("n");
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_EQ(Keys(), (std::vector<int>{0, 0x48, 0, 0x10, 'n', 0x0D}));

    // A key held down repeats only into an empty buffer.
    Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    for (int i = 0; i < 20; ++i) Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, true);
    EXPECT_EQ(Keys(), (std::vector<int>{0, 0x4D}));

    // The menu pointer follows the mouse's motion from where the game put it:
    // at scale 3 three window pixels make one game pixel across.
    m.MouseReset();
    m.MouseHorizontalRange(10, 310);
    m.MouseVerticalRange(10, 190);
    m.MouseSetPosition(100, 100);
    Motion(300, 300);
    EXPECT_EQ(Pointer(), (std::vector<int>{100, 100}));
    Motion(303, 300);
    EXPECT_EQ(Pointer(), (std::vector<int>{101, 100}));
    m.MouseSetPosition(40, 140);  // the keys moved it
    Motion(306, 300);
    EXPECT_EQ(Pointer(), (std::vector<int>{41, 140}));

    // The card holds the game until a key, which it takes for itself; the
    // title stops telling its key once it has been found.
    const uint64_t drawn = SdlPicturesDrawn(m);
    Key(SDL_SCANCODE_F11, SDLK_F11);
    Key(SDL_SCANCODE_X, SDLK_x);
    Text("x");
    EXPECT_EQ(Keys(), std::vector<int>{});
    EXPECT_GE(SdlPicturesDrawn(m), drawn + 2);  // the card, and the picture again without it
    EXPECT_EQ(Title(), "Sky Menagerie");
    uint8_t rgb[kScreenW * kScreenH * 3];
    m.CaptureRgb(rgb);
    EXPECT_EQ(rgb[0], VgaLevel(VgaDefaultRegisters()[9]));  // screenshots never see the card

    m.SetPaused(true);
    EXPECT_NE(Title().find("paused"), std::string::npos);
    m.SetPaused(false);
    EXPECT_EQ(Title(), "Sky Menagerie");
}

// The port's notices (the pause, a setting a key changed, fullscreen) are
// drawn along the bottom of the window's picture only: screenshots never see
// them, and the pause's stays as long as the pause.
TEST_F(SdlMachineTest, NoticesShowInTheWindowOnly) {
    MachineBase& m = Start();
    SDL_Renderer* renderer = SDL_GetRenderer(Window());
    ASSERT_NE(renderer, nullptr);
    auto windowPixel = [&](int x, int y) {
        m.Idle();
        Uint32 px = 0;
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_XRGB8888, &px, 4), 0) << SDL_GetError();
        return px & 0xFFFFFF;
    };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const Uint32 plain = windowPixel(w / 2, h - 3);
    EXPECT_EQ(windowPixel(w / 2, 3), plain);

    m.MouseSetSensitivity(53, 53, 53);
    EXPECT_NE(Title().find("mouse steering 1.51 times (sensitivity 53 of 100)"), std::string::npos) << Title();
    EXPECT_NE(windowPixel(w / 2, h - 3), plain);  // the notice's band
    EXPECT_EQ(windowPixel(w / 2, 3), plain);      // the rest of the picture as it was
    uint8_t rgb[kScreenW * kScreenH * 3];
    m.CaptureRgb(rgb);
    const size_t bottom = (kScreenW * (kScreenH - 1) + kScreenW / 2) * 3;
    EXPECT_EQ(rgb[bottom], rgb[0]);  // the game's frame has no band

    m.JoystickMarginChanged(26);
    EXPECT_NE(Title().find("stick dead zone 26"), std::string::npos) << Title();
    m.SetPaused(true);
    const Uint32 paused = windowPixel(w / 2, h - 3);
    EXPECT_NE(paused, plain);
    m.SetPaused(false);
    // The setting's notice goes after a few seconds.
    for (int i = 0; i < 100 && windowPixel(w / 2, h - 3) != plain; ++i) SDL_Delay(50);
    EXPECT_EQ(windowPixel(w / 2, h - 3), plain);
    EXPECT_EQ(Title().find("dead zone"), std::string::npos) << Title();
}

// A frame like the last one, or colours like the last ones, are not drawn
// again; a changed frame, changed colours and the window's exposure are.
TEST_F(SdlMachineTest, StillScreensAreNotDrawnAgain) {
    MachineBase& m = Start();
    const uint64_t first = SdlPicturesDrawn(m);
    for (int i = 0; i < 50; ++i) m.Present(frame_.data());
    EXPECT_EQ(SdlPicturesDrawn(m), first);
    frame_[12345] = 4;
    m.Present(frame_.data());
    EXPECT_EQ(SdlPicturesDrawn(m), first + 1);
    const auto defaults = VgaDefaultRegisters();
    std::vector<uint8_t> regs(defaults.begin(), defaults.end());
    m.SetVgaPalette(regs.data(), 0, 256);
    m.Idle();
    EXPECT_EQ(SdlPicturesDrawn(m), first + 1);
    regs[4 * 3] = 63;
    m.SetVgaPalette(regs.data(), 0, 256);
    m.Idle();
    EXPECT_EQ(SdlPicturesDrawn(m), first + 2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    m.Idle();
    m.Idle();
    EXPECT_EQ(SdlPicturesDrawn(m), first + 3);
}

// The dummy display is 1024 x 768: scale 16 is cut to 3, and says so.
TEST_F(SdlMachineTest, AScaleThatDoesNotFitIsCut) {
    c_.scale = 16;
    Start();
    EXPECT_NE(Err().find("--scale 16 does not fit the display (1024 x 768); using 3"), std::string::npos) << Err();
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
}

// The window's changes go to the settings file: Alt+Enter and a resize to
// another whole scale; a bound key gives its game key, Alt+Q stays Alt+Q.
TEST_F(SdlMachineTest, WhatThePlayerChangesInTheWindowIsKept) {
    c_.scale = 2;
    c_.settingsFile = dir_ / "skymenagerie.cfg";
    ASSERT_TRUE(c_.settings.bindings.Bind(SDL_SCANCODE_Q, "w"));
    MachineBase& m = Start();
    auto stored = [&] {
        Settings s;
        LoadSettings(c_.settingsFile, s, stderr);
        return s;
    };
    Key(SDL_SCANCODE_Q, SDLK_q);
    Text("q");
    Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
    EXPECT_EQ(Keys(), (std::vector<int>{'w', 0, 0x10}));
    EXPECT_FALSE(std::filesystem::exists(c_.settingsFile));

    auto resized = [&](int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_RESIZED;
        e.window.data1 = w;
        e.window.data2 = h;
        SDL_PushEvent(&e);
        m.Idle();
    };
    resized(700, 500);  // still scale 2: nothing to keep
    EXPECT_FALSE(std::filesystem::exists(c_.settingsFile));
    resized(1000, 760);
    EXPECT_EQ(stored().scale, 3);

    Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    m.Idle();
    EXPECT_TRUE(stored().fullscreen);
    Key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    m.Idle();
    EXPECT_FALSE(stored().fullscreen);
    EXPECT_EQ(stored().scale, 3);
    EXPECT_EQ(stored().bindings, c_.settings.bindings);
}

// The CRT look is the window's alone: Alt+C changes the picture in the
// window and is kept in the settings, while F12 saves the very same bytes
// with the look and without it.
TEST_F(SdlMachineTest, TheCrtLookChangesTheWindowButNeverTheShot) {
    c_.scale = 3;
    c_.settingsFile = dir_ / "skymenagerie.cfg";
    for (int i = 0; i < kScreenW * kScreenH; ++i) frame_[i] = static_cast<uint8_t>(i / kScreenW % 7 + i % 5 * 16);
    MachineBase& m = Start();
    auto picture = [] {
        SDL_Renderer* r = SDL_GetRenderer(Window());
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_XRGB8888, px.data(), w * 4), 0) << SDL_GetError();
        return px;
    };
    auto shot = [&](int n) {
        Key(SDL_SCANCODE_F12, SDLK_F12);
        m.Idle();
        char name[32];
        std::snprintf(name, sizeof name, "skymenagerie-%04d.png", n);
        return test::ReadWholeFile(dir_ / name);
    };
    auto altC = [&] {
        Key(SDL_SCANCODE_C, SDLK_c, KMOD_LALT);
        m.Idle();
        m.Idle();
    };
    const std::vector<uint32_t> sharp = picture();
    const std::string sharpShot = shot(1);
    ASSERT_FALSE(sharpShot.empty());

    altC();
    EXPECT_EQ(m.Crt(), CrtLook::Vga);
    Settings stored;
    LoadSettings(c_.settingsFile, stored, stderr);
    EXPECT_EQ(stored.crt, CrtLook::Vga);
    const std::vector<uint32_t> crt = picture();
    ASSERT_EQ(crt.size(), sharp.size());
    size_t differ = 0;
    for (size_t i = 0; i < crt.size(); ++i) differ += crt[i] != sharp[i];
    EXPECT_GT(differ, crt.size() / 2);
    EXPECT_EQ(shot(2), sharpShot);

    altC();
    EXPECT_EQ(m.Crt(), CrtLook::Off);
    // Sharp again, above the band at the bottom that tells of the change.
    const std::vector<uint32_t> again = picture();
    ASSERT_EQ(again.size(), sharp.size());
    EXPECT_TRUE(std::equal(sharp.begin(), sharp.begin() + sharp.size() / 2, again.begin()));
    EXPECT_EQ(Keys(), std::vector<int>{});  // Alt+C is the port's, not the game's
}

// A game pad plugged in while the game runs: the d-pad types the cursor keys
// in the menus and is the stick in a flight, Start is Enter, A and B are the
// stick's buttons; a second pad takes over as soon as it is used.
TEST_F(SdlMachineTest, PadsPluggedInAndTheLastOneUsedDrives) {
    MachineBase& m = Start();
    auto press = [&](SDL_Joystick* j, SDL_GameControllerButton b, bool down) { Press(j, b, down); };
    SDL_Joystick* one = AttachPad();
    ASSERT_NE(one, nullptr);
    m.Idle();
    press(one, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    press(one, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    press(one, SDL_CONTROLLER_BUTTON_START, true);
    press(one, SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(Keys(), (std::vector<int>{0, 0x48, 0x0D}));
    m.JoystickSwitches();  // the game reads the stick's buttons on this screen
    press(one, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(m.JoystickSwitches(), 0xE0);
    press(one, SDL_CONTROLLER_BUTTON_A, false);

    m.SetActivity(PlayerActivity::Flight);
    press(one, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    uint16_t x, y;
    m.JoystickPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 128);
    EXPECT_EQ(Keys(), std::vector<int>{});
    press(one, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);

    SDL_Joystick* two = AttachPad();
    ASSERT_NE(two, nullptr);
    m.Idle();
    m.JoystickSwitches();
    press(two, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(m.JoystickSwitches(), 0xD0);
    press(one, SDL_CONTROLLER_BUTTON_A, true);  // the first one, used again
    EXPECT_EQ(m.JoystickSwitches(), 0xE0);
    SDL_JoystickClose(one);
    SDL_JoystickDetachVirtual(0);
    m.Idle();
    EXPECT_EQ(m.JoystickSwitches(), 0xD0);  // unplugged: the other one drives
    SDL_JoystickClose(two);
}

// A pad answers the questions (A yes, B no) and chooses in the menus (A as
// Enter, B as Esc), but only where the game does not read the stick's
// buttons: there A and B are those buttons alone. A press that typed a key is
// not also a held button, so the answer does not end the calibration that
// follows it, nor a choice the "Press any key" after it.
TEST_F(SdlMachineTest, APadAnswersTheQuestionsAndChooses) {
    MachineBase& m = Start();
    SDL_Joystick* pad = AttachPad();
    ASSERT_NE(pad, nullptr);
    m.Idle();
    m.SetActivity(PlayerActivity::JoystickQuestion);
    Tap(pad, SDL_CONTROLLER_BUTTON_X);
    Tap(pad, SDL_CONTROLLER_BUTTON_B);
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(Keys(), (std::vector<int>{'n', 'y'}));
    m.SetActivity(PlayerActivity::Menus);
    EXPECT_EQ(m.JoystickSwitches(), 0xF0);  // the calibration: A is still held, but it was the answer
    Press(pad, SDL_CONTROLLER_BUTTON_A, false);
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(m.JoystickSwitches(), 0xE0);  // pressed again: the button that ends it
    EXPECT_EQ(Keys(), std::vector<int>{});
    Press(pad, SDL_CONTROLLER_BUTTON_A, false);

    // A frame of a menu: A chooses, B is Esc; the prompt after the choice
    // does not see A held.
    m.Present(frame_.data());
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    Tap(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Keys(), (std::vector<int>{0x0D, 0x1B}));
    EXPECT_EQ(m.JoystickSwitches(), 0xF0);
    Press(pad, SDL_CONTROLLER_BUTTON_A, false);

    m.SetActivity(PlayerActivity::Question);
    m.Present(frame_.data());
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Keys(), std::vector<int>{'y'});

    // A flight: A and B are the stick's buttons, held as long as they are.
    m.SetActivity(PlayerActivity::Flight);
    m.Present(frame_.data());
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    Press(pad, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(m.JoystickSwitches(), 0xC0);
    EXPECT_EQ(Keys(), std::vector<int>{});
    SDL_JoystickClose(pad);
}

// The player's pad mappings: SDL takes the good lines; a line that is no
// mapping, or binds a button to nothing a stick has, is named with its number.
TEST_F(SdlMachineTest, PadMappingsThatFailAreNamed) {
    c_.padMappings = dir_ / "gamecontrollerdb.txt";
    std::FILE* f = std::fopen(c_.padMappings.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "# mine\n"
        "03000000aaaa0000bbbb000001000000,My Pad,a:b0,b:b1,leftx:a0,lefty:a1,\n"
        "03000000aaaa0000bbbb000002000000,Odd Pad,a:bx,\n"
        "half a line\n",
        f);
    std::fclose(f);
    Start();
    const std::string file = c_.padMappings.string();
    EXPECT_NE(Err().find(file + ":3: binding \"a:bx\" is not a button"), std::string::npos) << Err();
    EXPECT_NE(Err().find(file + ":4: does not start with a pad's GUID"), std::string::npos) << Err();
    EXPECT_EQ(Err().find(file + ":2:"), std::string::npos) << Err();
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000001000000");
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("My Pad"), std::string::npos);
    SDL_free(mapping);

    // Every mapping SDL itself carries passes the file's checks unremarked.
    std::string all;
    for (int i = 0; i < SDL_GameControllerNumMappings(); ++i)
        if (char* m = SDL_GameControllerMappingForIndex(i)) {
            all += std::string(m) + "\n";
            SDL_free(m);
        }
    f = std::fopen(c_.padMappings.c_str(), "w");
    std::fputs(all.c_str(), f);
    std::fclose(f);
    std::FILE* said = std::tmpfile();
    EXPECT_GT(ReadPadMappings(c_.padMappings, SDL_GetPlatform(), said).size(), 100u);
    EXPECT_EQ(std::ftell(said), 0) << [&] {
        std::rewind(said);
        std::string t;
        for (int c; (c = std::fgetc(said)) != EOF;) t += char(c);
        return t;
    }();
    std::fclose(said);
}

// Right after a debriefing the main menu builds its screen and flushes the
// keyboard. A key that has reached the window by then is flushed whole (the
// flush's own read used to take its first half, and the rest was read as a
// letter); the Alt+Q that follows asks at the first pass.
TEST_F(SdlMachineTest, AltQAfterTheMenusFlushAsksAtOnce) {
    MachineBase& m = Start();
    Game g(m);
    Key(SDL_SCANCODE_DOWN, SDLK_DOWN);  // its scan code, read as a letter, is "P": the pause
    Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
    FlushKeyboard(g);
    EXPECT_EQ(m.KeysWaiting(), 0u);
    Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
    Text("q");
    PollKeyboard(g);
    EXPECT_EQ(g.shell.QuitRequested, 1);
    EXPECT_EQ(Keys(), std::vector<int>{});
}

}  // namespace
}  // namespace sky
