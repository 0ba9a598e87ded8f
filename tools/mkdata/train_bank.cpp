// TrainBank: the two trains (their engines face west, the way the enemy
// train runs for its tunnel), the railway, the rock walls and tunnel
// mouths that close both ends of the world, and a few fires and pieces.
// Every vehicle stands with its wheels on its picture's bottom row, so it
// sits on the rails when its centre is half its height above y 190.
#include <cmath>

#include "world_art.h"
#include "world_paint.h"

namespace mk {

namespace {

struct Livery {
    uint8_t body, dark, light, wheel, trim;
};
const Livery kEnemyEngine = {Col(kDark, 6), Col(kDark, 3), Col(kDark, 10), Col(kRed, 7), Col(kRed, 9)};
const Livery kOwnEngine = {Col(kGreen, 6), Col(kGreen, 3), Col(kGreen, 9), Col(kRed, 6), Col(kYellow, 5)};

void TrainWheel(Canvas& c, double x, double r, uint8_t colour, double turn = 0) {
    Canvas w(c.w, c.h);
    Wheel(w, x, c.h - 1 - r, r, turn, Col(kDark, 3), colour, Col(kDark, 8), r > 5 ? 8 : 4);
    Lay(c, w);
}

// Buffers and coupling at both ends of a wagon's frame at row y.
void Frame(Canvas& c, int x1, int x2, int y, uint8_t colour) {
    Canvas f(c.w, c.h);
    f.Rect(x1, y, x2, y + 2, colour);
    f.Rect(x1 - 2, y, x1 - 1, y + 1, Col(kDark, 7));
    f.Rect(x2 + 1, y, x2 + 2, y + 1, Col(kDark, 7));
    Lay(c, f);
}

void Wrecked(Canvas& c, uint32_t seed, double fx, double fy, double size) {
    Rng rng(seed);
    for (int i = 0; i < c.w / 7; ++i) {
        double x = rng.Range(4, c.w - 4), y = rng.Range(2, c.h * 0.8), r = rng.Range(2, 4.5);
        for (int yy = int(y - r); yy <= int(y + r); ++yy)
            for (int xx = int(x - r); xx <= int(x + r); ++xx)
                if (c.Get(xx, yy) > 15 && std::hypot(xx - x, (yy - y) * 1.3) <= r) c.Set(xx, yy, Col(kDark, 2 + i % 4));
    }
    Canvas s(c.w, c.h);
    Puff(s, fx + 3, std::max(size * 0.5, fy - size * 0.6), size * 0.7, size * 0.5, Col(kDark, 8), Col(kDark, 5),
         Col(kDark, 11), seed + 1, 5);
    Lay(c, s, Col(kDark, 2));
    Canvas f(c.w, c.h);
    Flames(f, fx, fy + size * 0.3, size, size * 0.9, int(seed % 5), seed);
    Lay(c, f);
}

// ---- engines ----

Canvas Engine(const Livery& l, bool wrecked) {
    Canvas c(84, 52);
    // Cowcatcher, frame and running board.
    Canvas f(84, 52);
    f.Polygon({{1, 46}, {10, 36}, {12, 46}}, l.trim);
    f.Rect(8, 34, 80, 37, l.dark);
    Lay(c, f);
    // Boiler, smokebox, funnel, dome, the cab.
    Canvas b(84, 52);
    b.Rect(14, 18, 58, 34, l.body);
    b.Rect(9, 16, 16, 34, l.dark);                               // smokebox
    b.Polygon({{17, 17}, {18, 7}, {16, 3}, {26, 3}, {24, 7}, {25, 17}}, l.dark);  // funnel
    b.Ellipse(37, 17, 4, 4, Col(kYellow, 5));                    // brass dome
    b.Rect(46, 11, 48, 17, Col(kYellow, 5));                     // whistle
    for (int x = 24; x < 58; x += 10) b.Rect(x, 18, x, 33, l.light);  // boiler bands
    b.Rect(58, 8, 80, 34, l.body);                               // cab
    b.Rect(56, 4, 82, 7, l.dark);                                // cab roof
    b.Rect(62, 12, 74, 22, Col(kDark, 2));                       // the cab's window
    b.Rect(58, 30, 80, 31, l.trim);
    CelShade(b, 0, 1, 2, 3, 3);
    Lay(c, b);
    // The driver leaning out, watching the line.
    Figure d = EnemyDress();
    if (l.body == kOwnEngine.body) d = OwnDress();
    d.w = 84, d.h = 52, d.hipX = 67, d.hipY = 27, d.scale = 0.9, d.facingRight = false;
    d.hat = Hat::kCap, d.hatColour = Col(kDark, 4), d.nearUpper = 60, d.nearFore = 120;
    Canvas man = DrawFigure(d);
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 84; ++x)
            if (man.Get(x, y) && x >= 62 && x <= 74 && y >= 12 && y <= 22) c.Set(x, y, man.Get(x, y));
    // Wheels: a small leading wheel, three coupled drivers and their rod.
    TrainWheel(c, 14, 4, l.wheel);
    for (double x : {30.0, 46.0, 62.0}) TrainWheel(c, x, 7, l.wheel, 0.3);
    c.ThickLine(30, 46, 62, 46, 1.6, Col(kGrey, 11));
    c.Rect(74, 46, 78, 49, Col(kDark, 4));
    if (wrecked) {
        // The boiler burst open, the funnel knocked askew.
        c.Polygon({{16, 0}, {28, 0}, {28, 17}, {16, 17}}, 0);
        Canvas fn(84, 52);
        fn.Polygon({{18, 17}, {14, 9}, {19, 6}, {24, 15}}, l.dark);
        Lay(c, fn);
        c.Ellipse(38, 26, 8, 6, Col(kDark, 2));
        Wrecked(c, 7, 40, 22, 14);
    }
    return c;
}

// The wreck of a tank wagon, ours or theirs: its barrel burst and
// blackened on a sagging frame.
Canvas BurstTank() {
    Canvas c(60, 44);
    Canvas b(60, 44);
    b.Polygon({{4, 34}, {56, 36}, {56, 39}, {4, 38}}, Col(kDark, 4));
    b.Polygon({{6, 34}, {8, 20}, {22, 14}, {30, 22}, {38, 12}, {54, 18}, {54, 35}}, Col(kDark, 6));
    b.Ellipse(30, 26, 7, 5, Col(kDark, 1));
    Lay(c, b);
    TrainWheel(c, 14, 5, Col(kDark, 6), 0.4);
    TrainWheel(c, 46, 5, Col(kDark, 6), 0.9);
    Wrecked(c, 15, 30, 20, 14);
    return c;
}

// ---- tenders ----

// The enemy tender with its fireman shovelling coal forward (pose 0..3
// loops), or ours with its coal heaped up.
Canvas Tender(bool own, int pose) {
    int w = own ? 48 : 52, h = own ? 32 : 36;
    const Livery& l = own ? kOwnEngine : kEnemyEngine;
    Canvas c(w, h);
    int top = own ? 8 : 14;
    auto side = [&](Canvas& b) {
        b.Polygon({{3.0, top + 0.0}, {w - 3.0, top + 0.0}, {w - 3.0, h - 9.0}, {3.0, h - 9.0}}, l.body);
        b.Rect(3, top, w - 4, top + 1, l.light);
        b.Rect(2, h - 10, w - 3, h - 8, l.dark);
    };
    Canvas b(w, h);
    side(b);
    // Coal heaped over the top.
    Pts coal = {{4, top + 1.0}};
    for (int i = 0; i <= 8; ++i) coal.push_back({4 + (w - 8) * i / 8.0, top - 3 - (i % 3) * 1.5});
    coal.push_back({w - 4.0, top + 1.0});
    b.Polygon(coal, Col(kDark, 3));
    CelShade(b, 0, 1, 1, 3, 2);
    Lay(c, b);
    if (!own) {
        // The fireman standing in the coal, shovelling it forward; the side
        // of the tender hides his legs.
        Figure f = EnemyDress();
        f.w = w, f.h = h, f.hipX = 30, f.hipY = top - 1, f.scale = 0.9, f.facingRight = false;
        f.hat = Hat::kCap, f.hatColour = Col(kDark, 4);
        static const double kLean[4] = {40, 20, -5, 15}, kArm[4] = {40, 100, 150, 90};
        f.lean = kLean[pose], f.nearUpper = kArm[pose], f.nearFore = kArm[pose] + 20;
        f.farUpper = kArm[pose] - 10, f.farFore = kArm[pose] + 10;
        c.Blit(DrawFigure(f), 0, 0);
        Canvas front(w, h);
        side(front);
        CelShade(front, 0, 1, 1, 3, 2);
        Lay(c, front);
        // His shovel, and a lump of coal on its way forward.
        double lift = pose == 2 ? 8 : pose == 1 || pose == 3 ? 5 : 2;
        c.ThickLine(24, top - 1 - lift * 0.5, 18, top - lift, 1.2, Col(kBrown, 9));
        c.Rect(15, int(top - lift - 1), 18, int(top - lift), Col(kGrey, 8));
        if (pose == 2) c.Rect(10, int(top - lift - 5), 12, int(top - lift - 3), Col(kDark, 2));
    }
    for (int y = top - 4; y < top; ++y)
        for (int x = 6 + y % 3; x < w - 6; x += 7)
            if (c.Get(x, y) == Col(kDark, 3)) c.Set(x, y, Col(kDark, 8));
    TrainWheel(c, 12, 5.5, l.wheel);
    TrainWheel(c, w - 13, 5.5, l.wheel);
    return c;
}

// ---- wagons ----

Canvas LogWagon(bool wrecked) {
    Canvas c(60, 16);
    Canvas g(60, 16);
    for (int i = 0; i < 3; ++i) {
        g.Rect(6, 2 + i * 2 - (i == 2 ? 4 : 0), 54, 4 + i * 2 - (i == 2 ? 4 : 0), Col(kBrown, 8 + i));
        g.Circle(54, 3 + i * 2 - (i == 2 ? 4 : 0), 1.2, Col(kBrown, 13));
    }
    Lay(c, g);
    Frame(c, 3, 56, 7, Col(kBrown, 4));
    TrainWheel(c, 14, 4, Col(kDark, 7));
    TrainWheel(c, 46, 4, Col(kDark, 7));
    if (wrecked) {
        c.Rect(18, 0, 40, 6, 0);
        Canvas l(60, 16);
        Plank(l, 20, 6, 30, 0, 3, Col(kBrown, 9));
        Plank(l, 34, 6, 40, 1, 3, Col(kBrown, 8));
        Lay(c, l);
        Wrecked(c, 1, 30, 6, 6);
    }
    return c;
}

Canvas GoodsVan(bool wrecked) {
    Canvas c(52, 40);
    Canvas b(52, 40);
    b.Rect(3, 6, 48, 30, Col(kBrown, 8));
    for (int x = 3; x < 49; x += 4) b.Rect(x, 6, x, 30, Col(kBrown, 6));
    Pts roof = Arc(26, 8, 25, 5, Deg(180), Deg(360), 12);
    b.Polygon(roof, Col(kDark, 8));
    b.Rect(18, 10, 33, 30, Col(kBrown, 10));  // sliding door
    b.Line(18, 10, 33, 30, Col(kBrown, 7));
    b.Line(33, 10, 18, 30, Col(kBrown, 7));
    CelShade(b, 1, 1, 1, 2, 2);
    Lay(c, b);
    Frame(c, 2, 49, 30, Col(kDark, 5));
    TrainWheel(c, 12, 5, Col(kDark, 7));
    TrainWheel(c, 40, 5, Col(kDark, 7));
    if (wrecked) {
        c.Polygon({{6, 0}, {30, 0}, {24, 14}, {10, 12}}, 0);
        Wrecked(c, 3, 20, 16, 12);
    }
    return c;
}

Canvas OpenWagon(bool wrecked) {
    // A high-sided wagon heaped with shells in their crates.
    Canvas c(60, 32);
    Canvas load(60, 32);
    for (int i = 0; i < 5; ++i) {
        int x = 8 + i * 9;
        load.Rect(x, 3 + (i % 2) * 2, x + 7, 10, Col(kGreen, 6 + i % 2));
    }
    Lay(c, load);
    Canvas b(60, 32);
    b.Rect(3, 8, 56, 22, Col(kCyan, 5));
    for (int x = 10; x < 56; x += 12) b.Rect(x, 8, x + 1, 22, Col(kCyan, 3));
    CelShade(b, 1, 1, 1, 2, 2);
    Lay(c, b);
    IronCross(c, 16, 15, 3);
    Frame(c, 2, 57, 22, Col(kDark, 5));
    TrainWheel(c, 14, 5, Col(kDark, 7));
    TrainWheel(c, 46, 5, Col(kDark, 7));
    if (wrecked) {
        c.Rect(4, 0, 30, 10, 0);
        Wrecked(c, 5, 22, 10, 10);
    }
    return c;
}

Canvas GunWagon(bool wrecked) {
    // A railway gun on its flat wagon, the barrel raised towards the east.
    Canvas c(64, 48);
    Canvas g(64, 48);
    double a = wrecked ? -0.15 : 0.55;
    double px = 26, py = 30;
    g.ThickLine(px - 8 * std::cos(a), py + 8 * std::sin(a), px + 36 * std::cos(a), py - 36 * std::sin(a), 4.5,
                Col(kDark, 7));
    g.ThickLine(px + 33 * std::cos(a), py - 33 * std::sin(a), px + 37 * std::cos(a), py - 37 * std::sin(a), 6,
                Col(kDark, 7));
    Lay(c, g);
    Canvas m(64, 48);
    m.Polygon({{12, 36}, {16, 24}, {38, 24}, {42, 36}}, Col(kCyan, 5));
    m.Rect(20, 26, 34, 28, Col(kCyan, 3));
    CelShade(m, 1, 1, 1, 3, 2);
    Lay(c, m);
    Frame(c, 3, 60, 36, Col(kDark, 5));
    for (double x : {12.0, 22.0, 42.0, 52.0}) TrainWheel(c, x, 4.5, Col(kDark, 7));
    if (wrecked) Wrecked(c, 16, 28, 24, 12);
    return c;
}

// A tank wagon: theirs black with a skull on the band (it holds petrol),
// ours in the engine's green with a roundel, a little longer.
Canvas Tanker(bool own) {
    const int w = own ? 64 : 60, x0 = own ? 2 : 0;
    Canvas c(w, 44);
    Canvas b(w, 44);
    b.RoundRect(x0 + 4, 12, x0 + 55, 33, 8, own ? kOwnEngine.body : Col(kDark, 5));
    b.Rect(x0 + 4, 20, x0 + 55, 23, own ? kOwnEngine.trim : 255);
    b.Rect(x0 + 26, 6, x0 + 33, 12, own ? kOwnEngine.dark : Col(kDark, 5));  // filler dome
    b.Rect(x0 + 24, 5, x0 + 35, 6, own ? kOwnEngine.light : Col(kDark, 7));
    CelShade(b, 0, 1, 3, 3, 4);
    Lay(c, b);
    Frame(c, x0 + 2, x0 + 57, 34, Col(kDark, 3));
    TrainWheel(c, x0 + 14, 5, Col(kDark, 7));
    TrainWheel(c, x0 + 46, 5, Col(kDark, 7));
    if (own) {
        Roundel(c, x0 + 44, 21.5, 3.5);
        return c;
    }
    c.Circle(44, 21.5, 1.8, kInk);
    c.Set(43, 21, 255);
    c.Set(45, 21, 255);
    return c;
}

// ---- railway ----

Canvas Rail(bool broken) {
    Canvas c(72, 12);
    Canvas b(72, 12);
    b.Polygon({{0, 11}, {0, 5}, {72, 5}, {72, 11}}, Col(kGrey, 6));  // ballast
    for (int x = 2; x < 72; x += 6) b.Rect(x, 3, x + 3, 5, Col(kBrown, 5));  // sleepers
    CelShade(b, 0, 1, 1, 2, 0);
    c.Blit(b, 0, 0);
    for (int x = 1; x < 72; x += 5) c.Set(x + (x % 3), 8 + x % 2, Col(kGrey, 3));
    if (!broken) {
        c.Rect(0, 2, 71, 3, Col(kGrey, 11));
        c.Rect(0, 2, 71, 2, Col(kGrey, 14));
    } else {
        // Blown: a crater, the rail torn and bent up.
        c.Ellipse(36, 8, 14, 4, Col(kBrown, 3));
        c.Rect(0, 2, 22, 3, Col(kGrey, 11));
        c.Rect(52, 2, 71, 3, Col(kGrey, 11));
        c.ThickLine(22, 2.5, 29, -1, 2, Col(kGrey, 11));
        c.ThickLine(52, 2.5, 46, 0, 2, Col(kGrey, 11));
    }
    return c;
}

// ---- rock walls and tunnel mouths (drawn for the west end; the east end
// is their mirror image) ----

// Rock face texture: ledges and cracks, periodic in y so pieces stack.
void RockFace(Canvas& c, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < c.h / 9; ++i) {
        int y = (i * 9 + rng.Below(4)) % c.h;
        int x1 = rng.Below(std::max(1, c.w / 2)), x2 = x1 + 3 + rng.Below(std::max(1, c.w / 2));
        for (int x = x1; x <= x2; ++x)
            if (c.Get(x, y) > 15) c.Set(x, y, Col(kBrown, 4));
        for (int x = x1; x <= x2; ++x)
            if (c.Get(x, y + 1) > 15) c.Set(x, (y + 1) % c.h, Col(kBrown, 10));
    }
}

