// main.scn and main.dta: the airfield of the main menu. Its objects are the
// menu's hot areas: the tree and signpost towards DOS (top left), the biplane
// in the hangar door and the little scout (fly mission), the pilots at their
// tea and the pilots' hut (select pilot), and the orders tent (receive
// mission orders). main.dta holds the small animations that play on them,
// and the bugler of the hall of fame.
#include <cmath>
#include <stdexcept>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

constexpr uint8_t kGrass = 42, kGrassLight = 44, kGrassDark = 39;
constexpr uint8_t kCanvas = 121, kCanvasLight = 124, kCanvasDark = 117;
constexpr uint8_t kWood = 102, kWoodLight = 105, kWoodDark = 99;
constexpr uint8_t kKhaki = 107, kKhakiLight = 109, kKhakiDark = 104;
constexpr uint8_t kSkin = 201, kSkinDark = 198;

void Cloud(Canvas& c, double x, double y, double s) {
    Canvas l(c.w, c.h);
    const double puffs[][3] = {{0, 0, 9}, {10, -5, 11}, {22, -2, 9}, {30, 3, 7}, {-9, 4, 6}, {12, 5, 8}, {22, 6, 7}};
    for (auto& p : puffs) l.Circle(x + p[0] * s, y + p[1] * s, p[2] * s, 252);
    for (int yy = 0; yy < l.h; ++yy)
        for (int xx = 0; xx < l.w; ++xx)
            if (l.Get(xx, yy) && yy > y + 5 * s) l.Set(xx, yy, 186);
    l.EdgeShade(0, 1, -2);
    l.Outline(183);
    c.Blit(l, 0, 0);
}

// A soft shadow on the ground: the ground under the ellipse a few shades
// darker.
void GroundShadow(Canvas& c, double cx, double cy, double rx, double ry) {
    Canvas m(c.w, c.h);
    m.Ellipse(cx, cy, rx, ry, 1);
    for (size_t i = 0; i < c.px.size(); ++i)
        if (m.px[i] && c.px[i] >= 16) c.px[i] = Shade(c.px[i], -3);
}

// ---- the static scene ----

void SkyAndGround(Canvas& c) {
    for (int y = 0; y < 108; ++y) c.Rect(0, y, 319, y, uint8_t(145 + std::min(12, y / 9)));
    Cloud(c, 282, 48, 1.1);
    Cloud(c, 112, 60, 0.7);
    // A far tree line along the horizon.
    Canvas far(c.w, c.h);
    for (int x = 0; x < 320; ++x) {
        double t = 3 * std::sin(x * 0.21) + 2 * std::sin(x * 0.077 + 1) + 1.5 * std::sin(x * 0.5);
        far.Rect(x, int(99 + t), x, 110, 36);
    }
    far.EdgeShade(0, -1, 3);
    c.Blit(far, 0, 0);
    // The field in broad mown stripes, lighter towards the viewer.
    const int bands[] = {108, 116, 126, 140, 160, 200};
    for (int i = 0; i + 1 < 6; ++i) c.Rect(0, bands[i], 319, bands[i + 1] - 1, i % 2 ? kGrass : uint8_t(kGrass + 1));
    c.Rect(0, 108, 319, 108, kGrassDark);
    // Tufts of grass here and there.
    const int tufts[][2] = {{20, 150}, {120, 172}, {214, 150}, {40, 186}, {140, 128}, {228, 180}, {110, 140}, {12, 124}};
    for (auto& t : tufts) {
        c.Line(t[0], t[1], t[0] - 2, t[1] - 3, kGrassDark);
        c.Line(t[0] + 1, t[1], t[0] + 1, t[1] - 4, kGrassDark);
        c.Line(t[0] + 2, t[1], t[0] + 4, t[1] - 3, kGrassDark);
    }
    // The apron of beaten earth in front of the hangar.
    c.Polygon({{84, 110}, {222, 110}, {240, 124}, {70, 124}}, 106);
    c.Polygon({{70, 124}, {240, 124}, {238, 125}, {72, 125}}, 103);
}

