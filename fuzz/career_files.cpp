// The roster and the hall of fame read from damaged files: the input's first
// byte says where it splits into pilots.lst and scores.lst. Both are loaded,
// every name and score formatted, a flight's result added, and both saved.
#include "career/career.h"
#include "fuzz_game.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t split = std::min<size_t>(size - 1, size_t(data[0]) * 4);
    fuzz::PutFile("pilots.lst", data + 1, split);
    fuzz::PutFile("scores.lst", data + 1 + split, size - 1 - split);
    fuzz::FuzzGame f;
    Game& g = f.g;
    LoadHallOfFame(g);
    LoadRoster(g);
    Roster& ro = g.career.roster;
    for (int i = 0; i < ro.PilotCount; ++i) {
        PilotNameText(ro.Pilots[i]);
        FormatNumber5(ro.Pilots[i].TotalScore, '0');
    }
    for (const PilotRecord& p : g.career.HallOfFame) PilotNameText(p);
    if (ro.PilotCount > 0) {
        ro.ActivePilotIndex = uint16_t(ro.PilotCount - 1);
        ro.PilotSelected = 1;
        ActivePilot(g).TotalScore = uint16_t(ActivePilot(g).TotalScore + 500);
        UpdateHallOfFame(g);
        SaveHallOfFame(g);
        RemoveActivePilot(g);
        SaveRoster(g);
    }
    return 0;
}
