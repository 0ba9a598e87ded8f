// The world as the program starts with it: the 263 objects of the front from
// the west cliff to the east cliff, the aircraft table and the player's
// snapshot variables.
#include <algorithm>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// Pictures of the trench end piece: it follows GroundBank image 164 and has no
// entry in the bank's table.
constexpr int kTrenchEndPiece = -1;

struct Placer {
    Game& g;

    ImageRef Picture(uint16_t bank, int image) const {
        if (image == kTrenchEndPiece) {
            ImageRef last = BankImage(g, kBankGround, 164);
            return {kBankGround, ImageEnd(g, last)};
        }
        return BankImage(g, bank, image);
    }

    // Width and height 0 take the size of the picture.
    void Put(int i, int16_t hp, uint16_t bank, int image, int16_t x, int16_t y, uint16_t w, uint16_t h,
             uint8_t kind, int8_t score) const {
        WorldObject& o = g.flight.World[size_t(i)];
        o.HitPoints = hp;
        o.Picture = Picture(bank, image);
        o.X = x;
        o.Y = y;
        if (w == 0 || h == 0) {
            int pw = 0, ph = 0;
            if (ImageSize(g, o.Picture, pw, ph)) {
                w = uint16_t(pw);
                h = uint16_t(ph);
            }
        }
        o.Width = w;
        o.Height = h;
        o.ContactKind = kind;
        o.ScoreValue = score;
    }

    void OnRails(int i) const;
};

// A wagon stands on the rails: its wheels at y 189.
void Placer::OnRails(int i) const {
    WorldObject& o = g.flight.World[size_t(i)];
    o.Y = int16_t(std::clamp(189 - o.Height / 2, 163, 182));
}

