#include <cstring>

#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class Enemy : public FlightTest {
protected:
    AircraftSlot& Slot(int16_t x, int16_t y, uint8_t heading, int16_t speed = 768, int16_t skill = 90) {
        AircraftSlot& s = g.flight.slot;
        s = AircraftSlot{};
        s.SlotIndex = 1;
        s.Health = 16;
        s.X = x;
        s.Y = y;
        s.Heading = heading;
        s.Speed = speed;
        s.Skill = skill;
        return s;
    }
};

TEST_F(Enemy, TurnsRoundWhenOvershot) {
    g.flight.ScrollX = 0;
    g.flight.PlayerY = 100;
    AircraftSlot& s = Slot(160 + 100, 100, 16);
    SteerEnemy(g);
    EXPECT_EQ(s.ReversalA, 1);
    EXPECT_EQ(g.flight.EnemyMayFire, 0);
    // In the following frames of the turn it may fire.
    SteerEnemy(g);
    EXPECT_EQ(g.flight.EnemyMayFire, 1);
    // Overshot to the left with its nose left: reversal B.
    AircraftSlot& t = Slot(160 - 100, 100, 0);
    SteerEnemy(g);
    EXPECT_EQ(t.ReversalB, 1);
}

TEST_F(Enemy, ClimbsUntilTheLimitAndMatchesSpeed) {
    g.flight.ScrollX = 0;
    g.flight.PlayerY = -200;
    AircraftSlot& s = Slot(160, 100, 16);
    std::vector<int> headings;
    for (int i = 0; i < 8; ++i) {
        SteerEnemy(g);
        headings.push_back(s.Heading);
    }
    // One step per frame from 16 until table A stops further climbing at 13.
    EXPECT_EQ(headings, (std::vector<int>{15, 14, 13, 13, 13, 13, 13, 13}));
    // Far away it speeds up by 50 while below 800: 768 becomes 818 and stays.
    EXPECT_EQ(s.Speed, 818);
    // Close by it walks towards the player's throttle.
    g.flight.PlayerY = 100;
    g.flight.Throttle = 600;
    AircraftSlot& t = Slot(160 + 10, 100, 16, 768);
    SteerEnemy(g);
    EXPECT_EQ(t.Speed, 718);
}

TEST_F(Enemy, OpponentThreeShedsPieces) {
    g.career.orders.Opponent = 3;
    AircraftRecord& ace = g.flight.Aircraft[1];
    ace.X = -1000;
    ace.Y = 50;
    for (int h : {28, 25}) {
        ace.Health = int8_t(h);
        ShedPieces(g);
        for (int i = 229; i <= 234; ++i) EXPECT_EQ(g.flight.World[size_t(i)].HitPoints, 0);
    }
    const int health[] = {24, 20, 16, 12, 8, 4};
    for (int k = 0; k < 6; ++k) {
        ace.Health = int8_t(health[k]);
        ShedPieces(g);
        const WorldObject& piece = g.flight.World[size_t(229 + k)];
        EXPECT_EQ(piece.HitPoints, 400) << k;
        EXPECT_EQ(piece.X, -1000);
        if (k + 1 < 6) EXPECT_EQ(g.flight.World[size_t(230 + k)].HitPoints, 0);
    }
}

