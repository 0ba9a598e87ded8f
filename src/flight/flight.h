// The flight: world, set-up, flight model, aircraft pictures, view, picture
// mechanisms and the frame loop. SaveWorldSnapshot and RestoreWorldSnapshot
// are declared in shell/shell.h, where start-up and the main loop use them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/game.h"

namespace sky {

// ---- the world table and its snapshot ----
// Puts every variable of the snapshot block (world table, aircraft table, the
// player's snapshot variables, list counts, script values) to the values the
// program starts with.
void InitWorldState(Game& g);
void EncodeWorldSnapshot(const FlightState& f, uint8_t* out);  // kWorldSnapshotSize bytes
void DecodeWorldSnapshot(FlightState& f, const uint8_t* in);

// World object numbers the scripts and the set-up name.
enum : int {
    kObjPigZoneA = 31,
    kObjPigZoneB = 32,
    kObjFrontGun = 48,
    kObjHomeHangar = 81,
    kObjArmouredCar = 110,
    kObjCarGun = 111,
    kObjBalloon = 114,
    kObjBasket = 115,
    kObjObserver = 116,
    kObjLettering = 117,
    kObjBomber = 118,
    kObjZeppelin = 122,
    kObjTrainEngine = 127,
    kObjTank = 184,
    kObjTankGun = 185,
    kObjGoose = 196,
    kObjGooseWeight = 197,
    kObjFirstAnvilBalloon = 198,
    kObjArtilleryGun = 218,
    kObjTankShell = 227,
    kObjBasketDrop = 228,
    kObjFirstShedPiece = 229,
    kObjStar = 260,
    kObjCrashSign = 261,
    kObjDebris = 262,
};

// ---- set-up and random numbers ----
void SetUpMission(Game& g);
void PlaceAnvilBalloons(Game& g);

// ---- flight model ----
extern const std::array<uint8_t, 32> kHorizontalStep;  // H by heading
extern const std::array<uint8_t, 32> kVerticalStep;    // V by heading
extern const std::array<int8_t, 32> kMomentumChange;   // M by heading
void LoadPlayerAircraft(Game& g);
void StorePlayerAircraft(Game& g);
void FlyAircraft(Game& g);
uint8_t AdvanceReversal(Game& g);
void AdvanceRoll(Game& g);
void SteerPlayer(Game& g);
// The slot's horizontal and vertical steps for its heading and speed, before
// the reversal rule (shared with the bomb release).
int16_t HorizontalStep(const AircraftSlot& s);
int16_t VerticalStep(const AircraftSlot& s);

// ---- aircraft pictures and smoke ----
struct PictureCell {
    uint8_t picture;
    uint8_t flip;  // 0 plain, 1 mirrored, 2 upside down, 3 both
};
PictureCell AircraftPicture(uint8_t heading, uint8_t rollFrame);
void DrawAircraft(Game& g);
void EmitSmoke(Game& g);
void DrawSmoke(Game& g);

// ---- view ----
// Screen y of a world y by the view rule.
int16_t ViewY(const Game& g, int16_t worldY);
// ScrollX clamped to the camera limits.
int16_t CameraX(const Game& g);
void DrawSky(Game& g);
void DrawBackdrop(Game& g);
void DrawGround(Game& g);
void DrawWorldObjects(Game& g);

// ---- contacts ----
// The player's contact test against one object; ApplyContact when touched.
void ContactTest(Game& g, int object);
void ApplyContact(Game& g, int object);

// ---- picture mechanisms ----
enum class ObjectScript {
    PigPen,
    PigPenReset,
    Anvil,
    ArmouredCar,
    BalloonParts,
    BasketLanded,
    Lettering,
    BomberLanded,
    BomberParts,
    ZeppelinParts,
    ZeppelinEngineOff,
    ZeppelinEngineOn,
};
void AnimateObjects(Game& g);
void DriftObjects(Game& g);
void RunObjectScript(Game& g, ObjectScript script);
void WreckObject(Game& g, int object);

// ---- guns, bombs and hits ----
struct MuzzleOffset {
    int8_t dx, dy;
};
// Where the gun of an aircraft picture fires from, for the picture's flip mode.
MuzzleOffset Muzzle(uint8_t picture, uint8_t flip);
// One pixel on the screen (rows outside the screen draw nothing).
void DrawDot(Game& g, int x, int y, uint8_t colour);
// A destroyed object's score: the mission score, target and friendly damage.
void ScoreObject(Game& g, int object);
void FireGun(Game& g);
void MoveBullets(Game& g);
void BulletsHitObjects(Game& g);
void BulletsHitAircraft(Game& g);
void DropBomb(Game& g);
// A raider's bomb, added to the player's list (state 1, x relative to the scroll position).
void AddBomb(Game& g, int8_t dx, int8_t dy, int16_t x, int16_t y);
void MoveBombs(Game& g);
void BombsHitObjects(Game& g);
void SpawnEnemyBullet(Game& g);
void MoveEnemyBullets(Game& g);
void EnemyBulletsHitPlayer(Game& g);

// ---- enemy aircraft ----
void RunEnemyAircraft(Game& g);
void SteerEnemy(Game& g);
void EnemyGunFire(Game& g);
void ShedPieces(Game& g);

// ---- ground targets and the home airfield ----
void RunBasketDrops(Game& g);
void RunBalloon(Game& g);
void RunConvoy(Game& g);
void RunArtillery(Game& g);
void RunFrontGun(Game& g);
void RunArmouredCar(Game& g);
void RunCarGun(Game& g);
void RunTank(Game& g);
void RunTankGun(Game& g);
void DebrisSound(Game& g);
void RunTrain(Game& g);
void RunGoose(Game& g);
void ServiceAtHome(Game& g);

// ---- raiders ----
// The x of the first live friendly object worth more than 25 points at least
// 1000 east of startX, or 0.
int16_t FindRaidTarget(const Game& g, int16_t startX);
// The edge arrow towards a raider at x, y out of sight: 0 right, 1 left, 2 up,
// 3 down (the EdgeArrowTable entries), or -1 for none.
int EdgeArrow(const Game& g, int16_t x, int16_t y);
void RunBomber(Game& g);
void RunBomberGunners(Game& g);
void RunZeppelin(Game& g);

// ---- status bar ----
// " 0042", "-0030": sign, then four digits.
void FormatScore(int16_t value, char out[6]);
void DrawStatusBar(Game& g);

// ---- the world snapshot (items.dta) ----
// False, with the file or folder and the reason in `problem`, when the file
// cannot be written.
bool SaveWorldSnapshot(Game& g, std::string* problem = nullptr);
bool RestoreWorldSnapshot(Game& g);

// ---- the frame loop ----
void RunMission(Game& g);
// The start of a flight: the initial values, the keyboard flush, the anvil
// balloons, the music and the engine, the clock snapshot.
void BeginFlight(Game& g);
// One frame after its pace wait, in the fixed order; false when the flight
// ends in it.
bool FlightFrame(Game& g);
// The ending test: true when the flight stops now.
bool EndingTest(Game& g);
void UpdateEngineSound(Game& g);

}  // namespace sky