Canvas CliffColumn() {
    // 16 x 200, a column of rock that stacks on itself.
    Canvas c(16, 200);
    Canvas r(16, 200);
    for (int y = 0; y < 200; ++y) {
        int edge = 12 + int(2 * std::sin(y * 2 * kPi / 50) + std::sin(y * 2 * kPi / 20));
        r.Rect(0, y, edge, y, Col(kBrown, 7));
    }
    CelShade(r, 1, 0, 2, 2, 0);
    RockFace(r, 24);
    c.Blit(r, 0, 0);
    for (int y = 0; y < 200; ++y) {
        int edge = 12 + int(2 * std::sin(y * 2 * kPi / 50) + std::sin(y * 2 * kPi / 20));
        c.Set(edge + 1, y, kInk);
    }
    return c;
}

Canvas CliffFoot() {
    // 32 x 124: the rock widening from the column down to the tunnel.
    Canvas c(32, 124);
    Canvas r(32, 124);
    for (int y = 0; y < 124; ++y) {
        double t = y / 123.0;
        int edge = int(12 + 19 * t * t + 2 * std::sin(y * 2 * kPi / 50) + std::sin(y * 2 * kPi / 20) * (1 - t));
        r.Rect(0, y, std::min(31, edge), y, Col(kBrown, 7));
    }
    CelShade(r, 1, 0, 2, 2, 0);
    RockFace(r, 22);
    // A tuft of grass on a ledge and a mountain goat, unimpressed.
    r.Rect(20, 70, 24, 70, Col(kGreen, 8));
    c.Blit(r, 0, 0);
    for (int y = 0; y < 124; ++y)
        for (int x = 31; x >= 0; --x)
            if (r.Get(x, y)) {
                if (x < 31) c.Set(x + 1, y, kInk);
                break;
            }
    Canvas goat(32, 124);
    goat.Ellipse(24, 66, 3, 2, 255);
    goat.Rect(22, 67, 22, 69, 255);
    goat.Rect(26, 67, 26, 69, 255);
    goat.Circle(27.5, 64, 1.4, 255);
    Lay(c, goat);
    c.Set(28, 62, Col(kGrey, 7));
    return c;
}

