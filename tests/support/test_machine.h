// An in-memory Machine for unit tests.
//
//   TestMachine m;            // VGA adapter, clock at 12:00:00.00, no mouse, no stick
//   Game g(m);
//   m.PushText("n");          // keys waiting in the console queue
//   m.onIdle = [&](TestMachine& m) { if (m.idles == 3) m.PushKey('y'); };
//   ... run the code under test ...
//   m.frames.back().pixels    // every presented frame, with the mode it was shown in
//
// The clock moves only when the game calls Idle (by idleStep hundredths, about
// one DOS tick by default) or when the test sets it. The mouse services go
// through the shipped MouseDriver, which a test moves, clicks and reads on its
// device side (m.mouse.DevicePlace, DeviceMove, DeviceButton, DeviceClick).
// Tests set the joystick fields directly and may plug in a SoundKit. A run
// that idles more than idleLimit times throws WindowClosed{99}, so a test can
// never hang.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/mouse_driver.h"
#include "platform/machine.h"
#include "support/scratch.h"

namespace sky::test {

class TestMachine : public Machine {
public:
    // ---- what the test sets up and looks at ----
    std::deque<int> keys;  // console bytes waiting
    void PushKey(uint8_t code) { keys.push_back(code); }
    void PushText(const std::string& text);
    void PushScan(uint8_t scan) {  // a key without a character: 0, then its scan code
        keys.push_back(0);
        keys.push_back(scan);
    }

    uint32_t clock = 12 * 360000;  // hundredths of a second since midnight
    uint32_t idleStep = 5;         // hundredths the clock moves per Idle
    void SetTime(int h, int m, int s, int hundredths) { clock = uint32_t(((h * 60 + m) * 60 + s) * 100 + hundredths); }
    long idles = 0;
    long idleLimit = 200000;
    std::function<void(TestMachine&)> onIdle;  // called on every Idle, after the clock moved

    Adapter adapter = Adapter::Vga;
    bool setModeWorks = true;
    std::vector<uint8_t> modesSet;  // every mode asked for, in order
    std::array<uint8_t, 768> vgaPalette{};
    std::array<uint8_t, 16> egaRegisters{};
    struct Frame {
        uint8_t mode;
        std::array<uint8_t, 320 * 200> pixels;
    };
    std::vector<Frame> frames;

    std::string console;  // everything written with WriteConsole
    int consoleKeyWaits = 0;

    bool mouseInstalled = false;
    int mouseResetStatus = 0xFFFF;  // what service 0 answers; any answer but 0 resets the driver
    MouseDriver mouse;
    // The pointer as service 3 reports it (a click not yet read is taken by it).
    std::pair<int, int> MousePosition();
    bool mouseCaptured = false;

    uint16_t joyX = 0, joyY = 0;
    uint8_t joySwitches = 0xF0;

    std::filesystem::path dataDir = SKY_TEST_DATA_DIR;
    std::filesystem::path saveDir = ScratchPath("save");

    // ---- Machine ----
    int ReadConsoleKey() override;
    void FlushConsole() override { keys.clear(); }
    void WriteConsole(std::string_view text) override { console.append(text); }
    void WaitConsoleKey() override { ++consoleKeyWaits; }
    TimeOfDay GetTime() override;
    void Idle() override;
    Adapter QueryAdapter() override { return adapter; }
    bool SetVideoMode(uint8_t mode) override;
    void SetVgaPalette(const uint8_t* rgb, int first, int count) override;
    void SetEgaPaletteRegister(int reg, uint8_t value) override;
    void Present(const uint8_t* frame) override;
    void CaptureRgb(uint8_t* rgb) override;
    bool MouseDriverInstalled() override { return mouseInstalled; }
    int MouseReset() override;
    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override { mouse.State(x, y, buttons); }
    void MouseSetPosition(int16_t x, int16_t y) override { mouse.SetPosition(x, y); }
    uint16_t MousePresses(int button) override { return mouse.Presses(button); }
    void MouseHorizontalRange(int16_t min, int16_t max) override { mouse.HorizontalRange(min, max); }
    void MouseVerticalRange(int16_t min, int16_t max) override { mouse.VerticalRange(min, max); }
    void MouseMotion(int16_t& dx, int16_t& dy) override { mouse.Motion(dx, dy); }
    void MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) override { mouse.SetSensitivity(h, v, dbl); }
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) override { mouse.GetSensitivity(h, v, dbl); }
    void SetMouseCaptured(bool captured) override { mouseCaptured = captured; }
    uint16_t marginTold = 0;  // the last dead zone the game told the machine of
    void JoystickMarginChanged(uint16_t margin) override { marginTold = margin; }
    void JoystickPosition(uint16_t& x, uint16_t& y) override {
        x = joyX;
        y = joyY;
    }
    uint8_t JoystickSwitches() override { return joySwitches; }
    SoundKit* kit = nullptr;  // a test may plug in a sound kit of its own
    SoundKit* Kit() override { return kit; }
    std::filesystem::path DataPath(std::string_view name) override { return dataDir / name; }
    std::filesystem::path SavePath(std::string_view name) override { return saveDir / name; }
    int traceEffect = 0, traceSong = 0;  // the last effect and song the sound layer traced
    void SetTraceSound(int effect, int song) override {
        traceEffect = effect;
        traceSong = song;
    }
    std::vector<std::string> reports;  // every line for stderr
    void Report(std::string_view line) override { reports.emplace_back(line); }
};

}  // namespace sky::test