// The big canvas hangar: pitched roof, the squadron's sign board across it
// (the game fills the board's white face with the label), curtains drawn
// back from the door.
void Hangar(Canvas& c) {
    Inked(c, [](Canvas& l) {
        l.Polygon({{60, 46}, {150, 6}, {240, 46}}, kCanvas);
        l.Rect(68, 44, 232, 112, kCanvasLight);
    });
    // Roof seams and shading, wall seams.
    for (int x = 70; x <= 230; x += 12)
        for (int y = 0; y < 112; ++y) {
            if (c.Get(x, y) == kCanvas) c.Set(x, y, kCanvasDark);
            if (c.Get(x, y) == kCanvasLight && y > 46) c.Set(x, y, kCanvas);
        }
    c.Rect(62, 45, 238, 46, kCanvasDark);
    // The dark inside, its wooden frame, and the drawn-back curtains.
    c.Rect(98, 54, 222, 111, 130);
    c.Rect(98, 54, 222, 57, 97);
    c.Rect(100, 58, 103, 111, 97);
    c.Rect(217, 58, 220, 111, 97);
    for (int x = 112; x < 212; x += 24) c.Line(x, 58, x + 12, 70, 132);
    Inked(c, [](Canvas& l) {
        l.Polygon({{98, 52}, {114, 52}, {108, 78}, {112, 112}, {94, 112}}, kCanvas);
        l.Polygon({{206, 52}, {222, 52}, {226, 112}, {208, 112}, {212, 78}}, kCanvas);
        l.Line(103, 56, 100, 110, kCanvasDark);
        l.Line(108, 56, 104, 110, kCanvasDark);
        l.Line(216, 56, 220, 110, kCanvasDark);
        l.Line(211, 56, 214, 110, kCanvasDark);
    });
    // Guy ropes and pegs.
    c.Line(60, 46, 48, 112, 118);
    c.Line(240, 46, 252, 112, 118);
    // The sign board, on two posts.
    c.Rect(78, 30, 80, 40, kWoodDark);
    c.Rect(240, 30, 242, 36, kWoodDark);
    c.Rect(57, 7, 263, 31, kInk);
    c.Rect(58, 8, 262, 30, kWood);
    c.Rect(58, 8, 262, 8, kWoodLight);
    c.Rect(59, 9, 261, 29, kInk);
    c.Rect(60, 10, 260, 28, 255);
    for (int x : {62, 258})
        for (int y : {12, 26}) c.Set(x, y, 120);
}

void Tree(Canvas& c) {
    // The hillock the tree stands on.
    {
        Canvas l(c.w, c.h);
        l.Ellipse(22, 118, 60, 30, kGrass + 1);
        l.Outline(kInk);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (l.Get(x, y) == kInk && y > 104) l.Set(x, y, c.Get(x, y));
        for (int y = 0; y < 108; ++y)
            for (int x = 0; x < 100; ++x)
                if (l.Get(x, y) == kGrass + 1 && l.Get(x, y - 2) == kInk) l.Set(x, y, kGrassLight);
        c.Blit(l, 0, 0);
    }
    Inked(c, [](Canvas& l) {
        l.Polygon({{8, 100}, {12, 60}, {10, 34}, {26, 34}, {23, 60}, {28, 100}}, kWoodDark);
        l.Polygon({{20, 46}, {36, 30}, {38, 33}, {24, 50}}, kWoodDark);
        l.Line(16, 62, 15, 92, 97);
        l.Line(21, 70, 22, 94, 97);
    });
    Inked(c, [](Canvas& l) {
        const double blobs[][3] = {{20, 20, 20}, {44, 16, 16}, {8, 34, 14}, {36, 36, 15}, {56, 32, 10}, {28, 6, 13}, {-2, 12, 12}};
        for (auto& b : blobs) l.Circle(b[0], b[1], b[2], 35);
        const double lights[][3] = {{16, 12, 9}, {40, 10, 7}, {26, 2, 6}, {4, 28, 6}, {34, 30, 6}};
        for (auto& b : lights) l.Circle(b[0], b[1], b[2], 38);
        l.EdgeShade(0, 1, -3);
    });
    // The signpost: the way to DOS, and the way to the front.
    Inked(c, [](Canvas& l) {
        l.Rect(44, 50, 47, 104, kWood);
        l.Polygon({{14, 63}, {22, 56}, {56, 56}, {56, 70}, {22, 70}}, kWoodLight);
        l.Polygon({{40, 74}, {62, 74}, {68, 80}, {62, 86}, {40, 86}}, kWoodLight);
    });
    StampText(c, 28, 63, "DOS", kInk);
    c.Rect(46, 50, 46, 104, kWoodLight);
    c.Line(44, 79, 64, 79, 103);
    c.Line(44, 81, 64, 81, 103);
}

