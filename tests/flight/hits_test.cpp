#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class Hits : public FlightTest {
protected:
    Hits() {
        EmptyWorld();
        g.flight.ScrollX = 0;
        g.flight.PlayerY = 100;
    }
    // One player bullet at a world point, tested against the objects.
    uint8_t ShootAt(int x, int y) {
        g.flight.PlayerBulletCount = 1;
        g.flight.PlayerBullets[0] = {5, 0, int16_t(x - 160), int16_t(y)};
        BulletsHitObjects(g);
        return g.flight.PlayerBullets[0].Life;
    }
    FallingBomb& Bomb(int16_t state, int8_t dx, int8_t dy, int16_t x, int16_t y) {
        FlightState& f = g.flight;
        f.FallingBombs[f.FallingBombCount] = {state, dx, dy, x, y};
        return f.FallingBombs[f.FallingBombCount++];
    }
};

// A bullet steps a heading's table entries divided by 8; the bullet tables
// differ from the flight tables at headings 9, 15, 17, 25 and 31.
TEST_F(Hits, BulletStepsByHeading) {
    struct Case {
        uint8_t heading;
        int dx, dy;
    } cases[] = {
        {0, -31, 0}, {8, 0, -31}, {16, 31, 0}, {24, 0, 31}, {4, -22, -22}, {20, 22, 22}, {7, -6, -31},
        {9, 5, -31}, {15, 31, -6}, {17, 31, 5}, {25, -5, 31}, {31, -31, 5},
    };
    FlightState& f = g.flight;
    for (const Case& c : cases) {
        f.EnemyBulletCount = 1;
        f.EnemyBullets[0] = {5, c.heading, 100, 100};
        g.gfx.BackBuffer.fill(0);
        MoveEnemyBullets(g);
        EXPECT_EQ(f.EnemyBullets[0].X, 100 + c.dx) << int(c.heading);
        EXPECT_EQ(f.EnemyBullets[0].Y, 100 + c.dy) << int(c.heading);
        // Enemy bullets hold world x: drawn at x - ScrollX.
        EXPECT_EQ(g.gfx.BackBuffer[size_t((100 + c.dy) * 320 + 100 + c.dx)], 239) << int(c.heading);
    }
}

// The first present object in table order whose box holds the point (edges
// included) and whose kind is 210 or less takes the hit.
TEST_F(Hits, BulletHitsAtBoxEdges) {
    struct Case {
        int x, y;
        uint8_t kind;
        int16_t hp;
        bool hit;
    } cases[] = {
        {980, 90, kContactBuilding, 5, true},   {1020, 110, kContactBuilding, 5, true},
        {979, 100, kContactBuilding, 5, false}, {1021, 100, kContactBuilding, 5, false},
        {1000, 89, kContactBuilding, 5, false}, {1000, 100, kContactShell, 5, true},
        {1000, 100, kContactDeadly, 5, false},  {1000, 100, kContactBuilding, -2, false},
    };
    for (const Case& c : cases) {
        WorldObject& o = g.flight.World[120];
        o = {c.hp, BankImage(g, kBankGround, 2), 1000, 100, 41, 20, c.kind, 0};
        EXPECT_EQ(ShootAt(c.x, c.y), c.hit ? 1 : 5) << c.x << "," << c.y << " kind " << int(c.kind);
        EXPECT_EQ(o.HitPoints, c.hit ? c.hp - 1 : c.hp) << c.x << "," << c.y << " kind " << int(c.kind);
    }
    // One bullet, one object: the first in table order.
    FlightState& f = g.flight;
    f.World[40] = {3, BankImage(g, kBankGround, 2), 1000, 100, 40, 20, kContactBuilding, 0};
    f.World[41] = f.World[40];
    ShootAt(1000, 100);
    EXPECT_EQ(f.World[40].HitPoints, 2);
    EXPECT_EQ(f.World[41].HitPoints, 3);
}

