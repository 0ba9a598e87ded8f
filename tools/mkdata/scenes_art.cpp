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
    kInk = 1,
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

using Pts = std::vector<std::pair<double, double>>;

// Draws one part of a figure on its own layer, outlines it and lays it over
// the canvas: every part gets its own ink edge, which keeps small figures
// readable.
template <class F>
void Inked(Canvas& c, F draw) {
    Canvas layer(c.w, c.h);
    draw(layer);
    layer.Outline(kInk);
    c.Blit(layer, 0, 0);
}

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
        c.Rect(int(x - 1), int(hy + 2), int(x + 1), int(hy + 2), ph % 2 ? kRedDark : kInk);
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
}  // namespace

}  // namespace mk
