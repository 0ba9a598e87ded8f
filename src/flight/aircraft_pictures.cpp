// Which of an aircraft's pictures shows its heading, roll and manoeuvre, and
// the smoke trail of damaged aircraft.
#include <algorithm>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// Rows by heading pair (heading 31 uses the first row), columns by roll frame.
constexpr PictureCell kPictureTable[16][8] = {
    {{0, 0}, {18, 0}, {19, 0}, {18, 2}, {0, 2}, {20, 0}, {21, 0}, {20, 2}},
    {{1, 0}, {18, 0}, {19, 0}, {18, 2}, {5, 2}, {20, 0}, {21, 0}, {20, 2}},
    {{2, 0}, {22, 0}, {23, 0}, {24, 0}, {6, 2}, {25, 0}, {26, 0}, {27, 0}},
    {{3, 0}, {22, 0}, {23, 0}, {24, 0}, {7, 2}, {25, 0}, {26, 0}, {27, 0}},
    {{4, 0}, {28, 0}, {29, 0}, {28, 1}, {4, 1}, {30, 0}, {31, 0}, {30, 1}},
    {{3, 1}, {22, 1}, {23, 1}, {24, 1}, {7, 3}, {25, 1}, {26, 1}, {27, 1}},
    {{2, 1}, {22, 1}, {23, 1}, {24, 1}, {6, 3}, {25, 1}, {26, 1}, {27, 1}},
    {{1, 1}, {18, 1}, {19, 1}, {18, 3}, {5, 3}, {20, 1}, {21, 1}, {20, 3}},
    {{0, 1}, {18, 1}, {19, 1}, {18, 3}, {0, 3}, {20, 1}, {21, 1}, {20, 3}},
    {{5, 1}, {18, 1}, {19, 1}, {18, 3}, {1, 3}, {20, 1}, {21, 1}, {20, 3}},
    {{6, 1}, {22, 3}, {23, 3}, {24, 3}, {2, 3}, {25, 3}, {26, 3}, {27, 3}},
    {{7, 1}, {22, 3}, {23, 3}, {24, 3}, {3, 3}, {25, 3}, {26, 3}, {27, 3}},
    {{4, 2}, {28, 2}, {29, 2}, {28, 3}, {4, 3}, {30, 2}, {31, 2}, {30, 3}},
    {{7, 0}, {22, 2}, {23, 2}, {24, 2}, {3, 2}, {25, 2}, {26, 2}, {27, 2}},
    {{6, 0}, {22, 2}, {23, 2}, {24, 2}, {2, 2}, {25, 2}, {26, 2}, {27, 2}},
    {{5, 0}, {18, 0}, {19, 0}, {18, 2}, {1, 2}, {20, 0}, {21, 0}, {20, 2}},
};

// SkyBank pictures of a smoke puff by the life it has left: 40 down to 33.
int SmokePuffImage(int life) { return 40 - life; }

// The wreck's picture, and its fall after a deadly contact in the air.
uint8_t WreckPicture(Game& g, AircraftSlot& s) {
    uint8_t picture;
    // Without a recorded contact the wreck keeps picture 32. After one, a wreck in state 200 above
    // Y 160 is turned to heading 24 and falls here; otherwise the heading picks the picture.
    if (!g.flight.ContactSeen) {
        picture = 32;
    } else if (s.State == 200 && s.Y < 160) {
        s.Heading = 24;
        // FallSpeed counts 256ths of a pixel per frame, and only its whole pixels are added: 1024
        // moves the wreck down by 4.
        s.Y = int16_t(s.Y + ((uint16_t(s.FallSpeed) >> 8) & 0xFF));
        // The fall gathers speed in three stages: 1 a frame up to 16, then 65, and 321 once past
        // 1024. From 16 it goes to 17 and at once to 81. Growth stops at 8192 or above, so the
        // speed never passes 8512, or 33 pixels a frame.
        if (s.FallSpeed < 8192) {
            s.FallSpeed = int16_t(s.FallSpeed + 1);
            if (s.FallSpeed > 16) s.FallSpeed = int16_t(s.FallSpeed + 64);
            if (s.FallSpeed > 1024) s.FallSpeed = int16_t(s.FallSpeed + 256);
        }
        picture = 32;
    } else {
        picture = (s.Heading >= 20 && s.Heading <= 28) ? 32 : 33;
    }
    if (s.FlipMode >= 2) s.FlipMode = uint8_t(s.FlipMode - 2);  // a wreck is never upside down
    return picture;
}

}  // namespace

// Both arguments are masked, so any byte stays inside the table. Heading 5 with roll frame 4 reads
// row 2, column 4: picture 6 with flip 2.
PictureCell AircraftPicture(uint8_t heading, uint8_t rollFrame) {
    heading &= 31;
    return kPictureTable[heading == 31 ? 0 : heading / 2][rollFrame & 7];
}

