/*
 * Exercises the per-frame routines for the balloon and its basket, the gun posts, the armoured
 * car, the tank, the debris sound and the service at the home field. Each test writes positions,
 * hit points and pictures straight into the shared game state, calls one routine for one or more
 * frames and reads the same state back. Many positions are set through ScrollX, with the
 * aircraft's world x at ScrollX + 160 and y growing downwards. Most tables pair a value on a limit
 * with its neighbour just outside, so a limit moved by one fails a named case. State carries over
 * between rows, so loops reset the timers, counters and objects that their checks depend on.
 */
#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

class TargetTest : public FlightTest {
protected:
    WorldObject& Obj(int i) { return g.flight.World[size_t(i)]; }
    // Objects hold a resolved bank and offset, not an image number, so the expected image is
    // resolved the same way before comparing.
    bool Shows(int i, uint16_t bank, int image) {
        const ImageRef r = BankImage(g, bank, image);
        return Obj(i).Picture.bank == r.bank && Obj(i).Picture.offset == r.offset;
    }
    // Puts an object at a chosen step of its picture sequence without animating it there; the gun
    // tests need this because a gun fires on one particular picture.
    void Show(int i, uint16_t bank, int image) { Obj(i).Picture = BankImage(g, bank, image); }
    // The seed whose next random number is r.
    void NextRandomWillBe(uint16_t r) {
        // Undoes NextRandom, which adds 37448 and rotates right by 3: rotate left by 3, then
        // subtract, wrapping at 65536. For r = 4 the rotated value is 32 and the seed 28120; 28120
        // + 37448 wraps to 32, which rotates back to 4.
        const uint16_t rotated = uint16_t((r << 3) | (r >> 13));
        g.shell.RandomSeed = uint16_t(rotated - 37448);
    }
};

// A drop needs a basket with 400 hit points, not 255, and an aircraft within 30 to either side and
// 20 to 100 below it.
TEST_F(TargetTest, BasketDrops) {
    FlightState& f = g.flight;
    WorldObject& basket = Obj(kObjBasket);
    WorldObject& drop = Obj(kObjBasketDrop);
    struct Case {
        int16_t basketHp;
        int dx, above;
        bool drops;
    } cases[] = {
        {400, 0, 60, true},  {400, 30, 20, true},   {400, -30, 100, true}, {400, 31, 60, false},
        {400, 0, 19, false}, {400, 0, 101, false}, {255, 0, 60, false},
    };
    for (const Case& c : cases) {
        f.BasketDropTimer = 0;
        drop.HitPoints = 0;
        basket.HitPoints = c.basketHp;
        // Solves ScrollX + 160 = basket.X - dx, so a positive dx puts the aircraft left of the
        // basket.
        f.ScrollX = int16_t(basket.X - 160 - c.dx);
        f.PlayerY = int16_t(basket.Y + c.above);
        NextRandomWillBe(4);  // drop 4: a cartoon bomb
        RunBasketDrops(g);
        EXPECT_EQ(drop.HitPoints, c.drops ? 255 : 0) << c.dx << " " << c.above;
        EXPECT_EQ(f.BasketDropTimer, c.drops ? 40 : 0);
    }
    EXPECT_TRUE(Shows(kObjBasketDrop, kBankSky, 61));
    EXPECT_EQ(drop.Width, 12);
    // The offset is half the drop's width plus 8: 12 / 2 + 8 here, and 38 / 2 + 8 for the wider
    // drop below.
    EXPECT_EQ(drop.X, basket.X + 6 + 8);
    EXPECT_EQ(drop.Y, basket.Y);

    // Forty frames pass before the next drop; drop 3 is the heavy one.
    basket.HitPoints = 400;
    f.ScrollX = int16_t(basket.X - 160);
    f.PlayerY = int16_t(basket.Y + 60);
    // The last row left the timer at 0, so this call drops at once and starts the wait of 40.
    RunBasketDrops(g);
    ASSERT_EQ(f.BasketDropTimer, 40);
    for (int frame = 0; frame < 40; ++frame) {
        // Cleared on each pass so that a new drop would show up as 255 instead of being confused
        // with the earlier one.
        drop.HitPoints = 0;
        RunBasketDrops(g);
        EXPECT_EQ(drop.HitPoints, 0);
    }
    // 0x13 is 19 yet selects drop 3, so only the low bits of the random number count.
    NextRandomWillBe(0x13);
    RunBasketDrops(g);
    EXPECT_TRUE(Shows(kObjBasketDrop, kBankSky, 46));
    EXPECT_EQ(drop.Width, 38);
    EXPECT_EQ(drop.Height, 21);
    EXPECT_EQ(drop.X, basket.X + 19 + 8);
}

