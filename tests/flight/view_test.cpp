#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

uint8_t Pixel(const Game& g, int x, int y) { return g.gfx.BackBuffer[size_t(y * 320 + x)]; }

TEST_F(FlightTest, SkyAndGroundBands) {
    // Level flight: the sky down to row 178, the ground bands from 179.
    g.flight.PlayerY = 120;
    DrawSky(g);
    DrawGround(g);
    EXPECT_EQ(Pixel(g, 0, 0), 144);
    EXPECT_EQ(Pixel(g, 319, 118), 144);
    EXPECT_GT(Pixel(g, 5, 178), 144);
    EXPECT_LT(Pixel(g, 5, 178), 160);
    for (int row = 179; row <= 199; ++row) EXPECT_EQ(Pixel(g, 100, row), std::max(96, 111 - (row - 179))) << row;
    // Climbing above y 70 pushes the ground down the screen, and above 50 it is gone.
    g.gfx.BackBuffer.fill(0);
    g.flight.PlayerY = 60;
    DrawSky(g);
    DrawGround(g);
    EXPECT_EQ(Pixel(g, 0, 188), Pixel(g, 0, 187) == 0 ? 0 : Pixel(g, 0, 188));
    EXPECT_NE(Pixel(g, 0, 188), 111);
    EXPECT_EQ(Pixel(g, 0, 189), 111);
    g.gfx.BackBuffer.fill(0);
    g.flight.PlayerY = 40;
    DrawSky(g);
    DrawGround(g);
    for (int row = 0; row < 200; ++row) EXPECT_GE(Pixel(g, 0, row), 144) << row;
    // Without shading the whole frame is colour 144.
    g.input.SkyShadingSwitch = 0;
    DrawSky(g);
    EXPECT_EQ(Pixel(g, 0, 199), 144);
}

// Objects scroll with ScrollX between the camera limits and stand still
// beyond them; the view rises with an aircraft above y 70.
TEST_F(FlightTest, WorldObjectsAtTheCameraLimits) {
    EmptyWorld();
    WorldObject& o = g.flight.World[100];
    o.HitPoints = 1;
    o.Picture = Marker();
    o.Width = o.Height = 5;
    struct Case {
        int16_t objX, objY, scrollX, playerY;
        int x, y;  // expected centre, -999 when not drawn
    } cases[] = {
        {1000, 150, 900, 120, 100, 150},
        {-6000, 150, -6036, 120, 36, 150},
        {-6000, 150, -6100, 120, 36, 150},  // west of the limit the world stands still
        {6000, 150, 5716, 120, 284, 150},
        {6000, 150, 5800, 120, 284, 150},
        {1000, 0, 900, 30, 100, 40},        // the view rises with the aircraft
        {1000, -10, 900, 120, -999, -999},  // wholly above the screen
        {1000, 150, 1400, 120, -999, -999},
    };
    for (const Case& c : cases) {
        g.gfx.BackBuffer.fill(0);
        o.X = c.objX;
        o.Y = c.objY;
        g.flight.ScrollX = c.scrollX;
        g.flight.PlayerY = c.playerY;
        DrawWorldObjects(g);
        EXPECT_EQ(Centre(), std::make_pair(c.x, c.y)) << c.objX << " at " << c.scrollX;
    }
    EXPECT_EQ(CameraX(g), 1400);
    g.flight.ScrollX = -7000;
    EXPECT_EQ(CameraX(g), -6036);
    g.flight.ScrollX = 7000;
    EXPECT_EQ(CameraX(g), 5716);
    // An absent object is not drawn.
    g.gfx.BackBuffer.fill(0);
    g.flight.ScrollX = 900;
    o.X = 1000;
    o.HitPoints = 0;
    DrawWorldObjects(g);
    EXPECT_EQ(Centre().first, -999);
}

// The player's aircraft stays at x 160 while the view scrolls and moves
// across the screen beyond the camera limits; it is never drawn above row 70.
TEST_F(FlightTest, PlayerAircraftPlacement) {
    struct Case {
        int16_t scrollX, playerY;
        int x, y;
    } cases[] = {
        {0, 120, 160, 120}, {5716, 120, 160, 120}, {5746, 120, 190, 120},
        {-6036, 120, 160, 120}, {-6066, 100, 130, 100}, {0, 20, 160, 70},
    };
    for (const Case& c : cases) {
        FlightState& f = g.flight;
        f.ScrollX = c.scrollX;
        f.PlayerY = c.playerY;
        f.Heading = 0;
        f.RollFrame = 0;
        LoadPlayerAircraft(g);
        f.slot.IsPlayerSlot = 1;
        f.slot.Bank = kBankWork;
        Marker();
        g.gfx.BackBuffer.fill(0);
        DrawAircraft(g);
        EXPECT_EQ(Centre(), std::make_pair(c.x, c.y)) << c.scrollX;
    }
}

// An enemy is drawn while its centre is within 24 of the screen, even when
// its picture would reach further.
TEST_F(FlightTest, EnemyAircraftOutOfView) {
    test::PutWorkImage(g, test::SolidImage(60, 50, 7));
    struct Case {
        int16_t x, y, playerY;
        bool drawn;
    } cases[] = {
        {300, 100, 120, true}, {-25, 100, 120, false}, {-23, 100, 120, true}, {345, 100, 120, false},
        {343, 100, 120, true}, {100, -70, 20, true},   {100, -300, 20, false}, {100, 160, 20, true},
    };
    for (const Case& c : cases) {
        g.flight.ScrollX = 0;
        g.flight.PlayerY = c.playerY;
        AircraftSlot& s = g.flight.slot;
        s = AircraftSlot{};
        s.Bank = kBankWork;
        s.X = c.x;
        s.Y = c.y;
        s.SlotIndex = 1;
        g.gfx.BackBuffer.fill(0);
        DrawAircraft(g);
        EXPECT_EQ(Centre().first != -999, c.drawn) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace sky
