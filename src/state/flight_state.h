// The flight world and the state of one flight: the world table, the aircraft
// table, the player's aircraft, the projectile and smoke lists, the scripts'
// state and the mission's outcome. The flight's subsystem owns this record;
// other subsystems touch only the fields named for them (the keyboard
// commands: RollCounter, Throttle, Health, Bombs; the main loop: EndCountdown;
// the debriefing and the career: outcome).
#pragma once

#include <array>
#include <cstdint>

#include "state/gfx_state.h"

namespace sky {

constexpr int kWorldObjectCount = 263;
constexpr int kAircraftCount = 8;
constexpr int kMaxPlayerBullets = 16;
constexpr int kMaxEnemyBullets = 10;
constexpr int kMaxFallingBombs = 8;
constexpr int kMaxSmokePuffs = 24;
constexpr int kWorldSnapshotSize = 4476;
constexpr int kFrameAnimationEntries = 165;
constexpr int kScriptEntries = 54;

// Contact kinds of world objects.
enum : uint8_t {
    kContactNone = 0,
    kContactPigPen = 1,
    kContactHarmless = 99,
    kContactDebris = 201,
    kContactBuilding = 208,
    kContactAnvil = 209,
    kContactShell = 210,
    kContactDeadly = 250,
};

// One thing on the ground or in the sky (16 bytes in the snapshot).
struct WorldObject {
    int16_t HitPoints = 0;  // 0 absent, above 0 present, below 0 a wreck
    ImageRef Picture;       // bank and byte offset: the key of every picture mechanism
    int16_t X = 0, Y = 0;   // world position of the centre
    uint16_t Width = 0, Height = 0;
    uint8_t ContactKind = 0;
    int8_t ScoreValue = 0;
};

// One enemy aircraft (24 bytes in the snapshot).
struct AircraftRecord {
    uint8_t State = 0;  // 0 flying, 100 wreck on the ground (200: the player's deadly crash)
    int8_t Health = 0;
    uint16_t Bank = 0;
    int16_t X = 0, Y = 0;
    int16_t Momentum = 0;
    int16_t FallSpeed = 0;
    int16_t Speed = 0;
    int16_t Skill = 0;  // skill distance
    uint8_t Heading = 0;
    uint8_t FlipMode = 0;
    uint8_t RollFrame = 0;
    uint8_t RollCounter = 0;
    uint8_t ReversalA = 0;
    uint8_t ReversalB = 0;
    int8_t Attitude = 0;
    uint8_t Fire = 0;
};

// The aircraft being flown and drawn: a record's fields plus who is in it.
struct AircraftSlot : AircraftRecord {
    uint8_t IsPlayerSlot = 0;
    uint8_t SlotIndex = 0;  // 1-based enemy record number
};

struct Bullet {
    uint8_t Life = 0;
    uint8_t Heading = 0;
    int16_t X = 0, Y = 0;  // player bullets: x relative to the scroll position
};

struct FallingBomb {
    int16_t State = 0;  // 1..6 falling, 0 hit an object, -2 hit the ground
    int8_t Dx = 0, Dy = 0;
    int16_t X = 0, Y = 0;
};

struct SmokePuff {
    uint8_t Life = 0;
    int16_t X = 0, Y = 0;
};

// What the debriefing and the career update read after the flight. The last
// six are the flight's own variables; ScrollX and Health are the player's as
// the flight left them, written by RunMission when it returns.
struct MissionOutcome {
    int16_t ScrollX = 0;
    int8_t Health = 0;
    uint16_t TargetValue = 0;
    uint16_t TargetDamage = 0;
    int16_t MissionScore = 0;
    int16_t FriendlyDamage = 0;
    uint16_t FrameCount = 0;
    uint16_t PigTally = 0;  // not reset by a flight
};

struct FlightState {
    // ---- the world (restored from the snapshot before every flight) ----
    std::array<WorldObject, kWorldObjectCount> World{};
    std::array<AircraftRecord, kAircraftCount> Aircraft{};

    // ---- the player's aircraft ----
    int16_t ScrollX = 1860;  // the aircraft's world x is ScrollX + 160
    int16_t PlayerY = 120;
    int8_t Health = 50;
    uint8_t ContactCode = 0;
    uint8_t CrashState = 0;  // 0 flying, 200 wrecked
    int16_t Throttle = 1536;
    int16_t Momentum = 1536;
    int16_t FallSpeed = 0;
    uint8_t Heading = 0;
    uint8_t FlipMode = 0;
    uint8_t RollFrame = 0;
    uint8_t RollCounter = 0;
    uint8_t ReversalA = 0;
    uint8_t ReversalB = 0;
    int8_t Attitude = 1;
    uint8_t FireButton = 0;

    AircraftSlot slot;
    uint8_t LastPicture = 0;  // the aircraft picture DrawAircraft chose last

    // ---- weapons and smoke ----
    int16_t Bombs = 8;  // bombs on board
    std::array<Bullet, kMaxPlayerBullets> PlayerBullets{};
    uint16_t PlayerBulletCount = 0;
    std::array<Bullet, kMaxEnemyBullets> EnemyBullets{};
    uint16_t EnemyBulletCount = 0;
    std::array<FallingBomb, kMaxFallingBombs> FallingBombs{};
    uint16_t FallingBombCount = 0;
    std::array<SmokePuff, kMaxSmokePuffs> Smoke{};
    uint16_t SmokeCount = 0;
    uint16_t BurstRotation = 0;        // next burst slot, objects 1..16
    uint16_t SmokeColumnRotation = 0;  // next smoke column slot, objects 21..28

    // Steering results of the enemy in the slot, shared with its gun.
    int16_t EnemyDx = 0, EnemyDy = 0;
    uint8_t EnemyMayFire = 0;

    // ---- the scripts of the world ----
    uint8_t ContactSeen = 0;
    uint8_t PigPenCounter = 0;
    uint8_t BalloonPopped = 0;
    uint8_t ZeppelinPopped = 0;
    int16_t TankDirection = 3;
    int16_t TrainSpeed = 0;
    int16_t BomberLastX = 0, BomberLastY = 0;
    int16_t BomberDx = 0, BomberDy = 0;
    int16_t BomberTarget = 2000;
    int16_t ZeppelinTarget = 3950;
    int16_t ZeppelinLastX = 0, ZeppelinLastY = 0;
    int16_t ZeppelinDx = 0, ZeppelinDy = 0;
    // Carried over from flight to flight (outside the snapshot).
    int16_t CarWobble = 1;
    uint8_t BasketDropTimer = 0;
    uint8_t GooseRelease = 0;
    uint8_t ZeppelinEngine = 0;
    std::array<uint8_t, kFrameAnimationEntries> AnimationCounters{};
    std::array<uint8_t, kScriptEntries> ScriptCounters = [] {
        // The three one-shot scripts (the lettering, the zeppelin engine off
        // and on) start with their counters at their period of 255.
        std::array<uint8_t, kScriptEntries> c{};
        c[kScriptEntries - 3] = c[kScriptEntries - 2] = c[kScriptEntries - 1] = 255;
        return c;
    }();

    // ---- the frame loop ----
    uint8_t EndCountdown = 0;  // zeroed by the main loop before every flight
    uint8_t EndDeadlineMinute = 0, EndDeadlineSecond = 0;
    uint8_t HitSoundRequest = 0;
    uint8_t PopSoundRequest = 0;
    uint8_t BlastSoundRequest = 0;
    uint8_t AnvilSoundRequest = 0;

    MissionOutcome outcome;
};

}  // namespace sky