void PlaceWorld(Game& g) {
    const Placer p{g};
    constexpr uint16_t G = kBankGround, L = kBankLargeObject, T = kBankTrain, S = kBankSky;

    // No man's land: wreckage, bursts and smoke columns, shell holes.
    p.Put(0, 50, G, 5, -40, 183, 56, 19, 0, 0);
    for (int i = 1; i <= 16; ++i) p.Put(i, 0, G, 97, 0, 0, 40, 50, 0, 0);
    const int16_t holeX[] = {100, 140, 240, 440}, holeY[] = {185, 187, 186, 188};
    for (int i = 0; i < 4; ++i) p.Put(17 + i, 255, G, 6, holeX[i], holeY[i], 40, 10, 0, 0);
    for (int i = 21; i <= 28; ++i) p.Put(i, 0, G, 136, 0, 0, 16, 22, 0, 0);

    // The farm behind the enemy lines, with its pig pen.
    p.Put(29, 2, G, 8, -3380, 179, 48, 38, kContactBuilding, 10);
    p.Put(30, 1, G, 1, -3179, 126, 32, 10, 0, 0);
    p.Put(31, 255, G, 40, -3200, 175, 72, 32, kContactPigPen, 0);
    p.Put(32, 255, G, 46, -3200, 175, 72, 32, kContactPigPen, 0);
    p.Put(33, 1, G, 12, -3262, 186, 0, 0, 0, 0);    // a bird that takes off from the pen
    p.Put(34, 99, G, 2, -3200, 143, 104, 26, kContactBuilding, 0);
    p.Put(35, 99, G, 3, -3200, 177, 104, 42, kContactHarmless, 0);
    p.Put(36, 255, G, 9, -3236, 192, 0, 0, 0, 0);   // a mud patch by the pen
    p.Put(37, 1, G, 10, -3120, 182, 0, 0, 0, 0);    // a pecking bird
    p.Put(38, 3, G, 33, -3212, 188, 0, 0, 0, 0);    // the pig
    p.Put(39, 255, G, 35, -3150, 190, 0, 0, 0, 0);  // a pitchfork
    p.Put(40, 5, G, 22, -3080, 184, 0, 0, 0, 0);    // the cow

    // The enemy front line: command post, trench with its bunker, the machine
    // gun of the patrol, soldiers.
    p.Put(41, 40, L, 3, -700, 172, 96, 35, kContactDeadly, 50);
    const int16_t trenchX[] = {-500, -454, -382, -287, -190, -93};
    const int16_t trenchY[] = {190, 189, 191, 190, 192, 191};
    const int trenchPicture[] = {kTrenchEndPiece, 107, 109, 109, 110, 111};
    for (int k = 0; k < 6; ++k) {
        const bool bunker = k == 1;
        p.Put(42 + k, bunker ? 4 : 255, G, trenchPicture[k], trenchX[k], trenchY[k], 0, 0,
              bunker ? kContactDeadly : 0, 0);
        // The own trench line is the same line 1393 units east.
        p.Put(66 + k, bunker ? 5 : 255, G, trenchPicture[k], int16_t(trenchX[k] + 1393), trenchY[k], 0, 0,
              bunker ? kContactDeadly : 0, 0);
    }
    p.Put(48, 0, G, 123, -454, 182, 32, 25, kContactHarmless, 80);
    for (int k = 0; k < 9; ++k) p.Put(49 + k, 1, G, 112 + k % 7, int16_t(-180 - 20 * k), 183, 0, 0, kContactHarmless, 10);

    // Barbed wire, wreckage and dead trees between the lines.
    const int16_t wireX[] = {0, 200, 400, 600, 250}, wireY[] = {180, 183, 178, 185, 176};
    for (int k = 0; k < 5; ++k) p.Put(58 + k, 30, G, 4, wireX[k], wireY[k], 80, 27, kContactHarmless, 0);
    p.Put(63, 50, G, 5, 640, 183, 56, 19, 0, 0);
    p.Put(64, 50, G, 7, 380, 172, 100, 38, 0, 0);
    p.Put(65, 50, G, 7, 700, 176, 100, 38, 0, 0);

    // The own side: soldiers, tents, the home airfield, trucks and the dump.
    for (int k = 0; k < 6; ++k) p.Put(72 + k, 3, G, 119 + k % 3, int16_t(1180 + 20 * k), 183, 10, 10, kContactHarmless, -15);
    for (int k = 0; k < 3; ++k) p.Put(78 + k, 2, G, 36, int16_t(1350 + 70 * k), 182, 72, 32, kContactHarmless, -10);
    p.Put(81, 30, L, 50, 2100, 176, 152, 43, kContactHarmless, -100);
    p.Put(82, 30, L, 5, 2300, 170, 168, 54, kContactBuilding, -100);
    p.Put(83, 1, L, 12, 2200, 165, 40, 50, kContactHarmless, -5);
    p.Put(84, 2, G, 38, 2470, 179, 72, 29, kContactBuilding, -5);
    const int16_t truckY[] = {182, 184, 183, 182, 184};
    for (int k = 0; k < 5; ++k)
        p.Put(85 + k, 6, G, k == 4 ? 148 : 146, int16_t(3000 + 86 * k), truckY[k], 56, 28, kContactBuilding, -30);
    const int16_t dumpX[] = {4000, 4032, 4063, 4095, 4126, 4158, 4189, 4220};
    const int dumpPicture[] = {158, 159, 160, 161, 162, 159, 160, 161};
    for (int k = 0; k < 8; ++k) {
        const int8_t score = (dumpPicture[k] == 159 || dumpPicture[k] == 160) ? -30 : -10;
        p.Put(90 + k, 3, G, dumpPicture[k], dumpX[k], 184, 0, 0, kContactBuilding, score);
    }
    p.Put(98, 6, G, 146, 4260, 183, 56, 28, kContactBuilding, -30);

    // The enemy airfield (live only when ordered).
    p.Put(99, 0, L, 48, -3900, 170, 144, 34, kContactHarmless, 100);
    p.Put(100, 0, L, 48, -4100, 170, 144, 34, kContactHarmless, 100);
    p.Put(101, 0, L, 15, -3840, 180, 0, 0, kContactBuilding, 10);
    const int16_t itemX[] = {-3990, -4030, -4062, -4135, -4170}, itemY[] = {190, 186, 192, 188, 184};
    for (int k = 0; k < 5; ++k) p.Put(102 + k, 0, L, 7 + k, itemX[k], itemY[k], 0, 0, 0, 0);
    p.Put(107, 0, L, 1, -4200, 170, 128, 45, kContactBuilding, 100);
    p.Put(108, 0, L, 13, -4400, 165, 40, 50, kContactHarmless, 5);
    p.Put(109, 0, kBankEnemyPlane, 1, -4000, 180, 48, 30, kContactBuilding, 30);

    // Armoured car and its gun post, the barracks.
    p.Put(110, 20, G, 52, -2500, 175, 50, 20, kContactBuilding, 60);
    p.Put(111, 10, G, 56, -1995, 158, 32, 15, 0, 0);
    p.Put(112, 20, L, 17, -2500, 175, 128, 34, kContactBuilding, 40);
    p.Put(113, 20, L, 17, -1500, 175, 96, 34, kContactBuilding, 40);

    // The observation balloon, its basket and observer, the Pop! lettering.
    p.Put(114, 0, L, 19, -560, 0, 80, 30, kContactHarmless, 100);
    p.Put(115, 0, L, 20, -557, 20, 32, 30, 0, 0);
    p.Put(116, 0, L, 21, -555, 18, 16, 13, 0, 0);
    p.Put(117, 0, L, 27, -560, 0, 48, 16, 0, 0);

    // The bomber with its engine and gunners; the zeppelin with its parts.
    p.Put(118, 0, L, 52, -5500, -100, 112, 46, kContactHarmless, 120);
    p.Put(119, 0, L, 55, -5494, -101, 0, 0, 0, 0);
    p.Put(120, 0, L, 67, -5484, -111, 0, 0, 0, 0);
    p.Put(121, 0, L, 70, -5452, -111, 0, 0, 0, 0);
    p.Put(122, 0, L, 57, -1500, -160, 84, 50, kContactHarmless, 110);
    p.Put(123, 0, L, 64, -1519, -140, 0, 0, 0, 0);
    p.Put(124, 0, L, 58, -1500, -134, 0, 0, 0, 0);
    p.Put(125, 0, L, 61, -1500, -146, 0, 0, 0, 0);
    p.Put(126, 0, L, 27, -1500, 0, 48, 16, 0, 0);

    // The enemy train and its railway, the west tunnel mouth and cliff.
    const int trainPicture[] = {6, 9, 14, 2, 13, 4, 0};
    const int16_t trainX[] = {-5498, -5430, -5364, -5298, -5232, -5166, -5101};
    const int8_t trainScore[] = {100, 5, 80, 80, 80, 80, 80};
    for (int k = 0; k < 7; ++k) {
        p.Put(127 + k, 0, T, trainPicture[k], trainX[k], 0, 0, 0, kContactBuilding, trainScore[k]);
        p.OnRails(127 + k);
    }
    for (int k = 0; k < 17; ++k) p.Put(134 + k, 690, T, 17, int16_t(-4810 - 71 * k), 194, 72, 12, kContactHarmless, 0);
    p.Put(151, 100, T, 34, -6000, 162, 72, 75, kContactDeadly, 0);
    p.Put(152, 900, T, 22, -6020, 64, 32, 124, kContactDeadly, 0);
    for (int k = 0; k < 4; ++k) p.Put(153 + k, 900, T, 24, -6028, int16_t(-98 - 200 * k), 32, 200, kContactDeadly, 0);

    // The own train and its railway, the east tunnel mouth and cliff.
    const int ownTrainPicture[] = {20, 19, 8, 2, 2};
    const int16_t ownTrainX[] = {4990, 5062, 5128, 5178, 5228};
    const int16_t ownTrainHp[] = {30, 30, 10, 20, 20};
    for (int k = 0; k < 5; ++k) {
        p.Put(157 + k, ownTrainHp[k], T, ownTrainPicture[k], ownTrainX[k], 0, 0, 0, kContactBuilding, k < 2 ? -40 : 0);
        p.OnRails(157 + k);
    }
    for (int k = 0; k < 16; ++k) p.Put(162 + k, 690, T, 17, int16_t(4881 + 71 * k), 194, 72, 12, kContactDeadly, -5);
    p.Put(178, 100, T, 36, 6000, 162, 72, 75, kContactDeadly, 0);
    p.Put(179, 900, T, 23, 6020, 64, 32, 124, kContactDeadly, 0);
    for (int k = 0; k < 4; ++k) p.Put(180 + k, 900, T, 25, 6028, int16_t(-98 - 200 * k), 32, 200, kContactDeadly, 0);

    // The tank with its turret, tracks and exhaust.
    p.Put(184, 100, G, 62, -3000, 177, 64, 28, kContactBuilding, 60);
    p.Put(185, 255, G, 67, -2965, 170, 0, 0, 0, 0);
    p.Put(186, 255, G, 64, -3020, 184, 0, 0, 0, 0);
    p.Put(187, 255, G, 79, -3000, 167, 0, 0, 0, 0);
    p.Put(188, 255, G, 79, -2987, 176, 0, 0, 0, 0);

    // The convoy: lorry, driver, lorry, driver, staff car, driver, trailer,
    // heading east. Each driver stands at his cab, so the lead lorry keeps
    // clear of the group's east end at -1900.
    const int convoyPicture[] = {127, 129, 127, 129, 134, 129, 132};
    const int16_t convoyX[] = {-1922, -1900, -1997, -1975, -2072, -2062, -2144};
    const int16_t convoyY[] = {176, 178, 176, 178, 180, 178, 184};
    const int8_t convoyScore[] = {64, 0, 64, 0, 74, 0, 64};
    for (int k = 0; k < 7; ++k) {
        const bool driver = k % 2 == 1;
        p.Put(189 + k, 0, G, convoyPicture[k], convoyX[k], convoyY[k], k < 4 && !driver ? 56 : 0,
              k < 4 && !driver ? 28 : 0, driver ? 0 : kContactBuilding, convoyScore[k]);
    }

    // The goose and the anchor it carries.
    p.Put(196, 1, S, 22, -2250, 30, 30, 31, kContactHarmless, 0);
    p.Put(197, 0, S, 41, 0, 0, 24, 30, kContactDebris, 0);

    // Anvil balloons hidden in clouds.
    const int16_t balloonX[] = {-10, -258, -505, -753, -1000, -1250, -1497, -1745, -1992, -2240};
    const int16_t balloonY[] = {-40, -220, -130, -340, -90, -270, -180, -60, -310, -150};
    for (int k = 0; k < 10; ++k) {
        p.Put(198 + 2 * k, 0, S, 13, balloonX[k], balloonY[k], 32, 41, kContactAnvil, 5);
        p.Put(199 + 2 * k, 255, S, 1, balloonX[k], balloonY[k], 104, 66, 0, 0);
    }

    // The artillery: three guns, their shells and loaders; the tank's shell.
    for (int k = 0; k < 3; ++k) {
        const int16_t x = int16_t(-1100 + 100 * k);
        p.Put(218 + 3 * k, 0, G, k == 1 ? 154 : 150, x, 170, 44, 35, kContactBuilding, 80);
        p.Put(219 + 3 * k, 0, S, 0, 0, 0, 16, 16, kContactShell, 0);
        p.Put(220 + 3 * k, 0, G, k == 1 ? 157 : 156, int16_t(x - 20), 170, 16, 26, kContactHarmless, 5);
    }
    p.Put(227, 0, S, 0, 0, 0, 16, 26, kContactShell, 0);

    // What the basket drops, and the pieces opponent 3's aircraft sheds.
    p.Put(228, 0, S, 41, 0, 0, 16, 16, kContactDebris, 0);
    for (int k = 0; k < 6; ++k) p.Put(229 + k, 0, S, 84 + 4 * k, 0, 0, 16, 16, 0, 0);

    // Clouds across the whole sky.
    const int16_t cloudY[] = {-300, -520, -150, -690, -410, -90,  -600, -250, -770, -360, -480, -180, -640,
                              -120, -560, -330, -720, -200, -450, -610, -100, -380, -700, -270, -530};
    const uint16_t cloudW[] = {152, 183, 128}, cloudH[] = {58, 85, 66};
    for (int k = 0; k < 25; ++k)
        p.Put(235 + k, 255, S, 6 + k % 3, int16_t(-6010 + (11950 * k) / 24), cloudY[k], cloudW[k % 3], cloudH[k % 3],
              0, 0);

    // What an anvil contact and a damaging contact leave.
    p.Put(260, 0, S, 19, -10, -40, 30, 33, 0, 0);
    p.Put(261, 0, S, 17, -10, 20, 104, 30, 0, 0);
    p.Put(262, 0, S, 0, 0, 0, 30, 33, 0, 0);
}