void Hut(Canvas& c) {
    Inked(c, [](Canvas& l) {
        l.Rect(272, 72, 276, 86, 118);
        l.Rect(243, 90, 280, 106, kWood);
        l.Polygon({{238, 92}, {252, 80}, {272, 80}, {285, 92}}, 70);
    });
    for (int y = 93; y <= 106; y += 3) c.Rect(244, y, 279, y, kWoodDark);
    for (int y = 82; y <= 90; y += 3)
        for (int x = 240; x < 284; ++x)
            if (c.Get(x, y) == 70) c.Set(x, y, 67);
    Inked(c, [](Canvas& l) {
        l.Rect(249, 95, 256, 106, 97);
        l.Rect(264, 94, 274, 101, 183);
        l.Rect(269, 94, 269, 101, kWood);
        l.Rect(264, 97, 274, 97, kWood);
    });
    c.Set(255, 101, 219);
    // Smoke from the stove.
    for (auto [x, y, r] : {std::tuple{275.0, 66.0, 3.0}, {279.0, 58.0, 4.0}, {285.0, 49.0, 5.0}}) c.Circle(x, y, r, 125);
}

// The scout in the lower left, red and cocky.
void Scout(Canvas& c) {
    PlaneLook red;
    red.body = 72;
    red.bodyDark = 68;
    red.wing = 75;
    red.wingDark = 70;
    red.trim = 120;
    red.pilot = false;
    red.propMoving = false;
    Canvas p(c.w, c.h);
    DrawBiplane(p, 10, 60, 1.0, red, 0.78);
    Canvas plane = p.Trimmed().Mirrored();
    c.Blit(plane, 56, 160 - plane.h + 1);
}

// The big biplane in the hangar door.
void BigPlane(Canvas& c) {
    PlaneLook ours;
    ours.body = 215;
    ours.bodyDark = 211;
    ours.wing = 245;
    ours.wingDark = 240;
    ours.pilot = false;
    ours.propMoving = false;
    Canvas p(c.w, c.h);
    DrawBiplane(p, 10, 60, 1.92, ours, 1.45);
    Canvas plane = p.Trimmed().Mirrored();
    c.Blit(plane, 116, 112 - plane.h);
}

// ---- the animated objects, each drawn in pose k (0 is the pose of the
// static screen) ----

// Script 2 at (49, 94): a Tommy digs his way out of the hillock, looks about,
// tips his helmet and drops back down. 25 poses.
void AwolPose(Canvas& c, int k) {
    const double hx = 57, hy = 101;
    // The hole, always there.
    Inked(c, [&](Canvas& l) { l.Ellipse(hx, hy, 9, 3.2, 97); });
    c.Ellipse(hx, hy + 0.5, 7, 2.2, 1);
    if (k == 0 || k >= 24) return;
    // How far he is out of the hole: up, stay, down.
    static const int rise[25] = {0, 0, 2, 5, 8, 11, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 11, 7, 3, 0, 0};
    int r = rise[k];
    if (k <= 2 || k == 23) {
        // Earth flying out of the hole.
        for (int i = 0; i < 5; ++i) {
            double a = kPi + (i + 0.5) * kPi / 5;
            double dist = (k == 23 ? 4 : 3 + 3 * k);
            c.Circle(hx + std::cos(a) * dist * 1.3, hy - 2 + std::sin(a) * dist, 1.2, 100);
        }
    }
    if (r == 0) return;
    // Looking: 0 ahead, -1 left, +1 right.
    int look = 0;
    if (k >= 7 && k <= 9) look = -1;
    if (k >= 10 && k <= 12) look = 1;
    bool tip = k >= 15 && k <= 18;
    Canvas l(c.w, c.h);
    double top = hy - r;
    l.Rect(int(hx - 5), int(top + 7), int(hx + 5), int(hy), kKhaki);
    l.Circle(hx + look, top + 4, 4.2, kSkin);
    l.Set(int(hx + look * 2 - 1), int(top + 3), kInk);
    l.Set(int(hx + look * 2 + 2), int(top + 3), kInk);
    l.Circle(hx + look * 3 + 0.5, top + 5, 1.4, kSkinDark);
    if (tip) {
        l.Stroke({{hx + 4, top + 9}, {hx + 8, top + 3}, {hx + 6, top - 2}}, 2, kSkin);
        l.Ellipse(hx + 3, top - 3, 6, 1.8, kKhakiDark);
        l.Ellipse(hx + 3, top - 4.5, 3, 1.8, kKhakiDark);
    } else {
        l.Ellipse(hx + look, top + 1, 7, 1.8, kKhakiDark);
        l.Ellipse(hx + look, top - 0.5, 3.5, 2.2, kKhakiDark);
    }
    l.Outline(kInk);
    // Only the part above the rim of the hole shows.
    for (int y = int(hy) + 1; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) l.Set(x, y, 0);
    for (int y = int(hy) - 1; y <= int(hy); ++y)
        for (int x = int(hx - 8); x <= int(hx + 8); ++x)
            if (l.Get(x, y) == kInk && std::abs(x - hx) > 5) l.Set(x, y, 0);
    c.Blit(l, 0, 0);
}

