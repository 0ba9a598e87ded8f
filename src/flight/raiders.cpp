// The raiders: a bomber and a zeppelin that cross the front eastwards, bomb a
// friendly target, climb away and come back from the west with a new one.
#include <algorithm>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

WorldObject& Obj(Game& g, int i) { return g.flight.World[size_t(i)]; }

void Place(Game& g, int object, int x, int y) {
    Obj(g, object).X = int16_t(x);
    Obj(g, object).Y = int16_t(y);
}

// EdgeArrowTable: the SkyBank arrow pictures and where they are drawn.
struct EdgeArrowEntry {
    int image;
    PenPos at;
};
constexpr EdgeArrowEntry kEdgeArrows[4] = {{108, {308, 100}}, {110, {12, 100}}, {111, {160, 44}}, {109, {160, 176}}};

void DrawEdgeArrow(Game& g, int16_t x, int16_t y) {
    const int arrow = EdgeArrow(g, x, y);
    if (arrow < 0) return;
    g.gfx.Pen = kEdgeArrows[arrow].at;
    DrawSprite(g, BankImage(g, kBankSky, kEdgeArrows[arrow].image));
}

// A gunner of the bomber aims at the player when the player is in its arc.
void Gunner(Game& g, int object, int arcFrom, int arcTo, const int pictures[3], const uint8_t headings[3]) {
    FlightState& f = g.flight;
    WorldObject& gunner = Obj(g, object);
    const int dx = gunner.X - (f.ScrollX + 160), dy = gunner.Y - f.PlayerY;
    if (dx < arcFrom || dx > arcTo || dy < -80 || dy > 80) return;
    const int aim = dy < -25 ? 2 : dy > 15 ? 0 : 1;  // down, up or level
    gunner.Picture = BankImage(g, kBankLargeObject, pictures[aim]);
    AircraftSlot& s = f.slot;
    s.X = gunner.X;
    s.Y = gunner.Y;
    s.Heading = headings[aim];
    SpawnEnemyBullet(g);
}

}  // namespace

int EdgeArrow(const Game& g, int16_t x, int16_t y) {
    if (x < -100) return -1;
    const int ax = g.flight.ScrollX - x, ay = g.flight.PlayerY - y;
    if (ax <= -320) return 0;
    if (ax >= 320) return 1;
    if (ay >= 120) return 2;
    if (ay <= -120) return 3;
    return -1;
}

int16_t FindRaidTarget(const Game& g, int16_t startX) {
    for (const WorldObject& o : g.flight.World)
        if (o.ScoreValue < -25 && o.HitPoints > 0 && o.X - 1000 >= startX) return o.X;
    return 0;
}

void RunBomber(Game& g) {
    FlightState& f = g.flight;
    WorldObject& bomber = Obj(g, kObjBomber);
    f.BomberDx = 6;
    f.BomberDy = 0;
    if (bomber.HitPoints <= 0) {
        // Its parts start falling; it glides east and down until it lands.
        RunObjectScript(g, ObjectScript::BomberParts);
        f.BomberDy = 3;
        if (f.BomberLastY >= 180) {
            Obj(g, kObjBomber + 1).HitPoints = 0;
            RunObjectScript(g, ObjectScript::BomberLanded);
            return;
        }
    }
    const int h = int8_t(bomber.HitPoints);
    if (bomber.X >= 6000) {
        f.BomberTarget = int16_t(FindRaidTarget(g, -6000) - 100);
        bomber.X = -6000;
    }
    const int target = f.BomberTarget;
    if (bomber.X >= target - 300 && bomber.X <= target + 200) f.BomberDy = 2;
    if (bomber.X >= target + 700 && h >= 10) f.BomberDy = -2;
    bomber.X = int16_t(bomber.X + f.BomberDx);
    f.BomberLastX = bomber.X;
    if (f.BomberLastY <= -100 && bomber.X <= 0) f.BomberDy = 2;
    if (f.BomberLastY >= 110 && h >= 12) f.BomberDy = 0;
    bomber.Y = int16_t(bomber.Y + f.BomberDy);
    f.BomberLastY = bomber.Y;
    const int x = bomber.X, y = bomber.Y;
    Place(g, kObjBomber + 1, x + 6, y - 1);
    if (h > 0) {
        Place(g, kObjBomber + 2, x - 16, y - 11);
        Place(g, kObjBomber + 3, x + 48, y - 11);
    }
    if (x >= target && x <= target + 300 && h >= 4 && f.FallingBombCount < 2)
        AddBomb(g, 6, 6, int16_t(x - 160), int16_t(y + 18));
    if (h <= 16) {
        AircraftSlot& s = f.slot;
        s.IsPlayerSlot = 0;
        s.SlotIndex = 0;
        s.X = int16_t(x + 12);
        s.Y = int16_t(y);
        EmitSmoke(g);
    }
    DrawEdgeArrow(g, bomber.X, bomber.Y);
}

