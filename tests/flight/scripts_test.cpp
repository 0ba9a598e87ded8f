#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

TEST_F(FlightTest, OpponentThreeShedsPieces) {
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
        if (k + 1 < 6) {
            EXPECT_EQ(g.flight.World[size_t(230 + k)].HitPoints, 0);
        }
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

}  // namespace
}  // namespace sky