// The orders tent (static part).
void Tent(Canvas& c) {
    Inked(c, [](Canvas& l) {
        l.Polygon({{250, 194}, {284, 128}, {319, 160}, {319, 196}}, kKhaki);
        l.Polygon({{284, 128}, {319, 122}, {319, 160}}, kKhakiDark);
        l.Rect(283, 112, 284, 130, kWoodDark);
    });
    c.Line(250, 194, 240, 199, 118);
    // The flag of headquarters.
    Inked(c, [](Canvas& l) {
        l.Rect(285, 112, 298, 120, 20);
        l.Line(285, 112, 298, 120, 255);
        l.Line(285, 120, 298, 112, 255);
        l.Rect(285, 115, 298, 117, 255);
        l.Rect(290, 112, 292, 120, 255);
        l.Rect(285, 116, 298, 116, 72);
        l.Rect(291, 112, 291, 120, 72);
    });
    // Seams.
    c.Line(284, 130, 268, 195, kKhakiDark);
    c.Line(284, 130, 300, 196, kKhakiDark);
    StampText(c, 304, 172, "HQ", 97);
}

// Script 0 at (270, 161): the tent's door flap opens and the general leans
// out waving the orders. 20 poses (the game plays them forward and back).
void TentPose(Canvas& c, int k) {
    // The door: a dark triangle that the flap covers when closed.
    double open = std::clamp(k / 7.0, 0.0, 1.0);
    const double ax = 284, ay = 136, bl = 270, br = 298, by = 193;
    c.Polygon({{ax, ay}, {br, by}, {bl, by}}, 129);
    // The flap, rolled back as it opens.
    Inked(c, [&](Canvas& l) {
        double edge = bl + (br - bl) * (1 - open);
        l.Polygon({{ax, ay}, {edge + (ax - edge) * 0.15, by}, {bl, by}}, kKhakiLight);
        if (open > 0) l.Stroke({{ax - 1, ay + 4}, {bl + 2 + open * 2, by - 2}}, 2 + open * 3, kKhaki);
    });
    if (k >= 6) {
        int lean = std::min(k - 6, 5);
        double hx = 288 - lean * 1.6, hy = 163 - lean * 0.8;
        Canvas l(c.w, c.h);
        // Red-tabbed tunic, the cap with its red band, the walrus moustache.
        l.Polygon({{hx - 6, hy + 6}, {hx + 6, hy + 6}, {hx + 8, 193}, {hx - 7, 193}}, kKhaki);
        l.Rect(int(hx - 5), int(hy + 6), int(hx - 3), int(hy + 8), 72);
        l.Circle(hx, hy, 6.5, kSkin);
        l.Circle(hx - 5, hy + 0.5, 1.8, 203);
        l.Ellipse(hx - 2, hy + 2.6, 4.5, 1.6, 252);
        l.Set(int(hx - 2), int(hy - 1), kInk);
        l.Set(int(hx + 1), int(hy - 1), kInk);
        l.Ellipse(hx, hy - 6, 7.5, 2.6, kKhakiDark);
        l.Rect(int(hx - 7), int(hy - 6), int(hx + 7), int(hy - 5), 72);
        l.Rect(int(hx - 9), int(hy - 4), int(hx - 3), int(hy - 4), 97);
        // The arm with the orders, waving with the later poses.
        int wave = k < 12 ? 0 : (k % 4 < 2 ? 0 : 1);
        double ex = hx - 10, ey = hy + 4 - wave * 4;
        l.Stroke({{hx - 4, hy + 8}, {ex, ey + 4}, {ex - 2, ey - 1}}, 2.6, kKhaki);
        l.Rect(int(ex - 9), int(ey - 9), int(ex - 1), int(ey - 2), 252);
        l.Line(int(ex - 8), int(ey - 7), int(ex - 2), int(ey - 7), 120);
        l.Line(int(ex - 8), int(ey - 5), int(ex - 3), int(ey - 5), 120);
        l.Circle(ex - 2, ey - 1, 1.6, kSkin);
        l.Outline(kInk);
        c.Blit(l, 0, 0);
    }
}