void RunBomberGunners(Game& g) {
    if (Obj(g, kObjBomber).HitPoints <= 0) return;
    static constexpr int kRear[3] = {66, 67, 68}, kFront[3] = {69, 70, 71};
    static constexpr uint8_t kRearHeadings[3] = {1, 0, 31}, kFrontHeadings[3] = {15, 16, 17};
    Gunner(g, kObjBomber + 2, 60, 180, kRear, kRearHeadings);
    Gunner(g, kObjBomber + 3, -220, -100, kFront, kFrontHeadings);
}

void RunZeppelin(Game& g) {
    FlightState& f = g.flight;
    WorldObject& zeppelin = Obj(g, kObjZeppelin);
    f.ZeppelinDx = 4;
    f.ZeppelinDy = 0;
    if (zeppelin.HitPoints <= 0) {
        // The hull stays where it was hit, as its wreck; the gondola falls.
        Obj(g, kObjZeppelin + 1).HitPoints = 0;
        Obj(g, kObjZeppelin + 2).HitPoints = 0;
        RunObjectScript(g, ObjectScript::ZeppelinParts);
        if (f.ZeppelinPopped == 0) {
            f.ZeppelinPopped = 1;
            f.PopSoundRequest = 1;
        }
        return;
    }
    if (zeppelin.X >= 6000) {
        f.ZeppelinTarget = int16_t(FindRaidTarget(g, -6000) - 80);
        zeppelin.X = -6000;
    }
    const int target = f.ZeppelinTarget;
    if (zeppelin.X >= target - 300 && zeppelin.X <= target + 200) f.ZeppelinDy = 2;
    if (zeppelin.X >= target + 700) f.ZeppelinDy = -5;
    if (f.ZeppelinLastY <= -160 && f.ZeppelinLastX <= 0) f.ZeppelinDy = 2;
    zeppelin.X = int16_t(zeppelin.X + 4);
    f.ZeppelinLastX = zeppelin.X;
    // Never lower than 80; and its climb away stops at the aircraft's ceiling,
    // from where the descent on its next pass brings it back to its height
    // (unchecked, each pass would leave it higher, soon out of reach).
    zeppelin.Y = int16_t(std::clamp(zeppelin.Y + f.ZeppelinDy, -700, 80));
    f.ZeppelinLastY = zeppelin.Y;
    const int x = zeppelin.X, y = zeppelin.Y;
    Place(g, kObjZeppelin + 1, x - 19, y + 20);
    Place(g, kObjZeppelin + 2, x, y + 26);
    Place(g, kObjZeppelin + 3, x, y + 14);
    // Over the target the engine stops and starts again.
    if (x >= target && f.ZeppelinEngine != 1) {
        f.ZeppelinEngine = 1;
        RunObjectScript(g, ObjectScript::ZeppelinEngineOff);
    }
    if (x >= target - 200 && f.ZeppelinEngine != 0) {
        f.ZeppelinEngine = 0;
        RunObjectScript(g, ObjectScript::ZeppelinEngineOn);
    }
    if (x >= target && x <= target + 300 && f.FallingBombCount == 0)
        AddBomb(g, 6, 4, int16_t(x - 160), int16_t(y + 36));
    DrawEdgeArrow(g, zeppelin.X, zeppelin.Y);
}

}  // namespace sky
