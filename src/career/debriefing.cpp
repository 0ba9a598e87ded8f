// The debriefing: the scenes that tell the pilot how the flight went.
#include "career/debriefing.h"

#include "career/career.h"
#include "flight/random.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "shell/screen_helpers.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace sky {

namespace {

// Effect and song numbers of the sound tables.
enum : int {
    kFxEstop = 3, kFxFarm = 11, kFxPigs = 12, kFxBattle = 13, kFxMission = 17, kFxChinUp = 18,
    kFxAccomp = 20, kFxFruit = 21, kFxAwful = 22,
};
enum : int { kSongRuleBritannia = 3, kSongPicardy = 4, kSongLili = 6, kSongMademoiselle = 7 };

void Sprite(Game& g, int image, int x, int y) {
    g.gfx.Pen = {int16_t(x), int16_t(y)};
    DrawSprite(g, BankImage(g, kBankWork, image));
}

void Box(Game& g, int x1, int y1, int x2, int y2, uint8_t colour) {
    g.gfx.DrawColour = colour;
    g.gfx.BoxRect = {int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
    FillBox(g);
}

void Text(Game& g, int x, int y, const char* text) {
    g.gfx.DrawColour = 1;
    g.gfx.Pen = {int16_t(x), int16_t(y)};
    DrawTextCentred(g, text);
}

// The two text lines on the plates below the picture window.
void Texts(Game& g, int x, const char* upper, const char* lower) {
    if (upper) Text(g, x, 136, upper);
    if (lower) Text(g, x, 156, lower);
}

// The plates of the banner background drawn again, blanking earlier texts.
void RedrawPlates(Game& g) {
    g.gfx.Pen = {160, 137};
    DrawSprite(g, BankImage(g, kBankMenuArt, 6));
    g.gfx.Pen = {160, 157};
    DrawSprite(g, BankImage(g, kBankMenuArt, 6));
}

void SetWindow(Game& g, int x1, int y1, int x2, int y2) {
    g.gfx.ClipRect = {int16_t(x1), int16_t(x2), int16_t(y1), int16_t(y2)};
}

void ResetWindow(Game& g) { SetWindow(g, 1, 1, 319, 199); }

// Steps 1, 2 and 4 of every scene: a clean start, the opening texts, the
// previous effect allowed to finish, the scene's song and first effect.
void BeginScene(Game& g, int textX, const char* upper, const char* lower, int song, int effect,
                bool window = false, int wx1 = 0, int wy1 = 0, int wx2 = 0, int wy2 = 0) {
    FlushKeyboard(g);
    g.input.ctl.Button1 = 0;
    g.input.ctl.Button2 = 0;
    Texts(g, textX, upper, lower);
    if (window) SetWindow(g, wx1, wy1, wx2, wy2);
    WaitEffectOrKey(g);
    PlaySong(g, song);
    PlayEffect(g, effect);
}

// The poll that ends every frame; true when the player cut the scene short.
bool PollScene(Game& g) {
    PollKeyboard(g);
    ReadJoystickDirection(g);
    ReadMouse(g);
    return g.input.ctl.Button1 || g.input.ctl.Button2;
}

// Frames that are not paced by the clock still run at a steady rate: one
// clock tick each.
void UnpacedFrame(Game& g) { WaitNextTick(g); }

void EndScene(Game& g) {
    g.gfx.Pen.y = 180;
    PressAnyKey(g);
    StopEffect(g);
    StopSong(g);
}

uint8_t RandomByte(Game& g) { return uint8_t(NextRandom(g)); }

}  // namespace

DebriefingPlan PlanDebriefing(const MissionOutcome& o) {
    DebriefingPlan p;
    const int x = o.ScrollX;
    const bool inPigPen = x > -3500 && x <= -3000;
    if (x < -100 && !inPigPen) {
        p.captured = true;
        return p;
    }
    if (x < -100) p.pigPen = true;
    else if (int8_t(o.Health) <= 0) p.crashed = true;
    const unsigned value = uint16_t(o.TargetValue), damage = uint16_t(o.TargetDamage);
    p.allTargetsDestroyed = damage >= value;
    p.accomplished = value / 2 + value / 4 <= damage;
    p.notCompleted = value / 4 >= damage;
    return p;
}

void RunDebriefing(Game& g) {
    const DebriefingPlan plan = PlanDebriefing(g.flight.outcome);
    if (plan.captured) {
        BannerBackground(g);
        LoadPicture(g, "capture.dta");
        CapturedScene(g);
        RemoveActivePilot(g);
        SaveRoster(g);
        g.career.roster.PilotSelected = 0;
        return;
    }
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
    if (plan.allTargetsDestroyed) g.career.AllTargetsDestroyed = 1;
    if (plan.accomplished) {
        LoadPicture(g, "victory.dta");
        AccomplishedScene(g);
    }
    BannerBackground(g);
    if (plan.notCompleted) {
        LoadPicture(g, "bad.dta");
        NotCompletedScene(g);
    }
    UpdateCareer(g);
}

void AccomplishedScene(Game& g) {
    int x1 = 188, x2 = 150, x3 = 190, x4 = 230, x5 = 300;
    static const int kP[] = {17, 18, 19, 20}, kQ[] = {6, 7, 8};
    int p = 0, q = 0;
    BeginScene(g, 160, "Mission accomplished!", nullptr, kSongRuleBritannia, kFxEstop, true, 73, 23, 246, 105);

    bool pressed = false;
    for (;;) {
        UnpacedFrame(g);
        Box(g, 73, 23, 246, 75, 0x90);
        Box(g, 73, 76, 246, 105, 0x20);
        Sprite(g, 0, x1, 73);
        Sprite(g, 1, x2, 86);
        Sprite(g, 2, x3, 84);
        Sprite(g, 1, x4, 88);
        Sprite(g, 4, x5, 74);
        Sprite(g, 5, 135, 70);
        Sprite(g, kP[p], 187, 104);
        Sprite(g, 9, 140, 58);
        Sprite(g, kQ[q], 205, 62);
        PresentFrame(g);
        x1 -= 3;
        x2 -= 4, x3 -= 4, x4 -= 4, x5 -= 4;
        p = (p + 1) % 4;
        q = (q + 1) % 3;
        if (PollScene(g)) {
            pressed = true;
            break;
        }
        if (x5 <= 210) break;
    }

    if (!pressed) {
        WaitEffectOrKey(g);
        PlayEffect(g, kFxAccomp);
        int r = 9;
        bool alternating = false;
        for (int frame = 0; frame < 15; ++frame) {
            if (EffectPlaying(g) < 1) PlayEffect(g, kFxFruit);
            WaitFrame(g);
            Sprite(g, 5, 135, 70);
            Sprite(g, kP[p], 187, 104);
            Sprite(g, r, 140, 58);
            PresentFrame(g);
            // r climbs 9..16, then alternates 15, 16.
            if (r == 16) alternating = true, r = 15;
            else if (alternating) r = 16;
            else ++r;
            if (PollScene(g)) break;
        }
    }
    ResetWindow(g);
    Text(g, 160, 156, "Jolly good show!");
    EndScene(g);
}

void NotCompletedScene(Game& g) {
    static const int kT[] = {6, 7, 8};
    int s = 1, t = 0;
    BeginScene(g, 164, "You didn't", "complete the mission.", kSongMademoiselle, kFxMission);
    const bool awful = g.flight.outcome.MissionScore < 0;
    for (int frame = 0; frame < 51; ++frame) {
        WaitFrame(g);
        Sprite(g, 0, 160, 64);
        Sprite(g, s, 121, 53);
        Sprite(g, 4, 109, 51);
        const uint8_t m1 = RandomByte(g), m2 = RandomByte(g);
        Sprite(g, 5, 192 + (m1 & 3), 55 + (m2 & 1));
        Sprite(g, kT[t], 216, 49);
        PresentFrame(g);
        if (frame >= 20) {
            RedrawPlates(g);
            if (awful) Texts(g, 164, "Really old chap, that", "was bloody awful!");
            else Texts(g, 164, "Keep your chin", "up lad!");
            const uint16_t cur = g.sound.CurrentEffect;
            if (cur != kFxChinUp && cur != kFxAwful && EffectPlaying(g) < 1)
                PlayEffect(g, awful ? kFxAwful : kFxChinUp);
        }
        t = (t + 1) % 3;
        const uint8_t n = RandomByte(g);
        if (n >= 0xC4) s = 3;
        else if (n >= 0x80) s = 2;
        else if (n >= 0x40) s = 1;
        if (PollScene(g)) break;
    }
    EndScene(g);
}

void CapturedScene(Game& g) {
    int p1x = 220, p1y = 70, p2x = 80, p2y = 140, p3x = 250, p3y = 190;
    int u = 4, w = 6;
    BeginScene(g, 164, "You're behind", "enemy lines!", kSongLili, kFxBattle, true, 73, 27, 246, 106);
    uint16_t& frames = g.flight.outcome.FrameCount;
    for (int k = 0; k < 42; ++k) {
        WaitFrame(g);
        Box(g, 73, 27, 246, 60, 0x90);
        Sprite(g, u, 88, 38);
        Sprite(g, 1, p1x, p1y);
        Sprite(g, 0, 160, 67);
        Sprite(g, w, 160, 64);
        Sprite(g, 2, p2x, p2y);
        Sprite(g, 3, p3x, p3y);
        PresentFrame(g);
        const bool odd = frames & 1;
        if (k < 15) {
            // The guards' figure: 6, 7, 8, 9, then 8 and 9 in turn.
            if (odd) w = (w == 9) ? 8 : w + 1;
        } else {
            if (p1y > 50) {
                p1x -= 1, p1y += 1;
                if (odd) p1y -= 3;
            }
            if (p2y > 92) p2x += 1, p2y -= 4;
            if (p3y > 92) p3x -= 1, p3y -= 4;
            w = (w == 14) ? 13 : w + 1;
        }
        u = (u == 4) ? 5 : 4;
        ++frames;
        if (PollScene(g)) break;
    }
    ResetWindow(g);
    RedrawPlates(g);
    Texts(g, 164, "Egad!", "You've been captured!");
    EndScene(g);
}

void PigPenScene(Game& g) {
    int a = 11, b = 0, e = 5;
    BeginScene(g, 164, "Your plane has crashed", "in a pig pen!", kSongMademoiselle, kFxPigs);
    for (int frame = 0; frame < 41; ++frame) {
        UnpacedFrame(g);
        Sprite(g, 14, 160, 64);
        Sprite(g, a, 120, 75);
        Sprite(g, b, 189, 55);
        Sprite(g, e, 122, 43);
        PresentFrame(g);
        e = (e == 10) ? 5 : e + 1;
        if (a == 12) {
            a = 11;
        } else {
            const int n = NextRandom(g) & 15;
            if (n <= 2) a = (a == 13) ? 11 : 11 + n;
        }
        const int n = NextRandom(g) & 15;
        if (n <= 4) b = n;
        if (PollScene(g)) break;
    }
    EndScene(g);
}

void CrashedScene(Game& g) {
    int a = 0, b = 4;
    BeginScene(g, 164, "You have", "crashed!", kSongPicardy, kFxFarm, true, 73, 27, 246, 106);
    for (int frame = 0; frame < 51; ++frame) {
        WaitFrame(g);
        Box(g, 73, 27, 246, 105, 0x90);
        Sprite(g, 2, 118, 83);
        Sprite(g, 3, 200, 86);
        Sprite(g, a, 96, 85);
        Sprite(g, b, 207, 63);
        PresentFrame(g);
        int n = NextRandom(g) & 7;
        if (n <= 1) a = n;
        n = NextRandom(g) & 3;
        if (n <= 1) b = 4 + n;
        if (PollScene(g)) break;
    }
    ResetWindow(g);
    StopEffect(g);
    g.gfx.Pen.y = 180;
    PressAnyKey(g);
    StopSong(g);
}

}  // namespace sky