// Script 1 at (245, 146): the field telephone on its crate rings. 14 poses.
void PhonePose(Canvas& c, int k) {
    Inked(c, [](Canvas& l) {
        l.Rect(233, 152, 255, 166, kWood);
        l.Line(233, 159, 255, 159, kWoodDark);
        l.Line(234, 153, 254, 165, kWoodDark);
    });
    bool ringing = k >= 1 && k <= 12;
    int shake = ringing ? ((k % 2) ? 1 : -1) : 0;
    int hop = ringing && (k % 4 == 1) ? 1 : 0;
    Inked(c, [&](Canvas& l) {
        double x = 243 + shake * 0.5, y = 151 - hop;
        // A candlestick telephone: base, stem, mouthpiece; the earpiece on its
        // hook rattles when it rings.
        l.Ellipse(x, y, 5, 1.6, 97);
        l.Rect(int(x - 1), int(y - 12), int(x + 1), int(y), 97);
        l.Polygon({{x - 4, y - 16}, {x + 4, y - 16}, {x + 1, y - 12}, {x - 1, y - 12}}, 97);
        l.Rect(int(x - 4), int(y - 17), int(x + 4), int(y - 16), 120);
        double ex = x + 6 + shake, ey = y - 9 + (ringing ? (k % 2) : 0);
        l.Rect(int(x + 1), int(y - 11), int(x + 5), int(y - 10), 97);
        l.RoundRect(int(ex - 1), int(ey - 3), int(ex + 1), int(ey + 4), 1, 97);
        l.Rect(int(ex - 2), int(ey + 3), int(ex + 2), int(ey + 4), 97);
        l.Set(int(x), int(y - 14), 125);
    });
    // The wire to the tent.
    c.Stroke(Curve({247, 151}, {256, 160}, {262, 154}), 1, kInk);
    if (ringing) {
        // Ring lines, on alternate sides.
        int side = (k % 2) ? 1 : -1;
        for (int i = 0; i < 3; ++i) {
            double a = -kPi / 2 + side * (0.45 + i * 0.42);
            c.Line(int(243 + std::cos(a) * 9), int(139 + std::sin(a) * 7), int(243 + std::cos(a) * 13),
                   int(139 + std::sin(a) * 10), 239);
        }
    }
}

// The pilot who stands by with his pipe (static).
void Pilots(Canvas& c) {
    Inked(c, [](Canvas& l) {
        l.Rect(150, 160, 154, 168, 99);
        l.Rect(156, 160, 160, 168, 99);
        l.Rect(149, 167, 154, 169, kInk);
        l.Rect(156, 167, 161, 169, kInk);
        l.RoundRect(148, 142, 162, 162, 3, 101);
        l.Rect(154, 143, 155, 161, 97);
        l.Stroke({{150, 145}, {147, 152}, {149, 158}}, 3, 101);
        l.Stroke({{160, 145}, {163, 149}, {160, 151}}, 3, 101);
        l.Circle(155, 136, 5.5, kSkin);
        l.Ellipse(154.5, 133, 6, 3.8, 99);
        l.Rect(150, 132, 160, 133, 180);
        l.Circle(160.5, 137, 1.5, kSkinDark);
        l.Set(158, 136, kInk);
        l.Line(156, 139, 159, 139, 97);
        l.Stroke({{150, 142}, {157, 142}, {161, 141}}, 2.6, 74);
        l.Stroke({{151, 142}, {146, 148}}, 2.2, 74);
        l.Line(159, 139, 163, 140, 97);
        l.Rect(163, 137, 165, 140, 97);
    });
    c.Line(164, 135, 165, 132, 125);
    c.Line(165, 132, 164, 129, 125);
}