Canvas TunnelMouth(bool collapsed) {
    // 72 x 75: the rock sloping down to the east over a brick portal.
    Canvas c(72, 75);
    Canvas r(72, 75);
    for (int x = 0; x < 72; ++x) {
        double t = x / 71.0;
        int top = int(t < 0.45 ? 0 : (t - 0.45) / 0.55 * 40 + 2 * std::sin(x * 0.5));
        r.Rect(x, std::max(0, top), x, 74, Col(kBrown, 7));
    }
    CelShade(r, 1, -1, 2, 2, 0);
    RockFace(r, 34);
    Lay(c, r);
    // The portal arch, keystone and the dark of the tunnel.
    Canvas p(72, 75);
    Pts arch = Arc(50, 58, 16, 18, Deg(180), Deg(360), 16);
    arch.push_back({66, 74});
    arch.push_back({34, 74});
    p.Polygon(arch, Col(kRed, 6));
    Pts hole = Arc(50, 60, 11, 13, Deg(180), Deg(360), 16);
    hole.push_back({61, 74});
    hole.push_back({39, 74});
    p.Polygon(hole, Col(kDark, 1));
    p.Rect(48, 38, 52, 42, Col(kGrey, 10));
    for (int y = 44; y < 74; y += 4)
        for (int x = 34; x < 67; x += 6)
            if (p.Get(x, y) == Col(kRed, 6)) p.Rect(x, y, x + 2, y, Col(kRed, 4));
    Lay(c, p);
    if (collapsed) {
        Canvas rub(72, 75);
        Rubble(rub, 50, 74, 32, 30, Col(kBrown, 8), Col(kBrown, 5), 35);
        Lay(c, rub);
        Canvas s(72, 75);
        Puff(s, 50, 36, 12, 8, Col(kBrown, 11), Col(kBrown, 8), Col(kBrown, 13), 36, 5);
        Lay(c, s, Col(kBrown, 3));
    }
    return c;
}

