// Picture families shared between the world's banks: the animals and the
// little people of the front.
#pragma once

#include "paint.h"

namespace mk {

// ---- animals ----
enum class GooseKind { kFlying, kPlucked, kPluckedCarrying, kHunting };
struct GoosePose {
    double flap;  // 0..1 through one wing beat, 0 = wings up
    GooseKind kind;
};
// The farmyard goose flying right, 30 x 31.
Canvas Goose(const GoosePose& pose);
// A walrus in free fall, 38 x 21; flap 0 or 1 waves its flippers.
Canvas Walrus(int flap);
// A pig on little wings, flap 0..1, facing left (or right).
Canvas FlyingPig(double flap, bool right);
// The farm's pig: rooting (0) or wagging its tail (1).
Canvas FarmPig(int pose);
// The cow grazing: head 0 (up) to 1 (at the grass), chewing, tail swing -1..1.
Canvas Cow(double head, bool chewing, double tail);
// The farm hen: 0, 1 pecking; 2 roosting; 3.. flapping flight (see ground bank).
Canvas Hen(int pose);

// ---- fire, smoke and bangs ----
// Burst of earth where a bomb hit the ground, stage 0..4 (the point of
// impact is the picture's centre); fireball on an object, stage 0..4.
Canvas GroundBurst(int stage);
Canvas ObjectBurst(int stage);
// A small fire with rising smoke, phase 0..4 (16 x 22).
Canvas SmokeColumn(int phase);
// A burning heap of planks, phase 0..2 (48 x 38).
Canvas BurningHeap(int phase);
// Engine exhaust puffs, frame 0..11 of the tank's exhaust loop (12 x 16).
Canvas Exhaust(int frame);
// A finned bomb falling forward (right, or left), spin 0..2.
Canvas FallingBomb(int spin, bool left);
// Straw and sparks flying out of the pig pen, stage 0..3 (72 x 32).
Canvas StrawCloud(int stage, bool mirrored);

// ---- the machines of war and the front line (ground_war.cpp) ----
Canvas GunCart(bool wrecked);
Canvas ArmouredCar(int phase, bool wrecked);
Canvas CarGunPost(int picture);   // 0..5 = GroundBank 56..61
Canvas Tank(bool wrecked);
Canvas TankTracks(int phase);
Canvas TankGun(int picture);      // 0..11 = GroundBank 67..78
Canvas Bunker(bool wrecked);
Canvas TrenchSpan(int kind);
Canvas TrenchEnd();
Canvas Trooper(int picture);      // 0..10 = GroundBank 112..122
Canvas MachineGunPost(int picture);  // 0..3 = GroundBank 123..126
Canvas Lorry(bool own, bool wrecked);
Canvas Driver();
Canvas FallenSoldier(int frame);
Canvas Trailer(bool wrecked);
Canvas StaffCar(bool wrecked);
Canvas FieldGun(bool wrecked);
Canvas Artillery(int picture);    // 0..5 = GroundBank 150..155
Canvas Loader(bool loading);
Canvas DumpPiece(int picture);    // 0..6 = GroundBank 158..164

// ---- the raiders (raiders.cpp) ----
// The bomber facing right: 0 flying, 1 falling in flames, 2 crashed.
Canvas Bomber(int kind);
Canvas BomberEngine(int phase);
Canvas Zeppelin();
// The spy car let down under the zeppelin: 0 on its way down, 1 hanging.
Canvas SpyCar(int phase);
Canvas Gondola(int pose);
Canvas ZeppelinEngine(int phase);
// The bomber's gunners: 0..2 the rear gunner up, level, down (aiming
// back, to the left), 3..5 the front gunner up, level, down.
Canvas Gunner(int picture);

// ---- people ----
enum class Hat { kNone, kStahlhelm, kBrodie, kCap, kFlying };
// kShovel: a coal shovel, its blade beyond the near hand; kCoalShovel: the
// same with a shovelful of coal on it.
enum class Item { kNone, kRifle, kGrenade, kShell, kMug, kBinoculars, kShovel, kCoalShovel };
// A jointed figure. Angles are in degrees: 0 points a limb straight down,
// positive turns it towards the way the figure faces (90 forward, 180 up).
struct Figure {
    int w = 13, h = 16;
    double hipX = 6.5, hipY = 10, scale = 0.95;
    double turn = 0;  // the whole figure, degrees clockwise (tumbling)
    bool facingRight = true;
    double lean = 0;
    double reach = 1;  // arms and legs this many times their usual length (a sprawl)
    double farThigh = 0, farShin = 0, nearThigh = 0, nearShin = 0;
    double farUpper = 0, farFore = 0, nearUpper = 0, nearFore = 0;
    uint8_t tunic = 0, trousers = 0, skin = 0, boots = 0, hatColour = 0;
    Hat hat = Hat::kNone;
    Item item = Item::kNone;
    bool eyesShut = false, moustache = false;
};
// Dress of the two sides and of airmen (flying helmet, leather coat).
Figure EnemyDress();
Figure OwnDress();
Figure AirmanDress();
Canvas DrawFigure(const Figure& f);

}  // namespace mk
