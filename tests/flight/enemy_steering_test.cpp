#include <vector>

#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class EnemyTest : public FlightTest {
protected:
    // The player at world x 1160, y 100, throttle 768; the enemy in the slot
    // at dx, dy from it, record 1, skill 90.
    AircraftSlot& Enemy(int dx, int dy, uint8_t heading, int16_t speed = 768) {
        FlightState& f = g.flight;
        f.ScrollX = 1000;
        f.PlayerY = 100;
        f.Throttle = 768;
        AircraftSlot& s = f.slot;
        static_cast<AircraftRecord&>(s) = f.Aircraft[0];
        s.SlotIndex = 1;
        s.X = int16_t(1160 + dx);
        s.Y = int16_t(100 + dy);
        s.Heading = heading;
        s.Speed = speed;
        s.Skill = 90;
        return s;
    }
};

TEST_F(EnemyTest, SteeringCases) {
    struct Case {
        const char* what;
        int dx, dy;
        uint8_t heading;
        uint8_t heading2, reversalA, reversalB, mayFire;
        int16_t speed2;
    } cases[] = {
        {"overshot to the right, nose right", 100, 0, 16, 16, 1, 0, 0, 768},
        {"overshot to the right, nose left", 100, 0, 0, 0, 0, 0, 1, 818},
        {"overshot to the left, nose left", -100, 0, 0, 0, 0, 1, 0, 768},
        {"overshot to the left, nose right", -100, 0, 16, 16, 0, 0, 1, 768},
        {"just past the skill distance, heading 24", 91, 0, 24, 24, 1, 0, 0, 768},
        {"at the skill distance", 90, 0, 24, 24, 0, 0, 1, 818},
        {"below, nose right: climbs and stops", 0, 300, 16, 15, 0, 0, 0, 768},
        {"below, nose left: climbs and speeds up", 0, 300, 0, 1, 0, 0, 0, 818},
        {"below at the climb limit", 0, 300, 13, 13, 0, 0, 1, 818},
        {"below and right: the narrower table", 100, 300, 13, 12, 0, 0, 0, 768},
        {"above, nose right: dives and goes on", 0, -100, 16, 17, 0, 0, 0, 768},
        {"above, nose left: dives and stops", 0, -100, 0, 31, 0, 0, 0, 768},
        {"above at the dive limit", 0, -100, 18, 18, 0, 0, 1, 768},
        {"just inside the level band", 0, 20, 16, 16, 0, 0, 1, 768},
        {"just outside it", 0, 21, 16, 15, 0, 0, 0, 768},
    };
    for (const Case& c : cases) {
        AircraftSlot& s = Enemy(c.dx, c.dy, c.heading);
        s.Y = int16_t(std::min(s.Y, int16_t(145)));
        g.flight.PlayerY = int16_t(s.Y - c.dy);
        SteerEnemy(g);
        EXPECT_EQ(s.Heading, c.heading2) << c.what;
        EXPECT_EQ(s.ReversalA, c.reversalA) << c.what;
        EXPECT_EQ(s.ReversalB, c.reversalB) << c.what;
        EXPECT_EQ(g.flight.EnemyMayFire, c.mayFire) << c.what;
        EXPECT_EQ(s.Speed, c.speed2) << c.what;
        EXPECT_EQ(g.flight.EnemyDx, c.dx) << c.what;
        EXPECT_EQ(g.flight.EnemyDy, c.dy) << c.what;
    }
}

TEST_F(EnemyTest, SteeringSpecialCases) {
    // Nose left, a climb stops at heading 2.
    AircraftSlot& s = Enemy(0, 300, 0);
    s.Y = 145;
    g.flight.PlayerY = -155;
    for (int i = 0; i < 6; ++i) SteerEnemy(g);
    EXPECT_EQ(s.Heading, 2);

    // Low over the ground it climbs whatever the player's height.
    Enemy(0, 0, 16).Y = 146;
    g.flight.PlayerY = 146;
    SteerEnemy(g);
    EXPECT_EQ(g.flight.slot.Heading, 15);

    // Opponent 3's own aircraft never steers for height.
    g.career.orders.Opponent = 3;
    Enemy(0, 100, 16).SlotIndex = 2;
    SteerEnemy(g);
    EXPECT_EQ(g.flight.slot.Heading, 16);
    EXPECT_EQ(g.flight.slot.Speed, 818);
    g.career.orders.Opponent = 1;

    // A running manoeuvre only changes the speed.
    Enemy(0, 300, 16).RollCounter = 2;
    SteerEnemy(g);
    EXPECT_EQ(g.flight.slot.Heading, 16);
    EXPECT_EQ(g.flight.EnemyMayFire, 1);
    EXPECT_EQ(g.flight.slot.Speed, 818);

    // Near the ends of the world it heads back to the middle.
    Enemy(0, 0, 0).X = -5500;
    g.flight.ScrollX = -5660;
    SteerEnemy(g);
    EXPECT_EQ(g.flight.EnemyDx, -500);
    EXPECT_EQ(g.flight.slot.ReversalB, 1);
    Enemy(0, 0, 16).X = 5500;
    g.flight.ScrollX = 5340;
    SteerEnemy(g);
    EXPECT_EQ(g.flight.EnemyDx, 500);
    EXPECT_EQ(g.flight.slot.ReversalA, 1);
}