// Draws the aircraft held in the slot and also moves its roll, reversal or fall on by a step, so a
// second call in a frame would speed these up. The caller loads the slot first and stores it back
// afterwards.
void DrawAircraft(Game& g) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    uint8_t picture;
    if (s.State >= 100) {
        picture = WreckPicture(g, s);
    } else {
        const PictureCell cell = AircraftPicture(s.Heading, s.RollFrame);
        s.FlipMode = cell.flip;
        picture = cell.picture;
        if (s.ReversalA || s.ReversalB) {
            picture = AdvanceReversal(g);
        } else if (s.RollCounter) {
            // The roll step shows from the next frame.
            if (s.Y <= 165)
                AdvanceRoll(g);
            else
                s.RollCounter = 0;
        }
    }
    // Kept before the off-screen returns below, as EnemyGunFire takes the muzzle position from it
    // even when nothing is drawn.
    f.LastPicture = picture;

    int index = picture;
    if (!s.IsPlayerSlot && s.SlotIndex == 2 && g.career.orders.Opponent == 3 && s.Health <= 28) {
        // Opponent 3's aircraft falls apart in seven stages of 18 pictures.
        int stage = (28 - s.Health) / 4;
        // Health 28 gives stage 0 and health 4 stage 6. Health 0 would give 7, so it shares the
        // last stage.
        if (stage >= 7) stage -= 1;
        index = std::min<int>(picture, 18) + 18 * stage;
    }

    PenPos& pen = g.gfx.Pen;
    if (s.IsPlayerSlot) {
        pen.x = 160;
        // The player stays at the centre until the view nears an end of the world, then moves
        // across the screen. Both formulas give 160 at their threshold, so there is no jump; a
        // ScrollX of -6100 gives 96.
        if (f.ScrollX <= -6036) pen.x = int16_t(f.ScrollX + 6196);
        if (f.ScrollX >= 5716) pen.x = int16_t(f.ScrollX - 5556);
        pen.y = std::max<int16_t>(f.PlayerY, 70);
    } else {
        pen.x = int16_t(s.X - f.ScrollX);
        pen.y = s.Y;
        if (f.PlayerY < 70) {
            pen.y = int16_t(s.Y - f.PlayerY + 70);
            if (pen.y - 24 > 199) return;
        }
        if (pen.y + 24 < 0 || pen.x + 24 < 0 || pen.x - 24 > 319) return;
    }
    const ImageRef ref = BankImage(g, s.Bank, index);
    // Bit 0 mirrors and bit 1 flips; with both set the sprite is turned.
    switch (s.FlipMode & 3) {
        case 0: DrawSprite(g, ref); break;
        case 1: DrawSpriteMirrored(g, ref); break;
        case 2: DrawSpriteFlipped(g, ref); break;
        default: DrawSpriteTurned(g, ref); break;
    }
}

// When the list is full the new puff is dropped and the older ones stay.
void EmitSmoke(Game& g) {
    FlightState& f = g.flight;
    const AircraftSlot& s = f.slot;
    if (!s.IsPlayerSlot && s.SlotIndex == 2 && g.career.orders.Opponent == 3) return;
    if (f.SmokeCount >= kMaxSmokePuffs) return;
    SmokePuff& p = f.Smoke[f.SmokeCount];
    p.Life = (f.outcome.FrameCount & 1) ? 6 : 8;
    p.X = s.X;
    if (s.IsPlayerSlot) {
        // Under the aircraft as drawn, also where the view stops scrolling.
        int x = f.ScrollX + 160;
        // Adds the same shift DrawAircraft gives the sprite. A ScrollX of -6100 puts the puff at
        // -6004, which is 96 on the screen.
        if (f.ScrollX < -6036) x += f.ScrollX + 6036;
        if (f.ScrollX > 5716) x += f.ScrollX - 5716;
        p.X = int16_t(x);
    }
    p.Y = s.Y;
    ++f.SmokeCount;
}

void DrawSmoke(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < f.SmokeCount;) {
        SmokePuff& p = f.Smoke[size_t(i)];
        // Ageing comes before drawing, so a puff made with life 8 shows for seven frames, from
        // picture 33 to 39, and one with life 6 for five.
        p.Life = uint8_t(p.Life - 1);
        if (p.Life == 0) {
            // Closes the gap and leaves i alone, so the puff that moves into this place is still
            // aged and drawn in this frame.
            std::copy(f.Smoke.begin() + i + 1, f.Smoke.begin() + f.SmokeCount, f.Smoke.begin() + i);
            --f.SmokeCount;
            continue;
        }
        g.gfx.Pen.x = int16_t(p.X - f.ScrollX);
        g.gfx.Pen.y = ViewY(g, p.Y);
        DrawSprite(g, BankImage(g, kBankSky, SmokePuffImage(p.Life & 7)));
        ++i;
    }
}

}  // namespace sky
