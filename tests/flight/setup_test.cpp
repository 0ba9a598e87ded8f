#include "flight/random.h"
#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

TEST_F(FlightTest, NextRandomSteps) {
    g.shell.RandomSeed = 0;
    EXPECT_EQ(NextRandom(g), 4681);  // 37448 rotated right by 3
    EXPECT_EQ(NextRandom(g), 13458);
    EXPECT_EQ(g.shell.RandomSeed, 13458);
    g.shell.RandomSeed = 65535;  // the sum wraps at 65536
    EXPECT_EQ(NextRandom(g), uint16_t(((37447 >> 3) | (37447 << 13)) & 0xFFFF));
}

// Each mission kind alone: its value, its objects and their hit points, the
// one-shot flags of the balloon and the zeppelin.
TEST_F(FlightTest, SetUpMissionPerKind) {
    struct Case {
        int bit;
        uint16_t value;
        int first;
        std::vector<int16_t> hp;
    } cases[] = {
        {0, 80, 48, {8}},
        {1, 100, 114, {10, 400, 400}},
        {2, 200, 189, {6, 4, 6, 4, 5, 4, 5}},
        {3, 240, 218, {5, 0, 1, 5, 0, 1, 5, 0, 1}},
        {4, 500, 127, {20, 10, 20, 15, 8, 15, 15}},
        {5, 300, 99, {20, 20, 6, 6, 6, 6, 6, 6, 30, 10, 30}},
        {6, 110, 122, {20, 400, 400, 400}},
        {7, 120, 118, {24, 400, 400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        InitWorldState(g);
        g.flight.outcome.TargetDamage = 77;
        g.flight.CrashState = 200;
        g.career.orders = {1, uint8_t(1u << c.bit), 1};
        SetUpMission(g);
        EXPECT_EQ(g.flight.outcome.TargetValue, c.value);
        EXPECT_EQ(g.flight.outcome.TargetDamage, 0);
        EXPECT_EQ(g.flight.CrashState, 0);
        for (size_t k = 0; k < c.hp.size(); ++k) EXPECT_EQ(g.flight.World[c.first + k].HitPoints, c.hp[k]) << k;
        EXPECT_EQ(g.flight.BalloonPopped, c.bit == 1 ? 0 : 1);
        EXPECT_EQ(g.flight.ZeppelinPopped, c.bit == 6 ? 0 : 1);
        // The other kinds' objects stay absent.
        EXPECT_EQ(g.flight.World[48].HitPoints, c.bit == 0 ? 8 : 0);
        EXPECT_EQ(g.flight.World[127].HitPoints, c.bit == 4 ? 20 : 0);
    }
    InitWorldState(g);
    g.career.orders = {1, 0xFF, 1};
    SetUpMission(g);
    EXPECT_EQ(g.flight.outcome.TargetValue, 1650);
    InitWorldState(g);
    g.career.orders = {1, 0, 1};
    SetUpMission(g);
    EXPECT_EQ(g.flight.outcome.TargetValue, 0);
}

// Records 3 and up are placed one per opponent rank; the ace's health grows
// with the opponent and its y stays 70.
TEST_F(FlightTest, SetUpMissionAircraftPerOpponent) {
    for (int opponent = 1; opponent <= 6; ++opponent) {
        SCOPED_TRACE(opponent);
        InitWorldState(g);
        g.career.orders = {uint16_t(opponent), 0, 1};
        g.shell.RandomSeed = uint16_t(1234 * opponent);
        SetUpMission(g);
        const auto& a = g.flight.Aircraft;
        EXPECT_EQ(a[0].Health, 16);
        EXPECT_EQ(a[0].X, -5100);
        EXPECT_EQ(a[1].Health, 16 + 4 * opponent);
        EXPECT_EQ(a[1].Y, 70);
        EXPECT_EQ((a[1].X + 6500) % 256, 0);
        EXPECT_GE(a[1].X, -6500);
        EXPECT_LE(a[1].X, -6500 + 256 * 31);
        for (int r = 3; r <= 8; ++r) {
            const AircraftRecord& e = a[size_t(r - 1)];
            if (r <= 2 + opponent) {
                EXPECT_EQ(e.Health, 16);
                EXPECT_EQ((e.X + 6500) % 256, 0);
                EXPECT_LE(e.Y, 100);
                EXPECT_GE(e.Y, 100 - 255);
            } else {
                EXPECT_EQ(e.Health, 0);
                EXPECT_EQ(e.X, -7220);
                EXPECT_EQ(e.Y, 80);
            }
        }
    }
    // The draws come in order: the escorts' x and y, then the ace's x.
    InitWorldState(g);
    g.career.orders = {1, 0, 1};
    g.shell.RandomSeed = 0;
    SetUpMission(g);
    EXPECT_EQ(g.flight.Aircraft[2].X, -6500 + 256 * (4681 & 31));
    EXPECT_EQ(g.flight.Aircraft[2].Y, 100 - (13458 & 0xFF));
}

// Over many seeds, each balloon is present with probability (16 * opponent + 1) / 256.
TEST_F(FlightTest, AnvilBalloonsGrowWithOpponent) {
    for (int opponent : {1, 3, 6}) {
        g.career.orders.Opponent = uint16_t(opponent);
        int present = 0, draws = 0;
        for (int seed = 0; seed < 4000; seed += 7) {
            g.shell.RandomSeed = uint16_t(seed * 31);
            PlaceAnvilBalloons(g);
            for (int k = 0; k < 10; ++k) {
                const int16_t hp = g.flight.World[size_t(198 + 2 * k)].HitPoints;
                EXPECT_TRUE(hp == 0 || hp == 1);
                present += hp;
                ++draws;
            }
        }
        const double expected = (16.0 * opponent + 1) / 256;
        EXPECT_NEAR(double(present) / draws, expected, 0.03) << opponent;
    }
}

}  // namespace
}  // namespace sky
