#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

// The aircraft's point inside an object's box, edges included, applies the
// object's kind: damage, the deadly crash, the debris it leaves.
TEST_F(FlightTest, ContactKinds) {
    struct Case {
        uint8_t kind;
        int8_t health;
        uint8_t crash;
        bool debris;
    } cases[] = {
        {kContactHarmless, 50, 0, false}, {kContactDebris, 19, 0, true},  {kContactBuilding, 12, 0, false},
        {kContactShell, 10, 0, false},    {kContactDeadly, 0, 200, false},
    };
    for (const Case& c : cases) {
        InitWorldState(g);
        EmptyWorld();
        FlightState& f = g.flight;
        f.Health = 50;
        f.CrashState = 0;
        f.ContactSeen = 0;
        f.ScrollX = 840;
        f.PlayerY = 120;
        WorldObject& o = f.World[150];
        o = {1, BankImage(g, kBankGround, 2), 1030, 110, 60, 20, c.kind, 0};  // the point lies on its left edge, bottom row
        ContactTest(g, 150);
        EXPECT_EQ(f.Health, c.health) << int(c.kind);
        EXPECT_EQ(f.CrashState, c.crash);
        EXPECT_EQ(f.ContactSeen, 1);
        EXPECT_EQ(f.ContactCode, 0);
        EXPECT_EQ(f.World[kObjDebris].HitPoints, c.debris ? 1 : 0);
        if (c.debris) {
            EXPECT_EQ(f.World[kObjDebris].X, 1000);
        }
        // One unit further left is outside.
        f.ContactSeen = 0;
        f.ScrollX = 839;
        ContactTest(g, 150);
        EXPECT_EQ(f.ContactSeen, 0);
    }
    // Two frames inside a building kill an intact aircraft.
    g.flight.Health = 50;
    g.flight.ScrollX = 840;
    g.flight.World[150].ContactKind = kContactBuilding;
    ContactTest(g, 150);
    ContactTest(g, 150);
    EXPECT_EQ(g.flight.Health, 0);
}

// The pig pen: 500 to the tally per frame, the zone travels with the
// aircraft, and after 24 frames the pen resets.
TEST_F(FlightTest, PigPenContact) {
    FlightState& f = g.flight;
    f.outcome.PigTally = 1000;
    f.ScrollX = -3360;
    f.PlayerY = 175;
    f.Heading = 0;
    int frames = 0;
    for (; frames < 40; ++frames) {
        f.ContactSeen = 0;
        ContactTest(g, kObjPigZoneA);
        if (!f.ContactSeen) break;
        f.ScrollX = int16_t(f.ScrollX - 2);  // flying slowly west through the pen
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(f.outcome.PigTally, 1000 + 24 * 500);
    EXPECT_EQ(f.PigPenCounter, 0);
    EXPECT_EQ(f.World[kObjPigZoneA].X, -3200);
    EXPECT_EQ(f.World[kObjPigZoneA].Y, 175);
    EXPECT_EQ(f.Health, 50);
}

// Whichever balloon the aircraft flies into, the star and the CRASH! sign
// appear there: for the first balloon where the world table puts them, for
// any other at the same place relative to it.
TEST_F(FlightTest, AnvilContact) {
    for (int balloonIndex : {int(kObjFirstAnvilBalloon), kObjFirstAnvilBalloon + 10}) {
        InitWorldState(g);
        FlightState& f = g.flight;
        WorldObject& balloon = f.World[size_t(balloonIndex)];
        balloon.HitPoints = 1;
        f.ScrollX = int16_t(balloon.X - 160);
        f.PlayerY = balloon.Y;
        ContactTest(g, balloonIndex);
        EXPECT_EQ(f.Health, 0);  // 85 always destroys the aircraft
        EXPECT_EQ(f.CrashState, 0);
        EXPECT_EQ(f.AnvilSoundRequest, 1);
        const WorldObject &star = f.World[kObjStar], &sign = f.World[kObjCrashSign];
        EXPECT_EQ(star.HitPoints, 1);
        EXPECT_EQ(sign.HitPoints, 1);
        EXPECT_EQ(f.World[kObjDebris].HitPoints, 0);
        EXPECT_EQ(star.X, balloon.X) << balloonIndex;
        EXPECT_EQ(star.Y, balloon.Y) << balloonIndex;
        EXPECT_EQ(sign.X, balloon.X) << balloonIndex;
        EXPECT_EQ(sign.Y, balloon.Y + 60) << balloonIndex;
        if (balloonIndex == kObjFirstAnvilBalloon) {
            EXPECT_EQ(star.X, -10);
            EXPECT_EQ(star.Y, -40);
            EXPECT_EQ(sign.Y, 20);
        }
    }
}

}  // namespace
}  // namespace sky
