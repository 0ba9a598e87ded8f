// The player's gun and bombs, the enemies' bullets, their hits and the score.
#include <algorithm>
#include <cstdlib>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// Step sizes in eighths of a pixel for 32 headings; StepBullet supplies the signs. Heading 0
// points left, 8 up, 16 right and 24 down.
constexpr uint8_t kBulletHorizontal[32] = {255, 251, 237, 213, 181, 142, 98, 50, 0, 40, 98, 142, 181, 213, 237, 251,
                                           255, 251, 237, 213, 181, 142, 98, 50, 0, 40, 98, 142, 181, 213, 237, 251};
constexpr uint8_t kBulletVertical[32] = {0,   40,  98,  142, 181, 213, 237, 251, 255, 251, 237,
                                         213, 181, 142, 98,  50,  0,   40,  98,  142, 181, 213,
                                         237, 251, 255, 251, 237, 213, 181, 142, 98,  40};

// GroundBank pictures of a falling bomb by its state (BombImageTable).
constexpr int kBombImage[7] = {0, 91, 92, 93, 94, 95, 96};
constexpr int kGroundBurst = 97, kObjectBurst = 102, kSmokeColumn = 136;
constexpr int16_t kPrivyX = -3380;

// The division comes before the sign, so mirrored steps built from the same table value keep the
// same length. Heading 4 reads 181 from both tables, and 181 / 8 = 22, so the bullet moves 22 left
// and 22 up.
void StepBullet(Bullet& b) {
    const int h = b.Heading & 31;
    const int dx = kBulletHorizontal[h] / 8, dy = kBulletVertical[h] / 8;
    b.X = int16_t(b.X + (h < 8 || h >= 24 ? -dx : dx));
    b.Y = int16_t(b.Y + (h <= 16 ? -dy : dy));
}

// Closes the gap and keeps the order of the rest. i must be below count, and a caller looping
// forward must stay on i, which now holds the next bullet.
template <size_t N>
void RemoveAt(std::array<Bullet, N>& list, uint16_t& count, int i) {
    std::copy(list.begin() + i + 1, list.begin() + count, list.begin() + i);
    --count;
}

// Ages, moves and draws a bullet list; `screenOffset` turns a stored x into
// a screen x.
template <size_t N>
void MoveList(Game& g, std::array<Bullet, N>& list, uint16_t& count, int screenOffset) {
    for (int i = 0; i < count;) {
        Bullet& b = list[size_t(i)];
        // Life drops before the test, so a bullet fired with 12 moves 11 times and goes on the
        // twelfth call. The hit tests set Life to 1 so that this step removes the bullet.
        b.Life = uint8_t(b.Life - 1);
        if (b.Life == 0) {
            RemoveAt(list, count, i);
            continue;
        }
        StepBullet(b);
        DrawDot(g, b.X - g.flight.ScrollX + screenOffset, ViewY(g, b.Y), 239);
        ++i;
    }
}

// x and y of an object are its centre, and the edges count as inside. A width of 48 reaches 24 to
// each side.
bool InBox(const WorldObject& o, int x, int y) {
    const int hw = o.Width / 2, hh = o.Height / 2;
    return x >= o.X - hw && x <= o.X + hw && y >= o.Y - hh && y <= o.Y + hh;
}

// The next slot of a rotation over world objects first .. first + size - 1.
WorldObject& NextSlot(Game& g, uint16_t& rotation, int first, int size) {
    // The slot is handed out even if it is still in use, so the oldest entry gives way: with first
    // 1 and size 16, the seventeenth burst overwrites slot 1.
    WorldObject& o = g.flight.World[size_t(first + rotation % size)];
    rotation = uint16_t((rotation + 1) % size);
    return o;
}

}  // namespace

// The offset from the aircraft's centre to its gun. Pictures 10 to 17 share the entries of 0 to 7.
// Picture 12 gives (-8, -18), and flip 3, which mirrors both axes, turns that into (8, 18).
MuzzleOffset Muzzle(uint8_t picture, uint8_t flip) {
    static constexpr int8_t kX[22] = {-22, -17, -8,  0,   8,   -24, -18, -13, -18, -26, -22,
                                      -22, -7,  -18, -20, -18, -16, -14, 4,   0,   -4,  0};
    static constexpr int8_t kY[22] = {-8,  -10, -18, -20, -20, -2,  9,   15,  -5,  0,   3,
                                      0,   -14, -15, -11, -15, -15, -18, -17, -22, -23, -22};
    int k = -1;
    if (picture <= 7)
        k = picture;
    else if (picture >= 10 && picture <= 31)
        k = picture - 10;
    if (k < 0) return {0, 0};  // reversal A's first steps and the wreck have no muzzle
    MuzzleOffset m{kX[k], kY[k]};
    if (flip == 1 || flip == 3) m.dx = int8_t(-m.dx);
    if (flip >= 2) m.dy = int8_t(-m.dy);
    return m;
}

