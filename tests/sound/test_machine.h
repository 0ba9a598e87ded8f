// A machine that does little but hand out a sound kit, a data folder and
// typed keys, and let the kit play on while the game idles: for the sound tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "platform/soundkit.h"

namespace sky::test {

class SoundTestMachine : public Machine {
public:
    SoundKit* kit = nullptr;
    std::filesystem::path dataDir = ".";
    std::string keys;  // console bytes still to be read
    int idles = 0;
    int idleLimit = 100000;  // then the "window" closes, so that no wait can hang a test
    int traceEffect = 0, traceSong = 0;

    int ReadConsoleKey() override {
        if (keys.empty()) return -1;
        int c = static_cast<unsigned char>(keys[0]);
        keys.erase(0, 1);
        return c;
    }
    void FlushConsole() override { keys.clear(); }
    void WriteConsole(std::string_view) override {}
    void WaitConsoleKey() override {}
    TimeOfDay GetTime() override { return {}; }
    // One 55 ms tick: the kit plays on.
    void Idle() override {
        if (++idles > idleLimit) throw WindowClosed{};
        if (!kit) return;
        int16_t buf[1213] = {};
        kit->Mix(buf, 1213, 22050);
        kit->Tick();
    }
    Adapter QueryAdapter() override { return Adapter::Vga; }
    bool SetVideoMode(uint8_t) override { return true; }
    void SetVgaPalette(const uint8_t*, int, int) override {}
    void SetEgaPaletteRegister(int, uint8_t) override {}
    void Present(const uint8_t*) override {}
    void CaptureRgb(uint8_t*) override {}
    bool MouseDriverInstalled() override { return false; }
    int MouseReset() override { return 0; }
    void MouseState(int16_t& x, int16_t& y, uint16_t& b) override { x = y = 0; b = 0; }
    void MouseSetPosition(int16_t, int16_t) override {}
    uint16_t MousePresses(int) override { return 0; }
    void MouseHorizontalRange(int16_t, int16_t) override {}
    void MouseVerticalRange(int16_t, int16_t) override {}
    void MouseMotion(int16_t& dx, int16_t& dy) override { dx = dy = 0; }
    void MouseSetSensitivity(uint16_t, uint16_t, uint16_t) override {}
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& d) override { h = v = d = 50; }
    void SetMouseCaptured(bool) override {}
    void JoystickPosition(uint16_t& x, uint16_t& y) override { x = y = 0; }
    uint8_t JoystickSwitches() override { return 0xF0; }
    SoundKit* Kit() override { return kit; }
    std::filesystem::path DataPath(std::string_view name) override { return dataDir / name; }
    std::filesystem::path SavePath(std::string_view name) override { return dataDir / name; }
    void SetTraceSound(int effect, int song) override {
        traceEffect = effect;
        traceSong = song;
    }
};

}  // namespace sky::test