TEST_F(TargetTest, BalloonPopsAndItsBasketFalls) {
    FlightState& f = g.flight;
    Obj(kObjBalloon).HitPoints = 10;
    Obj(kObjBasket).HitPoints = Obj(kObjObserver).HitPoints = 400;
    f.BalloonPopped = 0;
    RunBalloon(g);
    EXPECT_EQ(Obj(kObjLettering).HitPoints, 0);
    EXPECT_EQ(Obj(kObjBasket).Y, 20);

    Obj(kObjBalloon).HitPoints = -2;
    RunBalloon(g);
    EXPECT_EQ(f.PopSoundRequest, 1);
    EXPECT_EQ(f.BalloonPopped, 1);
    EXPECT_EQ(Obj(kObjLettering).HitPoints, 255);
    EXPECT_TRUE(Shows(kObjLettering, kBankLargeObject, 28));  // Pop!
    EXPECT_TRUE(Shows(kObjBasket, kBankLargeObject, 34));
    EXPECT_TRUE(Shows(kObjObserver, kBankLargeObject, 37));
    EXPECT_EQ(Obj(kObjBasket).Y, 32);
    // Cleared by hand so that a second request during the fall would be noticed.
    f.PopSoundRequest = 0;
    // Starts at 1 because the popping call already moved the basket from 20 to 32. Thirteen more
    // falls reach 20 + 14 * 12 = 188, and the fifteenth call changes the picture to the landed one
    // without moving it.
    int frames = 1;
    for (; frames < 30 && !Shows(kObjBasket, kBankLargeObject, 36); ++frames) RunBalloon(g);
    EXPECT_EQ(f.PopSoundRequest, 0);  // the pop is asked for once
    EXPECT_EQ(Obj(kObjBasket).Y, 188);
    EXPECT_EQ(frames, 15);  // 14 falls of 12, then it lands
}

// The gun posts fire from 8 right of and 8 above their centre, up and to the right.
TEST_F(TargetTest, GunPostsFire) {
    FlightState& f = g.flight;
    struct Case {
        int object;
        int16_t hp;
        int image;
        bool fires;
    } cases[] = {
        {kObjFrontGun, 8, 124, true}, {kObjFrontGun, 8, 123, false}, {kObjFrontGun, 0, 124, false},
        {kObjCarGun, 10, 61, true},   {kObjCarGun, 10, 60, false},   {kObjCarGun, -2, 61, false},
    };
    for (const Case& c : cases) {
        f.EnemyBulletCount = 0;
        Obj(c.object).HitPoints = c.hp;
        Show(c.object, kBankGround, c.image);
        f.ScrollX = 0;
        if (c.object == kObjFrontGun) RunFrontGun(g); else RunCarGun(g);
        ASSERT_EQ(f.EnemyBulletCount, c.fires ? 1 : 0) << c.object << " " << c.image;
        if (!c.fires) continue;
        EXPECT_EQ(f.EnemyBullets[0].X, Obj(c.object).X + 8);
        EXPECT_EQ(f.EnemyBullets[0].Y, Obj(c.object).Y - 8);
        EXPECT_EQ(f.EnemyBullets[0].Heading, 12);
    }
    // The car gun keeps firing while the aircraft is more than 20 to its
    // right, and starts its sequence again otherwise.
    WorldObject& gun = Obj(kObjCarGun);
    gun.HitPoints = 10;
    // With the gun at -1995, a scroll of -2134 puts the aircraft at -1974, 21 to the right, and
    // the gun keeps its picture. At -2135 the distance is exactly 20 and the sequence returns to
    // picture 59.
    for (auto [scroll, restarts] : {std::pair{-2000, false}, std::pair{-2134, false}, std::pair{-2135, true}}) {
        gun.X = -1995;
        Show(kObjCarGun, kBankGround, 61);
        f.ScrollX = int16_t(scroll);
        RunCarGun(g);
        EXPECT_EQ(Shows(kObjCarGun, kBankGround, 59), restarts) << scroll;
    }
}

TEST_F(TargetTest, ArmouredCarPatrols) {
    FlightState& f = g.flight;
    WorldObject& car = Obj(kObjArmouredCar);
    // The wobble is set to a known phase because it shifts the car's y: 176 on this call, 175 on
    // the next.
    f.CarWobble = 1;
    RunArmouredCar(g);
    EXPECT_EQ(car.X, -2495);
    EXPECT_EQ(car.Y, 176);
    EXPECT_EQ(Obj(kObjCarGun).X, -2490);
    EXPECT_EQ(Obj(kObjCarGun).Y, 159);
    EXPECT_TRUE(Shows(kObjArmouredCar, kBankGround, 53));
    RunArmouredCar(g);
    EXPECT_EQ(car.Y, 175);
    // Past -1500 it starts again at -2500.
    car.X = -1499;
    RunArmouredCar(g);
    // The restart and the step of 5 happen in the same call, hence -2495 and not -2500.
    EXPECT_EQ(car.X, -2495);
    car.HitPoints = -2;
    RunArmouredCar(g);
    EXPECT_EQ(Obj(kObjCarGun).HitPoints, 0);
    // A destroyed car stays where it is, while its gun is removed.
    EXPECT_EQ(car.X, -2495);
}

