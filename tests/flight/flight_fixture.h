// A game on an in-memory machine for the flight's tests, saving into a
// folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "shell/game.h"
#include "platform/machine.h"

namespace sky::test {

class QuietMachine : public Machine {
public:
    std::filesystem::path saveDir;
    uint32_t clock = 12 * 360000;
    int ReadConsoleKey() override { return -1; }
    void FlushConsole() override {}
    void WriteConsole(std::string_view) override {}
    void WaitConsoleKey() override {}
    TimeOfDay GetTime() override {
        uint32_t c = clock;
        return {uint8_t(c / 360000 % 24), uint8_t(c / 6000 % 60), uint8_t(c / 100 % 60), uint8_t(c % 100)};
    }
    void Idle() override { clock += 5; }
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
    std::filesystem::path DataPath(std::string_view name) override { return std::filesystem::path(SKY_TEST_DATA_DIR) / name; }
    std::filesystem::path SavePath(std::string_view name) override { return saveDir / name; }
    void SetTraceSound(int, int) override {}
};

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        machine.saveDir = std::filesystem::temp_directory_path() /
                          ("sky_flight_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(machine.saveDir);
    }
    ~FlightTest() override { std::filesystem::remove_all(machine.saveDir); }
    QuietMachine machine;
    Game g{machine};
};

}  // namespace sky::test
