// The ground targets and the comic scenery come alive: guns that fire, the
// armoured car and the tank on patrol, the convoy's drivers, the balloon and
// what its observer drops, the goose, the train; and the home airfield's
// repairs.
#include <cstdlib>

#include "flight/flight.h"
#include "flight/random.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// The guns keep no timer of their own: the picture an object shows at the moment is the cue its
// code waits for. Bank and offset must both match, as an offset alone can recur in another bank.
bool Shows(const Game& g, const WorldObject& o, uint16_t bank, int image) {
    const ImageRef r = BankImage(g, bank, image);
    return o.Picture.bank == r.bank && o.Picture.offset == r.offset;
}

void SetPicture(Game& g, WorldObject& o, uint16_t bank, int image) { o.Picture = BankImage(g, bank, image); }

WorldObject& Obj(Game& g, int i) { return g.flight.World[size_t(i)]; }

// A gun passes its muzzle to SpawnEnemyBullet through the slot.
void FireFrom(Game& g, int16_t x, int16_t y, uint8_t heading) {
    AircraftSlot& s = g.flight.slot;
    s.X = x;
    s.Y = y;
    s.Heading = heading;
    SpawnEnemyBullet(g);
}

// SkyBank shell pictures by NextRandom AND 3.
void ShellPicture(Game& g, WorldObject& shell) {
    constexpr int kShell[4] = {72, 73, 74, 72};
    // Draws 0 and 3 both give picture 72, so two of the four indexes lead to it. Each call also
    // steps the shared random seed.
    SetPicture(g, shell, kBankSky, kShell[NextRandom(g) & 3]);
}

constexpr int kFrontGunRest = 123;
constexpr int kCarGunFiring = 61, kCarGunRestart = 59;
constexpr int kTankGunFiring = 77, kTankGunRestart = 72;
constexpr int kArtilleryFiring = 155, kArtilleryLoadCue = 153, kLoaderLoading = 157;
constexpr int kFallenSoldier = 130;
constexpr int kDebrisPicture = 68, kHuntingGoose = 80;

// Width and height travel with the picture because one world object serves for every drop and
// takes on a new size each time. Eleven of the sixteen entries are picture 61.
struct BasketDrop {
    int image;
    uint16_t width, height;
};
// What the observer drops, by NextRandom AND 15.
constexpr BasketDrop kBasketDrops[16] = {
    {41, 24, 24}, {44, 24, 24}, {45, 24, 24}, {46, 38, 21}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12},
    {61, 12, 12}, {48, 24, 24}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12}, {61, 12, 12},
};

}  // namespace

void RunFrontGun(Game& g) {
    const WorldObject& gun = Obj(g, kObjFrontGun);
    // The test is the reverse of the other guns': a bullet leaves on each call while the picture
    // is anything but the rest one.
    if (gun.HitPoints > 0 && !Shows(g, gun, kBankGround, kFrontGunRest))
        FireFrom(g, int16_t(gun.X + 8), int16_t(gun.Y - 8), 12);
}

void RunArmouredCar(Game& g) {
    FlightState& f = g.flight;
    WorldObject& car = Obj(g, kObjArmouredCar);
    WorldObject& gun = Obj(g, kObjCarGun);
    if (car.HitPoints <= 0) {
        // Clearing the gun's hit points also silences RunCarGun, which tests them first.
        gun.HitPoints = 0;
        return;
    }
    // The wrap comes before the step, so a car at -1495 goes to -2500 and ends this call at -2495.
    if (car.X > -1500) car.X = -2500;
    car.X = int16_t(car.X + 5);
    car.Y = int16_t(car.Y + f.CarWobble);
    // The sign flips each call, so the car shakes by one wobble and back without drifting in
    // height.
    f.CarWobble = int16_t(-f.CarWobble);
    gun.X = int16_t(car.X + 5);
    gun.Y = int16_t(car.Y - 17);
    RunObjectScript(g, ObjectScript::ArmouredCar);
}

void RunCarGun(Game& g) {
    WorldObject& gun = Obj(g, kObjCarGun);
    if (gun.HitPoints <= 0 || !Shows(g, gun, kBankGround, kCarGunFiring)) return;
    const int16_t x = int16_t(gun.X + 8), y = int16_t(gun.Y - 8);
    // With the gun no further left than 140 units into the screen, the picture goes back to 59 at
    // once; otherwise it is left alone. With ScrollX at -2000 this starts at gun X -1860. The shot
    // of this call is fired either way.
    if (gun.X - 140 >= g.flight.ScrollX) SetPicture(g, gun, kBankGround, kCarGunRestart);
    FireFrom(g, x, y, 12);
}