void DrawDot(Game& g, int x, int y, uint8_t colour) {
    if (y < 0 || y > 199) return;
    // Clamping before the cast keeps a distant x from wrapping in 16 bits and landing back on the
    // screen. The box, pen and colour stay changed afterwards.
    g.gfx.BoxRect.x1 = g.gfx.BoxRect.x2 = int16_t(std::clamp(x, -1, 320));
    g.gfx.Pen.y = int16_t(y);
    g.gfx.DrawColour = colour;
    DrawHLine(g);
}

// Call it once, when an object is destroyed. A value of 80 adds to the score and to TargetDamage,
// 10 to the score alone, and -30 lowers both the score and FriendlyDamage, which thus runs
// negative.
void ScoreObject(Game& g, int object) {
    MissionOutcome& o = g.flight.outcome;
    const int8_t value = g.flight.World[size_t(object)].ScoreValue;
    o.MissionScore = int16_t(o.MissionScore + value);
    if (value >= 64) o.TargetDamage = uint16_t(o.TargetDamage + value);
    if (value < 0) o.FriendlyDamage = int16_t(o.FriendlyDamage + value);
}

void FireGun(Game& g) {
    FlightState& f = g.flight;
    if (!g.input.ctl.Button1 || f.PlayerBulletCount >= kMaxPlayerBullets) return;
    const MuzzleOffset m = Muzzle(f.LastPicture, f.FlipMode);
    Bullet& b = f.PlayerBullets[f.PlayerBulletCount++];
    // X is stored without the 160 that separates the screen's left edge from the player.
    // MoveBullets and both hit tests add it back, so a new reader of this list must do so too.
    b = {12, f.Heading, int16_t(f.ScrollX + m.dx), int16_t(f.PlayerY + m.dy)};
    DrawDot(g, 160 + m.dx, ViewY(g, b.Y), 239);
}

void MoveBullets(Game& g) { MoveList(g, g.flight.PlayerBullets, g.flight.PlayerBulletCount, 160); }

void BulletsHitObjects(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.PlayerBulletCount; ++i) {
        Bullet& b = f.PlayerBullets[size_t(i)];
        if (b.Life == 0) continue;
        const int x = b.X + 160, y = b.Y;
        for (int k = 0; k < kWorldObjectCount; ++k) {
            WorldObject& o = f.World[size_t(k)];
            // Objects of kind 0 can be shot, although bombs pass through them. The first match in
            // table order takes the hit.
            if (o.HitPoints <= 0 || o.ContactKind > kContactShell || !InBox(o, x, y)) continue;
            o.HitPoints = int16_t(o.HitPoints - 1);
            if (o.HitPoints <= 0) {
                WreckObject(g, k);
                ScoreObject(g, k);
            }
            b.Life = 1;  // gone at the next move
            break;
        }
    }
}

void BulletsHitAircraft(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.PlayerBulletCount; ++i) {
        Bullet& b = f.PlayerBullets[size_t(i)];
        if (b.Life == 0) continue;
        const int x = b.X + 160, y = b.Y;
        for (AircraftRecord& a : f.Aircraft) {
            if (a.Health == 0 || std::abs(x - a.X) > 17 || std::abs(y - a.Y) > 17) continue;
            a.Health = int8_t(a.Health - 1);
            // A more skilled opponent is worth less: skill 90 pays 110 points.
            if (a.Health <= 0) f.outcome.MissionScore = int16_t(f.outcome.MissionScore + 200 - a.Skill);
            b.Life = 1;
            break;
        }
    }
}

void DropBomb(Game& g) {
    FlightState& f = g.flight;
    if (f.Bombs <= 0 || !g.input.ctl.Button2 || f.FallingBombCount >= kMaxFallingBombs) return;
    // Position comes from the player but heading and speed from the shared slot, so the slot must
    // hold the player's aircraft at this point.
    const AircraftSlot& s = f.slot;
    FallingBomb& b = f.FallingBombs[f.FallingBombCount++];
    b.State = (s.Heading >= 24 || s.Heading <= 8) ? 4 : 1;
    b.Dx = int8_t(HorizontalStep(s));
    b.Dy = int8_t(VerticalStep(s) + 5);
    b.X = int16_t(f.ScrollX + 6);
    b.Y = int16_t(f.PlayerY + 6);
    f.Bombs = int16_t(f.Bombs - 1);
}

// Adds a bomb without using up the player's supply, or does nothing when the list is full. x must
// leave out the 160, as in DropBomb.
void AddBomb(Game& g, int8_t dx, int8_t dy, int16_t x, int16_t y) {
    FlightState& f = g.flight;
    if (f.FallingBombCount >= kMaxFallingBombs) return;
    f.FallingBombs[f.FallingBombCount++] = {1, dx, dy, x, y};
}

