#include <algorithm>

#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class RaiderTest : public FlightTest {
protected:
    RaiderTest() {
        // Ordered: the bomber and the zeppelin with their parts.
        const int16_t hp[8] = {24, 400, 400, 400, 20, 400, 400, 400};
        for (int k = 0; k < 8; ++k) Obj(kObjBomber + k).HitPoints = hp[k];
        g.flight.ScrollX = 1860;
        g.flight.PlayerY = 120;
    }
    WorldObject& Obj(int i) { return g.flight.World[size_t(i)]; }
    bool Shows(int i, uint16_t bank, int image) {
        const ImageRef r = BankImage(g, bank, image);
        return Obj(i).Picture.bank == r.bank && Obj(i).Picture.offset == r.offset;
    }
};

// The first pass: a step down to -98, level flight, a descent of 2 per frame
// from 300 short of the target, bombs over it, the climb away.
TEST_F(RaiderTest, BomberPass) {
    FlightState& f = g.flight;
    WorldObject& bomber = Obj(kObjBomber);
    RunBomber(g);
    EXPECT_EQ(bomber.X, -5494);
    EXPECT_EQ(bomber.Y, -100);
    RunBomber(g);
    EXPECT_EQ(bomber.Y, -98);
    int frame = 2;
    auto runTo = [&](int last) {
        for (; frame < last;) {
            ++frame;
            RunBomber(g);
        }
    };
    runTo(1201);  // the first move from 1700 on
    EXPECT_EQ(bomber.X, 1706);
    EXPECT_EQ(bomber.Y, -96);
    EXPECT_EQ(Obj(119).X, 1712);
    EXPECT_EQ(Obj(120).X, 1690);
    EXPECT_EQ(Obj(121).X, 1754);
    EXPECT_EQ(Obj(121).Y, -107);
    runTo(1249);
    EXPECT_EQ(f.FallingBombCount, 0);
    runTo(1250);
    ASSERT_EQ(bomber.X, 2000);
    ASSERT_EQ(f.FallingBombCount, 1);
    const FallingBomb& b = f.FallingBombs[0];
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.Dx, 6);
    EXPECT_EQ(b.Dy, 6);
    EXPECT_EQ(b.X, 2000 - 160);
    EXPECT_EQ(b.Y, bomber.Y + 18);
    runTo(1252);
    EXPECT_EQ(f.FallingBombCount, 2);  // two at most
    runTo(1284);
    EXPECT_EQ(bomber.Y, 70);  // 84 steps of 2
    runTo(1367);
    EXPECT_EQ(bomber.Y, 70);
    runTo(1368);
    EXPECT_EQ(bomber.Y, 68);  // climbing away from 700 past the target
    EXPECT_EQ(f.BomberLastX, bomber.X);
    EXPECT_EQ(f.BomberLastY, 68);
}

// Across the east end it re-enters at -6000 against the next friendly target.
TEST_F(RaiderTest, RaidersReenterWithANewTarget) {
    FlightState& f = g.flight;
    Obj(kObjHomeHangar).HitPoints = -2;
    Obj(kObjBomber).X = 6000;
    Obj(kObjZeppelin).X = 6003;
    RunBomber(g);
    RunZeppelin(g);
    EXPECT_EQ(f.BomberTarget, 2200);
    EXPECT_EQ(Obj(kObjBomber).X, -5994);
    EXPECT_EQ(f.ZeppelinTarget, 2220);
    EXPECT_EQ(Obj(kObjZeppelin).X, -5996);
    // With every friendly target destroyed they bomb around x -100 and -80.
    for (WorldObject& o : f.World)
        if (o.ScoreValue < -25) o.HitPoints = -2;
    Obj(kObjBomber).X = 6000;
    Obj(kObjZeppelin).X = 6000;
    RunBomber(g);
    RunZeppelin(g);
    EXPECT_EQ(f.BomberTarget, -100);
    EXPECT_EQ(f.ZeppelinTarget, -80);
}