// Script 3 at (171, 157): the pilot in the deckchair lowers his newspaper,
// grins and waves, then goes back to reading. 11 poses.
void ReaderPose(Canvas& c, int k) {
    static const int lower[11] = {0, 4, 8, 12, 12, 12, 12, 12, 8, 4, 0};
    int down = lower[k];
    bool wave = k >= 3 && k <= 7;
    int wavePos = k % 2;
    Inked(c, [](Canvas& l) {
        // The deckchair: striped canvas slung on a wooden frame.
        l.Polygon({{168, 140}, {174, 139}, {184, 165}, {177, 167}}, 74);
        for (int i = 0; i < 3; ++i) l.Line(170 + 2 * i, 140, 178 + 2 * i, 166, 252);
        l.Stroke({{167, 139}, {176, 168}}, 1.6, kWood);
        l.Stroke({{175, 138}, {185, 166}}, 1.6, kWood);
        l.Stroke({{170, 158}, {166, 169}}, 1.6, kWood);
        l.Stroke({{181, 157}, {196, 169}}, 1.6, kWood);
    });
    Inked(c, [&](Canvas& l) {
        // Legs stretched out, boots up.
        l.Stroke({{180, 160}, {190, 160}, {196, 162}}, 4, 99);
        l.Rect(195, 157, 198, 163, kInk);
        l.RoundRect(172, 148, 184, 163, 3, 101);
        l.Circle(175, 143, 5, kSkin);
        l.Ellipse(174.5, 140, 5.5, 3.5, 99);
        l.Rect(171, 139, 180, 140, 180);
        l.Circle(180, 144, 1.4, kSkinDark);
        l.Set(178, 142, kInk);
        l.Stroke(Arc(177, 144, 2.5, 2, 0.3, 2.2, 5), 1, 97);
        if (wave) {
            double hx = 168 - wavePos * 2, hy = 133 + wavePos;
            l.Stroke({{173, 150}, {169, 142}, {hx, hy}}, 2.8, 101);
            l.Circle(hx, hy - 1, 1.8, kSkin);
        }
    });
    // The newspaper, held up before his face and lowered to wave.
    Inked(c, [&](Canvas& l) {
        int top = 134 + down;
        l.Polygon({{168.0, top + 0.0}, {186.0, top - 2.0}, {187.0, top + 12.0}, {169.0, top + 14.0}}, 252);
        for (int y = top + 3; y < top + 12; y += 2) {
            l.Line(171, y, 176, y, 122);
            l.Line(179, y - 1, 184, y - 1, 122);
        }
        l.Line(177, top - 1, 178, top + 13, 121);
        l.Circle(186, top + 9, 1.5, kSkin);
        if (!wave) l.Circle(168, top + 10, 1.5, kSkin);
    });
}

}  // namespace

// The whole airfield with every animated object in its resting pose, but the
// one of script `skip`.
static Canvas MainScreen(int skip = -1) {
    Canvas c(320, 200);
    SkyAndGround(c);
    Hut(c);
    Hangar(c);
    GroundShadow(c, 170, 112, 40, 3);
    BigPlane(c);
    Tree(c);
    GroundShadow(c, 82, 161, 24, 3);
    GroundShadow(c, 174, 169, 28, 3);
    GroundShadow(c, 244, 167, 13, 2);
    GroundShadow(c, 290, 197, 40, 3);
    Scout(c);
    Pilots(c);
    Tent(c);
    if (skip != 2) AwolPose(c, 0);
    if (skip != 0) TentPose(c, 0);
    if (skip != 1) PhonePose(c, 0);
    if (skip != 3) ReaderPose(c, 0);
    return c;
}

MK_GENERATOR(GenMainMenu, "main.scn") {
    Canvas screen = MainScreen();
    out.WriteData("main.scn", EncodeScreen(screen));

    BankBuilder bank(81);
    auto add = [&](const std::vector<Canvas>& frames) {
        for (const Canvas& f : frames) bank.Add(f);
    };
    add(AnimationFrames(MainScreen(2), screen, 49, 94, 25, AwolPose));
    add(AnimationFrames(MainScreen(0), screen, 270, 161, 20, TentPose));
    add(AnimationFrames(MainScreen(1), screen, 245, 146, 14, PhonePose));
    for (int i = 59; i < 64; ++i) bank.Add(Blank());
    add(AnimationFrames(MainScreen(3), screen, 171, 157, 11, ReaderPose));
    add(FameBuglerFrames());
    auto bytes = bank.Build();
    if (bytes.size() > 45312) throw std::runtime_error("main.dta is over 45,312 bytes: " + std::to_string(bytes.size()));
    out.WriteData("main.dta", bytes);
}

}  // namespace mk
