// A game on a machine that keeps its career files in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/machine.h"
#include "shell/game.h"

namespace sky {

// Stands in for the hardware with fixed answers: input calls report nothing, output is dropped,
// and only the two path calls do real work, by joining a name to the one folder.
class FolderMachine : public Machine {
public:
    explicit FolderMachine(std::filesystem::path dir) : dir_(std::move(dir)) {}
    int ReadConsoleKey() override { return -1; }
    void FlushConsole() override {}
    void WriteConsole(std::string_view) override {}
    void WaitConsoleKey() override {}
    // The same value-initialised time comes back on each call, so a loop waiting for the clock to
    // move would not end on this machine.
    TimeOfDay GetTime() override { return {}; }
    void Idle() override {}
    Adapter QueryAdapter() override { return Adapter::Vga; }
    bool SetVideoMode(uint8_t) override { return true; }
    void SetVgaPalette(const uint8_t*, int, int) override {}
    void SetEgaPaletteRegister(int, uint8_t) override {}
    void Present(const uint8_t*) override {}
    void CaptureRgb(uint8_t*) override {}
    bool MouseDriverInstalled() override { return false; }
    int MouseReset() override { return 0; }
    void MouseState(int16_t& x, int16_t& y, uint16_t& b) override { x = y = 0, b = 0; }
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
    SoundKit* Kit() override { return nullptr; }
    // Data and save names resolve to the same folder, so a file written through SavePath is also
    // found through DataPath.
    std::filesystem::path DataPath(std::string_view name) override { return dir_ / name; }
    std::filesystem::path SavePath(std::string_view name) override { return dir_ / name; }
    void SetTraceSound(int, int) override {}

private:
    std::filesystem::path dir_;
};

// Gives each test its own game and an empty folder, named from the process id and the test name so
// that test processes running side by side do not share files.
class CareerFixture : public ::testing::Test {
protected:
    CareerFixture()
        : dir(std::filesystem::temp_directory_path() /
              ("sky_career_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          machine(dir),
          g(machine) {
        // Clears whatever an earlier run that ended before its destructor may have left under the
        // same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~CareerFixture() override { std::filesystem::remove_all(dir); }
    std::filesystem::path SaveFile(const char* name) const { return dir / name; }

    // Declaration order matters here: members are built top to bottom, machine copies dir, and g
    // keeps a reference to machine.
    std::filesystem::path dir;
    FolderMachine machine;
    Game g;
};

}  // namespace sky