TEST_F(RaiderTest, BomberHealthLimits) {
    FlightState& f = g.flight;
    struct Case {
        const char* what;
        int16_t hp;
        int x;  // relative to the target, before the move
        int16_t lastY;
        int dy;
        int bombs;
    } cases[] = {
        {"bombs", 4, 0, 50, 2, 1},
        {"too damaged to bomb", 3, 0, 50, 2, 0},
        {"climbs away", 10, 700, 50, -2, 0},
        {"too damaged to climb", 9, 700, 50, 0, 0},
        {"levels off at 110", 12, -300, 110, 0, 0},
        {"too damaged to level off", 11, -300, 110, 2, 0},
    };
    for (const Case& c : cases) {
        f.FallingBombCount = 0;
        f.BomberTarget = 2000;
        WorldObject& bomber = Obj(kObjBomber);
        bomber.HitPoints = c.hp;
        bomber.X = int16_t(2000 + c.x);
        bomber.Y = c.lastY;
        f.BomberLastY = c.lastY;
        RunBomber(g);
        EXPECT_EQ(bomber.Y - c.lastY, c.dy) << c.what;
        EXPECT_EQ(f.FallingBombCount, c.bombs) << c.what;
    }
}

TEST_F(RaiderTest, DestroyedBomberGlidesDownAndLands) {
    FlightState& f = g.flight;
    WorldObject& bomber = Obj(kObjBomber);
    bomber.HitPoints = -2;
    bomber.Picture = BankImage(g, kBankLargeObject, 54);
    bomber.X = 0;
    bomber.Y = 100;
    f.BomberLastY = 100;
    RunBomber(g);
    EXPECT_EQ(bomber.X, 6);
    EXPECT_EQ(bomber.Y, 103);
    EXPECT_TRUE(Shows(120, kBankLargeObject, 37));  // the gunners fall
    EXPECT_TRUE(Shows(121, kBankLargeObject, 37));
    EXPECT_EQ(f.SmokeCount, 1);
    EXPECT_EQ(f.FallingBombCount, 0);
    int frames = 1;
    for (; frames < 100 && Obj(119).HitPoints != 0; ++frames) RunBomber(g);
    EXPECT_EQ(frames, 28);  // from 100 down to 181, then it lands
    EXPECT_EQ(bomber.Y, 181);
    EXPECT_TRUE(Shows(kObjBomber, kBankLargeObject, 53));
    RunBomber(g);
    EXPECT_EQ(bomber.Y, 181);

    // The absent bomber of a flight without it glides down out of sight.
    InitWorldState(g);
    for (int i = 0; i < 100; ++i) RunBomber(g);
    EXPECT_EQ(Obj(kObjBomber).Y, 182);
    EXPECT_LT(Obj(kObjBomber).X, -4900);
}

