// The debriefing scenes and the medal ceremony: victory.dta, bad.dta,
// capture.dta, pig.dta, hay.dta and award.dta. Every image is drawn for the
// place and the motion the scene gives it.
#include <cmath>
#include <string>
#include <vector>

#include "paint.h"

namespace mk {

namespace {

// Palette shades used across the scenes.
enum : uint8_t {
    kSkinDark = 195, kSkin = 199, kSkinLight = 203,
    kKhakiDark = 104, kKhaki = 107, kKhakiLight = 109,
    kGreyDark = 132, kGrey = 137, kGreyLight = 118,
    kRed = 70, kRedDark = 66, kBlue = 22, kBlueDark = 18, kWhite = 252, kPaper = 247,
    kBrownDark = 98, kBrown = 102, kBrownLight = 106, kWood = 104,
    kGold = 227, kGoldDark = 216, kBlack = 3,
    kGrass = 38, kGrassDark = 34, kGrassLight = 166,
    kMud = 99, kMudLight = 101, kPink = 200, kPinkLight = 205, kPinkDark = 196,
    kHay = 220, kHayDark = 213, kHayLight = 228,
    kSky = 0x90,
};

// ---- figures --------------------------------------------------------------

// A soldier in profile, standing or mid-stride, feet at (x, y), about h high.
struct Kit {
    uint8_t coat, coatDark, trousers, hat;
    bool spiked;  // the enemy's spiked helmet
};

void Soldier(Canvas& c, double x, double y, double h, int facing, const Kit& k, int stride, bool rifle) {
    const double s = h / 24.0, f = facing;
    const double spread = stride ? 3.2 : 1.4;
    Inked(c, [&](Canvas& l) {  // back leg
        l.ThickLine(x, y - 9 * s, x - f * spread * s, y - 1 * s, 3 * s, k.coatDark == kKhakiDark ? 210 : k.trousers);
        l.Ellipse(x - f * (spread + 0.8) * s, y - 0.8 * s, 2.2 * s, 1.1 * s, kBlack);
    });
    if (rifle)
        Inked(c, [&](Canvas& l) { l.ThickLine(x + f * 3 * s, y - 11 * s, x - f * 1.5 * s, y - 27 * s, 1.3 * s, kBrownDark); });
    Inked(c, [&](Canvas& l) {  // front leg and body
        l.ThickLine(x, y - 9 * s, x + f * spread * s, y - 1 * s, 3 * s, k.trousers);
        l.Ellipse(x + f * (spread + 0.8) * s, y - 0.8 * s, 2.2 * s, 1.1 * s, kBlack);
        l.Polygon({{x - 3.6 * s, y - 17 * s}, {x + 3.6 * s, y - 17 * s}, {x + 4.2 * s, y - 7.5 * s}, {x - 4.2 * s, y - 7.5 * s}},
                  k.coat);
        l.Rect(int(x - 4 * s), int(y - 10 * s), int(x + 4 * s), int(y - 9 * s), k.coatDark);
    });
    Inked(c, [&](Canvas& l) {  // arm
        l.ThickLine(x, y - 16 * s, x + f * (stride ? 2.5 : 1.2) * s, y - 10.5 * s, 2.2 * s, k.coatDark);
    });
    Inked(c, [&](Canvas& l) {  // head
        l.Circle(x, y - 20.5 * s, 3.6 * s, kSkin);
        l.Circle(x + f * 3.4 * s, y - 20 * s, 1.3 * s, kSkin);
    });
    c.Set(int(std::lround(x + f * 1.4 * s)), int(std::lround(y - 21.5 * s)), kInk);
    Inked(c, [&](Canvas& l) {  // helmet
        if (k.spiked) {
            l.Ellipse(x, y - 23 * s, 4 * s, 2.6 * s, k.hat);
            l.Rect(int(x - 4.5 * s), int(y - 22.5 * s), int(x + 4.5 * s), int(y - 21.8 * s), k.hat);
            l.Polygon({{x - 1 * s, y - 25 * s}, {x + 1 * s, y - 25 * s}, {x, y - 29 * s}}, kGold);
        } else {
            l.Ellipse(x, y - 23.2 * s, 5.2 * s, 1.3 * s, k.hat);
            l.Ellipse(x, y - 24 * s, 3 * s, 1.8 * s, k.hat);
        }
    });
}

const Kit kTommy = {107, 104, 104, 135, false};
const Kit kFritz = {kGrey, kGreyDark, kGreyDark, 134, true};

// A small biplane in profile, nose pointing left (facing -1) or right.
void Biplane(Canvas& c, double cx, double cy, double len, int facing, uint8_t paint, uint8_t paintDark) {
    double s = len / 40.0, f = facing;
    auto P = [&](double px, double py) { return std::make_pair(cx + f * px * s, cy + py * s); };
    // lower wing, fuselage, upper wing, tail
    c.Polygon({P(-8, 3), P(8, 3), P(9, 5), P(-9, 5)}, paintDark);
    c.Polygon({P(-16, -3), P(-10, -5), P(16, -2), P(20, -4), P(20, 1), P(14, 2), P(-14, 3)}, paint);
    c.Polygon({P(16, -2), P(21, -8), P(23, -8), P(21, 1)}, paintDark);  // fin
    c.ThickLine(cx + f * -6 * s, cy - 5 * s, cx + f * -4 * s, cy + 3 * s, 1.2 * s, kBrownDark);  // struts
    c.ThickLine(cx + f * 6 * s, cy - 5 * s, cx + f * 7 * s, cy + 3 * s, 1.2 * s, kBrownDark);
    c.Polygon({P(-11, -8), P(11, -8), P(12, -6), P(-12, -6)}, paint);
    c.Circle(cx + f * 0 * s, cy - 1 * s, 1.8 * s, kWhite);  // roundel
    c.Circle(cx + f * 0 * s, cy - 1 * s, 1.1 * s, kBlue);
    c.Circle(cx + f * 0 * s, cy - 1 * s, 0.5 * s, kRed);
    c.Ellipse(cx + f * -17 * s, cy - 1 * s, 0.8 * s, 4.5 * s, kGreyLight);  // propeller blur
    c.Circle(cx + f * -3 * s, cy + 6.5 * s, 1.6 * s, kBlack);               // wheel
    c.Circle(cx + f * -4 * s, cy - 5 * s, 1.6 * s, kSkin);                  // pilot's head
    c.Rect(int(cx + f * -6 * s), int(cy - 6.8 * s), int(cx + f * -2 * s), int(cy - 6 * s), kBrownDark);
}

// The Union flag, waving: phase 0..2 bends the cloth.
void UnionFlag(Canvas& c, int x0, int y0, int w, int h, int phase) {
    Canvas f(w, h, kBlue);
    // saltires and the cross
    f.ThickLine(0, 0, w - 1, h - 1, h * 0.22, kWhite);
    f.ThickLine(0, h - 1, w - 1, 0, h * 0.22, kWhite);
    f.ThickLine(0, 0, w - 1, h - 1, h * 0.09, kRed);
    f.ThickLine(0, h - 1, w - 1, 0, h * 0.09, kRed);
    f.Rect(0, h / 2 - h / 5, w - 1, h / 2 + h / 5, kWhite);
    f.Rect(w / 2 - h / 5, 0, w / 2 + h / 5, h - 1, kWhite);
    f.Rect(0, h / 2 - h / 9, w - 1, h / 2 + h / 9, kRed);
    f.Rect(w / 2 - h / 9, 0, w / 2 + h / 9, h - 1, kRed);
    // wave: shift columns vertically
    for (int x = 0; x < w; ++x) {
        int dy = int(std::lround(std::sin(x * 0.45 + phase * 2.1) * 1.6 * x / w));
        for (int y = 0; y < h; ++y) c.Set(x0 + x, y0 + y + dy, f.Get(x, y));
    }
}

// ---- victory.dta ------------------------------------------------------------

Canvas DistantTank() {
    Canvas c(26, 12);
    c.Polygon({{2, 6}, {6, 3}, {20, 3}, {24, 6}, {22, 10}, {4, 10}}, 135);
    c.Rect(9, 1, 16, 3, 133);
    c.ThickLine(9, 2, 1, 1, 1.2, 133);  // gun to the left
    for (int i = 0; i < 5; ++i) c.Circle(6 + i * 3.5, 9, 1.3, kBlack);
    c.Rect(13, 0, 13, 1, kRed);  // pennant
    c.Outline(kInk);
    return c;
}

Canvas MarchingColumn() {
    Canvas c(40, 30);
    for (int i = 0; i < 3; ++i) Soldier(c, 7 + i * 13, 29, 25, -1, kTommy, i % 2, true);
    return c;
}

Canvas Drummer() {
    Canvas c(24, 28);
    Soldier(c, 13, 27, 24, -1, {kRed, kRedDark, kBlueDark, kBlack, false}, 1, false);
    c.Ellipse(8, 16, 5.5, 6.5, kWhite);  // the big drum
    c.Ellipse(8, 16, 4.5, 5.5, kRed);
    c.Line(5, 11, 11, 21, kGold);
    c.Line(11, 11, 5, 21, kGold);
    c.ThickLine(13, 12, 5, 7, 1.2, kBrownLight);  // stick up
    c.Outline(kInk);
    return c;
}

Canvas Flypast() {
    Canvas c(56, 22);
    Biplane(c, 18, 9, 30, -1, 36, 34);
    Biplane(c, 40, 14, 26, -1, 37, 35);
    c.Outline(kInk);
    return c;
}

Canvas ReviewingStand() {
    // Floor at row 21 (screen y 71), where the general stands.
    Canvas c(56, 40);
    Inked(c, [](Canvas& l) {
        l.Rect(4, 4, 5, 21, kBrownDark);  // canopy poles
        l.Rect(50, 4, 51, 21, kBrownDark);
    });
    Inked(c, [](Canvas& l) {  // striped awning with a scalloped edge
        l.Polygon({{1, 4}, {8, 0}, {47, 0}, {54, 4}}, kWhite);
        for (int i = 0; i < 6; ++i) {
            double x = 1 + i * 9;
            l.Polygon({{x + 7 - (i == 0 ? 0 : 0), 0}, {x + 11, 0}, {x + 9, 4}, {x + 4.5, 4}}, kRed);
            l.Ellipse(x + 4.5, 4.5, 4.5, 2.2, i % 2 ? kRed : kWhite);
        }
    });
    Inked(c, [](Canvas& l) {  // the platform and its skirt
        l.Rect(1, 21, 54, 38, kBrownLight);
        l.Rect(0, 20, 55, 22, kWood);
        for (int i = 0; i < 6; ++i) {
            double x = 1 + i * 9;
            uint8_t col = i % 3 == 0 ? kRed : i % 3 == 1 ? kWhite : kBlue;
            l.Polygon({{x, 23}, {x + 9, 23}, {x + 4.5, 31}}, col);
        }
        for (int y = 33; y < 38; y += 3) l.Rect(1, y, 54, y, kBrown);
    });
    return c;
}

// The general on the stand: 0 stands, 1..5 lifts his cap, 6 and 7 wave it.
Canvas General(int pose) {
    Canvas c(28, 30);
    const double x = 13, y = 28;  // feet
    Inked(c, [&](Canvas& l) {  // tunic and breeches
        l.Polygon({{x - 5, y - 16}, {x + 5, y - 16}, {x + 6.5, y - 5}, {x - 6.5, y - 5}}, kKhaki);
        l.Rect(int(x - 5), int(y - 5), int(x + 5), int(y - 1), kKhakiDark);
        l.Rect(int(x - 6), int(y - 7), int(x + 6), int(y - 6), kBrownDark);  // Sam Browne belt
        l.Line(int(x - 4), int(y - 16), int(x + 5), int(y - 7), kBrownDark);
        l.Rect(int(x - 5), int(y), int(x + 5), int(y), kBlack);  // boots
        l.Rect(int(x - 3), int(y - 14), int(x - 1), int(y - 13), kRed);  // ribbons
        l.Rect(int(x), int(y - 14), int(x + 2), int(y - 13), kBlue);
    });
    const double lift = std::min(pose, 5) / 5.0;
    const double wave = pose == 6 ? -2.5 : pose == 7 ? 2.5 : 0;
    const double hx = x + 6 + wave, hy = y - 18 - lift * 7;
    Inked(c, [&](Canvas& l) {  // the arm raising the cap
        if (pose == 0) l.ThickLine(x + 4, y - 15, x + 6, y - 8, 2.6, kKhakiDark);
        else l.ThickLine(x + 4, y - 15, hx, hy + 2, 2.6, kKhakiDark);
    });
    Inked(c, [&](Canvas& l) {  // the head
        l.Circle(x, y - 20.5, 4.6, kSkin);
        l.Circle(x - 4.3, y - 19.5, 1.7, kSkinLight);  // nose
        l.Ellipse(x + 0.5, y - 18, 3, 1, kSkinDark);
    });
    Inked(c, [&](Canvas& l) {  // walrus moustache
        l.Ellipse(x - 4, y - 17.5, 3.2, 1.1, kWhite);
        l.Ellipse(x - 1, y - 17.2, 2.4, 1.2, kWhite);
    });
    c.Set(int(x - 2), int(y - 22), kInk);  // eye
    c.Set(int(x - 1), int(y - 23), kInk);
    if (pose > 0) c.Rect(int(x - 3), int(y - 16), int(x - 2), int(y - 15), kRedDark);  // "Hurrah!"
    const double capX = pose == 0 ? x : hx, capY = pose == 0 ? y - 25 : hy - 1;
    Inked(c, [&](Canvas& l) {  // peaked cap
        l.Ellipse(capX, capY, 5.2, 2, kKhakiDark);
        l.Rect(int(capX - 4), int(capY), int(capX + 4), int(capY + 1), kRed);
        l.Rect(int(capX - 6), int(capY + 2), int(capX - 1), int(capY + 2), kBrownDark);
    });
    return c;
}

Canvas FlagPole(int phase) {
    Canvas c(26, 52);
    Inked(c, [](Canvas& l) {
        l.Rect(2, 2, 3, 51, kGreyLight);
        l.Circle(2.5, 1.8, 1.8, kGold);
    });
    Inked(c, [&](Canvas& l) { UnionFlag(l, 4, 3, 21, 13, phase); });
    return c;
}

// The cheering crowd along the bottom edge: only the heads, hats and arms
// show above the window's lower edge. Frame 0..3 moves them.
Canvas Crowd(int frame) {
    Canvas c(114, 26);
    static const uint8_t coats[] = {kBlue, kRed, kBrown, kGrey, 84, kBlueDark, kRedDark, kGrassDark};
    static const uint8_t hats[] = {kBlack, kBrownDark, kHay, kBlack, kRed, kGreyDark, kBrownDark, kBlack};
    for (int i = 0; i < 11; ++i) {
        const double x = 5 + i * 10.4;
        const int ph = (i * 3 + frame) % 4;
        const double up = ph == 0 ? 3 : ph == 2 ? 1 : 0;
        const double hy = 12 - up + (i % 3) * 0.8;
        Inked(c, [&](Canvas& l) { l.Ellipse(x, 24, 6, 7, coats[i % 8]); });
        Inked(c, [&](Canvas& l) {
            l.Circle(x, hy, 4.2, i % 4 == 1 ? kSkinLight : kSkin);
        });
        c.Set(int(x - 1), int(hy), kInk);
        c.Set(int(x + 1), int(hy), kInk);
        c.Rect(int(x - 1), int(hy + 2), int(x + 1), int(hy + 2), ph % 2 ? uint8_t(kRedDark) : kInk);
        const bool armUp = ph < 2;
        Inked(c, [&](Canvas& l) {
            if (armUp) {
                const double ax = x + (i % 2 ? 5 : -5);
                l.ThickLine(x + (i % 2 ? 3 : -3), 19, ax, 6 - up, 2, coats[i % 8]);
                if (i % 3 == 0) {  // a little flag
                    l.Rect(int(ax), int(1 - up), int(ax), int(7 - up), kBrownDark);
                    l.Rect(int(ax + 1), int(1 - up), int(ax + 5), int(4 - up), i % 2 ? kRed : kBlue);
                } else {
                    l.Ellipse(ax, 4 - up, 3.4, 1.4, hats[i % 8]);  // a hat waved
                    l.Rect(int(ax - 2), int(2 - up), int(ax + 2), int(4 - up), hats[i % 8]);
                }
            }
        });
        if (!armUp || i % 3 == 0)
            Inked(c, [&](Canvas& l) {
                l.Ellipse(x, hy - 3.5, 4.8, 1.4, hats[(i + 3) % 8]);
                l.Rect(int(x - 3), int(hy - 6), int(x + 3), int(hy - 4), hats[(i + 3) % 8]);
            });
    }
    return c;
}

MK_GENERATOR(GenVictory, "victory.dta") {
    BankBuilder b(21);
    b.Add(DistantTank());
    b.Add(MarchingColumn());
    b.Add(Drummer());
    b.Add(Blank());
    b.Add(Flypast());
    b.Add(ReviewingStand());
    for (int i = 0; i < 3; ++i) b.Add(FlagPole(i));
    static const int kPose[] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int p : kPose) b.Add(General(p));
    for (int i = 0; i < 4; ++i) b.Add(Crowd(i));
    out.WriteData("victory.dta", b.Build());
}


// ---- shared faces and bodies -----------------------------------------------

// A big cartoon face for close-ups, centred at (cx, cy), radius r.
struct Face {
    uint8_t skin = kSkin;
    int mouth = 0;     // 0 frown, 1 open shout, 2 wide roar, 3 smile, 4 grimace, 5 "o"
    int eyes = 0;      // 0 normal, 1 shut, 2 wide, 3 popping, 4 angry brows
    int facing = 1;    // which way the nose points
    bool moustache = false;
    bool monocle = false;
    bool tears = false;
};

void DrawFace(Canvas& c, double cx, double cy, double r, const Face& f) {
    const double d = f.facing;
    Inked(c, [&](Canvas& l) {
        l.Circle(cx, cy, r, f.skin);
        l.Circle(cx + d * r * 0.55, cy + r * 0.5, r * 0.35, f.skin);  // jowl
    });
    // eyes
    for (int e = 0; e < 2; ++e) {
        const double ex = cx + d * r * (e ? 0.55 : 0.05), ey = cy - r * 0.2;
        const double er = r * (f.eyes == 3 ? 0.34 : f.eyes == 2 ? 0.27 : 0.2);
        if (f.eyes == 1) {
            c.Line(int(ex - er), int(ey), int(ex + er), int(ey), kInk);
        } else {
            Inked(c, [&](Canvas& l) { l.Circle(ex, ey, er, kWhite); });
            c.Circle(ex + d * er * 0.3, ey, std::max(0.8, er * 0.45), kInk);
        }
        if (f.eyes == 4 || f.eyes == 0)
            c.ThickLine(ex - er * 1.3, ey - er * (f.eyes == 4 ? 2.2 : 1.6) - (f.eyes == 4 ? d * (e ? 1 : -1) : 0),
                        ex + er * 1.3, ey - er * (f.eyes == 4 ? 1.6 : 1.6) + (f.eyes == 4 ? d * (e ? 1 : -1) : 0),
                        std::max(1.0, r * 0.12), kBrownDark);
    }
    if (f.monocle) {
        const double ex = cx + d * r * 0.05, ey = cy - r * 0.2;
        for (int a = 0; a < 24; ++a) {
            double t = a * 3.14159 / 12;
            c.Set(int(std::lround(ex + std::cos(t) * r * 0.32)), int(std::lround(ey + std::sin(t) * r * 0.32)), kGold);
        }
    }
    // nose
    Inked(c, [&](Canvas& l) { l.Circle(cx + d * r * 0.9, cy + r * 0.1, r * 0.3, f.skin == kSkin ? uint8_t(kSkinLight) : f.skin); });
    // mouth
    const double mx = cx + d * r * 0.45, my = cy + r * 0.55;
    switch (f.mouth) {
        case 0: c.ThickLine(mx - r * 0.3, my + r * 0.08, mx + r * 0.3, my - r * 0.02, std::max(1.0, r * 0.1), kInk); break;
        case 1: Inked(c, [&](Canvas& l) { l.Ellipse(mx, my, r * 0.28, r * 0.2, kRedDark); }); break;
        case 2:
            Inked(c, [&](Canvas& l) { l.Ellipse(mx, my + r * 0.05, r * 0.42, r * 0.32, kRedDark); });
            c.Rect(int(mx - r * 0.25), int(my - r * 0.22), int(mx + r * 0.25), int(my - r * 0.16), kWhite);
            break;
        case 3:
            for (int i = -3; i <= 3; ++i)
                c.Set(int(std::lround(mx + i * r * 0.1)), int(std::lround(my + r * 0.08 - std::abs(i) * r * 0.04 + 1)), kInk);
            break;
        case 4:
            Inked(c, [&](Canvas& l) { l.Rect(int(mx - r * 0.35), int(my - r * 0.1), int(mx + r * 0.35), int(my + r * 0.12), kWhite); });
            c.Line(int(mx - r * 0.35), int(my), int(mx + r * 0.35), int(my), kInk);
            break;
        case 5: Inked(c, [&](Canvas& l) { l.Circle(mx, my, r * 0.16, kRedDark); }); break;
    }
    if (f.moustache)
        Inked(c, [&](Canvas& l) {
            l.Ellipse(mx - d * r * 0.05, my - r * 0.3, r * 0.55, r * 0.17, kGreyLight);
            l.Ellipse(mx + d * r * 0.25, my - r * 0.25, r * 0.3, r * 0.2, kGreyLight);
        });
    if (f.tears) {
        c.Ellipse(cx + d * r * 0.05, cy + r * 0.25, 1, 2, 186);
        c.Ellipse(cx + d * r * 0.6, cy + r * 0.3, 1, 2, 186);
    }
}

// Our pilot standing, facing `facing`, feet at (x, y), about h high;
// arms 0 at the sides, 1 half raised, 2 up.
void Pilot(Canvas& c, double x, double y, double h, int facing, int arms, int eyes = 2, uint8_t mud = 0) {
    const double s = h / 40.0, f = facing;
    const uint8_t coat = mud ? mud : uint8_t(kKhaki), coatDark = mud ? mud : uint8_t(kKhakiDark);
    Inked(c, [&](Canvas& l) {  // legs and boots
        l.Rect(int(x - 5 * s), int(y - 14 * s), int(x - 1 * s), int(y - 3 * s), coatDark);
        l.Rect(int(x + 1 * s), int(y - 14 * s), int(x + 5 * s), int(y - 3 * s), coatDark);
        l.Rect(int(x - 6 * s), int(y - 4 * s), int(x - 1 * s), int(y), kBrownDark);
        l.Rect(int(x + 1 * s), int(y - 4 * s), int(x + 6 * s), int(y), kBrownDark);
    });
    Inked(c, [&](Canvas& l) {  // tunic
        l.Polygon({{x - 6 * s, y - 27 * s}, {x + 6 * s, y - 27 * s}, {x + 7 * s, y - 13 * s}, {x - 7 * s, y - 13 * s}}, coat);
        l.Rect(int(x - 7 * s), int(y - 16 * s), int(x + 7 * s), int(y - 15 * s), kBrownDark);
    });
    for (int side = -1; side <= 1; side += 2) {
        Inked(c, [&](Canvas& l) {  // arms
            const double sx = x + side * 6 * s, sy = y - 25 * s;
            if (arms == 0) l.ThickLine(sx, sy, sx + side * 1 * s, y - 14 * s, 3 * s, coatDark);
            else if (arms == 1) l.ThickLine(sx, sy, sx + side * 6 * s, sy - 4 * s, 3 * s, coatDark);
            else l.ThickLine(sx, sy, sx + side * 4 * s, sy - 12 * s, 3 * s, coatDark);
            const double hx = arms == 0 ? sx + side * 1 * s : arms == 1 ? sx + side * 6 * s : sx + side * 4 * s;
            const double hy = arms == 0 ? y - 13 * s : arms == 1 ? sy - 5 * s : sy - 13 * s;
            l.Circle(hx, hy, 1.8 * s, kSkin);
        });
    }
    Inked(c, [&](Canvas& l) {  // the white scarf
        l.Ellipse(x, y - 27 * s, 5 * s, 2 * s, kWhite);
        l.ThickLine(x - f * 2 * s, y - 27 * s, x - f * 8 * s, y - 24 * s, 2 * s, kWhite);
    });
    Face face;
    face.facing = facing;
    face.eyes = eyes;
    face.mouth = 5;
    DrawFace(c, x, y - 33 * s, 6 * s, face);
    Inked(c, [&](Canvas& l) {  // leather flying helmet with goggles up
        l.Ellipse(x - f * 0.5 * s, y - 38.6 * s, 6.4 * s, 2.8 * s, kBrown);
        l.Rect(int(x - f * 6 * s - 1), int(y - 38 * s), int(x - f * 6 * s + 1), int(y - 31 * s), kBrown);
    });
    Inked(c, [&](Canvas& l) {
        l.Circle(x + f * 0.5 * s, y - 40.5 * s, 1.6 * s, kGreyLight);
        l.Circle(x + f * 4 * s, y - 40 * s, 1.6 * s, kGreyLight);
    });
    if (mud) {  // splashes of pig-pen mud
        for (int i = 0; i < 6; ++i) c.Circle(x + ((i * 37) % 11 - 5) * s, y - (8 + (i * 53) % 30) * s, 1.2 * s, kMud);
    }
}

// ---- bad.dta ------------------------------------------------------------------

// The commander's office, filling the picture window (174 x 83).
Canvas Office() {
    Canvas c(174, 83);
    c.Rect(0, 0, 173, 82, 229);                            // pale yellow wallpaper
    for (int x = 4; x < 174; x += 12) c.Rect(x, 0, x + 1, 49, 226);  // stripes
    c.Rect(0, 50, 173, 82, kBrownLight);                   // floorboards
    for (int y = 55; y < 83; y += 6) c.Rect(0, y, 173, y, kBrown);
    c.Rect(0, 48, 173, 50, kBrownDark);                    // skirting
    Inked(c, [](Canvas& l) {                               // the war map
        l.Rect(6, 4, 44, 30, kPaper);
        l.Polygon({{9, 8}, {22, 6}, {30, 12}, {41, 9}, {41, 27}, {24, 28}, {10, 24}}, 166);
        l.ThickLine(26, 6, 24, 28, 1.4, kRed);            // the front line
        for (int i = 0; i < 4; ++i) l.Rect(14 + i * 7, 14 + (i % 2) * 6, 15 + i * 7, 15 + (i % 2) * 6, kBlue);
    });
    Inked(c, [](Canvas& l) {                               // window with sky and a cloud
        l.Rect(140, 6, 167, 38, kWood);
        l.Rect(143, 9, 164, 35, 150);
        l.Ellipse(152, 20, 7, 3, kWhite);
        l.Rect(153, 9, 154, 35, kWood);
        l.Rect(143, 21, 164, 22, kWood);
    });
    Inked(c, [](Canvas& l) {                               // portrait of the King
        l.Rect(56, 6, 72, 26, kGold);
        l.Rect(58, 8, 70, 24, 33);
        l.Circle(64, 15, 4, kSkin);
        l.Polygon({{60, 11}, {61, 8}, {63, 10}, {64, 7}, {65, 10}, {67, 8}, {68, 11}}, kGold);
        l.Ellipse(64, 23, 5, 3, kRed);
    });
    // the commander's shoulders behind the desk (his head is drawn over them)
    Inked(c, [](Canvas& l) {
        l.Ellipse(48, 50, 19, 12, kKhaki);
        l.Rect(33, 44, 36, 46, kGold);                     // epaulettes
        l.Rect(60, 44, 63, 46, kGold);
        l.Rect(44, 40, 52, 47, kKhakiDark);                // collar and tie
        l.Polygon({{46, 41}, {50, 41}, {48, 52}}, kRedDark);
    });
    Inked(c, [](Canvas& l) {                               // the desk
        l.Rect(2, 55, 98, 60, kBrown);
        l.Rect(6, 60, 94, 82, kBrownDark);
        l.Rect(10, 63, 44, 80, kBrown);
        l.Rect(56, 63, 90, 80, kBrown);
        l.Rect(25, 70, 29, 71, kGold);
        l.Rect(71, 70, 75, 71, kGold);
    });
    Inked(c, [](Canvas& l) {                               // papers, inkwell, telephone
        l.Polygon({{10, 55}, {26, 53}, {28, 56}, {12, 58}}, kPaper);
        l.Rect(80, 50, 85, 55, kBlack);
        l.ThickLine(82, 50, 86, 44, 1, kWhite);           // quill
        l.Rect(64, 51, 70, 55, kBlack);                   // telephone
        l.Ellipse(67, 49, 4, 1.5, kBlack);
    });
    return c;
}

// The commander's head: three grumbles.
Canvas CommanderHead(int mood) {
    Canvas c(30, 28);
    Face f;
    f.skin = mood == 2 ? uint8_t(202) : uint8_t(kSkin);  // redder when he roars
    f.facing = 1;
    f.moustache = true;
    f.monocle = mood != 1;
    f.eyes = mood == 0 ? 4 : mood == 1 ? 1 : 2;
    f.mouth = mood == 0 ? 0 : mood == 1 ? 4 : 2;
    DrawFace(c, 14, 16, 10, f);
    Inked(c, [](Canvas& l) {  // peaked cap with the red band of the staff
        l.Ellipse(13, 6, 10, 4, kKhaki);
        l.Rect(4, 6, 23, 8, kRed);
        l.Rect(16, 9, 26, 10, kBlack);
    });
    if (mood == 2)  // steam from the ears
        for (int i = 0; i < 3; ++i) c.Circle(2 - i * 0.5, 12 - i * 3.5, 1.4 + i * 0.4, kWhite);
    return c;
}

// His arm, raised behind him with the riding crop.
Canvas CommanderArm() {
    Canvas c(18, 26);
    Inked(c, [](Canvas& l) {
        l.ThickLine(12, 24, 8, 10, 5, kKhaki);
        l.Circle(8, 8, 3, kSkin);
    });
    Inked(c, [](Canvas& l) { l.ThickLine(8, 8, 2, 0, 1.4, kBrownDark); });
    return c;
}

// Sweat drops flying off the pilot's head, three phases.
Canvas Sweat(int phase) {
    Canvas c(16, 16);
    for (int i = 0; i < 3; ++i) {
        const double t = ((phase + i) % 3) / 3.0;
        const double x = 2 + t * 11, y = 3 + t * t * 10 + i;
        Inked(c, [&](Canvas& l) {
            l.Ellipse(x, y, 1.4, 2, 186);
            l.Set(int(x), int(y - 2), 186);
        });
    }
    return c;
}

MK_GENERATOR(GenBad, "bad.dta") {
    BankBuilder b(9);
    b.Add(Office());
    for (int m = 0; m < 3; ++m) b.Add(CommanderHead(m));
    b.Add(CommanderArm());
    Canvas pilot(26, 48);
    Pilot(pilot, 13, 47, 46, -1, 0, 2);
    b.Add(pilot);
    for (int i = 0; i < 3; ++i) b.Add(Sweat(i));
    out.WriteData("bad.dta", b.Build());
}

// ---- capture.dta ----------------------------------------------------------------

Canvas Crow(int frame) {
    Canvas c(18, 12);
    Inked(c, [&](Canvas& l) {
        l.Ellipse(9, 7, 5, 2.4, kBlack + 2);
        l.Circle(14, 6, 2, kBlack + 2);
        l.Polygon({{16, 6}, {18, 7}, {16, 7.5}}, kGold);
        if (frame == 0) l.Polygon({{6, 6}, {2, 0}, {11, 5}}, kBlack + 3);
        else l.Polygon({{6, 7}, {1, 11}, {11, 8}}, kBlack + 3);
    });
    return c;
}

Canvas SmokeColumn() {
    Canvas c(24, 30);
    Inked(c, [](Canvas& l) {
        l.Circle(14, 24, 5, 134);
        l.Circle(10, 17, 5.5, 136);
        l.Circle(13, 10, 5, 138);
        l.Circle(9, 5, 4, 140);
    });
    c.Circle(12, 9, 2, 142);
    return c;
}

// The enemy's side: low hills, a trench with sandbags and barbed wire, a
// signpost and the wreck of our aircraft nose down on the right.
Canvas EnemyCountry() {
    Canvas c(174, 80);  // rows 27..106 of the window; the top stays sky
    c.Rect(0, 50, 173, 79, kGrass);
    Inked(c, [](Canvas& l) {  // far hills
        l.Polygon({{0, 38}, {30, 31}, {62, 36}, {96, 29}, {130, 35}, {173, 30}, {173, 79}, {0, 79}}, 33);
    });
    Inked(c, [](Canvas& l) {  // the near field
        l.Polygon({{0, 48}, {50, 44}, {110, 47}, {173, 43}, {173, 79}, {0, 79}}, kGrass);
        for (int i = 0; i < 12; ++i) l.Rect(6 + i * 14, 58 + (i * 5) % 12, 8 + i * 14, 58 + (i * 5) % 12, kGrassDark);
    });
    Inked(c, [](Canvas& l) {  // wrecked biplane, tail up, behind a mound (smoke rises here)
        l.Polygon({{150, 48}, {156, 26}, {161, 27}, {158, 48}}, kKhaki);
        l.Polygon({{154, 29}, {168, 24}, {169, 28}, {156, 32}}, kKhakiDark);
        l.Polygon({{140, 44}, {168, 40}, {169, 43}, {141, 47}}, 36);
        l.Circle(157, 36, 2.2, kWhite);
        l.Circle(157, 36, 1.3, kRed);
    });
    Inked(c, [](Canvas& l) {  // sandbagged trench across the front
        for (int i = 0; i < 13; ++i) l.Ellipse(7 + i * 13.2, 71, 7.2, 3.4, i % 2 ? 108 : 110);
        for (int i = 0; i < 12; ++i) l.Ellipse(13 + i * 13.2, 66, 7, 3.2, i % 2 ? 110 : 108);
    });
    for (int x = 2; x < 172; x += 3)  // barbed wire
        c.Set(x, 60 + ((x / 3) % 2), kGreyDark);
    for (int x = 5; x < 172; x += 24) {
        c.Rect(x, 55, x, 63, kBrownDark);
        c.Line(x - 2, 58, x + 2, 62, kGreyDark);
    }
    Inked(c, [](Canvas& l) {  // the signpost
        l.Rect(38, 40, 39, 58, kBrown);
        l.Polygon({{17, 32}, {67, 32}, {72, 39}, {67, 46}, {17, 46}}, kPaper);
    });
    StampTextCentred(c, 45, 39, "BERLIN", kInk);
    return c;
}

// The pilot with his hands up (0..3), then marched off by a guard (4..8).
Canvas Surrender(int step) {
    Canvas c(70, 42);
    if (step < 4) {
        Pilot(c, 35, 41, 34, 1, step == 0 ? 0 : step == 1 ? 1 : 2, step == 3 ? 3 : 2);
        if (step == 3)
            for (int i = 0; i < 2; ++i) c.Ellipse(44 + i * 4, 10 + i * 3, 1, 1.6, 186);
        return c;
    }
    const int t = step - 4;  // the pair walks off to the right
    Pilot(c, 30 + t * 6, 41, 34, 1, 2, 2);
    Soldier(c, 16 + t * 6, 41, 36, 1, kFritz, t % 2, true);
    return c;
}

// A big guard rising into view from the bottom of the window, facing inwards.
Canvas ForegroundGuard(int facing) {
    Canvas c(40, 44);
    const double x = 20, f = facing;
    Inked(c, [&](Canvas& l) {  // shoulders
        l.Ellipse(x, 42, 19, 12, kGrey);
        l.Rect(int(x - 4), 30, int(x + 4), 34, kGreyDark);
        l.Rect(int(x - 14), 34, int(x - 10), 36, kRedDark);  // collar patches
        l.Rect(int(x + 10), 34, int(x + 14), 36, kRedDark);
    });
    Face face;
    face.facing = facing;
    face.eyes = 4;
    face.mouth = 4;
    face.moustache = true;
    DrawFace(c, x, 22, 9, face);
    Inked(c, [&](Canvas& l) {  // the spiked helmet
        l.Ellipse(x, 14, 10, 6, 134);
        l.Rect(int(x - 11), 14, int(x + 11), 16, 134);
        l.Polygon({{x - f * 11, 15}, {x - f * 5, 15}, {x - f * 8, 19}}, 134);
        l.Polygon({{x - 2, 9}, {x + 2, 9}, {x, 1}}, kGold);
        l.Rect(int(x - 3), 10, int(x + 3), 11, kGold);
    });
    Inked(c, [&](Canvas& l) { l.Circle(x - f * 1, 14, 2.2, kGold); });  // eagle plate
    return c;
}

MK_GENERATOR(GenCapture, "capture.dta") {
    BankBuilder b(15);
    b.Add(EnemyCountry());
    b.Add(SmokeColumn());
    b.Add(ForegroundGuard(1));
    b.Add(ForegroundGuard(-1));
    b.Add(Crow(0));
    b.Add(Crow(1));
    for (int i = 0; i < 9; ++i) b.Add(Surrender(i));
    out.WriteData("capture.dta", b.Build());
}

// ---- pig.dta ----------------------------------------------------------------------

Canvas PigPen() {
    Canvas c(174, 83);
    c.Rect(0, 0, 173, 40, kSky);
    c.Rect(0, 40, 173, 82, kMud);
    Inked(c, [](Canvas& l) {  // clouds
        l.Ellipse(30, 10, 14, 5, kWhite);
        l.Ellipse(40, 8, 9, 5, kWhite);
        l.Ellipse(140, 14, 12, 4, kWhite);
    });
    Inked(c, [](Canvas& l) {  // the farmhouse behind
        l.Rect(10, 18, 52, 42, kPaper);
        l.Polygon({{6, 19}, {31, 4}, {56, 19}}, kRed);
        l.Rect(18, 26, 26, 33, 150);
        l.Rect(36, 28, 44, 42, kBrown);
        l.Rect(44, 8, 48, 14, kRedDark);  // chimney
    });
    Inked(c, [](Canvas& l) {  // hedge and field
        l.Rect(0, 38, 173, 46, kGrass);
        for (int i = 0; i < 18; ++i) l.Circle(5 + i * 10, 39, 5, kGrassDark);
    });
    Inked(c, [](Canvas& l) {  // the mud
        l.Polygon({{0, 50}, {40, 46}, {120, 48}, {173, 45}, {173, 82}, {0, 82}}, kMud);
        for (int i = 0; i < 9; ++i) l.Ellipse(10 + i * 19, 60 + (i * 7) % 18, 7, 2, kMudLight);
    });
    Inked(c, [](Canvas& l) {  // the wrecked biplane nose down in the mud, tail up
        l.Polygon({{84, 66}, {150, 24}, {156, 30}, {92, 72}}, kKhaki);
        l.Polygon({{146, 18}, {158, 10}, {163, 15}, {154, 29}}, kKhakiDark);
        l.Polygon({{82, 50}, {132, 46}, {133, 51}, {84, 56}}, 36);
        l.Polygon({{88, 62}, {126, 58}, {127, 63}, {90, 67}}, 35);
        l.Circle(136, 36, 3, kWhite);
        l.Circle(136, 36, 1.6, kRed);
    });
    Inked(c, [](Canvas& l) {  // the broken propeller
        l.ThickLine(76, 76, 88, 68, 2, kBrownLight);
        l.ThickLine(82, 70, 90, 80, 2, kBrownLight);
    });
    Inked(c, [](Canvas& l) {  // the fence along the front
        for (int x = 2; x < 174; x += 16) l.Rect(x, 60, x + 2, 82, kWood);
        l.Rect(0, 64, 173, 66, kBrownLight);
        l.Rect(0, 74, 173, 76, kBrownLight);
    });
    Inked(c, [](Canvas& l) {  // the pig's body in the foreground (its head is drawn over it)
        l.Ellipse(60, 70, 20, 11, kPink);
        l.Ellipse(60, 66, 14, 4, kPinkLight);
        l.Rect(46, 78, 50, 82, kPinkDark);
        l.Rect(68, 78, 72, 82, kPinkDark);
        l.Line(80, 66, 84, 62, kPinkDark);
        l.Line(84, 62, 82, 60, kPinkDark);
    });
    c.Ellipse(56, 76, 5, 1.5, kMud);
    return c;
}

// The pig's head: 0 calm, 1 sniffing snout up, 2 "oink".
Canvas PigHead(int mood) {
    Canvas c(26, 22);
    Inked(c, [&](Canvas& l) {
        l.Circle(14, 12, 8, kPink);
        l.Polygon({{8, 6}, {7, 0}, {12, 4}}, kPinkDark);  // ears
        l.Polygon({{18, 5}, {21, 0}, {21, 6}}, kPinkDark);
    });
    Inked(c, [&](Canvas& l) { l.Ellipse(6, mood == 1 ? 11 : 13, 4, 3.4, kPinkLight); });  // snout
    c.Set(5, mood == 1 ? 10 : 12, kPinkDark);
    c.Set(7, mood == 1 ? 10 : 12, kPinkDark);
    c.Set(12, 9, kInk);
    c.Set(16, 9, kInk);
    if (mood == 2) {
        Inked(c, [](Canvas& l) { l.Ellipse(9, 18, 3, 2, kRedDark); });
    } else {
        c.Line(8, 18, 12, 18, kPinkDark);
    }
    return c;
}

// The mud-caked pilot in the wreck: five expressions.
Canvas MuddyPilot(int mood) {
    Canvas c(26, 24);
    Inked(c, [](Canvas& l) { l.Ellipse(13, 21, 11, 4, kMud); });  // shoulders in the cockpit
    Face f;
    f.skin = mood == 2 ? uint8_t(kSkin) : uint8_t(kMudLight + 3);
    f.facing = -1;
    f.eyes = mood == 1 ? 1 : mood == 4 ? 3 : 2;
    f.mouth = mood == 2 ? 2 : mood == 3 ? 4 : 0;
    DrawFace(c, 13, 12, 7, f);
    Inked(c, [](Canvas& l) {
        l.Ellipse(13, 6, 7, 3, kBrown);
        l.Circle(10, 5, 1.8, kGreyLight);
        l.Circle(15, 5, 1.8, kGreyLight);
    });
    if (mood == 2)  // spitting out mud
        for (int i = 0; i < 3; ++i) c.Circle(2 + i * 1.5, 16 - i * 2, 1, kMud);
    if (mood == 3)  // dripping mud
        for (int i = 0; i < 3; ++i) c.Rect(8 + i * 4, 17, 8 + i * 4, 19 + i, kMud);
    return c;
}

// Flies buzzing round the pig: six steps of their loop.
Canvas Flies(int step) {
    Canvas c(22, 14);
    for (int i = 0; i < 3; ++i) {
        const double t = (step + i * 2) * 3.14159 / 3;
        const double x = 11 + std::cos(t) * (8 - i), y = 7 + std::sin(t * (i + 1)) * 4;
        c.Set(int(x), int(y), kInk);
        c.Set(int(x) + 1, int(y), kInk);
        c.Set(int(x), int(y) - 1, kWhite);
    }
    return c;
}

MK_GENERATOR(GenPig, "pig.dta") {
    BankBuilder b(15);
    for (int i = 0; i < 5; ++i) b.Add(MuddyPilot(i));
    for (int i = 0; i < 6; ++i) b.Add(Flies(i));
    for (int i = 0; i < 3; ++i) b.Add(PigHead(i));
    b.Add(PigPen());
    out.WriteData("pig.dta", b.Build());
}

// ---- hay.dta ----------------------------------------------------------------------

// The pilot's legs kicking out of the haystack: two positions.
Canvas KickingLegs(int frame) {
    Canvas c(18, 20);
    for (int leg = 0; leg < 2; ++leg) {
        const double a = (frame ? 0.5 : -0.2) + leg * (frame ? -0.7 : 0.6);
        const double ex = 14 - std::cos(a) * 11, ey = 14 - std::sin(a) * 11;
        Inked(c, [&](Canvas& l) { l.ThickLine(15, 15 + leg * 2, ex, ey, 3.4, kKhakiDark); });
        Inked(c, [&](Canvas& l) { l.Ellipse(ex - 1, ey, 2.6, 1.8, kBrownDark); });
    }
    return c;
}

// The left half of the farmyard: field and the haystack with our aircraft's
// tail sticking out of it. Drawn centred at (118, 83), so rows 0..15 rise
// above the field into the sky and rows past 63 fall outside the window.
Canvas HaystackHalf() {
    Canvas c(94, 80);
    const double t = 16;  // the top of the field
    Inked(c, [t](Canvas& l) { l.Rect(0, int(t) + 4, 93, 63, kGrass); });
    for (int i = 0; i < 8; ++i) c.Rect(4 + i * 12, 26 + (i * 7) % 30, 6 + i * 12, 26 + (i * 7) % 30, kGrassDark);
    Inked(c, [t](Canvas& l) {  // hedge on the horizon
        for (int i = 0; i < 10; ++i) l.Circle(4 + i * 10, t + 4, 4.5, kGrassDark);
    });
    // Our aircraft, nose first in the stack: the rear fuselage with its
    // roundel, the tailplane, and the fin with the striped rudder standing
    // up, all clear of the right half's grass (from x 81).
    Inked(c, [](Canvas& l) {  // the fuselage, tapering to the tail, and the skid
        l.Line(75, 27, 73, 31, kBrownDark);
        l.Polygon({{46, 30}, {79, 21}, {79, 25}, {48, 42}}, kKhaki);
        l.Polygon({{48, 38}, {79, 24}, {79, 25}, {48, 42}}, kKhakiDark);
        l.Circle(63, 29.5, 3.7, kBlue);
        l.Circle(63, 29.5, 2.5, kWhite);
        l.Circle(63, 29.5, 1.2, kRed);
    });
    Inked(c, [](Canvas& l) {  // the fin and the rudder: blue, white and red
        l.Polygon({{65, 23}, {69, 12}, {72, 8}, {72, 22}}, kKhaki);
        l.Polygon({{72, 8}, {74, 7}, {74, 22}, {72, 22}}, kBlue);
        l.Polygon({{74, 7}, {76, 7}, {76, 22}, {74, 22}}, kWhite);
        l.Polygon({{76, 7}, {78, 8}, {79, 11}, {79, 21}, {76, 22}}, kRed);
    });
    Inked(c, [](Canvas& l) {  // the tailplane, seen from a little above
        l.Polygon({{60, 27}, {68, 23}, {80, 22}, {80, 25}, {70, 29}}, kKhakiLight);
        l.Line(70, 28, 79, 25, kKhaki);
    });
    Inked(c, [t](Canvas& l) {  // the haystack
        l.Polygon({{0, t + 44}, {6, t + 20}, {22, t + 8}, {44, t + 6}, {60, t + 16}, {68, t + 44}}, kHay);
        for (int i = 0; i < 14; ++i) {
            const double x = 6 + (i * 23) % 56, y = t + 14 + (i * 11) % 28;
            l.Line(int(x), int(y), int(x + 5), int(y + 2), kHayDark);
        }
        l.Ellipse(26, t + 12, 12, 3, kHayLight);
    });
    Inked(c, [t](Canvas& l) {  // straw flying, and wisps caught on the fuselage
        l.Line(14, int(t) + 4, 18, int(t) + 2, kHayLight);
        l.Line(34, int(t) - 2, 36, int(t) + 1, kHayLight);
        l.Line(72, 20, 75, 23, kHayLight);
        l.Line(49, 21, 53, 20, kHayLight);
    });
    return c;
}

// The right half: the farm cart, the fence and the farmer's body.
Canvas FarmerHalf() {
    Canvas c(96, 54);  // rows 59..112 (the window ends at 106)
    Inked(c, [](Canvas& l) { l.Rect(0, 1, 95, 53, kGrass); });
    Inked(c, [](Canvas& l) {
        for (int i = 0; i < 10; ++i) l.Circle(4 + i * 10, 1, 4.5, kGrassDark);
    });
    for (int i = 0; i < 7; ++i) c.Rect(6 + i * 13, 16 + (i * 9) % 28, 8 + i * 13, 16 + (i * 9) % 28, kGrassDark);
    Inked(c, [](Canvas& l) {  // the cart
        l.Rect(64, 14, 95, 26, kWood);
        l.Rect(64, 10, 66, 26, kBrownDark);
        l.Circle(74, 30, 7, kBrownDark);
        l.Circle(74, 30, 5, kBrownLight);
    });
    Inked(c, [](Canvas& l) { l.Ellipse(82, 12, 16, 4, kHay); });  // hay on the cart
    Inked(c, [](Canvas& l) {  // the farmer's body under his head (screen (204, 65))
        l.Polygon({{45, 12}, {59, 12}, {61, 32}, {43, 32}}, kBlue);  // smock
        l.Rect(46, 32, 50, 44, kBrownDark);
        l.Rect(54, 32, 58, 44, kBrownDark);
        l.Rect(45, 44, 51, 46, kBlack);
        l.Rect(53, 44, 59, 46, kBlack);
    });
    return c;
}

// The farmer's head and raised arm with the pitchfork: two shakes.
Canvas AngryFarmer(int frame) {
    Canvas c(30, 26);
    const double lift = frame ? 3 : 0;
    Inked(c, [&](Canvas& l) {  // the arm and the pitchfork
        l.ThickLine(22, 24, 25, 8 - lift, 3, kBlue);
        l.ThickLine(26, 22 - lift, 26, 0, 1.4, kBrown);
        l.Rect(23, 0, 29, 1, kGreyLight);
        for (int i = 0; i < 3; ++i) l.Rect(23 + i * 3, 0, 23 + i * 3, 3, kGreyLight);
    });
    Face f;
    f.facing = -1;
    f.eyes = 4;
    f.mouth = frame ? 2 : 1;
    f.skin = 201;
    DrawFace(c, 12, 15, 8, f);
    Inked(c, [](Canvas& l) {  // flat cap and whiskers
        l.Ellipse(12, 8, 9, 3, kBrown);
        l.Rect(2, 9, 10, 10, kBrown);
    });
    return c;
}

MK_GENERATOR(GenHay, "hay.dta") {
    BankBuilder b(6);
    b.Add(KickingLegs(0));
    b.Add(KickingLegs(1));
    b.Add(HaystackHalf());
    b.Add(FarmerHalf());
    b.Add(AngryFarmer(0));
    b.Add(AngryFarmer(1));
    out.WriteData("hay.dta", b.Build());
}

// ---- award.dta -------------------------------------------------------------------

// The palace steps: columns, the red carpet, two guardsmen, and our pilot's
// body standing to attention on the right (his head is drawn over it).
Canvas Palace() {
    Canvas c(174, 80);  // rows 26..105
    Inked(c, [](Canvas& l) {  // the façade
        l.Rect(0, 0, 173, 52, 244);
        for (int x = 6; x < 174; x += 28) {
            l.Rect(x, 6, x + 8, 52, kWhite);
            l.Rect(x - 2, 4, x + 10, 6, 246);
        }
        l.Rect(0, 0, 173, 3, 246);
    });
    Inked(c, [](Canvas& l) {  // steps and the red carpet
        l.Rect(0, 52, 173, 79, kGreyLight);
        for (int y = 58; y < 80; y += 6) l.Rect(0, y, 173, y, kGrey);
        l.Polygon({{60, 52}, {120, 52}, {140, 79}, {40, 79}}, kRed);
    });
    for (int side = 0; side < 2; ++side) {  // the guardsmen in bearskins
        const double x = side ? 160 : 14;
        Inked(c, [&](Canvas& l) {
            l.Rect(int(x - 4), 48, int(x + 4), 66, kRed);
            l.Rect(int(x - 4), 66, int(x - 1), 76, kBlack + 2);
            l.Rect(int(x + 1), 66, int(x + 4), 76, kBlack + 2);
        });
        Inked(c, [&](Canvas& l) { l.Circle(x, 44, 3.4, kSkin); });
        Inked(c, [&](Canvas& l) { l.Ellipse(x, 36, 4.5, 7, kBlack + 2); });
        Inked(c, [&](Canvas& l) { l.ThickLine(x + 6, 70, x + 6, 34, 1.2, kGreyLight); });
    }
    Inked(c, [](Canvas& l) {  // our pilot's body (head at screen (186, 55), chest at (176, 90))
        l.Polygon({{96, 38}, {118, 38}, {120, 70}, {94, 70}}, kKhaki);
        l.Rect(94, 56, 120, 58, kBrownDark);
        l.Rect(97, 70, 103, 78, kKhakiDark);
        l.Rect(111, 70, 117, 78, kKhakiDark);
        l.ThickLine(96, 40, 92, 66, 4, kKhakiDark);  // arms at the sides
        l.ThickLine(118, 40, 122, 66, 4, kKhakiDark);
    });
    Inked(c, [](Canvas& l) { l.Ellipse(107, 38, 8, 3, kWhite); });  // scarf
    return c;
}

// Our pilot's head: 0 proud, 1 a blink, 2..6 the pin going in.
Canvas PilotHead(int step) {
    Canvas c(24, 24);
    Face f;
    f.facing = -1;
    static const int kEyes[] = {0, 1, 2, 3, 3, 1, 3};
    static const int kMouth[] = {3, 3, 5, 1, 2, 4, 2};
    f.eyes = kEyes[step];
    f.mouth = kMouth[step];
    f.skin = step >= 4 ? uint8_t(202) : uint8_t(kSkin);
    f.tears = step >= 5;
    DrawFace(c, 12, 14, 8, f);
    Inked(c, [](Canvas& l) {
        l.Ellipse(12, 7, 8, 3, kBrown);
        l.Circle(9, 4, 2, kGreyLight);
        l.Circle(14, 4, 2, kGreyLight);
    });
    if (step == 4 || step == 6)  // steam
        for (int i = 0; i < 2; ++i) c.Circle(21 + i, 8 - i * 4, 1.5, kWhite);
    return c;
}

// The King: 0 standing, 1..4 reaching out and pinning the medal.
Canvas King(int step) {
    Canvas c(44, 50);
    const double x = 18;
    Inked(c, [&](Canvas& l) {  // ermine robe
        l.Polygon({{x - 9, 16}, {x + 9, 16}, {x + 14, 49}, {x - 14, 49}}, kRed);
        l.Rect(int(x - 14), 45, int(x + 14), 49, kWhite);
        for (int i = 0; i < 6; ++i) l.Set(int(x - 12 + i * 5), 47, kInk);
        l.Ellipse(x, 17, 10, 3, kWhite);
    });
    const double reach = step / 4.0;
    Inked(c, [&](Canvas& l) {  // the arm with the medal pin
        const double hx = x + 8 + reach * 16, hy = 28 - reach * 2;
        l.ThickLine(x + 6, 20, hx, hy, 3.4, kRed);
        l.Circle(hx + 1.5, hy, 2, kSkin);
        if (step < 4) {
            l.Circle(hx + 4, hy - 1, 2.2, kGold);
            l.Rect(int(hx + 3), int(hy - 5), int(hx + 5), int(hy - 3), kBlue);
        }
    });
    Face f;
    f.facing = 1;
    f.eyes = step == 3 ? 1 : 0;
    f.mouth = 3;
    DrawFace(c, x, 10, 6.5, f);
    Inked(c, [&](Canvas& l) { l.Ellipse(x + 2, 15, 5.5, 3.5, kBrownLight); });  // beard
    Inked(c, [&](Canvas& l) {  // the crown
        l.Polygon({{x - 6, 5}, {x - 7, -1}, {x - 3, 2}, {x, -2}, {x + 3, 2}, {x + 7, -1}, {x + 6, 5}}, kGold);
        l.Set(int(x), 2, kRed);
    });
    return c;
}

Canvas PinnedMedal() {
    Canvas c(8, 12);
    Inked(c, [](Canvas& l) {
        l.Rect(2, 0, 5, 4, kBlue);
        l.Rect(3, 0, 4, 4, kRed);
        l.Circle(3.5, 8, 3, kGold);
    });
    c.Set(3, 7, kGoldDark);
    return c;
}

Canvas Poink() {
    Canvas c(80, 32);
    Inked(c, [](Canvas& l) {
        std::vector<std::pair<double, double>> star;
        for (int i = 0; i < 24; ++i) {
            const double a = i * 3.14159 / 12, r = i % 2 ? 32 : 39;
            star.push_back({40 + std::cos(a) * r, 16 + std::sin(a) * r * 0.38});
        }
        l.Polygon(star, kGold + 8);
    });
    StampTextCentred(c, 41, 16, "POINK!", kRed);
    return c;
}

MK_GENERATOR(GenAward, "award.dta") {
    BankBuilder b(15);
    b.Add(Palace());
    for (int i = 0; i < 7; ++i) b.Add(PilotHead(i));
    for (int i = 0; i < 5; ++i) b.Add(King(i));
    b.Add(PinnedMedal());
    b.Add(Poink());
    out.WriteData("award.dta", b.Build());
}
}  // namespace

}  // namespace mk
