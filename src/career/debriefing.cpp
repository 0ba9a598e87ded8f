// The debriefing: the scenes that tell the pilot how the flight went.
#include "career/debriefing.h"

#include "career/career.h"
#include "flight/random.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"
#include "sound/sound.h"

namespace sky {

namespace {

// Effect and song numbers of the sound tables.
enum : int {
    kFxEstop = 3, kFxFarm = 11, kFxPigs = 12, kFxBattle = 13, kFxMission = 17, kFxChinUp = 18,
    kFxAccomp = 20, kFxFruit = 21, kFxAwful = 22,
};
enum : int { kSongRuleBritannia = 3, kSongPicardy = 4, kSongLili = 6, kSongMademoiselle = 7 };

// The two text lines on the plates below the picture window.
void Texts(Game& g, int x, const char* upper, const char* lower) {
    // A null text leaves its plate as it is.
    if (upper) TextCentredAt(g, x, 136, upper);
    if (lower) TextCentredAt(g, x, 156, lower);
}

void SetWindow(Game& g, int x1, int y1, int x2, int y2) {
    // ClipRect takes both x values before both y values, unlike the parameters here.
    g.gfx.ClipRect = {int16_t(x1), int16_t(x2), int16_t(y1), int16_t(y2)};
}

// Steps 1, 2 and 4 of every scene: a clean start, the opening texts, the
// previous effect allowed to finish, the scene's song and first effect.
void BeginScene(Game& g, int textX, const char* upper, const char* lower, int song, int effect,
                bool window = false, int wx1 = 0, int wy1 = 0, int wx2 = 0, int wy2 = 0) {
    FlushKeyboard(g);
    ClearButtons(g);
    Texts(g, textX, upper, lower);
    // The window is narrowed only after the texts are drawn: their rows, 136 and 156, lie below
    // its bottom edge. For the same reason a scene with a window calls ResetWindow before it
    // writes its closing texts.
    if (window) SetWindow(g, wx1, wy1, wx2, wy2);
    WaitEffectOrKey(g);
    PlaySong(g, song);
    PlayEffect(g, effect);
}

// Frames that are not paced by the clock still run at a steady rate: one
// clock tick each.
void UnpacedFrame(Game& g) { WaitNextTick(g); }

uint8_t RandomByte(Game& g) { return uint8_t(NextRandom(g)); }

}  // namespace

void ResetWindow(Game& g) { SetWindow(g, 1, 1, 319, 199); }

void EndScene(Game& g) {
    g.gfx.Pen.y = 180;
    PressAnyKey(g);
    StopEffect(g);
    StopSong(g);
}

DebriefingPlan PlanDebriefing(const MissionOutcome& o) {
    DebriefingPlan p;
    const int x = o.ScrollX;
    // The pen is a strip inside enemy ground: -3499 to -3000 lands in it, while -3500 and -2999
    // both mean capture. From -100 upwards the pilot is on his own side.
    const bool inPigPen = x > -3500 && x <= -3000;
    if (x < -100 && !inPigPen) {
        p.captured = true;
        return p;
    }
    // The pig pen wins over a crash, so a flight ending there with no health left still gets only
    // the pig pen scene.
    if (x < -100) p.pigPen = true;
    else if (int8_t(o.Health) <= 0) p.crashed = true;
    // Both totals are compared as unsigned 16-bit values, so one above 32767 does not turn
    // negative.
    const unsigned value = uint16_t(o.TargetValue), damage = uint16_t(o.TargetDamage);
    p.allTargetsDestroyed = damage >= value;
    // Half and quarter are rounded down separately. A value of 100 needs 50 + 25 = 75 damage; a
    // value of 10 needs 5 + 2 = 7.
    p.accomplished = value / 2 + value / 4 <= damage;
    // With a value of 100, damage up to 25 counts as not completed; 26 to 74 sets neither flag,
    // and neither result scene plays.
    p.notCompleted = value / 4 >= damage;
    return p;
}

// What the flight did to the career reaches the files first, before any
// scene: whatever the player does during the scenes and the award screens
// (close the window, Ctrl-C), the files end as they would after watching
// every screen to its end.
void RunDebriefing(Game& g) {
    g.machine.Landmark("the debriefing");
    const DebriefingPlan plan = PlanDebriefing(g.flight.outcome);
    if (plan.captured) {
        // A captured pilot leaves the roster, and the return below skips the career update: no
        // score, medals or hall of fame entry come from this flight. The selection is cleared
        // last, once the removal has used the active pilot.
        RemoveActivePilot(g);
        SaveRoster(g);
        g.career.roster.PilotSelected = 0;
        BannerBackground(g);
        LoadPicture(g, "capture.dta");
        CapturedScene(g);
        return;
    }
    // This has to be set before ApplyCareerUpdate, whose medal rule 4 reads it.
    if (plan.allTargetsDestroyed) g.career.AllTargetsDestroyed = 1;
    const uint8_t medals = ApplyCareerUpdate(g);
    // The pig pen and crash scenes only tell how the flight ended; the result scenes and awards
    // below can still follow.
    if (plan.pigPen) {
        BannerBackground(g);
        LoadPicture(g, "pig.dta");
        PigPenScene(g);
    } else if (plan.crashed) {
        BannerBackground(g);
        LoadPicture(g, "hay.dta");
        CrashedScene(g);
    }
    BannerBackground(g);
    if (plan.accomplished) {
        LoadPicture(g, "victory.dta");
        AccomplishedScene(g);
    }
    BannerBackground(g);
    if (plan.notCompleted) {
        LoadPicture(g, "bad.dta");
        NotCompletedScene(g);
    }
    PresentAwards(g, medals);
}

void AccomplishedScene(Game& g) {
    int x1 = 188, x2 = 150, x3 = 190, x4 = 230, x5 = 300;
    static const int kP[] = {17, 18, 19, 20}, kQ[] = {6, 7, 8};
    int p = 0, q = 0;
    BeginScene(g, 160, "Mission accomplished!", nullptr, kSongRuleBritannia, kFxEstop, true, 73, 23, 246, 105);

    bool pressed = false;
    for (;;) {
        UnpacedFrame(g);
        BoxAt(g, 73, 23, 246, 75, 0x90);
        BoxAt(g, 73, 76, 246, 105, 0x20);
        ImageAt(g, x1, 73, kBankWork, 0);
        ImageAt(g, x2, 86, kBankWork, 1);
        ImageAt(g, x3, 84, kBankWork, 2);
        ImageAt(g, x4, 88, kBankWork, 1);
        ImageAt(g, x5, 74, kBankWork, 4);
        ImageAt(g, 135, 70, kBankWork, 5);
        ImageAt(g, 187, 104, kBankWork, kP[p]);
        ImageAt(g, 140, 58, kBankWork, 9);
        ImageAt(g, 205, 62, kBankWork, kQ[q]);
        PresentFrame(g);
        // The first image slides 3 pixels a frame and the others 4, so it slowly drifts against
        // them.
        x1 -= 3;
        x2 -= 4, x3 -= 4, x4 -= 4, x5 -= 4;
        p = (p + 1) % 4;
        q = (q + 1) % 3;
        if (ScenePressed(g)) {
            pressed = true;
            break;
        }
        // x5 falls from 300 by 4 a frame, so the slide ends after 23 frames, at 208.
        if (x5 <= 210) break;
    }

    // A key during the slide skips the second part and goes straight to the closing text.
    if (!pressed) {
        WaitEffectOrKey(g);
        PlayEffect(g, kFxAccomp);
        int r = 9;
        bool alternating = false;
        for (int frame = 0; frame < 15; ++frame) {
            // Once the first effect has ended, this one starts, and starts again whenever it runs
            // out.
            if (EffectPlaying(g) < 1) PlayEffect(g, kFxFruit);
            WaitFrame(g);
            // There is no clearing box here: these three images go over the last frame of the
            // slide, whose other figures stay where they stopped.
            ImageAt(g, 135, 70, kBankWork, 5);
            ImageAt(g, 187, 104, kBankWork, kP[p]);
            ImageAt(g, 140, 58, kBankWork, r);
            PresentFrame(g);
            // r climbs 9..16, then alternates 15, 16.
            if (r == 16) alternating = true, r = 15;
            else if (alternating) r = 16;
            else ++r;
            if (ScenePressed(g)) break;
        }
    }
    ResetWindow(g);
    TextCentredAt(g, 160, 156, "Jolly good show!");
    EndScene(g);
}

void NotCompletedScene(Game& g) {
    static const int kT[] = {6, 7, 8};
    int s = 1, t = 0;
    BeginScene(g, 164, "You didn't", "complete the mission.", kSongMademoiselle, kFxMission);
    const bool awful = g.flight.outcome.MissionScore < 0;
    for (int frame = 0; frame < 51; ++frame) {
        WaitFrame(g);
        ImageAt(g, 160, 64, kBankWork, 0);
        ImageAt(g, 121, 53, kBankWork, s);
        ImageAt(g, 109, 51, kBankWork, 4);
        const uint8_t m1 = RandomByte(g), m2 = RandomByte(g);
        ImageAt(g, 192 + (m1 & 3), 55 + (m2 & 1), kBankWork, 5);
        ImageAt(g, 216, 49, kBankWork, kT[t]);
        PresentFrame(g);
        if (frame >= 20) {
            // Drawn after PresentFrame, the verdict first shows with the next frame. The plates
            // are redrawn first to clear the opening texts.
            BannerPlates(g);
            if (awful) Texts(g, 164, "Really old chap, that", "was bloody awful!");
            else Texts(g, 164, "Keep your chin", "up lad!");
            const uint16_t cur = g.sound.CurrentEffect;
            // The verdict waits for the running effect to end and plays once: afterwards
            // CurrentEffect still holds its number, which blocks a repeat.
            if (cur != kFxChinUp && cur != kFxAwful && EffectPlaying(g) < 1)
                PlayEffect(g, awful ? kFxAwful : kFxChinUp);
        }
        t = (t + 1) % 3;
        const uint8_t n = RandomByte(g);
        // A byte from 196 up picks image 3, 128 to 195 image 2, 64 to 127 image 1; below 64 the
        // old image stays.
        if (n >= 0xC4) s = 3;
        else if (n >= 0x80) s = 2;
        else if (n >= 0x40) s = 1;
        if (ScenePressed(g)) break;
    }
    EndScene(g);
}

void CapturedScene(Game& g) {
    int p1x = 220, p1y = 70, p2x = 80, p2y = 140, p3x = 250, p3y = 190;
    int u = 4, w = 6;
    BeginScene(g, 164, "You're behind", "enemy lines!", kSongLili, kFxBattle, true, 73, 27, 246, 106);
    // The scene counts on in the flight's own FrameCount to tell odd frames from even. That does
    // not disturb the medal rule that reads it, as a captured pilot gets no career update.
    uint16_t& frames = g.flight.outcome.FrameCount;
    for (int k = 0; k < 42; ++k) {
        WaitFrame(g);
        BoxAt(g, 73, 27, 246, 60, 0x90);
        ImageAt(g, 88, 38, kBankWork, u);
        ImageAt(g, p1x, p1y, kBankWork, 1);
        ImageAt(g, 160, 67, kBankWork, 0);
        ImageAt(g, 160, 64, kBankWork, w);
        ImageAt(g, p2x, p2y, kBankWork, 2);
        ImageAt(g, p3x, p3y, kBankWork, 3);
        PresentFrame(g);
        const bool odd = frames & 1;
        if (k < 15) {
            // The guards' figure: 6, 7, 8, 9, then 8 and 9 in turn.
            if (odd) w = (w == 9) ? 8 : w + 1;
        } else {
            if (p1y > 50) {
                // Each frame moves it down 1 and odd ones also up 3, so it bobs while rising 1
                // every two frames: 70, 71, 69, 70, 68.
                p1x -= 1, p1y += 1;
                if (odd) p1y -= 3;
            }
            // Twelve steps of 4 take p2y from 140 to exactly 92, where it stops; p3y goes from 190
            // to 90 in 25.
            if (p2y > 92) p2x += 1, p2y -= 4;
            if (p3y > 92) p3x -= 1, p3y -= 4;
            // From 8 or 9 the figure climbs to 14, then alternates between 13 and 14.
            w = (w == 14) ? 13 : w + 1;
        }
        u = (u == 4) ? 5 : 4;
        ++frames;
        if (ScenePressed(g)) break;
    }
    ResetWindow(g);
    BannerPlates(g);
    Texts(g, 164, "Egad!", "You've been captured!");
    EndScene(g);
}

void PigPenScene(Game& g) {
    int a = 11, b = 0, e = 5;
    BeginScene(g, 164, "Your plane has crashed", "in a pig pen!", kSongMademoiselle, kFxPigs);
    for (int frame = 0; frame < 41; ++frame) {
        UnpacedFrame(g);
        ImageAt(g, 160, 64, kBankWork, 14);
        ImageAt(g, 120, 75, kBankWork, a);
        ImageAt(g, 189, 55, kBankWork, b);
        ImageAt(g, 122, 43, kBankWork, e);
        PresentFrame(g);
        e = (e == 10) ? 5 : e + 1;
        // Image 12 lasts a single frame, while 13 stays until a draw of 0 to 2 sends it back to
        // 11.
        if (a == 12) {
            a = 11;
        } else {
            const int n = NextRandom(g) & 15;
            if (n <= 2) a = (a == 13) ? 11 : 11 + n;
        }
        const int n = NextRandom(g) & 15;
        // Only 5 of the 16 draws change the image; the others hold it, so the figure moves
        // irregularly.
        if (n <= 4) b = n;
        if (ScenePressed(g)) break;
    }
    EndScene(g);
}

void CrashedScene(Game& g) {
    int a = 0, b = 4;
    BeginScene(g, 164, "You have", "crashed!", kSongPicardy, kFxFarm, true, 73, 27, 246, 106);
    for (int frame = 0; frame < 51; ++frame) {
        WaitFrame(g);
        BoxAt(g, 73, 27, 246, 105, 0x90);
        ImageAt(g, 118, 83, kBankWork, 2);
        ImageAt(g, 200, 86, kBankWork, 3);
        ImageAt(g, 96, 85, kBankWork, a);
        ImageAt(g, 207, 63, kBankWork, b);
        PresentFrame(g);
        int n = NextRandom(g) & 7;
        if (n <= 1) a = n;
        n = NextRandom(g) & 3;
        // Half of the draws pick image 4 or 5, and the rest keep the current one.
        if (n <= 1) b = 4 + n;
        if (ScenePressed(g)) break;
    }
    ResetWindow(g);
    // Unlike EndScene, this stops the effect before the prompt, so only the song plays on until
    // the key.
    StopEffect(g);
    g.gfx.Pen.y = 180;
    PressAnyKey(g);
    StopSong(g);
}

}  // namespace sky