void RunTank(Game& g) {
    FlightState& f = g.flight;
    WorldObject& tank = Obj(g, kObjTank);
    if (tank.HitPoints <= 0) {
        for (int i = 185; i <= 188; ++i) Obj(g, i).HitPoints = 0;
        return;
    }
    // Turning before stepping undoes the step that crossed the limit, so the tank is inside again
    // at the next test. It must therefore start no more than one step outside, or it would turn on
    // every call.
    if (tank.X >= -1800 || tank.X <= -3010) f.TankDirection = int16_t(-f.TankDirection);
    tank.X = int16_t(tank.X + f.TankDirection);
    const int16_t parts[4][2] = {{35, -7}, {-20, 7}, {0, -10}, {13, -1}};
    // The parts are placed from the tank's new position, so this has to follow the move.
    for (int k = 0; k < 4; ++k) {
        Obj(g, 185 + k).X = int16_t(tank.X + parts[k][0]);
        Obj(g, 185 + k).Y = int16_t(tank.Y + parts[k][1]);
    }
}

void RunTankGun(Game& g) {
    WorldObject& gun = Obj(g, kObjTankGun);
    if (gun.HitPoints <= 0 || !Shows(g, gun, kBankGround, kTankGunFiring)) return;
    const int16_t x = int16_t(gun.X + 21), y = int16_t(gun.Y - 24);
    if (gun.X - 140 >= g.flight.ScrollX) SetPicture(g, gun, kBankGround, kTankGunRestart);
    WorldObject& shell = Obj(g, kObjTankShell);
    // There is one shell object: firing again brings it back to the muzzle, wherever it was.
    shell.HitPoints = 255;
    ShellPicture(g, shell);
    shell.X = x;
    shell.Y = y;
}

void RunArtillery(Game& g) {
    // Records run in threes: the gun, its shell at +1 and its loader at +2.
    for (int gun = kObjArtilleryGun; gun <= kObjArtilleryGun + 6; gun += 3) {
        const WorldObject& o = Obj(g, gun);
        if (o.HitPoints <= 0 || !Shows(g, o, kBankGround, kArtilleryFiring)) continue;
        WorldObject& shell = Obj(g, gun + 1);
        shell.HitPoints = 255;
        ShellPicture(g, shell);
        shell.X = int16_t(o.X + 24);
        shell.Y = int16_t(o.Y - 24);
    }
    for (int gun = kObjArtilleryGun; gun <= kObjArtilleryGun + 6; gun += 3) {
        const WorldObject& o = Obj(g, gun);
        if (o.HitPoints > 0 && Shows(g, o, kBankGround, kArtilleryLoadCue))
            SetPicture(g, Obj(g, gun + 2), kBankGround, kLoaderLoading);
    }
}

void RunConvoy(Game& g) {
    for (int vehicle : {189, 191, 193}) {
        const WorldObject& v = Obj(g, vehicle);
        if (v.HitPoints > 0) continue;
        WorldObject& driver = Obj(g, vehicle + 1);
        // The vehicle's hit points are zero or less here, so copying them fells the driver too.
        driver.HitPoints = v.HitPoints;
        SetPicture(g, driver, kBankGround, kFallenSoldier);
    }
}

void RunBalloon(Game& g) {
    FlightState& f = g.flight;
    if (Obj(g, kObjBalloon).HitPoints > 0) return;
    Obj(g, kObjLettering).HitPoints = 255;
    // A latch that lets the pop sound be requested once. SetUpMission leaves it at 1 when no
    // balloon is ordered, so a balloon without hit points then stays silent.
    if (f.BalloonPopped == 0) {
        f.PopSoundRequest = 1;
        f.BalloonPopped = 1;
    }
    RunObjectScript(g, ObjectScript::Lettering);
    RunObjectScript(g, ObjectScript::BalloonParts);
    WorldObject& basket = Obj(g, kObjBasket);
    // Tested before the fall: a basket at 180 still drops to 192 and lands on the next call.
    if (basket.Y > 180)
        RunObjectScript(g, ObjectScript::BasketLanded);
    else
        basket.Y = int16_t(basket.Y + 12);
}

