// Mission set-up: the ordered targets come alive, the enemy aircraft take their
// places, and the anvil balloons hide among the clouds.
#include "flight/flight.h"
#include "flight/random.h"

namespace sky {

namespace {

struct MissionKind {
    uint16_t value;
    int first;                   // first world object made live
    std::array<int16_t, 11> hp;  // hit points of first, first + 1, ...
    int count;
};

// By bit of MissionTypes, bit 0 first.
constexpr MissionKind kMissionKinds[8] = {
    {80, 48, {8}, 1},                                                // patrol front
    {100, 114, {10, 400, 400}, 3},                                   // observation balloon
    {200, 189, {6, 4, 6, 4, 5, 4, 5}, 7},                            // convoy
    {240, 218, {5, 0, 1, 5, 0, 1, 5, 0, 1}, 9},                      // artillery
    {500, 127, {20, 10, 20, 15, 8, 15, 15}, 7},                      // train
    {300, 99, {20, 20, 6, 6, 6, 6, 6, 6, 30, 10, 30}, 11},           // airfield
    {110, 122, {20, 400, 400, 400}, 4},                              // zeppelin
    {120, 118, {24, 400, 400, 400}, 4},                              // bomber
};

constexpr int kBalloonBit = 1;
constexpr int kZeppelinBit = 6;

}  // namespace

void SetUpMission(Game& g) {
    FlightState& f = g.flight;
    const MissionOrders& orders = g.career.orders;
    f.CrashState = 0;
    f.outcome.TargetDamage = 0;
    f.outcome.TargetValue = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (bit == kBalloonBit) f.BalloonPopped = 1;
        if (bit == kZeppelinBit) f.ZeppelinPopped = 1;
        if (!(orders.MissionTypes & (1u << bit))) continue;
        const MissionKind& kind = kMissionKinds[bit];
        for (int k = 0; k < kind.count; ++k) f.World[size_t(kind.first + k)].HitPoints = kind.hp[size_t(k)];
        f.outcome.TargetValue = uint16_t(f.outcome.TargetValue + kind.value);
        if (bit == kBalloonBit) f.BalloonPopped = 0;
        if (bit == kZeppelinBit) f.ZeppelinPopped = 0;
    }
    // The escorts, one per opponent rank, records 3 and up.
    const int opponent = orders.Opponent;
    for (int record = 3; record <= 2 + opponent && record <= kAircraftCount; ++record) {
        AircraftRecord& a = f.Aircraft[size_t(record - 1)];
        a.State = 0;
        a.Health = 16;
        a.X = int16_t(-6500 + 256 * (NextRandom(g) & 31));
        a.Y = int16_t(100 - (NextRandom(g) & 0xFF));
    }
    // The opponent's own aircraft.
    AircraftRecord& ace = f.Aircraft[1];
    ace.State = 0;
    ace.Health = int8_t(16 + 4 * opponent);
    ace.X = int16_t(-6500 + 256 * (NextRandom(g) & 31));
}

void PlaceAnvilBalloons(Game& g) {
    const int limit = 16 * g.career.orders.Opponent;
    for (int k = 0; k < 10; ++k)
        g.flight.World[size_t(kObjFirstAnvilBalloon + 2 * k)].HitPoints = (NextRandom(g) & 0xFF) <= limit ? 1 : 0;
}

}  // namespace sky
