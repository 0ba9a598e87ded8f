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
    kKhakiDark = 211, kKhaki = 214, kKhakiLight = 217,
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

// A round cartoon head centred at (cx, cy), facing left (-1) or right (+1).
void Head(Canvas& c, double cx, double cy, double r, int facing, uint8_t skin = kSkin) {
    c.Circle(cx, cy, r, skin);
    c.Circle(cx + facing * r * 0.95, cy + r * 0.15, r * 0.32, skin);  // nose
    c.Set(int(cx + facing * r * 0.35), int(cy - r * 0.2), kInk);     // eye
}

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
    Biplane(c, 18, 9, 30, -1, kKhaki, kKhakiDark);
    Biplane(c, 40, 14, 26, -1, kKhakiLight, kKhaki);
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

}  // namespace

}  // namespace mk