// ---- small pieces and fires ----

Canvas SteamPuff() {
    Canvas c(20, 14);
    Canvas s(20, 14);
    Puff(s, 10, 7, 9, 6, Col(kWhite, 13), Col(kIce, 8), 255, 21, 5);
    Lay(c, s, Col(kIce, 3));
    return c;
}

Canvas Fire(int phase) {
    Canvas c(20, 22);
    Canvas f(20, 22);
    Flames(f, 10, 21, 16, 18, phase * 2, 26);
    Lay(c, f);
    return c;
}

Canvas Piece(int kind) {
    Canvas c(16, 12);
    Canvas p(16, 12);
    switch (kind) {
        case 0: Wheel(p, 8, 6, 5.5, 0.3, Col(kDark, 3), Col(kRed, 7), Col(kDark, 8), 6); break;
        case 1: Plank(p, 1, 9, 15, 3, 3, Col(kBrown, 9)); break;
        case 2:
            p.Polygon({{2, 10}, {4, 4}, {9, 2}, {14, 6}, {12, 11}}, Col(kDark, 3));
            p.Set(7, 5, Col(kDark, 9));
            break;
        default:
            p.Rect(4, 1, 11, 11, Col(kRed, 7));
            p.Rect(4, 4, 11, 4, Col(kRed, 4));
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
    b.Add(LogWagon(false));        // 0, 1 a wagon of logs
    b.Add(LogWagon(true));
    b.Add(GoodsVan(false));        // 2, 3 a goods van
    b.Add(GoodsVan(true));
    b.Add(OpenWagon(false));       // 4, 5 a wagon of shell crates
    b.Add(OpenWagon(true));
    b.Add(Engine(kEnemyEngine, false));  // 6 the enemy engine
    b.Add(Engine(kEnemyEngine, true));   // 7 an engine wrecked (theirs or ours)
    b.Add(Tender(true, 0));        // 8 our tender
    for (int p = 0; p < 4; ++p) b.Add(Tender(false, p));  // 9..12 theirs, the fireman at work
    b.Add(GunWagon(false));        // 13 a railway gun
    b.Add(Tanker(false));          // 14 a tank wagon
    b.Add(BurstTank());            // 15 a tank wagon burst (theirs or ours)
    b.Add(GunWagon(true));         // 16 the railway gun wrecked
    b.Add(Rail(false));            // 17, 18 the railway, whole and blown
    b.Add(Rail(true));
    b.Add(Engine(kOwnEngine, false));  // 19 our engine
    b.Add(Tanker(true));           // 20 our tank wagon
    b.Add(SteamPuff());            // 21
    b.Add(CliffFoot());            // 22 west, 23 east
    b.Add(CliffFoot().Mirrored());
    b.Add(CliffColumn());          // 24 west, 25 east
    b.Add(CliffColumn().Mirrored());
    for (int p = 0; p < 4; ++p) b.Add(Fire(p));   // 26..29
    for (int k = 0; k < 4; ++k) b.Add(Piece(k));  // 30..33
    b.Add(TunnelMouth(false));     // 34, 35 west
    b.Add(TunnelMouth(true));
    b.Add(TunnelMouth(false).Mirrored());  // 36, 37 east
    b.Add(TunnelMouth(true).Mirrored());
    out.WriteBank("TrainBank", b.Build());
}

}  // namespace mk