// Close by, the speed walks by 50 towards the player's throttle; far away it
// rises while below 800.
TEST_F(EnemyTest, SpeedStep) {
    struct Case {
        int dx, dy;
        int16_t throttle, speed;
        std::vector<int16_t> speeds;
    } cases[] = {
        {0, 0, 1536, 768, {818, 818}},
        {0, 0, 668, 768, {718, 668, 668}},
        {0, 0, 700, 750, {700, 700}},
        {0, 0, 0, 150, {100, 100}},
        {200, 0, 0, 768, {818, 818}},
        {0, 80, 0, 768, {768}},  // 80 below: neither faster nor slower
    };
    for (const Case& c : cases) {
        AircraftSlot& s = Enemy(c.dx, c.dy, 0, c.speed);
        s.Y = 140;
        g.flight.PlayerY = int16_t(140 - c.dy);
        g.flight.Throttle = c.throttle;
        s.ReversalB = 1;  // keep the heading out of it
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            SteerEnemy(g);
            EXPECT_EQ(s.Speed, c.speeds[i]) << c.dx << " " << c.throttle << " " << c.speed << " step " << i;
        }
    }
}

TEST_F(EnemyTest, GunFiresFromTheMuzzle) {
    FlightState& f = g.flight;
    struct Case {
        int dx, dy;
        uint8_t mayFire;
        int bullets;
        bool fires;
    } cases[] = {
        {140, 80, 1, 0, true}, {-140, -80, 1, 0, true}, {141, 0, 1, 0, false}, {0, -81, 1, 0, false},
        {0, 0, 0, 0, false},   {0, 0, 1, 9, true},      {0, 0, 1, 10, false},
    };
    for (const Case& c : cases) {
        AircraftSlot& s = Enemy(c.dx, c.dy, 16);
        s.FlipMode = 1;
        f.LastPicture = 0;  // -22, -8, mirrored
        f.EnemyDx = int16_t(c.dx);
        f.EnemyDy = int16_t(c.dy);
        f.EnemyMayFire = c.mayFire;
        f.EnemyBulletCount = uint16_t(c.bullets);
        g.gfx.BackBuffer.fill(0);
        EnemyGunFire(g);
        EXPECT_EQ(f.EnemyBulletCount, c.bullets + (c.fires ? 1 : 0)) << c.dx << "," << c.dy;
        if (!c.fires) continue;
        const Bullet& b = f.EnemyBullets[size_t(c.bullets)];
        EXPECT_EQ(b.Life, 9);
        EXPECT_EQ(b.Heading, 16);
        EXPECT_EQ(b.X, s.X + 22);
        EXPECT_EQ(b.Y, s.Y - 8);
        const int sx = b.X - f.ScrollX;
        if (sx >= 0 && sx < 320) {
            EXPECT_EQ(g.gfx.BackBuffer[size_t(b.Y * 320 + sx)], 239);
        }
    }
}

// Turning round with reversal A, the enemy holds its fire in the frame the
// turn starts and may fire in the following ones.
TEST_F(EnemyTest, ReversalHoldsFireOneFrame) {
    FlightState& f = g.flight;
    f.ScrollX = 1000;
    f.PlayerY = 100;
    f.Throttle = 768;
    AircraftRecord& a = f.Aircraft[0];
    a.X = 1260;
    a.Y = 100;
    a.Heading = 16;
    for (int frame = 1; frame <= 3; ++frame) {
        f.outcome.FrameCount = uint16_t(frame);
        RunEnemyAircraft(g);
        if (frame == 1) {
            EXPECT_EQ(a.ReversalA, 2);  // started and advanced once by the drawing
            EXPECT_EQ(f.EnemyBulletCount, 0);
        }
    }
    EXPECT_EQ(f.EnemyBulletCount, 1);
    EXPECT_EQ(f.EnemyBullets[0].Heading, 16);
}

// Absent records are flown too: they fall, smoke and end as wrecks.
TEST_F(EnemyTest, AbsentRecordsFallAndSmoke) {
    FlightState& f = g.flight;
    f.ScrollX = 1860;
    f.PlayerY = 120;
    f.Aircraft[2].Health = 16;  // opponent 1: record 3 placed, 4..8 absent
    f.Aircraft[2].X = -3000;
    int frames = 0;
    for (; frames < 400 && f.Aircraft[7].State != 100; ++frames) {
        f.outcome.FrameCount = uint16_t(frames + 1);
        RunEnemyAircraft(g);
        if (frames == 4) {
            EXPECT_EQ(f.SmokeCount, 24);  // five puffs a frame fill the list
        }
        DrawSmoke(g);
    }
    for (int r = 3; r < 8; ++r) {
        EXPECT_EQ(f.Aircraft[size_t(r)].State, 100) << r;
        EXPECT_EQ(f.Aircraft[size_t(r)].Y, 180) << r;
    }
    EXPECT_EQ(f.Aircraft[0].State, 0);
    EXPECT_EQ(f.Aircraft[2].State, 0);
}

}  // namespace
}  // namespace sky
