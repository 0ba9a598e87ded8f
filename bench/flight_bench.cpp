// The cost of one flight frame and of presenting a finished frame.
//
//   build/skybench                      both benchmarks
//   build/skybench --benchmark_filter=FlightFrame
#include <benchmark/benchmark.h>

#include <vector>

#include "flight/flight.h"
#include "gfx/gfx.h"
#include "host/display.h"
#include "host/headless/headless_machine.h"
#include "state/game.h"

namespace sky {
namespace {

// A flight in progress with the world busy: every mission kind ordered
// against the sixth ace (all eight aircraft), the aircraft damaged and
// smoking, over the artillery and the trenches.
struct BusyFlight {
    HeadlessMachine machine{MachineConfig{}};
    Game g{machine};
    FlightState start;

    BusyFlight() {
        g.gfx.VideoMode = kModeVga;
        InitWorldState(g);
        g.career.orders = {6, 0xFF, 1};
        g.shell.RandomSeed = 1234;
        SetUpMission(g);
        BeginFlight(g);
        g.flight.Health = 20;
        g.flight.ScrollX = -1200;
        g.flight.PlayerY = 110;
        for (int i = 0; i < 30; ++i) FlightFrame(g);  // let the smoke and the animations run
        start = g.flight;
    }
};

void FlightFrame(benchmark::State& state) {
    BusyFlight flight;
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 64) {
            // Back to the same moment of the flight, so every run measures the same work.
            state.PauseTiming();
            flight.g.flight = flight.start;
            frames = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(sky::FlightFrame(flight.g));
    }
}
BENCHMARK(FlightFrame);

void PresentOnly(benchmark::State& state) {
    BusyFlight flight;
    DisplayPalette palette{};
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = uint32_t(i * 0x010101);
    std::vector<uint32_t> out(320 * 200);
    for (auto _ : state) {
        ConvertFrame(flight.g.gfx.BackBuffer.data(), palette, false, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(PresentOnly);

// The window's scaling of a finished flight frame, sharp and with the CRT
// look: at scale 3 (960 x 720), 4 (1280 x 960) and filling 1920 x 1080
// (1440 x 1080). Every row of the frame changes from one to the next, as
// the worst of a flight does (the look keeps what did not change).
void ScaleToWindow(benchmark::State& state) {
    BusyFlight flight;
    DisplayPalette palette{};
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = uint32_t(i * 0x010307);
    std::vector<uint32_t> picture(320 * 200);
    ConvertFrame(flight.g.gfx.BackBuffer.data(), palette, false, picture.data());
    const int w = int(state.range(0)), h = int(state.range(1));
    const CrtLook look = state.range(2) ? CrtLook::Vga : CrtLook::Off;
    std::vector<uint32_t> out(size_t(w) * h);
    uint32_t n = 0;
    for (auto _ : state) {
        ++n;
        for (int y = 0; y < 200; ++y) picture[size_t(y) * 320 + n % 320] ^= 0x010101;
        ScaleFrame(picture.data(), w, h, out.data(), w, look);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(ScaleToWindow)->Args({960, 720, 0})->Args({960, 720, 1})->Args({1280, 960, 1})->Args({1440, 1080, 1});

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