// Scores of 64 and more count as target damage; less than that only scores.
// An object without a wreck picture is gone at 0.
TEST_F(Hits, ScoringBoundaries) {
    struct Case {
        int8_t value;
        int target;
    } cases[] = {{64, 64}, {63, 0}, {40, 0}, {0, 0}};
    FlightState& f = g.flight;
    for (const Case& c : cases) {
        f.outcome = {};
        WorldObject& barracks = f.World[112];
        barracks = {1, BankImage(g, kBankLargeObject, 17), 1000, 100, 40, 20, kContactBuilding, c.value};
        ShootAt(1000, 100);
        EXPECT_EQ(barracks.HitPoints, -2);
        EXPECT_EQ(f.outcome.MissionScore, c.value);
        EXPECT_EQ(f.outcome.TargetDamage, c.target) << int(c.value);
        EXPECT_EQ(f.outcome.FriendlyDamage, 0);
    }
    WorldObject& soldier = f.World[50];
    soldier = {1, BankImage(g, kBankGround, 112), 1000, 100, 10, 10, kContactHarmless, 10};
    ShootAt(1000, 100);
    EXPECT_EQ(soldier.HitPoints, 0);
}

// Downing the opponent's aircraft with skill 66 scores 134, the veteran 110,
// the escorts 100 and 80; the hit box reaches 17 above and below too.
TEST_F(Hits, AircraftKillsBySkill) {
    FlightState& f = g.flight;
    for (AircraftRecord& a : f.Aircraft) a.Health = 0;
    for (auto [skill, score] : {std::pair{66, 134}, std::pair{90, 110}, std::pair{100, 100}, std::pair{120, 80}}) {
        f.outcome = {};
        AircraftRecord& a = f.Aircraft[2];
        a.Health = 1;
        a.X = 1000;
        a.Y = 50;
        a.Skill = int16_t(skill);
        f.PlayerBulletCount = 1;
        f.PlayerBullets[0] = {5, 0, 1000 - 160, 50 + 18};
        BulletsHitAircraft(g);
        EXPECT_EQ(a.Health, 1);
        f.PlayerBullets[0] = {5, 0, 1000 - 160, 50 - 17};
        BulletsHitAircraft(g);
        EXPECT_EQ(a.Health, 0);
        EXPECT_EQ(f.outcome.MissionScore, score);
        EXPECT_EQ(f.outcome.TargetDamage, 0);
    }
}

TEST_F(Hits, BombReleaseAndFall) {
    FlightState& f = g.flight;
    f.ScrollX = 500;
    g.input.ctl.Button2 = 1;
    // Pictures 4, 5, 6 when released nose down to 24..8 (through level), else 1, 2, 3.
    for (auto [heading, state] : {std::pair{0, 4}, std::pair{8, 4}, std::pair{9, 1}, std::pair{16, 1},
                                  std::pair{23, 1}, std::pair{24, 4}, std::pair{31, 4}}) {
        f.FallingBombCount = 0;
        f.Bombs = 8;
        f.slot.Heading = uint8_t(heading);
        f.slot.Momentum = 1536;
        f.slot.Speed = 1536;
        DropBomb(g);
        ASSERT_EQ(f.FallingBombCount, 1);
        const FallingBomb& b = f.FallingBombs[0];
        EXPECT_EQ(b.State, state) << heading;
        EXPECT_EQ(b.Dx, HorizontalStep(f.slot)) << heading;
        EXPECT_EQ(b.Dy, VerticalStep(f.slot) + 5) << heading;
        EXPECT_EQ(b.X, 506);
        EXPECT_EQ(f.Bombs, 7);
    }
    // None while eight are falling.
    f.FallingBombCount = 8;
    DropBomb(g);
    EXPECT_EQ(f.Bombs, 7);

    // Falling: the pictures cycle, the fall speed grows to 9; a bomb released
    // in a steep dive keeps its faster start.
    f.FallingBombCount = 0;
    Bomb(1, 2, 5, 0, 0);
    Bomb(4, 0, 12, 0, 0);
    const int16_t states[] = {2, 3, 1, 2, 3, 1}, statesB[] = {5, 6, 4, 5, 6, 4};
    const int8_t dys[] = {6, 7, 8, 9, 9, 9};
    int y = 0;
    for (int i = 0; i < 6; ++i) {
        MoveBombs(g);
        y += dys[i];
        EXPECT_EQ(f.FallingBombs[0].State, states[i]);
        EXPECT_EQ(f.FallingBombs[1].State, statesB[i]);
        EXPECT_EQ(f.FallingBombs[0].Dy, dys[i]);
        EXPECT_EQ(f.FallingBombs[0].Y, y);
        EXPECT_EQ(f.FallingBombs[0].X, 2 * (i + 1));
        EXPECT_EQ(f.FallingBombs[1].Dy, 12);
    }
}