TEST(StatusBar, FormatScore) {
    struct Case {
        int16_t value;
        const char* text;
    } cases[] = {{0, " 0000"}, {-30, "-0030"}, {9999, " 9999"}, {-9999, "-9999"}, {42, " 0042"}};
    for (const Case& c : cases) {
        char out[6];
        FormatScore(c.value, out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(FlightTest, StatusBarClampDamageAndAlert) {
    EmptyWorld();
    g.flight.outcome.MissionScore = 12000;
    g.flight.Health = 50;
    DrawStatusBar(g);
    EXPECT_EQ(g.flight.outcome.MissionScore, 9999);
    auto at = [&](int x, int y) { return g.gfx.BackBuffer[size_t(y * 320 + x)]; };
    EXPECT_EQ(at(135, 8), 64);
    EXPECT_EQ(at(136, 14), 64);
    EXPECT_NE(at(137, 10), 64);
    g.flight.Health = 0;
    DrawStatusBar(g);
    EXPECT_EQ(at(186, 10), 64);
    // Switched off: no clamp, but the alert still shows.
    g.input.StatusBarSwitch = 0;
    g.flight.outcome.MissionScore = 12000;
    g.gfx.BackBuffer.fill(0);
    DrawStatusBar(g);
    EXPECT_EQ(g.flight.outcome.MissionScore, 12000);
    EXPECT_EQ(at(0, 0), 0);
    g.flight.World[kObjBomber].HitPoints = 24;
    g.flight.BomberLastX = 100;
    DrawStatusBar(g);
    EXPECT_EQ(at(0, 0), 16);
    EXPECT_EQ(at(319, 20), 16);
}

// The train moves only while the player is west of -4500, and the wagons
// behind a destroyed one stand.
TEST_F(FlightTest, TrainRunsForTheTunnel) {
    auto& w = g.flight.World;
    for (int i = 127; i <= 133; ++i) w[size_t(i)].HitPoints = 10;
    const int16_t x0 = w[127].X, x4 = w[131].X;
    g.flight.ScrollX = -4499;
    RunTrain(g);
    EXPECT_EQ(w[127].X, x0);
    EXPECT_EQ(g.flight.TrainSpeed, 0);
    g.flight.ScrollX = -4500;
    w[130].HitPoints = -2;
    RunTrain(g);
    EXPECT_EQ(g.flight.TrainSpeed, -3);
    EXPECT_EQ(w[127].X, x0 - 3);
    EXPECT_EQ(w[131].X, x4);
    w[127].HitPoints = 0;
    RunTrain(g);
    EXPECT_EQ(w[128].HitPoints, 0);
    EXPECT_EQ(w[127].X, x0 - 3);
}

// The harmless goose comes back hunting only after it was shot and the
// player has moved away; it lets go of its anchor over the aircraft.
TEST_F(FlightTest, GooseTakesRevenge) {
    FlightState& f = g.flight;
    WorldObject& goose = f.World[kObjGoose];
    WorldObject& weight = f.World[kObjGooseWeight];
    f.ScrollX = -2300;
    f.PlayerY = 40;
    f.GooseRelease = 1;
    RunGoose(g);
    EXPECT_EQ(f.GooseRelease, 0);
    WreckObject(g, kObjGoose);
    EXPECT_EQ(goose.HitPoints, -2);
    RunGoose(g);
    EXPECT_EQ(goose.HitPoints, -2);  // the player is still close
    f.ScrollX = 0;
    RunGoose(g);
    EXPECT_EQ(goose.HitPoints, 400);
    EXPECT_EQ(goose.Picture.offset, ImageOffset(g, kBankSky, 80));
    EXPECT_EQ(goose.X, -320);
    EXPECT_EQ(weight.HitPoints, 255);
    goose.X = 100;
    RunGoose(g);
    EXPECT_EQ(weight.X, 100);
    EXPECT_EQ(weight.Y, f.PlayerY - 26);
    goose.X = 160 + 30;
    RunGoose(g);
    EXPECT_EQ(f.GooseRelease, 1);
    EXPECT_EQ(weight.X, 100);  // let go: it falls by its own drift
}

TEST_F(FlightTest, HomeServiceAndBasketDrops) {
    FlightState& f = g.flight;
    f.ScrollX = 2000;
    f.PlayerY = 180;
    f.Throttle = 256;
    f.Momentum = 0;
    f.Health = 40;
    f.Bombs = 7;
    ServiceAtHome(g);
    EXPECT_EQ(f.Health, 41);
    EXPECT_EQ(f.Bombs, 8);
    ServiceAtHome(g);
    EXPECT_EQ(f.Bombs, 8);
    f.World[kObjHomeHangar].HitPoints = -2;
    ServiceAtHome(g);
    EXPECT_EQ(f.Health, 42);
    // The observer drops something on an aircraft 20 to 100 below the basket.
    WorldObject& basket = f.World[kObjBasket];
    basket.HitPoints = 400;
    basket.X = 500;
    basket.Y = 20;
    f.ScrollX = 340 + 30;
    f.PlayerY = 60;
    RunBasketDrops(g);
    EXPECT_EQ(f.World[kObjBasketDrop].HitPoints, 255);
    EXPECT_EQ(f.BasketDropTimer, 40);
    f.World[kObjBasketDrop].HitPoints = 0;
    for (int i = 0; i < 40; ++i) RunBasketDrops(g);
    EXPECT_EQ(f.World[kObjBasketDrop].HitPoints, 0);
    RunBasketDrops(g);
    EXPECT_EQ(f.World[kObjBasketDrop].HitPoints, 255);
}

TEST_F(FlightTest, ConvoyArtilleryAndTank) {
    auto& w = g.flight.World;
    w[189].HitPoints = -2;
    w[191].HitPoints = 6;
    RunConvoy(g);
    EXPECT_EQ(w[190].HitPoints, -2);
    EXPECT_EQ(w[190].Picture.offset, ImageOffset(g, kBankGround, 130));
    EXPECT_EQ(w[192].HitPoints, 0);
    // A gun showing its firing picture fires its shell.
    w[221].HitPoints = 5;
    w[221].Picture = BankImage(g, kBankGround, 155);
    RunArtillery(g);
    EXPECT_EQ(w[222].HitPoints, 255);
    EXPECT_EQ(w[222].X, -1000 + 24);
    EXPECT_EQ(w[222].Y, 170 - 24);
    w[224].HitPoints = 5;
    w[224].Picture = BankImage(g, kBankGround, 153);
    RunArtillery(g);
    EXPECT_EQ(w[226].Picture.offset, ImageOffset(g, kBankGround, 157));
    // The tank patrols between -3010 and -1800, its parts with it.
    for (int i = 0; i < 3; ++i) RunTank(g);
    EXPECT_EQ(w[184].X, -3000 + 9);
    EXPECT_EQ(w[185].X, w[184].X + 35);
    w[184].X = -1800;
    RunTank(g);
    EXPECT_EQ(w[184].X, -1803);
    w[184].HitPoints = -2;
    RunTank(g);
    for (int i = 185; i <= 188; ++i) EXPECT_EQ(w[size_t(i)].HitPoints, 0);
}

// The bomber first descends 2 units and then flies level; it bombs its
// target, the home hangar first; once at 6000 it comes back from -6000.
TEST_F(FlightTest, BomberRaid) {
    FlightState& f = g.flight;
    WorldObject& bomber = f.World[kObjBomber];
    bomber.HitPoints = 24;
    f.ScrollX = 0;
    RunBomber(g);
    EXPECT_EQ(bomber.X, -5494);
    RunBomber(g);
    EXPECT_EQ(bomber.Y, -98);
    RunBomber(g);
    EXPECT_EQ(bomber.Y, -98);
    EXPECT_EQ(f.World[119].X, bomber.X + 6);
    EXPECT_EQ(f.World[121].Y, bomber.Y - 11);
    EXPECT_EQ(FindRaidTarget(g, -6000), 2100);
    f.World[kObjHomeHangar].HitPoints = -2;
    EXPECT_EQ(FindRaidTarget(g, -6000), 2300);
    // Over its target it drops bombs into the player's list, two at most.
    bomber.X = 2000;
    bomber.Y = 110;
    f.BomberLastY = 110;
    RunBomber(g);
    RunBomber(g);
    RunBomber(g);
    EXPECT_EQ(f.FallingBombCount, 2);
    EXPECT_EQ(f.FallingBombs[0].X, 2006 - 160);
    bomber.X = 5998;
    RunBomber(g);
    RunBomber(g);
    EXPECT_EQ(bomber.X, -5994);
    EXPECT_EQ(f.BomberTarget, 2300 - 100);
    // Shot down it glides east and down, and its parts fall.
    bomber.HitPoints = -2;
    const int16_t y = bomber.Y;
    RunBomber(g);
    EXPECT_GT(bomber.Y, y);
}

TEST_F(FlightTest, ZeppelinRaid) {
    FlightState& f = g.flight;
    WorldObject& zeppelin = f.World[kObjZeppelin];
    zeppelin.HitPoints = 20;
    RunZeppelin(g);
    EXPECT_EQ(zeppelin.X, -1496);
    RunZeppelin(g);
    EXPECT_EQ(zeppelin.Y, -158);  // it starts by sinking
    EXPECT_EQ(f.World[125].Y, zeppelin.Y + 14);
    zeppelin.X = 3950;
    RunZeppelin(g);
    EXPECT_EQ(f.FallingBombCount, 1);
    RunZeppelin(g);
    EXPECT_EQ(f.FallingBombCount, 1);  // one bomb at a time
    zeppelin.HitPoints = 0;
    f.ZeppelinPopped = 0;
    RunZeppelin(g);
    EXPECT_EQ(f.PopSoundRequest, 1);
    EXPECT_EQ(f.World[123].HitPoints, 0);
    f.PopSoundRequest = 0;
    RunZeppelin(g);
    EXPECT_EQ(f.PopSoundRequest, 0);
}

}  // namespace
}  // namespace sky