void MoveBombs(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.FallingBombCount;) {
        FallingBomb& b = f.FallingBombs[size_t(i)];
        if (b.State > 0) {
            // Pictures 1, 2, 3 or 4, 5, 6 in turn.
            b.State = int16_t(b.State + 1);
            // A bomb in the second cycle that stood at 4 is already 5 here, so 4 can only mean
            // that the first cycle has run out.
            if (b.State == 4) b.State = 1;
            if (b.State == 7) b.State = 4;
            if (b.Dy < 9) b.Dy = int8_t(b.Dy + 1);
            b.X = int16_t(b.X + b.Dx);
            b.Y = int16_t(b.Y + b.Dy);
            g.gfx.Pen = {int16_t(b.X - f.ScrollX + 160), ViewY(g, b.Y)};
            DrawSprite(g, BankImage(g, kBankGround, kBombImage[b.State]));
            ++i;
            continue;
        }
        // It hit something in the previous frame.
        const FallingBomb hit = b;
        // b refers to slot i, which this shift overwrites, so the hit was copied out first. i
        // stays put because the next bomb now sits there.
        std::copy(f.FallingBombs.begin() + i + 1, f.FallingBombs.begin() + f.FallingBombCount, f.FallingBombs.begin() + i);
        --f.FallingBombCount;
        // An object hit leaves the object's centre in Y, so striking something tall or high up can
        // end without burst or smoke.
        if (hit.Y < 100) continue;
        const bool ground = hit.State == -2;
        WorldObject& burst = NextSlot(g, f.BurstRotation, 1, 16);
        // Nonzero hit points make DrawWorldObjects show the slot.
        burst.HitPoints = 255;
        burst.Picture = BankImage(g, kBankGround, ground ? kGroundBurst : kObjectBurst);
        burst.X = hit.X;
        burst.Y = int16_t(hit.Y - 9);
        if (ground) burst.Y = std::max<int16_t>(burst.Y, 184);
        if (hit.X == kPrivyX) continue;
        WorldObject& smoke = NextSlot(g, f.SmokeColumnRotation, 21, 8);
        smoke.HitPoints = 255;
        smoke.Picture = BankImage(g, kBankGround, kSmokeColumn);
        smoke.X = hit.X;
        smoke.Y = int16_t(hit.Y - 8);
    }
}

void BombsHitObjects(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.FallingBombCount; ++i) {
        FallingBomb& b = f.FallingBombs[size_t(i)];
        if (b.State <= 0) continue;
        const int x = b.X + 160, y = b.Y;
        int16_t impactX = int16_t(x), impactY = int16_t(y);
        if (y >= 194) {
            b.State = -2;
        } else if (y >= 100) {
            for (int k = 0; k < kWorldObjectCount; ++k) {
                WorldObject& o = f.World[size_t(k)];
                if (o.HitPoints <= 0 || o.ContactKind == 0 || !InBox(o, x, y)) continue;
                // One bomb takes up to 100 points, so an object with 900 needs nine. Stopping at
                // zero lets the test below catch the kill.
                o.HitPoints = int16_t(std::max(0, o.HitPoints - 100));
                if (o.HitPoints == 0) {
                    WreckObject(g, k);
                    ScoreObject(g, k);
                }
                // State 0 means an object was hit and -2 the ground. MoveBombs reads this on its
                // next call, removes the bomb and picks the burst picture.
                b.State = 0;
                impactX = o.X;
                impactY = o.Y;
                break;
            }
        }
        if (b.State <= 0) {
            b.Dx = b.Dy = 0;
            b.X = impactX;  // from now on a world position
            b.Y = impactY;
            f.BlastSoundRequest = 1;
        }
    }
}

// The slot must hold the firing aircraft. Its X is already a world position, which is why
// MoveEnemyBullets passes an offset of 0 instead of 160.
void SpawnEnemyBullet(Game& g) {
    FlightState& f = g.flight;
    if (f.EnemyBulletCount >= kMaxEnemyBullets) return;
    f.EnemyBullets[f.EnemyBulletCount++] = {9, f.slot.Heading, f.slot.X, f.slot.Y};
}

void MoveEnemyBullets(Game& g) { MoveList(g, g.flight.EnemyBullets, g.flight.EnemyBulletCount, 0); }

void EnemyBulletsHitPlayer(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.EnemyBulletCount && f.Health > 0; ++i) {
        Bullet& b = f.EnemyBullets[size_t(i)];
        if (b.Life == 0 || std::abs(b.X - (f.ScrollX + 160)) > 16 || std::abs(b.Y - f.PlayerY) > 16) continue;
        f.Health = int8_t(f.Health - 1);
        // The bullet still counts as live until MoveEnemyBullets runs, so that must happen before
        // this test is called again, or one bullet costs two points.
        b.Life = 1;
        f.HitSoundRequest = 1;
    }
}

}  // namespace sky
