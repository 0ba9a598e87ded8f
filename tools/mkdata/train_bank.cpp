// TrainBank: the two trains, their railway, the rock walls and tunnel
// mouths that close both ends of the world, and a few fires and pieces.
//
// Everything on the rails faces west, the way the enemy train runs for its
// tunnel. Every rolling picture stands with its wheel rims on its bottom row,
// which the flight puts on the rails' top row, and carries its buffers at the
// same height above that row at both ends. The widths are chosen so that at
// the world's spacing neighbours meet buffer to buffer, their couplings
// sagging between them (only our tank wagon, as long as theirs, tucks its far
// end under our engine's buffer beam), and a wreck keeps the size of what it
// was.
#include <cmath>
#include <functional>
#include <tuple>

#include "world_art.h"
#include "world_paint.h"

namespace mk {

namespace {

struct Livery {
    uint8_t base, dark, light;  // body paint
    uint8_t boiler, band;       // an engine's boiler (a tank's barrel) and its brass bands
    uint8_t wheel;              // wheel centres
    bool enemy;
};
const Livery kEnemy = {Col(kCyan, 6), Col(kCyan, 3), Col(kCyan, 9), Col(kCyan, 4), Col(kOrange, 9), Col(kRed, 7), true};
const Livery kOwn = {Col(kGreen, 6), Col(kGreen, 3), Col(kGreen, 9), Col(kGreen, 5), Col(kOrange, 10), Col(kRed, 7),
                     false};
// What fire leaves of paint.
const Livery kCharred = {Col(kDark, 4), Col(kDark, 2), Col(kDark, 6), Col(kDark, 3), Col(kDark, 6), Col(kDark, 5), true};

// The side's marking: their black cross, our roundel.
void Marking(Canvas& c, int cx, int cy, int s, bool enemy) {
    if (enemy) IronCross(c, cx, cy, s);
    else Roundel(c, cx + 0.5, cy + 0.5, s + 1.5);
}

// ---- running gear ----
// A wagon's frame fills the three rows from FrameTop, its buffer heads reach
// a row above and below them: with the bottom row on the rails, that is the
// same height on every picture.
int FrameTop(const Canvas& c) { return c.h - 12; }

// The centre height of a wheel of radius r whose rim is the bottom row.
double WheelY(const Canvas& c, double r) { return c.h - 1.5 - r + 0.4; }

void Wheels(Canvas& c, std::initializer_list<double> xs, double r, uint8_t centre, int spokes = 6) {
    for (double x : xs) {
        Canvas w(c.w, c.h);
        Wheel(w, x, WheelY(c, r), r, 0.3, Col(kDark, 3), centre, Col(kGrey, 11), spokes);
        Lay(c, w);
    }
}

// Buffers at both ends of the picture, on the layer f: a stem from the frame
// and a round head on the picture's first and last column, where the
// neighbour's head meets it.
void Buffers(Canvas& f) {
    int y = FrameTop(f);
    for (int side = 0; side < 2; ++side) {
        int edge = side ? f.w - 1 : 0, stem = side ? f.w - 3 : 1;
        f.Rect(stem, y, stem + 1, y + 1, Col(kDark, 6));
        f.Rect(edge, y - 1, edge, y + 2, Col(kGrey, 10));
    }
}

// The couplings: a link hanging from under each buffer to the picture's
// edge, so that two neighbours show one chain sagging between them.
void Couplings(Canvas& c) {
    int y = FrameTop(c) + 3;
    for (int side = 0; side < 2; ++side) {
        int edge = side ? c.w - 1 : 0, in = side ? -1 : 1;
        c.Set(edge + 2 * in, y, Col(kDark, 8));
        c.Set(edge + in, y + 1, Col(kDark, 8));
        c.Set(edge, y + 1, Col(kDark, 9));
    }
}

// A wagon's frame from x1 to x2 with the axle guards over the wheels, the
// buffers and the couplings.
void Underframe(Canvas& c, int x1, int x2, std::initializer_list<double> axles, double r) {
    Canvas f(c.w, c.h);
    int y = FrameTop(c);
    f.Rect(x1, y, x2, y + 2, Col(kDark, 5));
    f.Rect(x1, y, x2, y, Col(kDark, 7));
    double wy = WheelY(c, r);
    for (double a : axles) {
        f.Rect(int(a - 2), y + 2, int(a + 2), int(wy - 1), Col(kDark, 4));  // axle guard
        f.Rect(int(a - 1), int(wy - 2), int(a + 1), int(wy - 1), Col(kDark, 7));
    }
    Buffers(f);
    Lay(c, f);
    Couplings(c);
}

// Soot over a wreck's paint: blotches on its opaque pixels.
void Soot(Canvas& c, uint32_t seed, int blotches) {
    Rng rng(seed);
    Canvas mask = c;
    for (int i = 0; i < blotches; ++i) {
        double x = rng.Range(c.w * 0.08, c.w * 0.92), y = rng.Range(c.h * 0.1, c.h * 0.85);
        double r = rng.Range(2, 5.5);
        for (int yy = int(y - r); yy <= int(y + r); ++yy)
            for (int xx = int(x - r); xx <= int(x + r); ++xx) {
                uint8_t p = mask.Get(xx, yy);
                if (p <= 15 || std::hypot(xx - x, (yy - y) * 1.3) > r) continue;
                c.Set(xx, yy, i % 3 == 2 ? Col(kDark, 1) : Col(kDark, 3 + i % 2));
            }
    }
}

// A column of smoke from a wreck, with a lick of flame at its foot.
void WreckSmoke(Canvas& c, double x, double y, double size, uint32_t seed) {
    Canvas s(c.w, c.h);
    Puff(s, x + size * 0.3, y - size * 0.9, size * 0.75, size * 0.5, Col(kDark, 8), Col(kDark, 5), Col(kDark, 11),
         seed, 6);
    Puff(s, x, y - size * 0.3, size * 0.5, size * 0.38, Col(kDark, 6), Col(kDark, 4), Col(kDark, 9), seed + 7, 5);
    Lay(c, s, Col(kDark, 2));
    Canvas f(c.w, c.h);
    Flames(f, x, y + size * 0.15, size * 0.8, size * 0.75, int(seed % 5), seed);
    Lay(c, f);
}

// Cut a ragged hole out of a wreck's top: everything above the broken line
// through the points goes.
void BreakTop(Canvas& c, const Pts& line) {
    Pts cut = {{-1, -1}};
    for (auto& p : line) cut.push_back(p);
    cut.push_back({c.w + 1.0, -1});
    c.Polygon(cut, 0);
}

// ---- wagons ----

// The timber wagon, 80 x 28: a long flat on two bogies with tree trunks
// stacked between its stakes and chained down. Wrecked, its back is broken
// and the trunks are thrown about, burning.
Canvas TimberWagon(bool wrecked) {
    Canvas c(80, 28);
    const Livery& l = wrecked ? kCharred : kEnemy;
    const int deck = FrameTop(c);
    // One trunk lying along the wagon, its sawn end to the west.
    auto trunk = [&](double x1, double x2, double y, double r, uint8_t bark) {
        Canvas t(80, 28);
        t.RoundRect(int(x1), int(std::lround(y - r)), int(x2), int(std::lround(y + r)) - 1, int(r), bark);
        t.Rect(int(x1 + 1), int(std::lround(y - r)), int(x2 - r), int(std::lround(y - r)), Shade(bark, 3));
        for (int x = int(x1) + 5; x < x2 - 3; x += 6) t.Set(x, int(y) + x % 2, Shade(bark, -3));
        t.Ellipse(x1 + r * 0.55, y - 0.3, r * 0.6, r - 0.3, Col(kOrange, 11));  // the sawn end
        t.Set(int(x1 + r * 0.55), int(y - 0.3), Col(kOrange, 7));
        Lay(c, t);
    };
    auto bogies = [&] {
        Canvas b(80, 28);
        for (double m : {15.5, 64.5}) {
            b.Rect(int(m - 8), deck + 3, int(m + 8), deck + 4, Col(kDark, 5));
            b.Rect(int(m - 2), deck + 2, int(m + 2), deck + 3, Col(kDark, 6));
        }
        Lay(c, b);
    };
    if (!wrecked) {
        trunk(18, 60, deck - 12.4, 2.2, Col(kBrown, 6));
        trunk(9, 50, deck - 7.6, 2.5, Col(kBrown, 7));
        trunk(52, 71, deck - 7.6, 2.5, Col(kBrown, 6));
        trunk(5, 38, deck - 2.8, 2.8, Col(kBrown, 6));
        trunk(40, 75, deck - 2.8, 2.8, Col(kBrown, 7));
        for (int x : {27, 57})  // the chains
            for (int yy = deck - 13; yy < deck; ++yy) c.Set(x, yy, yy % 2 ? Col(kDark, 10) : Col(kDark, 6));
        Canvas s(80, 28);
        for (int x : {3, 75}) s.Rect(x, deck - 10, x + 1, deck - 1, Col(kBrown, 9));  // stakes
        Lay(c, s);
        bogies();
        Underframe(c, 3, 76, {}, 3.2);
        Wheels(c, {11, 20, 60, 69}, 3.2, l.wheel, 4);
        return c;
    }
    // Broken in the middle: each half tilts down to the gap, the buffers
    // still at the ends; the trunks slid and burning.
    bogies();
    Canvas d(80, 28);
    d.Polygon({{3, deck + 0.0}, {37, deck + 3.5}, {37, deck + 6.0}, {3, deck + 3.0}}, l.base);
    d.Polygon({{43, deck + 3.5}, {76, deck + 0.0}, {76, deck + 3.0}, {43, deck + 6.0}}, l.base);
    d.Rect(3, deck - 9, 4, deck, Col(kDark, 5));  // a stake left standing
    Buffers(d);
    Lay(c, d);
    Couplings(c);
    trunk(6, 33, deck - 1.5, 2.8, Col(kDark, 5));
    Canvas t(80, 28);
    t.ThickLine(47, deck + 1, 70, deck - 10, 4.6, Col(kDark, 6));
    t.Ellipse(70, deck - 10, 2, 2.4, Col(kOrange, 8));
    t.ThickLine(16, deck - 6, 36, deck - 13, 4, Col(kBrown, 5));
    Lay(c, t);
    Wheels(c, {11, 20, 60, 69}, 3.2, l.wheel, 4);
    Soot(c, 61, 12);
    Canvas f(80, 28);
    Flames(f, 40, deck + 3.5, 16, 14, 2, 62);
    Flames(f, 62, deck - 4, 10, 9, 4, 63);
    Lay(c, f);
    return c;
}

// The goods van both trains pull, 50 x 38, with a cow looking out of its
// hatch. Burnt out, the cow is still there, black with soot.
Canvas GoodsVan(bool wrecked) {
    Canvas c(50, 38);
    Canvas b(50, 38);
    b.Rect(3, 6, 46, 25, Col(kRed, 6));
    for (int x = 6; x < 46; x += 4) b.Rect(x, 7, x, 25, Col(kRed, 4));  // boards
    b.Rect(3, 24, 46, 25, Col(kRed, 4));
    // The sliding door with its Z brace.
    b.Rect(19, 8, 32, 25, Col(kRed, 8));
    b.ThickLine(20, 23, 31, 10, 1.6, Col(kRed, 5));
    b.Rect(19, 8, 32, 9, Col(kRed, 5));
    b.Rect(19, 23, 32, 24, Col(kRed, 5));
    b.Rect(18, 6, 33, 6, Col(kDark, 5));   // door rail
    b.Rect(25, 16, 26, 17, Col(kDark, 7));  // handle
    CelShade(b, 0, 1, 1, 2, 2);
    // The roof: a shallow arc overhanging both ends.
    b.Polygon({{1, 6}, {3, 3}, {12, 1.6}, {38, 1.6}, {47, 3}, {49, 6}}, Col(kDark, 9));
    b.Rect(1, 5, 48, 6, Col(kDark, 6));
    // The hatch, dark inside.
    b.Rect(6, 10, 13, 16, Col(kDark, 2));
    b.Rect(5, 9, 14, 9, Col(kRed, 3));
    if (wrecked) {
        BreakTop(b, {{0, 16}, {5, 12}, {9, 17}, {15, 8}, {20, 13}, {26, 4}, {31, 12}, {37, 7}, {43, 14}, {50, 10}});
        for (auto [x, y, rx, ry] : {std::tuple{24.0, 19.0, 4.0, 3.0}, std::tuple{39.0, 18.0, 3.0, 4.0}})
            b.Ellipse(x, y, rx, ry, Col(kDark, 1));
        Soot(b, 21, 14);
    }
    Lay(c, b);
    // The cow's head out of the hatch: white with a black patch, pink nose,
    // horns up. Sooted in the wreck, only its eyes stay white.
    Canvas h(50, 38);
    uint8_t hide = wrecked ? Col(kDark, 3) : 255, patch = wrecked ? Col(kDark, 1) : Col(kDark, 2);
    h.Ellipse(7.5, 12.5, 4.2, 3.4, hide);
    h.Ellipse(4, 14.5, 2.6, 2.2, wrecked ? Col(kDark, 5) : Col(kPink, 11));
    h.Ellipse(9.5, 11, 2, 1.8, patch);
    h.Polygon({{9, 9}, {10.5, 5.5}, {11.5, 9}}, wrecked ? Col(kDark, 7) : Col(kYellow, 12));
    h.Polygon({{5, 9.5}, {4.5, 6}, {6.5, 9}}, wrecked ? Col(kDark, 7) : Col(kYellow, 12));
    Lay(c, h);
    c.Set(6, 11, wrecked ? 255 : kInk);
    if (wrecked) c.Set(7, 11, 255);
    c.Set(3, 15, kInk);
    if (!wrecked) c.Rect(2, 17, 3, 18, Col(kPink, 8));  // the tongue
    Underframe(c, 3, 46, {11, 38}, 4.5);
    Wheels(c, {11, 38}, 4.5, Col(kDark, 8));
    if (wrecked) WreckSmoke(c, 31, 14, 11, 23);
    return c;
}

// An open wagon of the enemy's, 50 x 30, loaded with shells standing in a row.
Canvas ShellWagon(bool wrecked) {
    Canvas c(50, 30);
    const Livery& l = wrecked ? kCharred : kEnemy;
    // The load, behind the sides.
    Canvas s(50, 30);
    if (!wrecked) {
        for (int i = 0; i < 7; ++i) {
            double x = 9 + i * 5.3;
            s.Rect(int(x - 2), 5, int(x + 1), 10, Col(kOrange, 9));
            s.Ellipse(x - 0.5, 4.5, 2, 3, Col(kDark, 10));
            s.Rect(int(x - 2), 8, int(x + 1), 8, Col(kRed, 8));
        }
        CelShade(s, 1, 0, 1, 3, 2);
    } else {
        // Shells knocked askew and one blown clean out, still rolling.
        for (int i = 0; i < 4; ++i) {
            double x = 10 + i * 8, a = (i % 2 ? 0.5 : -0.7);
            s.ThickLine(x, 11, x + std::sin(a) * 6, 11 - std::cos(a) * 6, 3.6, Col(kDark, 9));
        }
        s.ThickLine(41, 3, 46, 1, 3.4, Col(kOrange, 6));
    }
    Lay(c, s);
    Canvas b(50, 30);
    b.Rect(3, 8, 46, 17, l.base);
    for (int x = 10; x < 46; x += 7) b.Rect(x, 9, x, 16, l.dark);  // ribs
    b.Rect(3, 8, 46, 8, l.light);
    if (wrecked) {
        BreakTop(b, {{0, 12}, {6, 10}, {12, 15}, {19, 11}, {25, 16}, {31, 12}, {38, 14}, {50, 10}});
        Soot(b, 41, 8);
    }
    CelShade(b, 0, 1, 1, 2, 0);
    Lay(c, b);
    if (!wrecked) Marking(c, 24, 13, 3, true);
    Underframe(c, 3, 46, {11, 38}, 4.5);
    Wheels(c, {11, 38}, 4.5, l.wheel);
    if (wrecked) WreckSmoke(c, 23, 12, 9, 43);
    return c;
}

// The railway gun, 82 x 44: a long girder wagon on two bogies carrying a
// big gun in its armoured housing, the barrel raised towards our lines, and
// the gunner on the platform behind with his fingers in his ears. Wrecked,
// the barrel has burst at the muzzle like a peeled banana and droops.
Canvas RailwayGun(bool wrecked) {
    Canvas c(82, 44);
    const Livery& l = wrecked ? kCharred : kEnemy;
    const int deck = FrameTop(c);
    // The barrel, behind the housing, from its trunnion.
    const double px = 50, py = 20;
    const double a = wrecked ? -0.35 : 0.5;
    const double ca = std::cos(a), sa = std::sin(a);
    auto along = [&](double d, double side) { return std::pair{px + ca * d + sa * side, py - sa * d + ca * side}; };
    const double len = wrecked ? 22 : 32;
    Canvas g(82, 44);
    auto [mx, my] = along(len, 0);
    {
        auto [bx, by] = along(-4, 0);
        g.ThickLine(bx, by, mx, my, 4.4, Col(kDark, 7));
        auto [rx, ry] = along(len - 2.5, 0);
        g.ThickLine(rx, ry, mx, my, 5.8, Col(kDark, 8));  // the muzzle ring
        auto [qx, qy] = along(12, 2.8);
        auto [sx, sy] = along(2, 2.8);
        g.ThickLine(sx, sy, qx, qy, 2.4, Col(kDark, 5));  // the recoil cylinder
    }
    if (wrecked) {
        // The peel: strips of the barrel curling back from the burst muzzle.
        g.Stroke({{mx, my}, {mx + 2, my - 5}, {mx - 1, my - 8}}, 1.7, Col(kDark, 8));
        g.Stroke({{mx, my}, {mx + 6, my - 1}, {mx + 8, my - 4}}, 1.7, Col(kDark, 9));
        g.Stroke({{mx, my}, {mx + 4, my + 4}, {mx + 7, my + 4}}, 1.7, Col(kDark, 6));
    }
    CelShade(g, 0, 1, 1, 2, 2);
    Lay(c, g);
    // The housing: a riveted box with a sloping front, a door and a slit.
    Canvas m(82, 44);
    m.Polygon({{30, deck + 0.0}, {30, 17}, {33, 13}, {50, 13}, {58, 19}, {58, deck + 0.0}}, l.base);
    m.Rect(33, 14, 49, 15, l.light);
    m.Rect(34, 18, 39, deck - 2, l.dark);  // the door
    m.Rect(35, 19, 38, 20, Col(kDark, 2));
    for (int x = 42; x < 57; x += 4) m.Set(x, deck - 2, l.dark);  // rivets
    for (int x = 32; x < 50; x += 4) m.Set(x, 16, l.dark);
    if (wrecked) {
        BreakTop(m, {{28, 22}, {33, 17}, {38, 21}, {43, 15}, {49, 20}, {54, 16}, {60, 22}});
        Soot(m, 131, 8);
    }
    CelShade(m, 0, 1, 1, 2, 2);
    Lay(c, m);
    if (!wrecked) Marking(c, 49, 25, 3, true);
    // The girder frame dips between the bogies; a railing round the platform.
    Canvas f(82, 44);
    f.Polygon({{3, deck + 0.0}, {78, deck + 0.0}, {78, deck + 2.0}, {58, deck + 2.0}, {54, deck + 6.0},
               {27, deck + 6.0}, {23, deck + 2.0}, {3, deck + 2.0}},
              Col(kDark, 5));
    f.Rect(3, deck, 78, deck, Col(kDark, 7));
    for (int x = 30; x < 54; x += 4) f.Rect(x, deck + 2, x + 1, deck + 5, Col(kDark, 3));  // lattice
    for (double b : {14.5, 67.5}) f.Rect(int(b - 8), deck + 3, int(b + 8), deck + 4, Col(kDark, 4));
    Buffers(f);
    Lay(c, f);
    Couplings(c);
    if (!wrecked) {
        c.Rect(4, deck - 8, 28, deck - 8, Col(kDark, 8));
        for (int x : {4, 16, 28}) c.Rect(x, deck - 8, x, deck - 1, Col(kDark, 8));
    }
    Wheels(c, {10, 19, 63, 72}, 4, l.wheel);
    if (!wrecked) {
        // Two shells waiting, and the gunner, eyes shut, fingers in his ears.
        Canvas s(82, 44);
        for (int x : {7, 10}) {
            s.Rect(x, deck - 5, x + 1, deck - 1, Col(kOrange, 9));
            s.Ellipse(x + 0.5, deck - 5.5, 1, 1.6, Col(kDark, 10));
        }
        Lay(c, s);
        Figure f2 = EnemyDress();
        f2.w = 82, f2.h = 44, f2.hipX = 19, f2.hipY = deck - 7.5, f2.scale = 1.35, f2.facingRight = true;
        f2.lean = -8;
        f2.nearThigh = 12, f2.nearShin = 2, f2.farThigh = -14, f2.farShin = -6;
        f2.nearUpper = 95, f2.nearFore = 205, f2.farUpper = 80, f2.farFore = 200;
        f2.eyesShut = true;
        c.Blit(DrawFigure(f2), 0, 0);
    } else {
        // The gunner's helmet left spinning on the platform.
        Canvas h(82, 44);
        h.Ellipse(15, deck - 2, 3, 2, Col(kDark, 10));
        h.Rect(11, deck - 1, 19, deck - 1, Col(kDark, 10));
        Lay(c, h);
        WreckSmoke(c, 44, 20, 13, 133);
    }
    return c;
}

// A tank wagon, 81 x 42: a big round-ended tank on a short frame, its dome
// on top and a ladder at the end. Theirs and ours are the same wagon in
// their colours, so that either burns out into the one wreck.
Canvas TankWagon(const Livery& l) {
    constexpr int w = 81;
    Canvas c(w, 42);
    Canvas t(w, 42);
    int x1 = 4, x2 = w - 5;
    t.RoundRect(x1, 8, x2, 29, 9, l.boiler);
    t.Rect(x1 + 3, 12, x2 - 3, 13, Shade(l.boiler, 3));  // the shine along its top
    for (int x : {x1 + 12, x2 - 13}) t.Rect(x, 8, x + 1, 29, l.dark);  // straps
    CelShade(t, 0, 1, 2, 2, 3);
    int mid = w / 2;
    t.Rect(mid - 4, 3, mid + 4, 8, Col(kDark, 7));  // the dome
    t.Rect(mid - 5, 2, mid + 5, 3, Col(kDark, 9));
    Lay(c, t);
    // The ladder up the end.
    for (int y = 10; y < 30; y += 3) c.Rect(x2 - 4, y, x2 - 1, y, Col(kDark, 8));
    c.Rect(x2 - 4, 9, x2 - 4, 30, Col(kDark, 8));
    Marking(c, mid, 20, 4, l.enemy);
    // A drip from the filler valve.
    c.Ellipse(mid + 7, 31, 1, 1.4, Col(kDark, 3));
    double a = 15, b = w - 16;
    Underframe(c, 3, w - 4, {a, b}, 4.5);
    Wheels(c, {a, b}, 4.5, l.wheel);
    return c;
}

// A tank wagon burst by fire, 81 x 42: the tank torn open along the top, its
// plates peeled back, the frame sagging.
Canvas BurstTank() {
    Canvas c(81, 42);
    Canvas t(81, 42);
    t.RoundRect(5, 11, 75, 29, 8, Col(kDark, 4));
    // The split: a jagged mouth along the top.
    t.Polygon({{15, 11}, {22, 16}, {29, 13}, {37, 18}, {45, 13}, {53, 17}, {61, 12}, {66, 11}, {66, 7}, {15, 7}}, 0);
    CelShade(t, 0, 1, 2, 2, 2);
    // Peeled plates curling out of the split.
    t.Polygon({{15, 12}, {10, 5}, {7, 6}, {11, 13}}, Col(kDark, 6));
    t.Polygon({{66, 12}, {72, 4}, {75, 6}, {70, 13}}, Col(kDark, 6));
    t.Polygon({{38, 16}, {39, 5}, {43, 6}, {42, 15}}, Col(kDark, 7));
    Lay(c, t);
    c.Rect(23, 17, 58, 19, Col(kRed, 4));  // the glow inside
    Soot(c, 151, 10);
    // The frame, sagging in the middle but still on its buffers.
    Canvas f(81, 42);
    const int y = FrameTop(c);
    f.Polygon({{3, y + 0.0}, {40, y + 2.5}, {77, y + 0.0}, {77, y + 2.0}, {40, y + 5.0}, {3, y + 2.0}}, Col(kDark, 5));
    Buffers(f);
    Lay(c, f);
    Couplings(c);
    Wheels(c, {15, 65}, 4.5, Col(kDark, 5));
    WreckSmoke(c, 40, 16, 14, 152);
    return c;
}

// ---- engines ----

// A steam engine, 84 x 52, chimney at the front (west) and cab at the back,
// the driver looking out. Ours has a copper-capped chimney and a roundel;
// theirs a spiked cap like their helmets and a cross. The wreck is either of
// them with its boiler burst, chimney bent over and cab roof blown off.
Canvas Engine(const Livery& look, bool wrecked) {
    Canvas c(84, 52);
    const Livery& l = wrecked ? kCharred : look;
    const int frame = FrameTop(c);
    // Smoke from the chimney, blown back over the boiler.
    if (!wrecked) {
        Canvas s(84, 52);
        Puff(s, 24, 5, 9, 4.5, Col(kDark, 11), Col(kDark, 8), Col(kWhite, 4), 601, 6);
        Puff(s, 37, 3.5, 5, 3.2, Col(kDark, 12), Col(kDark, 9), Col(kWhite, 6), 602, 5);
        Lay(c, s, Col(kDark, 5));
    }
    // Chimney and domes, behind the boiler.
    Canvas d(84, 52);
    if (!wrecked) {
        d.Rect(11, 10, 16, 18, Col(kDark, 3));
        d.Rect(10, 8, 17, 10, look.enemy ? Col(kDark, 5) : Col(kOrange, 7));
        if (look.enemy) d.Polygon({{12, 8}, {13.5, 2}, {15, 8}}, Col(kOrange, 10));  // the spike
    } else {
        d.Stroke({{13, 18}, {12, 14}, {8, 12}, {5, 13}}, 4.5, Col(kDark, 3));  // bent over
    }
    d.RoundRect(29, 11, 38, 18, 3, l.band);  // steam dome
    d.Rect(46, 13, 51, 18, l.boiler);           // sand box
    if (!wrecked) d.Rect(54, 12, 55, 16, Col(kOrange, 10));  // whistle
    CelShade(d, 1, 0, 1, 3, 2);
    Lay(c, d);
    // The boiler with its smokebox at the front, brass bands round it.
    Canvas b(84, 52);
    b.RoundRect(5, 17, 63, 33, 5, l.boiler);
    b.Rect(5, 17, 14, 33, Col(kDark, 3));
    b.RoundRect(4, 17, 11, 33, 4, Col(kDark, 3));
    b.Circle(7.5, 25, 1.6, Col(kDark, 7));  // smokebox door handle
    for (int x : {23, 39, 55}) b.Rect(x, 17, x + 1, 33, l.band);
    b.Rect(15, 19, 61, 20, Shade(l.boiler, 3));
    if (wrecked) {
        // Burst: a great ragged hole in the boiler's top.
        b.Polygon({{25, 16}, {29, 24}, {33, 20}, {37, 26}, {42, 21}, {46, 25}, {49, 16}}, 0);
        b.Polygon({{25, 17}, {20, 9}, {23, 8}, {28, 16}}, Col(kDark, 6));
        b.Polygon({{48, 17}, {54, 10}, {56, 12}, {50, 18}}, Col(kDark, 6));
    }
    CelShade(b, 0, 1, 2, 2, 0);
    Lay(c, b);
    // The cab: side sheet with its window, roof overhanging.
    Canvas k(84, 52);
    k.Rect(63, 10, 81, 35, l.base);
    k.Rect(63, 10, 64, 35, l.dark);
    k.RoundRect(67, 13, 76, 21, 2, Col(kDark, 2));  // the window
    if (!wrecked) {
        k.Polygon({{60, 9}, {64, 6}, {82, 6}, {84, 9}}, Col(kDark, 6));
        k.Rect(60, 8, 83, 9, l.dark);
    } else {
        BreakTop(k, {{61, 14}, {67, 11}, {71, 15}, {77, 10}, {84, 14}});
    }
    CelShade(k, 0, 1, 1, 2, 2);
    Lay(c, k);
    if (!wrecked) {
        Marking(c, 73, 28, 3, look.enemy);
        // The driver at his window: theirs in a spiked helmet with a
        // moustache, ours in his cap with a grin.
        Canvas h(84, 52);
        h.Circle(70.5, 18, 3, Col(kPink, 10));
        if (look.enemy) {
            h.Ellipse(71, 15.5, 3.6, 2.2, Col(kDark, 4));
            h.Rect(67, 16, 74, 16, Col(kDark, 4));
            h.Rect(70, 11, 71, 13, Col(kOrange, 10));
        } else {
            h.Ellipse(71, 15.2, 3.4, 1.8, Col(kBlue, 5));
            h.Rect(66, 16, 70, 16, Col(kBlue, 3));
        }
        Lay(c, h);
        c.Set(68, 17, kInk);
        if (look.enemy) c.Rect(66, 19, 69, 19, Col(kBrown, 3));
        else c.Rect(67, 19, 69, 19, kInk);
        c.Rect(67, 21, 76, 21, Col(kDark, 2));  // sill over his chin
    }
    // Running board, the buffer beam with the cow-catcher under it at the
    // front, the drag beam under the cab: their buffers at the wagons' height.
    Canvas r(84, 52);
    r.Rect(4, 33, 82, 35, Col(kDark, 5));
    r.Rect(3, 33, 9, frame + 2, Col(kRed, 7));
    r.Rect(78, 35, 82, frame + 2, Col(kDark, 4));
    r.Polygon({{3, frame + 3.0}, {0, 50}, {13, 50}, {10, frame + 3.0}}, Col(kDark, 6));
    Buffers(r);
    Lay(c, r);
    for (int x = 2; x < 12; x += 3) c.Line(x + 2, frame + 4, x, 49, Col(kDark, 3));
    Couplings(c);
    // The cylinder and the motion.
    Canvas m(84, 52);
    m.RoundRect(18, 35, 31, 41, 2, l.boiler);
    m.Rect(18, 37, 31, 37, l.band);
    Lay(c, m);
    // Wheels: the small leading pair and three big coupled drivers.
    Wheels(c, {15, 25}, 3.6, l.wheel, 4);
    if (!wrecked) Wheels(c, {40, 56, 72}, 7.4, l.wheel, 8);
    else Wheels(c, {40, 72}, 7.4, l.wheel, 8);
    double wy = WheelY(c, 7.4);
    Canvas rod(84, 52);
    if (!wrecked) {
        rod.ThickLine(40, wy + 3, 72, wy + 3, 1.8, Col(kGrey, 11));
        rod.ThickLine(31, 38, 40, wy + 3, 1.4, Col(kGrey, 9));
    } else {
        rod.ThickLine(40, wy + 3, 60, wy + 8, 1.8, Col(kDark, 7));  // the rod hangs loose
    }
    Lay(c, rod);
    if (wrecked) {
        // The missing driver lies flat by the track; smoke and steam pour out.
        Canvas w(84, 52);
        w.Ellipse(56, 49.5, 7, 1.6, Col(kDark, 5));
        Lay(c, w);
        Soot(c, 171, 16);
        WreckSmoke(c, 37, 18, 16, 172);
        Canvas s(84, 52);
        Puff(s, 73, 6, 8, 4, Col(kWhite, 6), Col(kDark, 12), Col(kWhite, 12), 173, 5);  // steam from the cab
        Lay(c, s, Col(kDark, 8));
    }
    return c;
}

// ---- tenders ----

// A heap of coal from x1 to x2 standing `height` over row y, its lumps
// catching the light.
void CoalHeap(Canvas& c, int x1, int x2, int y, double height) {
    Canvas heap(c.w, c.h);
    Rng rng(uint32_t(x1 * 7 + y));
    Pts mound = {{double(x1), double(y + 1)}};
    for (int i = 0; i <= 6; ++i) {
        double f = i / 6.0;
        mound.push_back({x1 + 1 + (x2 - x1 - 2) * f, y - height * std::sin(kPi * (0.15 + 0.7 * f)) + rng.Range(-0.6, 0.6)});
    }
    mound.push_back({double(x2), double(y + 1)});
    heap.Polygon(mound, Col(kDark, 2));
    for (int i = 0; i < (x2 - x1) / 3; ++i) {
        double x = rng.Range(x1 + 2, x2 - 2), yy = rng.Range(y - height * 0.8, y);
        if (heap.Get(int(x), int(yy))) heap.Set(int(x), int(yy), Col(kDark, 6 + i % 3));
    }
    Lay(c, heap);
}

// The coal box's side from x1 to x2, from row y down to `bottom`.
void TenderSide(Canvas& c, int x1, int x2, int y, int bottom, const Livery& l) {
    Canvas b(c.w, c.h);
    b.Rect(x1, y, x2, bottom, l.base);
    b.Rect(x1 - 1, y, x2 + 1, y + 1, l.light);  // the flared coping
    b.Rect(x1, bottom - 1, x2, bottom, l.dark);
    for (int x = x1 + 9; x < x2 - 4; x += 10) b.Rect(x, y + 3, x, bottom - 2, l.dark);
    CelShade(b, 0, 1, 1, 2, 0);
    Lay(c, b);
}

// Our tender, 49 x 30: the fireman has gone for his tea, his shovel stuck
// in the coal and his mug left steaming on the heap.
Canvas OwnTender() {
    Canvas c(49, 30);
    const int y = FrameTop(c), top = 8;
    Canvas s(49, 30);
    s.ThickLine(27, 6, 33, 0.5, 1.1, Col(kBrown, 8));
    s.Polygon({{25, 8}, {27, 5}, {29, 7}, {27, 9}}, Col(kDark, 9));
    Lay(c, s);
    CoalHeap(c, 4, 44, top, 4.5);
    Canvas m(49, 30);
    m.Rect(13, 2, 15, 4, 255);  // the mug
    m.Set(16, 3, 255);
    Lay(c, m);
    c.Set(14, 0, Col(kWhite, 8));  // its steam
    c.Set(13, 1, Col(kWhite, 10));
    TenderSide(c, 3, 45, top, y - 1, kOwn);
    Marking(c, 24, 13, 3, false);
    Underframe(c, 3, 45, {11, 38}, 4.5);
    Wheels(c, {11, 38}, 4.5, kOwn.wheel);
    return c;
}

// The enemy tender, 52 x 40, its fireman on the shovelling plate at the
// front, the coal heaped up behind him: he digs into the heap, lifts the
// shovelful, swings it forward and throws it into the engine's firebox (a
// loop of four).
Canvas EnemyTender(int phase) {
    Canvas c(52, 40);
    struct Pose {
        double lean, upper, fore, farUpper, farFore;
        Item item;
    };
    static const Pose kPoses[4] = {
        {-25, -60, -40, -50, -35, Item::kShovel},        // blade into the heap behind him
        {-10, -120, -100, -110, -95, Item::kCoalShovel}, // a shovelful lifted over his shoulder
        {20, 80, 70, 70, 60, Item::kCoalShovel},         // swung forward
        {45, 125, 110, 115, 105, Item::kShovel},         // thrown
    };
    const Pose& p = kPoses[phase];
    const int y = FrameTop(c), top = 18;
    CoalHeap(c, 20, 48, top, 8);
    Figure f = EnemyDress();
    f.w = 52, f.h = 40;
    f.facingRight = false;
    f.scale = 1.5;
    f.hipX = 14, f.hipY = top;
    f.hat = Hat::kCap;
    f.hatColour = Col(kDark, 4);
    f.tunic = Col(kBlue, 6);
    f.trousers = Col(kBlue, 5);
    f.lean = p.lean;
    f.nearUpper = p.upper, f.nearFore = p.fore, f.farUpper = p.farUpper, f.farFore = p.farFore;
    f.item = p.item;
    f.moustache = true;
    c.Blit(DrawFigure(f), 0, 0);
    if (phase == 0) CoalHeap(c, 21, 30, top, 3);  // the blade buried in the heap
    if (phase == 3) {
        // The shovelful flying forward to the engine.
        for (auto [x, yy] : {std::pair{1, 7}, std::pair{4, 5}, std::pair{0, 10}, std::pair{3, 9}})
            c.Rect(x, yy, x + 1, yy + 1, Col(kDark, 2));
    }
    TenderSide(c, 3, 48, top, y - 1, kEnemy);
    Marking(c, 30, 23, 3, true);
    Underframe(c, 3, 48, {12, 40}, 4.5);
    Wheels(c, {12, 40}, 4.5, kEnemy.wheel);
    return c;
}

// ---- the railway ----

// The track as the side view shows it, 72 x 12: the near rail on its
// sleepers in a bed of ballast, its head on the top row. Columns repeat
// every 71, so the pieces laid every 71 units run on without a seam.
constexpr int kTrackPeriod = 71;

// One column of track with its top at row `top`; `p` is the column's place
// in the track's period.
void TrackColumn(Canvas& c, int x, int p, int top) {
    p = ((p % kTrackPeriod) + kTrackPeriod) % kTrackPeriod;
    // Ballast: a low bank with its stones.
    for (int y = top + 3; y < top + 12; ++y) {
        uint8_t col = Col(kDark, 8);
        int k = (p * 7 + y * 13) % 17;
        if (y == top + 3) col = Col(kDark, 10);
        else if (k == 0) col = Col(kDark, 11);
        else if (k == 5 || k == 9) col = Col(kDark, 6);
        if (y >= top + 10) col = Col(kBrown, 5);
        c.Set(x, y, col);
    }
    // Sleepers: six in a period, their ends dark wood.
    double s = p * 6.0 / kTrackPeriod;
    if (s - std::floor(s) < 0.6) {
        for (int y = top + 2; y <= top + 4; ++y) c.Set(x, y, Col(kBrown, 4));
        c.Set(x, top + 2, Col(kBrown, 6));
    }
    // The rail: head, web and foot.
    c.Set(x, top, Col(kGrey, 13));
    c.Set(x, top + 1, Col(kGrey, 9));
    c.Set(x, top + 2, Col(kDark, 5));
}

Canvas Rails() {
    Canvas c(72, 12);
    for (int x = 0; x < 72; ++x) TrackColumn(c, x, x, 0);
    return c;
}

// The track blown up, 72 x 24 (the track on rows 6..17, where the whole
// piece lies): a crater through the bed, sleepers tossed, the rail snapped
// and both ends curled up into the air.
Canvas BrokenRails() {
    Canvas c(72, 24);
    for (int x = 0; x < 72; ++x) TrackColumn(c, x, x, 6);
    Canvas h(72, 24);
    h.Ellipse(36, 11, 17, 7, Col(kBrown, 3));
    h.Ellipse(36, 10, 15, 5, Col(kBrown, 1));
    for (int y = 6; y < 24; ++y)
        for (int x = 0; x < 72; ++x)
            if (h.Get(x, y)) c.Set(x, y, h.Get(x, y));
    for (int x = 19; x <= 53; ++x)
        for (int y = 0; y < 6; ++y) c.Set(x, y, 0);
    // Earth thrown up on the crater's lips.
    c.Ellipse(19, 6.5, 4, 1.6, Col(kBrown, 6));
    c.Ellipse(53, 6.5, 4, 1.6, Col(kBrown, 6));
    // The snapped rail ends, curled up, and splintered sleepers.
    Canvas r(72, 24);
    r.Stroke({{17, 6.5}, {24, 5.5}, {28, 3}, {29, 0.8}}, 1.6, Col(kGrey, 11));
    r.Stroke({{55, 6.5}, {49, 5}, {46, 2}, {47, 0.8}}, 1.6, Col(kGrey, 11));
    Plank(r, 30, 12, 35, 7, 2.2, Col(kBrown, 5));
    Plank(r, 40, 8, 45, 12, 2.2, Col(kBrown, 5));
    Lay(c, r);
    return c;
}

// ---- rock walls and tunnel mouths ----
// Drawn for the west end, where the rock's face looks east (right); the
// east end's pieces are their mirror images (but for the tunnel's track).

// Sandstone in flat tones: blocks split by cracks, lit from the upper left.
const uint8_t kRock[3] = {Col(kBrown, 9), Col(kBrown, 10), Col(kBrown, 8)};

// A wall of rock, w x h, filling each row from its back edge to its face.
// With a period the wall repeats from its bottom row to its top.
struct WallShape {
    int w, h;
    std::function<double(int)> face, back;
    int period;  // 0: does not repeat
    uint32_t seed;
};

// A wandering line around x0, by up to `reach`; whole waves over `span` rows.
double Wander(double y, double x0, double reach, double span, uint32_t seed) {
    Rng rng(seed);
    double a1 = rng.Unit() * 6.28, a2 = rng.Unit() * 6.28, a3 = rng.Unit() * 6.28;
    double t = y / span;
    double v = 0.55 * std::sin(2 * kPi * t * 2 + a1) + 0.3 * std::sin(2 * kPi * t * 5 + a2) +
               0.15 * std::sin(2 * kPi * t * 11 + a3);
    return x0 + v * reach;
}

// The wall grown by two rows at the top and bottom: a repeating wall's rows
// from its other end, another wall's end rows repeated. Shading and edging
// the grown wall leaves no seam where the pieces meet.
Canvas Grown(const Canvas& m, bool periodic) {
    Canvas g(m.w, m.h + 4);
    g.Blit(m, 0, 2);
    for (int k = 0; k < 2; ++k)
        for (int x = 0; x < m.w; ++x) {
            g.Set(x, k, m.Get(x, periodic ? m.h - 2 + k : 0));
            g.Set(x, m.h + 2 + k, m.Get(x, periodic ? k : m.h - 1));
        }
    return g;
}

// The wall's blocks: rows of irregular blocks between cracks, lit, with
// tufts of grass where the face juts out, and its ink edge.
Canvas RockWall(const WallShape& s) {
    Canvas m(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
        int face = int(std::lround(s.face(y)));
        int back = s.back ? int(std::lround(s.back(y))) : 0;
        for (int x = std::max(0, back); x <= std::min(face, s.w - 1); ++x) m.Set(x, y, kRock[0]);
    }
    Rng rng(s.seed + 99);
    int span = s.period ? s.period : s.h;
    std::vector<int> rows = {0};
    while (rows.back() < span) rows.push_back(rows.back() + 9 + rng.Below(12));
    if (s.period) rows.back() = span;
    // Each row of blocks is split every 10 to 20 columns by a slanted joint.
    std::vector<std::pair<double, int>> joints;  // x at the row's top, the row
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        int y1 = rows[i], y2 = rows[i + 1];
        double slant = rng.Range(-2, 2);
        std::vector<double> splits;
        for (double x = 2 + rng.Below(10); x < s.w - 2; x += 10 + rng.Below(11)) splits.push_back(x);
        for (int y = y1; y < y2 && y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                if (!m.Get(x, y)) continue;
                double shift = slant * (y - y1) / std::max(1, y2 - y1);
                size_t block = 0;
                while (block < splits.size() && x >= splits[block] + shift) ++block;
                m.Set(x, y, kRock[(i + block) % 3]);
            }
        for (double x : splits) joints.push_back({x, int(i)});
        joints.push_back({slant, -1 - int(i)});  // the row's slant, for the joints' lines
    }
    {
        Canvas g = Grown(m, s.period != 0);
        CelShade(g, 1, 1, 2, 2, 2);
        m = g.Crop(0, 2, s.w - 1, s.h + 1);
    }
    // The joints as fine cracks.
    double slant = 0;
    for (size_t k = joints.size(); k-- > 0;) {
        auto [x, i] = joints[k];
        if (i < 0) {
            slant = x;
            continue;
        }
        int y1 = rows[size_t(i)], y2 = rows[size_t(i) + 1];
        for (int y = y1; y < y2 && y < s.h; ++y) {
            int jx = int(std::lround(x + slant * (y - y1) / std::max(1, y2 - y1)));
            if (m.Get(jx, y) > 15) m.Set(jx, y, Col(kBrown, 5));
        }
    }
    Rng crack(s.seed + 7);
    for (size_t i = 0; i + (s.period ? 1 : 0) < rows.size(); ++i) {
        double wob = crack.Range(-1.5, 1.5);
        for (int x = 0; x < s.w; ++x) {
            int yy = rows[i] + int(std::lround(wob * std::sin(x * 0.4 + i)));
            if (s.period) yy = (yy + s.h) % s.h;
            if (m.Get(x, yy)) m.Set(x, yy, Col(kDark, 4));
        }
    }
    for (int y = 4; y < s.h - 2; ++y) {
        double f0 = s.face(y - 1), f1 = s.face(y), f2 = s.face(y + 3);
        if (f1 > f0 + 0.2 && f2 < f1 - 1.2 && y % 7 == 0 && f1 < s.w - 1) {
            int x = int(f1);
            m.Rect(x - 3, y - 1, x, y, Col(kLime, 6));
            m.Set(x - 2, y - 2, Col(kLime, 9));
            m.Set(x, y - 2, Col(kGreen, 8));
        }
    }
    Canvas g = Grown(m, s.period != 0);
    g.Outline(kInk);
    return g.Crop(0, 2, s.w - 1, s.h + 1);
}

// The face of the high wall: about column 12 of its 16, repeating every 200
// rows so that the pieces stack.
double HighFace(double y) { return Wander(y, 11.5, 2.2, 200, 2400); }

// The high wall, 16 x 200, stacking on itself above the foot.
Canvas HighCliff(bool east) {
    WallShape s{16, 200, HighFace, [](int y) { return Wander(y, 0.8, 0.9, 200, 2401); }, 200, 2400};
    Canvas c = RockWall(s);
    return east ? c.Mirrored() : c;
}

// The cliff's foot, 32 x 124: the high wall's face above, widening down to
// the whole width, where the tunnel mouth's rock carries on.
Canvas CliffFoot(bool east) {
    auto face = [](int y) {
        double t = y / 123.0, e = std::pow(t, 1.5);
        return HighFace(y) * (1 - e) + 31.5 * e + 10 * std::sin(kPi * 3 * t) * t * (1 - t) * (1 - t);
    };
    WallShape s{32, 124, face, nullptr, 0, 2200};
    Canvas c = RockWall(s);
    // A mountain goat on a ledge, unimpressed by aeroplanes.
    int gy = 70, gx = int(face(gy)) - 1;
    Canvas goat(32, 124);
    goat.Rect(gx - 3, gy + 1, gx + 2, gy + 1, Col(kLime, 6));  // the ledge's grass
    goat.Ellipse(gx - 1, gy - 3, 3, 2, 255);
    goat.Rect(gx - 3, gy - 2, gx - 3, gy, 255);
    goat.Rect(gx + 1, gy - 2, gx + 1, gy, 255);
    goat.Circle(gx + 2.5, gy - 5, 1.4, 255);
    goat.Set(gx + 3, gy - 7, Col(kGrey, 7));
    goat.Set(gx + 2, gy - 3, Col(kGrey, 10));  // his beard
    Lay(c, goat);
    c.Set(gx + 3, gy - 5, kInk);
    return east ? c.Mirrored() : c;
}

// The tunnel mouth, 72 x 75: a brick arch in the foot of the rock, dark
// inside, the track running in on the bottom rows where the railway lies,
// its sleepers in step with the railway's pieces at that end. The rock's
// columns 0..31 carry on the cliff's foot above. The arch is tall enough for
// the engine and its smoke, and everything that runs in vanishes into the
// dark. Fallen in, the arch's bricks and rock choke the opening.
Canvas TunnelMouth(bool east, bool wrecked) {
    constexpr int W = 72, H = 75, kTrackTop = 63;
    const double ax = 43, ay = 31, rOut = 24, rIn = 19;
    // The rock: the wall above carries on at the left and falls in a slope
    // hugging the arch to the ground at the right.
    auto slope = [&](int y) {
        if (y >= ay) return double(W - 1);
        double dy = ay - y;
        double r = rOut + 2, ring = dy < r ? ax + std::sqrt(r * r - dy * dy) : 0;
        return std::max(31.5 + y * 1.2, ring);
    };
    Canvas c = RockWall({W, H, slope, nullptr, 0, 2207});
    // The arch: a ring of bricks with its stone keystone, on two piers.
    Canvas a(W, H);
    a.Ellipse(ax, ay, rOut, rOut, Col(kRed, 6));
    a.Rect(int(ax - rOut), int(ay), int(ax + rOut - 1), kTrackTop - 1, Col(kRed, 6));
    for (int i = 0; i <= 12; ++i) {
        double t = kPi + kPi * i / 12;
        a.ThickLine(ax + std::cos(t) * rIn, ay + std::sin(t) * rIn, ax + std::cos(t) * rOut, ay + std::sin(t) * rOut,
                    0.9, Col(kRed, 3));
    }
    for (int y = int(ay) + 3; y < kTrackTop; y += 4) {
        int o = (y / 4) % 2 * 2;
        a.Rect(int(ax - rOut), y, int(ax - rIn - 1), y, Col(kRed, 3));
        a.Rect(int(ax + rIn), y, int(ax + rOut - 1), y, Col(kRed, 3));
        a.Set(int(ax - rOut) + 2 + o, y + 2, Col(kRed, 3));
        a.Set(int(ax + rIn) + 2 + o, y + 2, Col(kRed, 3));
    }
    a.Polygon({{ax - 3, ay - rOut - 2}, {ax + 3, ay - rOut - 2}, {ax + 2, ay - rIn + 1}, {ax - 2, ay - rIn + 1}},
              Col(kGrey, 12));
    CelShade(a, 1, 1, 1, 2, 2);
    // The dark inside, a little lighter near the mouth.
    a.Ellipse(ax, ay, rIn, rIn, Col(kDark, 2));
    a.Rect(int(ax - rIn), int(ay), int(ax + rIn - 1), kTrackTop, Col(kDark, 2));
    a.Ellipse(ax - 3, ay + 2, rIn - 3, rIn - 3, Col(kDark, 1));
    a.Rect(int(ax - rIn + 1), int(ay + 2), int(ax + rIn - 7), kTrackTop, Col(kDark, 1));
    Lay(c, a);
    // The foot of the rock and of the piers in the ground.
    for (int x = 0; x < W; ++x)
        for (int y = kTrackTop + 3; y < H; ++y)
            if (c.Get(x, y) && (x < ax - rIn || x > ax + rIn))
                c.Set(x, y, (x + y) % 9 == 0 ? Col(kBrown, 4) : Col(kBrown, 6));
    if (wrecked) {
        // The keystone gone, the arch cracked, a heap of bricks and rock
        // filling the opening, dust still hanging.
        c.Polygon({{ax - 4, ay - rOut - 3}, {ax + 4, ay - rOut - 3}, {ax + 5, ay - rIn + 3}, {ax - 5, ay - rIn + 3}},
                  Col(kDark, 2));
        Canvas r(W, H);
        Rubble(r, ax, H - 1, 48, 66, Col(kBrown, 9), Col(kBrown, 5), 2301);
        Rubble(r, ax + 4, H - 1, 34, 44, Col(kBrown, 10), Col(kBrown, 5), 2302);
        Lay(c, r);
        c.Line(int(ax - 8), int(ay - rOut), int(ax - 12), int(ay - rOut - 10), Col(kDark, 3));
        c.Line(int(ax + 8), int(ay - rOut + 1), int(ax + 13), int(ay - rOut - 8), Col(kDark, 3));
        Canvas d(W, H);
        Puff(d, ax + 12, 14, 12, 6, Col(kDark, 11), Col(kDark, 9), Col(kWhite, 3), 2303, 6);
        Lay(c, d, Col(kDark, 7));
    }
    if (east) c = c.Mirrored();
    // The track runs in on the ground line, dark inside the tunnel. The
    // mouth's column 0 lies 17 (west) or 54 (east) columns into the track's
    // period as the railway's pieces at that end lay it.
    const int trackPhase = east ? 54 : 17;
    Canvas t(W, H);
    for (int x = 0; x < W; ++x) {
        int ox = east ? W - 1 - x : x;  // the column as the west picture has it
        if (ox < ax - rIn) continue;
        bool inside = ox < ax + rIn - 2;
        if (wrecked && ox < ax + 20) continue;  // buried under the fall
        TrackColumn(t, x, x + trackPhase, kTrackTop);
        for (int y = kTrackTop; y < H; ++y) {
            uint8_t p = t.Get(x, y);
            if (!p) continue;
            if (inside) p = y <= kTrackTop + 1 ? Col(kDark, 5) : Col(kDark, 2);
            c.Set(x, y, p);
        }
    }
    return c;
}

// ---- small pieces and fires ----

// A puff of steam, 20 x 14.
Canvas SteamPuff() {
    Canvas c(20, 14);
    Canvas s(20, 14);
    Puff(s, 10, 7, 9, 6, Col(kWhite, 13), Col(kIce, 8), 255, 21, 5);
    Lay(c, s, Col(kIce, 3));
    return c;
}

// Fire on the wreck of a wagon, 20 x 22, phase 0..3: flames with smoke
// curling off them and embers on the ground.
Canvas Fire(int phase) {
    Canvas c(20, 22);
    Canvas s(20, 22);
    Puff(s, 10 + phase % 3 - 1, 6, 7, 4.5, Col(kDark, 7), Col(kDark, 5), Col(kDark, 10), uint32_t(700 + phase), 5);
    Lay(c, s, Col(kDark, 3));
    Canvas f(20, 22);
    Flames(f, 10, 20, 16, 15, phase * 2 + 1, 26);
    Lay(c, f);
    c.Rect(2, 20, 17, 20, Col(kDark, 3));
    for (int x = 3 + phase; x < 17; x += 4) c.Set(x, 20, Col(kOrange, 9));
    return c;
}

// A train's bits, 16 x 12: a wheel come off, a plank, a lump of coal, a
// red oil can.
Canvas Piece(int kind) {
    Canvas c(16, 12);
    Canvas p(16, 12);
    switch (kind) {
        case 0: Wheel(p, 8, 6, 5.5, 0.3, Col(kDark, 3), Col(kRed, 7), Col(kGrey, 11), 6); break;
        case 1: Plank(p, 1, 9, 15, 3, 3, Col(kBrown, 9)); break;
        case 2:
            p.Polygon({{2, 10}, {4, 4}, {9, 2}, {14, 6}, {12, 11}}, Col(kDark, 3));
            p.Set(7, 5, Col(kDark, 9));
            break;
        default:
            p.Rect(4, 2, 11, 11, Col(kRed, 7));
            p.Rect(6, 0, 8, 1, Col(kDark, 7));  // the spout
            p.Rect(4, 5, 11, 5, Col(kRed, 4));
            p.Rect(4, 8, 11, 8, Col(kRed, 4));
            break;
    }
    CelShade(p, 1, 1, 1, 2, 2);
    Lay(c, p);
    return c;
}

}  // namespace

