// items.dta read back from a damaged file; what is accepted is flown: the
// mission set up from it and a few frames run with every mission kind ordered.
#include "flight/flight.h"
#include "fuzz_game.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("items.dta", data, size);
    fuzz::FuzzGame f;
    Game& g = f.g;
    if (!RestoreWorldSnapshot(g)) return 0;
    g.career.orders.Opponent = 6;
    g.career.orders.MissionTypes = 0xFF;
    try {
        SetUpMission(g);
        BeginFlight(g);
        for (int i = 0; i < 8 && FlightFrame(g); ++i) {
        }
    } catch (const WindowClosed&) {
        // the headless machine has no script: the flight ends at its first wait
    }
    return 0;
}
