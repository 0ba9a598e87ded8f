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