void PlaceAircraft(Game& g) {
    auto put = [&](int record, int8_t health, uint16_t bank, int16_t x, int16_t y, int16_t momentum, int16_t speed,
                   int16_t skill) {
        AircraftRecord& a = g.flight.Aircraft[size_t(record - 1)];
        a = AircraftRecord{};
        a.Health = health;
        a.Bank = bank;
        a.X = x;
        a.Y = y;
        a.Momentum = momentum;
        a.Speed = speed;
        a.Skill = skill;
        a.Heading = 16;
        a.FlipMode = 1;
    };
    put(1, 16, kBankEnemyPlane, -5100, 100, 1280, 768, 90);
    put(2, 16, kBankWork, 0, 70, 1792, 1024, 90);  // health, x and skill are set per flight
    put(3, 0, kBankEnemyPlane, -7200, 100, 1536, 1024, 100);
    for (int r = 4; r <= 8; ++r) put(r, 0, kBankEnemyPlane, -7220, 80, 1280, 768, 120);
}

}  // namespace

void InitWorldState(Game& g) {
    FlightState& f = g.flight;
    PlaceWorld(g);
    PlaceAircraft(g);
    f.Bombs = 8;
    f.BalloonPopped = 0;
    f.ZeppelinPopped = 0;
    f.Attitude = 1;
    f.Throttle = 1536;
    f.Heading = 0;
    f.RollFrame = 0;
    f.Momentum = 1536;
    f.FallSpeed = 0;
    f.FlipMode = 0;
    f.SmokeColumnRotation = 0;
    f.BurstRotation = 0;
    f.PigPenCounter = 0;
    f.TankDirection = 3;
    f.TrainSpeed = 0;
    f.BomberLastX = f.BomberLastY = f.BomberDx = f.BomberDy = 0;
    f.BomberTarget = 2000;
    f.ZeppelinTarget = 3950;
    f.ZeppelinLastX = f.ZeppelinLastY = f.ZeppelinDx = f.ZeppelinDy = 0;
    f.SmokeCount = f.FallingBombCount = f.PlayerBulletCount = f.EnemyBulletCount = 0;
}

}  // namespace sky