void RunBasketDrops(Game& g) {
    FlightState& f = g.flight;
    // The call that counts down to zero also returns, so after a drop 40 calls pass before the
    // next can be tried.
    if (f.BasketDropTimer != 0) {
        --f.BasketDropTimer;
        return;
    }
    const WorldObject& basket = Obj(g, kObjBasket);
    const int above = basket.Y - f.PlayerY;
    // The basket must be 20 to 100 units above the player and within 30 sideways. With the basket
    // at Y 0 and the player at 60, above is -60 and passes.
    if (basket.HitPoints < 256 || std::abs(basket.X - (f.ScrollX + 160)) > 30 || above < -100 || above > -20) return;
    const BasketDrop& d = kBasketDrops[NextRandom(g) & 15];
    WorldObject& drop = Obj(g, kObjBasketDrop);
    drop.HitPoints = 255;
    SetPicture(g, drop, kBankSky, d.image);
    drop.Width = d.width;
    drop.Height = d.height;
    drop.X = int16_t(basket.X + d.width / 2 + 8);
    drop.Y = basket.Y;
    f.BasketDropTimer = 40;
}

void RunGoose(Game& g) {
    FlightState& f = g.flight;
    WorldObject& goose = Obj(g, kObjGoose);
    WorldObject& weight = Obj(g, kObjGooseWeight);
    // Hit points double as the goose's state: 400 is hunting, any other positive value harmless,
    // zero or less shot down.
    if (goose.HitPoints > 0 && goose.HitPoints != 400) {
        f.GooseRelease = 0;  // the harmless goose of the start
        return;
    }
    if (goose.HitPoints == 400) {
        // Hunting: it keeps above the aircraft and lets go of its weight over it.
        goose.Y = int16_t(f.PlayerY - 40);
        if (f.GooseRelease == 1) return;
        const int ahead = goose.X - 160 - f.ScrollX;
        if (ahead >= -30 && ahead <= 30) {
            f.GooseRelease = 1;
            return;
        }
        // Until release the weight is carried along, 14 units below the goose; afterwards this
        // function leaves it alone.
        weight.X = goose.X;
        weight.Y = int16_t(f.PlayerY - 26);
        return;
    }
    // Shot down: it comes back hunting once the player has moved away.
    const int dy = goose.Y - f.PlayerY, dx = goose.X - f.ScrollX;
    // Leaving the range on either axis is enough to bring the goose back.
    if (dy >= -110 && dy <= 110 && dx >= -400 && dx <= 400) return;
    goose.HitPoints = 400;
    SetPicture(g, goose, kBankSky, kHuntingGoose);
    goose.X = int16_t(f.ScrollX - 320);
    goose.Y = int16_t(f.PlayerY - 40);
    weight.HitPoints = 255;
    weight.X = int16_t(f.ScrollX - 320);
    weight.Y = int16_t(f.PlayerY - 26);
}

void DebrisSound(Game& g) {
    FlightState& f = g.flight;
    // Y grows downwards, so this is a player too high to hear it.
    if (f.PlayerY < -50) return;
    for (int i = kObjGoose; i < kWorldObjectCount; ++i) {
        const WorldObject& o = Obj(g, i);
        if (o.HitPoints == 0 || !Shows(g, o, kBankSky, kDebrisPicture)) continue;
        // Debris from 260 units left of the screen to 100 right of it.
        if (o.X >= f.ScrollX - 260 && o.X <= f.ScrollX + 420) {
            // One piece in range is enough, so the search ends here.
            f.BlastSoundRequest = 1;
            return;
        }
    }
}

void RunTrain(Game& g) {
    FlightState& f = g.flight;
    // The train runs only while the view is at -4500 or further west, and waits where it stands
    // otherwise.
    if (f.ScrollX > -4500) {
        f.TrainSpeed = 0;
        return;
    }
    f.TrainSpeed = -3;
    WorldObject& engine = Obj(g, kObjTrainEngine);
    if (engine.HitPoints <= 0) {
        Obj(g, kObjTrainEngine + 1).HitPoints = 0;
        return;
    }
    engine.X = int16_t(engine.X + f.TrainSpeed);
    for (int i = kObjTrainEngine + 1; i <= kObjTrainEngine + 6; ++i) {
        WorldObject& wagon = Obj(g, i);
        if (wagon.HitPoints <= 0) break;  // the wagons behind a wreck stand
        wagon.X = int16_t(wagon.X + f.TrainSpeed);
    }
}

void ServiceAtHome(Game& g) {
    FlightState& f = g.flight;
    if (f.PlayerY > 180 || f.ScrollX < 1700 || f.ScrollX > 2700 || f.Throttle > 256) return;
    if (Obj(g, kObjHomeHangar).HitPoints <= 0 || f.Momentum > 256 || f.Health <= 0) return;
    // Each call gives one point and one bomb: health 47 with 6 bombs is full after three calls,
    // the bombs after two.
    if (f.Health < 50) f.Health = int8_t(f.Health + 1);
    if (f.Bombs < 8) f.Bombs = int16_t(f.Bombs + 1);
}

}  // namespace sky