TEST_F(RaiderTest, GunnersAim) {
    FlightState& f = g.flight;
    struct Case {
        int object;
        int dx, dy;  // gunner minus the aircraft
        int image;   // -1: no shot
        uint8_t heading;
    } cases[] = {
        {120, 60, -26, 68, 31}, {120, 180, -25, 67, 0}, {120, 100, 15, 67, 0}, {120, 100, 16, 66, 1},
        {120, 100, 80, 66, 1},  {120, 59, 0, -1, 0},     {120, 181, 0, -1, 0}, {120, 100, 81, -1, 0},
        {121, -100, -26, 71, 17}, {121, -220, 0, 70, 16}, {121, -150, 16, 69, 15}, {121, -99, 0, -1, 0},
    };
    for (const Case& c : cases) {
        f.EnemyBulletCount = 0;
        WorldObject& gunner = Obj(c.object);
        gunner.Picture = BankImage(g, kBankLargeObject, c.object == 120 ? 67 : 70);
        gunner.X = int16_t(f.ScrollX + 160 + c.dx);
        gunner.Y = int16_t(f.PlayerY + c.dy);
        Obj(241 - c.object).X = -5000;  // the other gunner out of range
        RunBomberGunners(g);
        if (c.image < 0) {
            EXPECT_EQ(f.EnemyBulletCount, 0) << c.object << " " << c.dx << "," << c.dy;
            continue;
        }
        ASSERT_EQ(f.EnemyBulletCount, 1) << c.object << " " << c.dx << "," << c.dy;
        EXPECT_TRUE(Shows(c.object, kBankLargeObject, c.image)) << c.object << " " << c.dx << "," << c.dy;
        EXPECT_EQ(f.EnemyBullets[0].Heading, c.heading);
        EXPECT_EQ(f.EnemyBullets[0].X, gunner.X);
        EXPECT_EQ(f.EnemyBullets[0].Y, gunner.Y);
    }
    // No shots once the bomber is down.
    f.EnemyBulletCount = 0;
    Obj(kObjBomber).HitPoints = -2;
    Obj(120).X = int16_t(f.ScrollX + 260);
    Obj(120).Y = f.PlayerY;
    RunBomberGunners(g);
    EXPECT_EQ(f.EnemyBulletCount, 0);
}

TEST_F(RaiderTest, ZeppelinPass) {
    FlightState& f = g.flight;
    WorldObject& z = Obj(kObjZeppelin);
    RunZeppelin(g);
    EXPECT_EQ(z.X, -1496);
    EXPECT_EQ(z.Y, -160);
    RunZeppelin(g);
    EXPECT_EQ(z.Y, -158);
    RunZeppelin(g);
    EXPECT_EQ(z.Y, -158);
    EXPECT_EQ(Obj(123).X, z.X - 19);
    EXPECT_EQ(Obj(123).Y, -138);
    EXPECT_EQ(Obj(124).Y, -132);
    EXPECT_EQ(Obj(125).Y, -144);

    // Over the target: down to 80 at most, one bomb at a time, and the engine
    // stops once and starts again.
    int stoppedFrames = 0, firstBombX = 0;
    while (z.X < 4300) {
        f.ScrollX = int16_t(z.X - 100);
        RunZeppelin(g);
        AnimateObjects(g);
        if (!Shows(124, kBankLargeObject, 58)) ++stoppedFrames;
        if (f.FallingBombCount && !firstBombX) {
            firstBombX = z.X;
            const FallingBomb& b = f.FallingBombs[0];
            EXPECT_EQ(b.Dx, 6);
            EXPECT_EQ(b.Dy, 4);
            EXPECT_EQ(b.X, z.X - 160);
            EXPECT_EQ(b.Y, z.Y + 36);
        }
        EXPECT_LE(f.FallingBombCount, 1);
        EXPECT_LE(z.Y, 80);
    }
    EXPECT_EQ(firstBombX, 3952);  // the first x past the target on its steps of 4
    EXPECT_EQ(z.Y, 80);
    EXPECT_GT(stoppedFrames, 0);
    EXPECT_LT(stoppedFrames, 10);
    EXPECT_EQ(f.ZeppelinEngine, 0);
}

// A raider left alone comes back pass after pass, and every time it crosses
// the front it is low enough for the player to reach it (the aircraft's
// ceiling is -700): the zeppelin's climbs away must not add up.
TEST_F(RaiderTest, RaidersComeBackWithinReach) {
    FlightState& f = g.flight;
    int crossings[2] = {0, 0};
    int16_t lastX[2] = {Obj(kObjBomber).X, Obj(kObjZeppelin).X};
    for (int frame = 0; frame < 30000; ++frame) {
        RunBomber(g);
        RunZeppelin(g);
        f.FallingBombCount = 0;  // their bombs are not the point here
        for (int k = 0; k < 2; ++k) {
            const WorldObject& raider = Obj(k ? kObjZeppelin : kObjBomber);
            if (lastX[k] < 0 && raider.X >= 0) {
                ++crossings[k];
                EXPECT_GE(raider.Y, -700) << (k ? "zeppelin" : "bomber") << ", crossing " << crossings[k];
            }
            lastX[k] = raider.X;
        }
    }
    EXPECT_GE(crossings[0], 10);
    EXPECT_GE(crossings[1], 8);
}

