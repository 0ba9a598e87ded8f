// Winning a mission: every kind's targets can be shot and count for it; and a
// whole flight through the frame loop that bombs its target and flies home.
#include <map>
#include <vector>

#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

bool Banner(const std::array<uint8_t, 320 * 200>& frame) {
    int panel = 0, words = 0;
    for (int i = 0; i < 21 * 320; ++i) panel += frame[size_t(i)] == 16, words += frame[size_t(i)] == 224;
    return panel > 21 * 320 - 600 && words > 30;
}

// Shoots at an object's centre until it falls; false if it never does (some
// other object in front of it takes the bullets for good).
bool ShootDown(Game& g, int object) {
    FlightState& f = g.flight;
    const WorldObject& o = f.World[size_t(object)];
    for (int shot = 0; shot < 2000 && o.HitPoints > 0; ++shot) {
        f.PlayerBulletCount = 1;
        f.PlayerBullets[0] = {5, 0, int16_t(o.X - 160), o.Y};
        BulletsHitObjects(g);
    }
    return o.HitPoints <= 0;
}

// Each kind's targets are the objects it makes live with a score of 64 or
// more; shooting them all down is worth the kind's value, and leaving one
// standing is not (but for the convoy, where any three with the staff car do).
TEST_F(FlightTest, EveryMissionKindCanBeWon) {
    for (int bit = 0; bit < 8; ++bit) {
        InitWorldState(g);
        const auto before = g.flight.World;
        g.career.orders = {1, uint8_t(1u << bit), 1};
        SetUpMission(g);
        FlightState& f = g.flight;
        std::vector<int> targets;
        for (int i = 0; i < kWorldObjectCount; ++i)
            if (before[size_t(i)].HitPoints == 0 && f.World[size_t(i)].HitPoints > 0 && f.World[size_t(i)].ScoreValue >= 64)
                targets.push_back(i);
        ASSERT_FALSE(targets.empty()) << bit;
        for (size_t k = 0; k + 1 < targets.size(); ++k) EXPECT_TRUE(ShootDown(g, targets[k])) << bit << " " << targets[k];
        if (bit == 2) {
            EXPECT_GE(f.outcome.TargetDamage, 200) << "two lorries and the staff car";
        } else {
            EXPECT_LT(f.outcome.TargetDamage, f.outcome.TargetValue) << bit;
        }
        EXPECT_TRUE(ShootDown(g, targets.back())) << bit << " " << targets.back();
        EXPECT_GE(f.outcome.TargetDamage, f.outcome.TargetValue) << bit;
    }
    // The convoy without its staff car falls short.
    InitWorldState(g);
    g.career.orders = {1, 4, 1};
    SetUpMission(g);
    for (int vehicle : {189, 191, 195}) ShootDown(g, vehicle);
    EXPECT_LT(g.flight.outcome.TargetDamage, 200);
}

TEST_F(FlightTest, BombThePostAndFlyHome) {
    FlightState& f = g.flight;
    g.career.orders = {1, 1, 1};  // patrol the front against the first ace
    SetUpMission(g);
    f.EndCountdown = 0;
    ASSERT_EQ(f.outcome.TargetValue, 80);

    // Keys typed while the loop waits after frame n are read in frame n + 1.
    std::map<size_t, std::vector<int>> keys;
    for (size_t n = 182; n <= 189; ++n) keys[n] = {0x0D};  // bombs away, west of the post
    keys[199] = {0, 0x4B};                                 // reversal A: back east
    size_t typedFor = size_t(-1);
    int destroyedAt = -1, homeAt = -1;
    uint32_t homeClock = 0;
    machine.onIdle = [&](test::TestMachine& m) {
        const size_t n = m.frames.size();
        if (n == typedFor) return;
        typedFor = n;
        if (auto k = keys.find(n); k != keys.end())
            for (int code : k->second) m.keys.push_back(code);
        if (destroyedAt < 0 && f.World[kObjFrontGun].HitPoints <= 0) destroyedAt = int(n);
        if (homeAt < 0 && destroyedAt >= 0 && f.ScrollX >= 0) {
            homeAt = int(n);
            homeClock = m.clock;
        }
    };
    RunMission(g);

    ASSERT_GT(destroyedAt, 0) << "the post was not hit";
    ASSERT_GT(homeAt, destroyedAt);
    EXPECT_GE(f.outcome.TargetDamage, f.outcome.TargetValue);
    EXPECT_GE(f.outcome.MissionScore, 80);
    EXPECT_GT(f.outcome.Health, 0);
    EXPECT_GE(f.outcome.ScrollX, 0);
    // No banner while the post stood or the aircraft was over the enemy's
    // side; from the fourth ending frame on it stays to the end.
    for (int n = 1; n <= homeAt; ++n) EXPECT_FALSE(Banner(machine.frames[size_t(n - 1)].pixels)) << n;
    for (size_t n = size_t(homeAt) + 4; n <= machine.frames.size(); ++n) EXPECT_TRUE(Banner(machine.frames[n - 1].pixels)) << n;
    // The flight ends ten seconds after the ending began, by the DOS clock's seconds.
    const double seconds = (machine.clock - homeClock) / 100.0;
    EXPECT_GE(seconds, 9.0);
    EXPECT_LE(seconds, 11.0);
}

}  // namespace
}  // namespace sky