// The tank's gun fires a shell that then flies by its drift; it starts its
// sequence again once the aircraft is less than 20 to its right.
TEST_F(TargetTest, TankGunFires) {
    FlightState& f = g.flight;
    WorldObject& tank = Obj(kObjTank);
    // Run first so that the tank's parts are in place before the shell's position is measured from
    // object 185.
    RunTank(g);
    Show(kObjTankGun, kBankGround, 77);
    f.ScrollX = -3000;
    NextRandomWillBe(2);
    RunTankGun(g);
    // A reference into the world, so the checks after DriftObjects see the moved shell.
    const WorldObject& shell = Obj(kObjTankShell);
    EXPECT_EQ(shell.HitPoints, 255);
    EXPECT_TRUE(Shows(kObjTankShell, kBankSky, 74));
    EXPECT_EQ(shell.X, Obj(185).X + 21);
    EXPECT_EQ(shell.Y, Obj(185).Y - 24);
    EXPECT_TRUE(Shows(kObjTankGun, kBankGround, 77));  // the aircraft is well to its right
    // Puts the aircraft exactly 20 right of object 185, which sends the gun back to picture 72.
    f.ScrollX = int16_t(Obj(185).X - 140);
    RunTankGun(g);
    EXPECT_TRUE(Shows(kObjTankGun, kBankGround, 72));

    // Firing only places the shell; this call moves it, by 24 right and 24 up.
    DriftObjects(g);
    EXPECT_EQ(shell.X, Obj(185).X + 21 + 24);
    EXPECT_EQ(shell.Y, Obj(185).Y - 24 - 24);
    tank.HitPoints = -2;
    RunTank(g);
    for (int i = 185; i <= 188; ++i) EXPECT_EQ(Obj(i).HitPoints, 0);
}

// With ScrollX at 1000 the sound is heard for x from 740 to 1420, that is from ScrollX - 260 to
// ScrollX + 420, both included, and only while the player's y is at least -50.
TEST_F(TargetTest, DebrisSound) {
    FlightState& f = g.flight;
    f.ScrollX = 1000;
    f.PlayerY = 100;
    struct Case {
        int object;
        int x;
        int16_t playerY;
        bool sound;
    } cases[] = {
        {kObjDebris, 740, 100, true}, {kObjDebris, 1420, 100, true}, {kObjDebris, 739, 100, false},
        {kObjDebris, 1421, 100, false}, {kObjDebris, 900, -51, false}, {kObjDebris, 900, -50, true},
        {kObjTankShell, 900, 100, true}, {195, 900, 100, false},  // only from the goose on
    };
    for (const Case& c : cases) {
        // Leaves the object under test as the only one that could ask for the sound.
        EmptyWorld();
        f.BlastSoundRequest = 0;
        f.PlayerY = c.playerY;
        Obj(c.object).HitPoints = 1;
        Show(c.object, kBankSky, 68);
        Obj(c.object).X = int16_t(c.x);
        DebrisSound(g);
        EXPECT_EQ(f.BlastSoundRequest, c.sound ? 1 : 0) << c.object << " " << c.x << " " << c.playerY;
    }
}

// One call adds one health point, up to 50, and one bomb, up to 8, each capped separately. Every
// refused row breaks a single condition, so a failure points at that condition; throttle and
// momentum may still be 256, but not 257.
TEST_F(TargetTest, ServiceAtHome) {
    FlightState& f = g.flight;
    struct Case {
        const char* what;
        int16_t playerY, scrollX, throttle, momentum;
        int16_t hangarHp;
        int8_t health;
        int16_t bombs;
        int8_t health2;
        int16_t bombs2;
    } cases[] = {
        {"serviced", 180, 1700, 256, 256, 30, 30, 3, 31, 4},
        {"east end of the field", 170, 2700, 0, 0, 30, 49, 8, 50, 8},
        {"full health, bombs still loaded", 170, 2000, 0, 0, 30, 50, 7, 50, 8},
        {"in the air", 181, 2000, 0, 0, 30, 30, 3, 30, 3},
        {"west of the field", 180, 1699, 0, 0, 30, 30, 3, 30, 3},
        {"east of the field", 180, 2701, 0, 0, 30, 30, 3, 30, 3},
        {"engine running", 180, 2000, 257, 0, 30, 30, 3, 30, 3},
        {"still rolling", 180, 2000, 0, 257, 30, 30, 3, 30, 3},
        {"hangar destroyed", 180, 2000, 0, 0, -2, 30, 3, 30, 3},
        {"aircraft destroyed", 180, 2000, 0, 0, 30, 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        f.PlayerY = c.playerY;
        f.ScrollX = c.scrollX;
        f.Throttle = c.throttle;
        f.Momentum = c.momentum;
        Obj(kObjHomeHangar).HitPoints = c.hangarHp;
        f.Health = c.health;
        f.Bombs = c.bombs;
        ServiceAtHome(g);
        EXPECT_EQ(f.Health, c.health2) << c.what;
        EXPECT_EQ(f.Bombs, c.bombs2) << c.what;
    }
}

}  // namespace
}  // namespace sky