// Bombs of a raider are the player's: destroying the home hangar costs 100.
TEST_F(RaiderTest, RaidOnTheHangarCostsThePlayer) {
    FlightState& f = g.flight;
    EmptyWorld();
    Obj(kObjBomber).HitPoints = 24;
    Obj(kObjHomeHangar).HitPoints = 30;
    Obj(kObjBomber).X = 1900;
    Obj(kObjBomber).Y = 70;
    f.BomberLastY = 70;
    for (int frame = 0; frame < 120; ++frame) {
        if (f.FallingBombCount) {
            MoveBombs(g);
            BombsHitObjects(g);
        }
        RunBomber(g);
    }
    EXPECT_LT(Obj(kObjHomeHangar).HitPoints, 0);
    EXPECT_EQ(f.outcome.FriendlyDamage, -100);
    EXPECT_EQ(f.outcome.MissionScore, -100);
    EXPECT_EQ(f.outcome.TargetDamage, 0);
}

TEST_F(RaiderTest, EdgeArrows) {
    FlightState& f = g.flight;
    f.ScrollX = 0;
    f.PlayerY = 100;
    struct Case {
        int x, y;
        int arrow;
    } cases[] = {
        {320, 100, 0},  {319, 100, -1}, {-100, 100, -1}, {600, -100, 0}, {-101, -500, -1},
        {100, -20, 2},  {100, -19, -1}, {100, 220, 3},   {100, 219, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(EdgeArrow(g, int16_t(c.x), int16_t(c.y)), c.arrow) << c.x << "," << c.y;
    f.ScrollX = 500;
    EXPECT_EQ(EdgeArrow(g, 180, 100), 1);
    EXPECT_EQ(EdgeArrow(g, 181, 100), -1);
}

// While a live raider's last x is within 100 of 0 the alert takes the status
// bar's place, whatever the switch says; the score is then not clamped.
TEST_F(RaiderTest, AlertWhileARaiderCrossesTheFront) {
    FlightState& f = g.flight;
    struct Case {
        int16_t zeppelinHp, zeppelinX, bomberHp, bomberX;
        bool alert;
    } cases[] = {
        {20, 100, 0, 0, true},  {20, -100, 0, 0, true}, {20, 101, 0, 0, false}, {0, 0, 0, 0, false},
        {0, 0, 24, -100, true}, {-2, 0, -2, 0, false},  {0, 0, 24, -101, false},
    };
    for (uint8_t statusBar : {uint8_t(0xFF), uint8_t(0)}) {
        g.input.StatusBarSwitch = statusBar;
        for (const Case& c : cases) {
            Obj(kObjZeppelin).HitPoints = c.zeppelinHp;
            f.ZeppelinLastX = c.zeppelinX;
            Obj(kObjBomber).HitPoints = c.bomberHp;
            f.BomberLastX = c.bomberX;
            f.outcome.MissionScore = 12000;
            f.Health = 0;
            g.gfx.BackBuffer.fill(0);
            DrawStatusBar(g);
            const auto& px = g.gfx.BackBuffer;
            const bool panel = px[0] == 16 && px[20 * 320 + 319] == 16 && px[8 * 320 + 150] == 16;
            const bool words = std::count(px.begin(), px.begin() + 21 * 320, 224) > 0;
            EXPECT_EQ(panel && words, c.alert) << c.zeppelinHp << " " << c.zeppelinX << " " << c.bomberX;
            EXPECT_EQ(f.outcome.MissionScore == 12000, c.alert || !statusBar);
        }
    }
}

}  // namespace
}  // namespace sky
