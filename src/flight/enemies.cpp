// The enemy aircraft: each record flown through the slot, a simple pilot
// that levels off with the player and turns round when it has overshot.
#include <cstdlib>

#include "flight/flight.h"

namespace sky {

namespace {

// 0 free, 1 no further climbing, 2 no further diving, by heading.
constexpr uint8_t kLimitA[32] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
                                 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0};
// Allows one heading step more than kLimitA before a climb or dive is stopped: heading 2 is still
// free here.
constexpr uint8_t kLimitB[32] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,
                                 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0};

// Headings 8 and 24, straight up and straight down, count as not left.
bool NoseLeft(uint8_t h) { return h > 24 || h < 8; }

// Changes the speed by at most 50 a call. Beyond 80 to the right of or below the player the enemy
// speeds up whatever the throttle is; otherwise it works towards the player's throttle.
void MatchSpeed(Game& g) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    if (f.EnemyDx > 80 || f.EnemyDy > 80) {
        if (s.Speed < 800) s.Speed = int16_t(s.Speed + 50);
        return;
    }
    if (s.Speed == f.Throttle) return;
    if (s.Speed < f.Throttle) {
        if (s.Speed < 800) s.Speed = int16_t(s.Speed + 50);
    } else if (s.Speed > 100 && f.EnemyDy < 80) {
        s.Speed = int16_t(s.Speed - 50);
    }
}

}  // namespace

// Takes one decision a frame: climb, dive, turn round or just match speed. It also leaves EnemyDx,
// EnemyDy and EnemyMayFire for EnemyGunFire, so it has to run first.
void SteerEnemy(Game& g) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    f.EnemyMayFire = 1;
    f.EnemyDx = int16_t(s.X - f.ScrollX - 160);
    f.EnemyDy = int16_t(s.Y - f.PlayerY);
    // Near the ends of the world the enemy heads back to the middle.
    if (s.X <= -5500) f.EnemyDx = -500;
    // A distance of 500 is also beyond the 140 that EnemyGunFire allows, so the enemy holds its
    // fire here.
    if (s.X >= 5500) f.EnemyDx = 500;
    const int dx = f.EnemyDx, dy = f.EnemyDy, skill = s.Skill;
    s.Heading &= 31;
    // The heading is left alone while a roll or reversal is under way.
    if (s.RollCounter || s.ReversalA || s.ReversalB) return MatchSpeed(g);
    const uint8_t limit = (dx >= 100 && dy >= 32) ? kLimitB[s.Heading] : kLimitA[s.Heading];
    // The second aircraft of opponent 3 never climbs or dives to follow the player.
    const bool steersForHeight = !(s.SlotIndex == 2 && g.career.orders.Opponent == 3);
    if (steersForHeight && (s.Y > 145 || dy > 20)) {
        // Climb.
        if (limit == 1) return MatchSpeed(g);
        f.EnemyMayFire = 0;
        if (NoseLeft(s.Heading)) {
            s.Heading = uint8_t((s.Heading + 1) % 32);
            return MatchSpeed(g);
        }
        // Adding 31 modulo 32 is one step back without going below zero: 0 becomes 31.
        s.Heading = uint8_t((s.Heading + 31) % 32);
        return;
    }
    if (steersForHeight && dy < -20) {
        // Dive.
        if (limit == 2) return MatchSpeed(g);
        f.EnemyMayFire = 0;
        if (NoseLeft(s.Heading)) {
            s.Heading = uint8_t((s.Heading + 31) % 32);
            return;
        }
        s.Heading = uint8_t((s.Heading + 1) % 32);
        return MatchSpeed(g);
    }
    // Level: turn round once overshot by more than the skill distance.
    if (dx > skill) {
        // To the player's right and still not pointing left, so the gap would keep growing.
        if (s.Heading >= 8 && s.Heading <= 24) {
            f.EnemyMayFire = 0;
            s.ReversalA = 1;
            return;
        }
        return MatchSpeed(g);
    }
    if (dx < -skill) {
        if (NoseLeft(s.Heading)) {
            f.EnemyMayFire = 0;
            s.ReversalB = 1;
        }
        return;
    }
    MatchSpeed(g);
}

void EnemyGunFire(Game& g) {
    FlightState& f = g.flight;
    const AircraftSlot& s = f.slot;
    if (!f.EnemyMayFire || std::abs(f.EnemyDx) > 140 || std::abs(f.EnemyDy) > 80) return;
    if (f.EnemyBulletCount >= kMaxEnemyBullets) return;
    // LastPicture and FlipMode come from DrawAircraft, which must have run for this same aircraft.
    const MuzzleOffset m = Muzzle(f.LastPicture, s.FlipMode);
    Bullet& b = f.EnemyBullets[f.EnemyBulletCount++];
    b = {9, s.Heading, int16_t(s.X + m.dx), int16_t(s.Y + m.dy)};
    DrawDot(g, b.X - f.ScrollX, ViewY(g, b.Y), 239);
}

// Loads each record into the shared slot, steers, flies and draws it there, then stores it back.
// SlotIndex counts from 1, so index 2 is Aircraft[1], the one ShedPieces looks at.
void RunEnemyAircraft(Game& g) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    s.SlotIndex = 0;
    for (AircraftRecord& record : f.Aircraft) {
        s.SlotIndex = uint8_t(s.SlotIndex + 1);
        // Copies only the record part of the slot; the SlotIndex just set is kept.
        static_cast<AircraftRecord&>(s) = record;
        SteerEnemy(g);
        s.IsPlayerSlot = 0;
        FlyAircraft(g);
        DrawAircraft(g);
        // As an unsigned byte a negative health reads as a large number, so only 0 to 8 gives
        // smoke.
        if (uint8_t(s.Health) <= 8) EmitSmoke(g);
        if (f.outcome.FrameCount & 1) EnemyGunFire(g);
        record = s;
    }
}

void ShedPieces(Game& g) {
    if (g.career.orders.Opponent != 3) return;
    const AircraftRecord& ace = g.flight.Aircraft[1];
    const int h = uint8_t(ace.Health);
    if (h > 24) return;
    // One piece for each 4 points lost: health 24 to 21 picks the first, 20 the second and 0 the
    // seventh.
    WorldObject& piece = g.flight.World[size_t(kObjFirstShedPiece + (28 - h) / 4 - 1)];
    // A piece already out is not moved back to the aircraft while it has hit points.
    if (piece.HitPoints != 0) return;
    piece.HitPoints = 400;
    piece.X = ace.X;
    piece.Y = ace.Y;
}

}  // namespace sky