MK_GENERATOR(GenTrainBank, "TrainBank") {
    BankBuilder b(38);
    b.Add(TimberWagon(false));        // 0, 1 the timber wagon and its wreck
    b.Add(TimberWagon(true));
    b.Add(GoodsVan(false));           // 2, 3 the goods van with the cow
    b.Add(GoodsVan(true));
    b.Add(ShellWagon(false));         // 4, 5 the wagon of shells
    b.Add(ShellWagon(true));
    b.Add(Engine(kEnemy, false));     // 6 the enemy engine
    b.Add(Engine(kEnemy, true));      // 7 an engine burst (theirs or ours)
    b.Add(OwnTender());               // 8
    for (int p = 0; p < 4; ++p) b.Add(EnemyTender(p));  // 9..12 the fireman shovelling
    b.Add(RailwayGun(false));         // 13 the railway gun
    b.Add(TankWagon(kEnemy));         // 14 the enemy tank wagon
    b.Add(BurstTank());               // 15 a tank wagon burst (theirs or ours)
    b.Add(RailwayGun(true));          // 16 the railway gun wrecked
    b.Add(Rails());                   // 17, 18 the track, whole and blown up
    b.Add(BrokenRails());
    b.Add(Engine(kOwn, false));       // 19 our engine
    b.Add(TankWagon(kOwn));           // 20 our tank wagon
    b.Add(SteamPuff());               // 21
    b.Add(CliffFoot(false));          // 22, 23 the cliff's foot, west and east
    b.Add(CliffFoot(true));
    b.Add(HighCliff(false));          // 24, 25 the high cliff, west and east
    b.Add(HighCliff(true));
    for (int p = 0; p < 4; ++p) b.Add(Fire(p));   // 26..29 a fire flickering
    for (int k = 0; k < 4; ++k) b.Add(Piece(k));  // 30..33 a wheel, a plank, coal, an oil can
    b.Add(TunnelMouth(false, false)); // 34, 35 the west tunnel mouth, whole and fallen in
    b.Add(TunnelMouth(false, true));
    b.Add(TunnelMouth(true, false));  // 36, 37 the east one
    b.Add(TunnelMouth(true, true));
    out.WriteBank("TrainBank", b.Build());
}

}  // namespace mk
