#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class Weapons : public FlightTest {
protected:
    Weapons() {
        EmptyWorld();
        g.flight.ScrollX = 0;
        g.flight.PlayerY = 100;
        g.flight.Heading = 0;
        g.flight.LastPicture = 0;
    }
    int Dots() const {
        int n = 0;
        for (uint8_t p : g.gfx.BackBuffer) n += p == 239;
        return n;
    }
    WorldObject& Put(int i, int16_t hp, int16_t x, int16_t y, uint16_t w, uint16_t h, uint8_t kind, int8_t score) {
        WorldObject& o = g.flight.World[size_t(i)];
        o.HitPoints = hp;
        o.X = x;
        o.Y = y;
        o.Width = w;
        o.Height = h;
        o.ContactKind = kind;
        o.ScoreValue = score;
        return o;
    }
};

// Every frame with the trigger fires one bullet, up to 16; a bullet lives 12
// frames, is drawn 11 times and flies up to 31 units a frame.
TEST_F(Weapons, GunFiresAndBulletsAge) {
    g.input.ctl.Button1 = 1;
    for (int i = 0; i < 20; ++i) FireGun(g);
    EXPECT_EQ(g.flight.PlayerBulletCount, 16);
    const Bullet first = g.flight.PlayerBullets[0];
    EXPECT_EQ(first.Life, 12);
    EXPECT_EQ(first.X, -22);  // the muzzle of picture 0
    EXPECT_EQ(first.Y, 92);
    g.flight.PlayerBulletCount = 1;
    g.gfx.BackBuffer.fill(0);
    MoveBullets(g);
    EXPECT_EQ(Dots(), 1);
    int drawn = 1;
    while (g.flight.PlayerBulletCount > 0 && drawn < 20) {
        MoveBullets(g);
        drawn += g.flight.PlayerBulletCount;
    }
    EXPECT_EQ(drawn, 11);
    // Step by heading: left 31 a frame; heading 8 straight up.
    Bullet b{5, 0, 0, 0};
    g.flight.PlayerBullets[0] = b;
    g.flight.PlayerBullets[1] = {5, 8, 0, 0};
    g.flight.PlayerBulletCount = 2;
    MoveBullets(g);
    EXPECT_EQ(g.flight.PlayerBullets[0].X, -31);
    EXPECT_EQ(g.flight.PlayerBullets[1].Y, -31);
    EXPECT_EQ(g.flight.PlayerBullets[1].X, 0);
}

TEST_F(Weapons, BulletsHitObjectsAndAircraft) {
    // A cloud stops a bullet but takes 255 hits; a kind-250 object is not shot.
    Put(10, 255, 160, 100, 20, 20, 0, 0);
    Put(11, 5, 160, 100, 20, 20, kContactDeadly, 0);
    WorldObject& hangar = Put(kObjHomeHangar, 1, 500, 100, 20, 20, kContactHarmless, -100);
    hangar.Picture = BankImage(g, kBankLargeObject, 50);
    auto shoot = [&](int16_t x, int16_t y) {
        g.flight.PlayerBullets[0] = {5, 0, x, y};
        g.flight.PlayerBulletCount = 1;
        BulletsHitObjects(g);
        BulletsHitAircraft(g);
        return g.flight.PlayerBullets[0].Life;
    };
    EXPECT_EQ(shoot(-10, 110), 1);  // the box's corner counts
    EXPECT_EQ(g.flight.World[10].HitPoints, 254);
    EXPECT_EQ(g.flight.World[11].HitPoints, 5);
    EXPECT_EQ(shoot(-10, 111), 5);
    // Destroying the home hangar: its wreck, and 100 points off.
    EXPECT_EQ(shoot(340, 100), 1);
    EXPECT_EQ(hangar.HitPoints, -2);
    EXPECT_EQ(hangar.Picture.offset, ImageOffset(g, kBankLargeObject, 51));
    EXPECT_EQ(g.flight.outcome.MissionScore, -100);
    EXPECT_EQ(g.flight.outcome.FriendlyDamage, -100);
    EXPECT_EQ(g.flight.outcome.TargetDamage, 0);
    // A target of 64 or more counts as target damage.
    Put(12, 1, 800, 100, 20, 20, kContactBuilding, 80);
    shoot(640, 100);
    EXPECT_EQ(g.flight.outcome.TargetDamage, 80);
    EXPECT_EQ(g.flight.outcome.MissionScore, -20);
    // Aircraft: within 17 in both directions; downing scores 200 less the skill.
    for (AircraftRecord& a : g.flight.Aircraft) a.Health = 0;
    AircraftRecord& ace = g.flight.Aircraft[1];
    ace = {0, 1, kBankWork, 1000, 50, 0, 0, 0, 66};
    EXPECT_EQ(shoot(1000 - 160 + 18, 50), 5);
    EXPECT_EQ(shoot(1000 - 160 + 17, 33), 1);
    EXPECT_EQ(ace.Health, 0);
    EXPECT_EQ(g.flight.outcome.MissionScore, -20 + 134);
    EXPECT_EQ(g.flight.outcome.TargetDamage, 80);
}