TEST_F(Hits, BombBurstsAndTheirRotation) {
    FlightState& f = g.flight;
    // The sixteenth burst slot is followed by the first, the eighth smoke slot by the first.
    f.BurstRotation = 15;
    f.SmokeColumnRotation = 7;
    Bomb(2, 3, 9, 300, 196);
    BombsHitObjects(g);
    EXPECT_EQ(f.FallingBombs[0].State, -2);
    EXPECT_EQ(f.FallingBombs[0].X, 460);
    MoveBombs(g);
    EXPECT_EQ(f.FallingBombCount, 0);
    EXPECT_EQ(f.World[16].HitPoints, 255);
    EXPECT_EQ(f.World[16].X, 460);
    EXPECT_EQ(f.World[16].Y, 187);
    EXPECT_EQ(f.World[28].Y, 188);
    EXPECT_EQ(f.BurstRotation, 0);
    EXPECT_EQ(f.SmokeColumnRotation, 0);

    // An object: 100 hit points off, not below 0; the bomb moves to its centre,
    // and there is no burst when that centre is above y 100.
    struct Case {
        uint8_t kind;
        int16_t hp, hpAfter, objectY;
        bool hit, burst;
    } cases[] = {
        {kContactDeadly, 150, 50, 160, true, true},
        {kContactHarmless, 30, -2, 160, true, true},
        {kContactNone, 255, 255, 160, false, false},  // clouds are not bombed
        {kContactHarmless, 30, -2, 90, true, false},
    };
    for (const Case& c : cases) {
        EmptyWorld();
        f.outcome = {};
        f.BurstRotation = 0;
        f.FallingBombCount = 0;
        f.World[81] = {c.hp, BankImage(g, kBankLargeObject, 50), 2100, c.objectY, 152, 43, c.kind, -100};
        Bomb(1, 6, 6, 2100 - 160 + 10, int16_t(c.objectY + 15));
        BombsHitObjects(g);
        EXPECT_EQ(f.World[81].HitPoints, c.hpAfter) << int(c.kind) << " " << c.hp;
        EXPECT_EQ(f.FallingBombs[0].State, c.hit ? 0 : 1);
        if (!c.hit) continue;
        EXPECT_EQ(f.FallingBombs[0].X, 2100);
        EXPECT_EQ(f.FallingBombs[0].Y, c.objectY);
        EXPECT_EQ(f.outcome.FriendlyDamage, c.hpAfter == -2 ? -100 : 0);
        MoveBombs(g);
        EXPECT_EQ(f.World[1].HitPoints, c.burst ? 255 : 0);
        if (c.burst) {
            EXPECT_EQ(f.World[1].Y, c.objectY - 9);
        }
    }
}

// The last point of health goes to one bullet only.
TEST_F(Hits, LastHealthPointToOneBullet) {
    FlightState& f = g.flight;
    f.Health = 1;
    f.EnemyBulletCount = 2;
    f.EnemyBullets[0] = {4, 0, 160, 100};
    f.EnemyBullets[1] = {4, 0, 160, 100};
    EnemyBulletsHitPlayer(g);
    EXPECT_EQ(f.Health, 0);
    EXPECT_EQ(f.EnemyBullets[0].Life, 1);
    EXPECT_EQ(f.EnemyBullets[1].Life, 4);
}

}  // namespace
}  // namespace sky