// Bombs fall ever faster up to 9 a frame, hit anything but kind 0 below y
// 100, and leave a burst and a smoke column where they hit.
TEST_F(Weapons, BombsFallHitAndBurst) {
    FlightState& f = g.flight;
    g.input.ctl.Button2 = 1;
    f.Bombs = 1;
    LoadPlayerAircraft(g);
    DropBomb(g);
    DropBomb(g);
    EXPECT_EQ(f.Bombs, 0);
    ASSERT_EQ(f.FallingBombCount, 1);
    EXPECT_EQ(f.FallingBombs[0].State, 4);
    EXPECT_EQ(f.FallingBombs[0].Y, 106);
    std::vector<int> dys;
    while (f.FallingBombCount > 0 && dys.size() < 100) {
        MoveBombs(g);
        if (f.FallingBombCount) dys.push_back(f.FallingBombs[0].Dy);
        BombsHitObjects(g);
    }
    EXPECT_EQ(dys.front(), 6);
    EXPECT_EQ(dys.back(), 9);
    // It hit the ground: a ground burst at y 184 or below, and a smoke column.
    const WorldObject& burst = f.World[1];
    EXPECT_EQ(burst.HitPoints, 255);
    EXPECT_EQ(burst.Picture.offset, ImageOffset(g, kBankGround, 97));
    EXPECT_GE(burst.Y, 184);
    EXPECT_EQ(f.World[21].HitPoints, 255);
    EXPECT_EQ(f.BurstRotation, 1);
    EXPECT_EQ(f.BlastSoundRequest, 1);

    // A bunker (kind 250) is bombed; the balloon above y 100 is not.
    WorldObject& bunker = Put(43, 4, 500, 150, 40, 40, kContactDeadly, 0);
    Put(114, 10, 500, 90, 80, 30, kContactHarmless, 100);
    AddBomb(g, 0, 9, 340, 80);
    for (int i = 0; i < 20 && f.FallingBombCount; ++i) {
        MoveBombs(g);
        BombsHitObjects(g);
    }
    EXPECT_EQ(f.World[114].HitPoints, 10);
    EXPECT_EQ(bunker.HitPoints, -2);  // the bunker's wreck
    EXPECT_EQ(f.World[2].Picture.offset, ImageOffset(g, kBankGround, 102));  // an object burst
    EXPECT_EQ(f.World[2].Y, 141);
    // The farm privy leaves no smoke column.
    Put(29, 2, -3380, 179, 48, 38, kContactBuilding, 10);
    f.ScrollX = -3540;
    AddBomb(g, 0, 9, -3540 + 0 - 0, 170);
    f.FallingBombs[0].X = int16_t(-3380 - 160);
    MoveBombs(g);
    BombsHitObjects(g);
    const uint16_t smoke = f.SmokeColumnRotation;
    MoveBombs(g);
    EXPECT_EQ(f.SmokeColumnRotation, smoke);
    EXPECT_EQ(f.outcome.MissionScore, 10);
}

TEST_F(Weapons, EnemyBulletsHitThePlayer) {
    FlightState& f = g.flight;
    f.EnemyBullets[0] = {5, 0, 176, 116};   // 16 off in both: a hit
    f.EnemyBullets[1] = {5, 0, 177, 100};   // 17 off
    f.EnemyBulletCount = 2;
    EnemyBulletsHitPlayer(g);
    EXPECT_EQ(f.Health, 49);
    EXPECT_EQ(f.EnemyBullets[0].Life, 1);
    EXPECT_EQ(f.EnemyBullets[1].Life, 5);
    EXPECT_EQ(f.HitSoundRequest, 1);
    for (int i = 0; i < 12; ++i) SpawnEnemyBullet(g);
    EXPECT_EQ(f.EnemyBulletCount, 10);
}

TEST(Muzzle, OffsetsByPictureAndFlip) {
    EXPECT_EQ(Muzzle(0, 0).dx, -22);
    EXPECT_EQ(Muzzle(0, 1).dx, 22);
    EXPECT_EQ(Muzzle(7, 2).dy, -15);
    EXPECT_EQ(Muzzle(10, 0).dx, -22);  // picture 10 uses the first entry
    EXPECT_EQ(Muzzle(31, 3).dy, 22);
    EXPECT_EQ(Muzzle(8, 0).dx, 0);     // no entry: 0
    EXPECT_EQ(Muzzle(33, 0).dy, 0);
}

}  // namespace
}  // namespace sky
