// LargeObjectBank: the big buildings of both sides (a brick house, a
// command bunker, the headquarters, barracks, hangars, a water tower,
// flagpoles), the enemy airfield's odds and ends, the observation balloon
// with its basket, observer and Pop!, the falling man and his parachute;
// the raiders are drawn in raiders.cpp.
#include <cmath>

#include "world_art.h"
#include "world_paint.h"

namespace mk {

namespace {

// Blow a building apart: knock holes out of its top edge and walls, char
// it, and leave a few beams sticking up and smoke rising.
void Ruin(Canvas& c, uint32_t seed, double roofLine, int holes) {
    Rng rng(seed);
    // A jagged new top edge.
    Pts cut = {{-1, -1}};
    int steps = c.w / 10 + 2;
    for (int i = 0; i <= steps; ++i)
        cut.push_back({c.w * double(i) / steps, roofLine + rng.Range(-4, c.h * 0.35) * (i % 2 ? 1 : 0.5)});
    cut.push_back({c.w + 1.0, -1});
    c.Polygon(cut, 0);
    // Soot licking up the walls, then the holes blown through them.
    for (int i = 0; i < c.w / 18; ++i) {
        double x = rng.Range(0, c.w), y = rng.Range(roofLine + 6, c.h - 2);
        double ry = rng.Range(8, 16), rx = rng.Range(8, 14);
        SootPlume(c, x, y, rx, ry, 4, seed * 31 + uint32_t(i));
    }
    for (int i = 0; i < holes; ++i) {
        double x = rng.Range(c.w * 0.1, c.w * 0.9), y = rng.Range(roofLine, c.h * 0.7);
        double r = rng.Range(3, 6);
        BlastHole(c, x, y, r * 1.2, r, Col(kDark, 2), Col(kDark, 5), seed * 17 + uint32_t(i));
    }
    // Beams and a pile of rubble along the foot.
    for (int i = 0; i < 3; ++i) {
        double x = c.w * (0.25 + 0.25 * i) + rng.Range(-6, 6);
        Canvas b(c.w, c.h);
        double y2 = roofLine + rng.Range(-3, 3), x2 = x + rng.Range(-8, 8);
        Plank(b, x, c.h * 0.7, x2, y2, 2.6, Col(kBrown, 3));
        Lay(c, b);
    }
    Canvas r(c.w, c.h);
    Rubble(r, c.w / 2.0, c.h - 1, c.w * 0.9, c.h * 0.25, Col(kGrey, 8), Col(kBrown, 7), seed + 1);
    Lay(c, r);
    Canvas s(c.w, c.h);
    double sx = rng.Range(c.w * 0.3, c.w * 0.7);
    Puff(s, sx, std::max(6.0, roofLine), 8, 5, Col(kDark, 9), Col(kDark, 6), Col(kDark, 12), seed + 2, 5);
    Lay(c, s, Col(kDark, 2));
}

// A row of windows with frames and sills.
void Windows(Canvas& c, int x1, int x2, int y, int w, int h, int gap, uint8_t frame, uint8_t glass) {
    for (int x = x1; x + w <= x2; x += w + gap) {
        c.Rect(x - 1, y - 1, x + w, y + h, frame);
        c.Rect(x, y, x + w - 1, y + h - 1, glass);
        c.Rect(x + w / 2, y, x + w / 2, y + h - 1, frame);
        c.Rect(x - 1, y + h, x + w, y + h, Col(kWhite, 9));
    }
}

// Brick courses drawn sparsely over a wall.
void Bricks(Canvas& c, int x1, int y1, int x2, int y2, uint8_t wall) {
    for (int y = y1 + 3; y <= y2; y += 4)
        for (int x = x1 + (y / 4 % 2) * 4; x <= x2; x += 8)
            if (c.Get(x, y) == wall) c.Rect(x, y, std::min(x + 2, x2), y, Shade(wall, -3));
}

// ---- buildings ----

Canvas BrickHouse(bool ruined) {
    // The enemy airfield's office: two storeys of red brick, slate roof.
    Canvas c(128, 45);
    Canvas h(128, 45);
    uint8_t wall = Col(kRed, 6);
    h.Rect(6, 14, 121, 44, wall);
    h.Polygon({{2, 15}, {16, 3}, {112, 3}, {126, 15}}, Col(kDark, 8));
    for (int y = 6; y < 15; y += 3) h.Rect(8, y, 120, y, Col(kDark, 6));
    h.Rect(28, 0, 33, 5, wall);   // chimneys
    h.Rect(94, 0, 99, 5, wall);
    Bricks(h, 6, 14, 121, 44, wall);
    Windows(h, 14, 58, 19, 8, 7, 6, Col(kWhite, 12), Col(kIce, 5));
    Windows(h, 72, 118, 19, 8, 7, 6, Col(kWhite, 12), Col(kIce, 5));
    Windows(h, 14, 50, 31, 8, 7, 6, Col(kWhite, 12), Col(kIce, 5));
    Windows(h, 80, 118, 31, 8, 7, 6, Col(kWhite, 12), Col(kIce, 5));
    h.Rect(58, 28, 69, 44, Col(kBrown, 6));  // door with a porch
    h.Rect(60, 30, 67, 44, Col(kBrown, 4));
    h.Rect(55, 26, 72, 27, Col(kDark, 8));
    CelShade(h, 1, 0, 1, 2, 0);
    Lay(c, h);
    c.Rect(65, 37, 65, 37, Col(kYellow, 8));
    if (ruined) Ruin(c, 2, 14, 5);
    return c;
}

Canvas CommandPost(bool ruined) {
    // The enemy command post: a concrete bunker banked with earth and
    // sandbags, its wireless mast and a sentry box.
    Canvas c(96, 35);
    Canvas b(96, 35);
    b.Polygon({{0, 34}, {10, 14}, {86, 14}, {95, 34}}, Col(kBrown, 8));   // earth bank
    b.Polygon({{18, 20}, {22, 9}, {74, 9}, {78, 20}}, Col(kGrey, 8));      // concrete
    b.Rect(14, 7, 82, 9, Col(kGrey, 10));
    b.Rect(28, 13, 68, 15, Col(kDark, 2));                                 // observation slit
    b.Rect(42, 22, 54, 34, Col(kGrey, 6));                                 // steel door
    b.Rect(44, 24, 52, 34, Col(kGrey, 4));
    CelShade(b, 1, 1, 2, 3, 2);
    Lay(c, b);
    // Sandbags along the foot of the bank.
    Canvas s(96, 35);
    for (int row = 0; row < 2; ++row)
        for (double x = 2 + row * 3; x < 40; x += 6) s.Ellipse(x + 3, 31 - row * 3.4, 3.2, 2, Col(kBrown, 11));
    for (int row = 0; row < 2; ++row)
        for (double x = 58 + row * 3; x < 94; x += 6) s.Ellipse(x + 3, 31 - row * 3.4, 3.2, 2, Col(kBrown, 11));
    Lay(c, s);
    // Wireless mast with its aerial, a pennant.
    c.Rect(80, 0, 80, 8, Col(kDark, 5));
    c.Line(80, 0, 92, 6, Col(kDark, 8));
    c.Rect(81, 1, 84, 2, Col(kRed, 9));
    if (ruined) {
        c.Rect(76, 0, 90, 7, 0);
        Ruin(c, 4, 9, 3);
    }
    return c;
}

Canvas Headquarters(bool ruined) {
    // Our headquarters: a chateau with a mansard roof, tall windows, a
    // clock over the door and the flag of the staff.
    Canvas c(168, 54);
    Canvas h(168, 54);
    uint8_t wall = Col(kOrange, 14);
    h.Rect(8, 20, 159, 53, wall);
    h.Rect(64, 10, 103, 53, wall);  // the middle pavilion
    h.Polygon({{4, 21}, {12, 8}, {66, 8}, {66, 21}}, Col(kCyan, 4));
    h.Polygon({{102, 21}, {102, 8}, {156, 8}, {164, 21}}, Col(kCyan, 4));
    h.Polygon({{60, 11}, {70, 0}, {98, 0}, {108, 11}}, Col(kCyan, 4));
    for (int x = 18; x < 60; x += 12) h.Rect(x, 12, x + 4, 20, wall);   // dormers
    for (int x = 110; x < 152; x += 12) h.Rect(x, 12, x + 4, 20, wall);
    for (int x = 18; x < 60; x += 12) h.Rect(x + 1, 14, x + 3, 19, Col(kDark, 4));
    for (int x = 110; x < 152; x += 12) h.Rect(x + 1, 14, x + 3, 19, Col(kDark, 4));
    Windows(h, 14, 62, 26, 6, 10, 6, Col(kWhite, 14), Col(kIce, 4));
    Windows(h, 108, 158, 26, 6, 10, 6, Col(kWhite, 14), Col(kIce, 4));
    Windows(h, 14, 62, 41, 6, 9, 6, Col(kWhite, 14), Col(kIce, 4));
    Windows(h, 108, 158, 41, 6, 9, 6, Col(kWhite, 14), Col(kIce, 4));
    h.Rect(76, 36, 91, 53, Col(kBrown, 5));  // door and steps
    h.Rect(78, 38, 89, 53, Col(kBrown, 3));
    h.Rect(72, 51, 95, 53, Col(kGrey, 10));
    h.Circle(84, 22, 4.5, 255);               // the clock
    h.Rect(4, 20, 163, 21, Col(kWhite, 13));  // cornice
    CelShade(h, 1, 0, 1, 2, 0);
    Lay(c, h);
    c.Line(84, 22, 84, 19, kInk);
    c.Line(84, 22, 86, 22, kInk);
    // A sentry in his box by the door, and a motorcycle.
    Canvas box(168, 54);
    box.Rect(98, 38, 104, 53, Col(kRed, 8));
    box.Polygon({{97, 38}, {101, 34}, {105, 38}}, Col(kRed, 5));
    Lay(c, box);
    if (ruined) Ruin(c, 6, 12, 7);
    return c;
}

Canvas Debris(int kind) {
    Rng rng(7 + kind);
    switch (kind) {
        case 0: {  // fuel drums
            Canvas c(26, 16);
            for (int i = 0; i < 3; ++i) {
                Canvas d(26, 16);
                double x = i < 2 ? 4 + i * 9 : 8.5;
                double y = i < 2 ? 9 : 1;
                d.Rect(int(x), int(y), int(x + 7), int(y + 6), Col(kRed, 7));
                d.Rect(int(x), int(y + 2), int(x + 7), int(y + 2), Col(kRed, 4));
                CelShade(d, 1, 0, 1, 2, 3);
                Lay(c, d);
            }
            return c;
        }
        case 1: {  // crates of spares, one open with a propeller sticking out
            Canvas c(28, 18);
            Canvas b(28, 18);
            b.Rect(1, 7, 14, 17, Col(kBrown, 10));
            b.Rect(15, 10, 26, 17, Col(kBrown, 9));
            b.Line(1, 7, 14, 17, Col(kBrown, 6));
            b.Line(15, 10, 26, 17, Col(kBrown, 6));
            CelShade(b, 1, 1, 1, 2, 2);
            Lay(c, b);
            Canvas p(28, 18);
            p.Polygon({{18, 10}, {20, 0}, {22, 0}, {21, 10}}, Col(kBrown, 7));
            Lay(c, p);
            return c;
        }
        case 2: {  // the windsock on its pole
            Canvas c(22, 30);
            Canvas p(22, 30);
            p.Rect(3, 2, 4, 29, Col(kWhite, 8));
            Lay(c, p);
            Canvas s(22, 30);
            s.Polygon({{5, 2}, {21, 4}, {21, 7}, {5, 8}}, Col(kOrange, 10));
            for (int x = 9; x < 21; x += 5) s.Rect(x, 2, x + 1, 8, 255);
            Lay(c, s);
            return c;
        }
        case 3: {  // a spare wheel and tyre leaning on a toolbox
            Canvas c(24, 16);
            Canvas t(24, 16);
            t.Rect(9, 8, 22, 15, Col(kRed, 7));
            t.Rect(9, 10, 22, 10, Col(kRed, 4));
            Lay(c, t);
            Canvas w(24, 16);
            Wheel(w, 7, 9, 6, 0.4, Col(kDark, 3), Col(kGrey, 11), Col(kGrey, 6), 4);
            Lay(c, w);
            return c;
        }
        default: {  // a fuel cart with its hose
            Canvas c(30, 18);
            Canvas b(30, 18);
            b.Ellipse(13, 8, 11, 5, Col(kGrey, 9));
            b.Rect(2, 12, 26, 13, Col(kDark, 6));
            b.Rect(24, 11, 29, 12, Col(kDark, 6));
            CelShade(b, 0, 1, 2, 3, 3);
            Lay(c, b);
            Canvas w(30, 18);
            Wheel(w, 8, 14, 3.5, 0, Col(kDark, 3), Col(kDark, 8), Col(kGrey, 10), 0);
            Wheel(w, 19, 14, 3.5, 0, Col(kDark, 3), Col(kDark, 8), Col(kGrey, 10), 0);
            Lay(c, w);
            c.Line(3, 6, 0, 12, Col(kDark, 4));
            return c;
        }
    }
}

// A flagpole with its flag streaming to the right; own flag or enemy flag,
// or the pole snapped and the flag in the mud.
Canvas Flag(int kind) {
    Canvas c(40, 50);
    Canvas p(40, 50);
    if (kind == 2) {
        p.Rect(18, 30, 19, 49, Col(kWhite, 8));
        p.Polygon({{19, 30}, {21, 27}, {22, 31}}, Col(kWhite, 8));
        p.ThickLine(21, 47, 38, 41, 2, Col(kWhite, 8));
        Lay(c, p);
        Canvas f(40, 50);
        f.Polygon({{4, 49}, {6, 43}, {16, 42}, {20, 49}}, Col(kRed, 5));
        f.Polygon({{8, 49}, {10, 45}, {14, 45}, {15, 49}}, Col(kDark, 3));
        Lay(c, f);
        return c;
    }
    p.Rect(18, 2, 19, 49, Col(kWhite, 8));
    p.Circle(18.5, 2, 1.8, Col(kYellow, 6));
    p.Rect(14, 46, 23, 49, Col(kGrey, 8));
    Lay(c, p);
    Canvas f(40, 50);
    Pts flag;
    for (int i = 0; i <= 8; ++i) flag.push_back({20 + i * 2.3, 4 + std::sin(i * 0.9) * 1.5});
    for (int i = 8; i >= 0; --i) flag.push_back({20 + i * 2.3, 18 + std::sin(i * 0.9 + 0.4) * 1.5});
    if (kind == 0) {
        // Ours: red, white and blue bands with a roundel.
        f.Polygon(flag, Col(kBlue, 7));
        Canvas band(40, 50);
        band.Rect(20, 8, 39, 13, 255);
        band.Rect(20, 9, 39, 12, Col(kRed, 9));
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x)
                if (f.Get(x, y) && band.Get(x, y)) f.Set(x, y, band.Get(x, y));
    } else {
        // Theirs: black, white and red with a cross.
        f.Polygon(flag, 255);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x) {
                if (!f.Get(x, y)) continue;
                double top = 4 + std::sin((x - 20) / 2.3 * 0.9) * 1.5;
                double t = (y - top) / 14.0;
                f.Set(x, y, t < 0.33 ? Col(kDark, 3) : t < 0.66 ? 255 : Col(kRed, 9));
            }
        f.Rect(27, 8, 31, 13, Col(kDark, 3));
        f.Rect(25, 10, 33, 11, Col(kDark, 3));
    }
    Lay(c, f);
    return c;
}

Canvas WaterTower(bool wrecked) {
    Canvas c(36, 50);
    if (!wrecked) {
        Canvas l(36, 50);
        for (int x : {6, 28}) l.Rect(x, 20, x + 1, 49, Col(kBrown, 5));
        l.Line(7, 26, 28, 40, Col(kBrown, 5));
        l.Line(28, 26, 7, 40, Col(kBrown, 5));
        l.Rect(6, 33, 29, 33, Col(kBrown, 5));
        Lay(c, l);
        Canvas t(36, 50);
        t.Rect(3, 6, 32, 20, Col(kBrown, 9));
        for (int x = 6; x < 32; x += 4) t.Rect(x, 6, x, 20, Col(kBrown, 7));
        t.Rect(3, 9, 32, 9, Col(kDark, 5));
        t.Rect(3, 17, 32, 17, Col(kDark, 5));
        t.Polygon({{1, 7}, {18, 0}, {34, 7}}, Col(kRed, 6));
        CelShade(t, 1, 0, 1, 2, 0);
        Lay(c, t);
        c.Rect(30, 20, 30, 26, Col(kDark, 6));  // the spout
    } else {
        // Legs buckled, the tank burst on its side in a puddle.
        Canvas l(36, 50);
        l.Line(4, 49, 14, 34, Col(kBrown, 5));
        l.Line(30, 49, 22, 36, Col(kBrown, 5));
        l.Ellipse(18, 47, 17, 2.5, Col(kCyan, 8));
        Lay(c, l);
        Canvas t(36, 50);
        t.Polygon({{6, 45}, {10, 33}, {28, 36}, {26, 47}}, Col(kBrown, 8));
        t.Polygon({{14, 36}, {20, 38}, {18, 43}}, Col(kDark, 2));
        Lay(c, t);
        c.Line(24, 38, 31, 33, Col(kIce, 12));
        c.Line(25, 39, 33, 36, Col(kIce, 12));
    }
    return c;
}

Canvas Barracks(bool ruined) {
    // A long wooden hut with a tarred roof, a row of windows, doors at the
    // ends and a stove pipe.
    Canvas c(128, 34);
    Canvas h(128, 34);
    h.Rect(4, 12, 123, 33, Col(kBrown, 9));
    for (int x = 4; x < 124; x += 4) h.Rect(x, 12, x, 33, Col(kBrown, 7));
    h.Polygon({{0, 13}, {10, 4}, {118, 4}, {127, 13}}, Col(kDark, 5));
    h.Rect(2, 12, 125, 13, Col(kDark, 3));
    Windows(h, 22, 108, 17, 7, 7, 9, Col(kWhite, 11), Col(kIce, 4));
    h.Rect(8, 18, 16, 33, Col(kBrown, 5));
    h.Rect(111, 18, 119, 33, Col(kBrown, 5));
    h.Rect(92, 0, 94, 5, Col(kDark, 7));
    CelShade(h, 1, 0, 1, 2, 0);
    Lay(c, h);
    if (!ruined) {
        c.Circle(93, 0, 1.5, Col(kDark, 12));
        // Washing on a line.
        c.Line(30, 30, 60, 30, 255);
        c.Rect(36, 31, 39, 33, Col(kWhite, 12));
        c.Rect(46, 31, 48, 33, Col(kRed, 10));
    } else {
        Ruin(c, 18, 12, 5);
    }
    return c;
}

// ---- the observation balloon ----

Canvas Balloon() {
    // A sausage balloon, nose to the right, with its stabiliser lobes.
    Canvas c(80, 30);
    // The three stabiliser lobes at the tail, behind the envelope.
    Canvas l(80, 30);
    auto lobe = [&](double cx, double cy, double rx, double ry, double tilt) {
        Pts p;
        for (auto [x, y] : Arc(0, 0, rx, ry, 0, Deg(360), 20))
            p.push_back({cx + x * std::cos(tilt) - y * std::sin(tilt), cy + x * std::sin(tilt) + y * std::cos(tilt)});
        l.Polygon(p, Col(kBrown, 12));
    };
    lobe(14, 7, 11, 4, Deg(20));
    lobe(14, 21, 11, 4, Deg(-20));
    lobe(10, 14, 8, 3.5, 0);
    CelShade(l, 0, 1, 2, 3, 2);
    Lay(c, l);
    Canvas b(80, 30);
    b.Ellipse(48, 14, 29, 13, Col(kBrown, 13));
    for (int x = 24; x < 76; x += 8) b.Rect(x, 2, x, 26, Col(kBrown, 10));  // seams
    CelShade(b, 0, 1, 3, 3, 3);
    Lay(c, b);
    IronCross(c, 48, 12, 3);
    // Rigging lines down towards the basket.
    for (int x : {38, 46}) c.Line(x, 24, 44, 29, Col(kDark, 6));
    return c;
}

Canvas Basket(int kind) {
    // 0: hanging, ropes up to the balloon; 1, 2: falling with the ropes
    // flailing, tipped; 3: smashed on the ground.
    Canvas c(32, 30);
    if (kind == 3) {
        Canvas b(32, 30);
        b.Polygon({{2, 29}, {5, 22}, {16, 19}, {28, 23}, {31, 29}}, Col(kBrown, 10));
        for (int x = 6; x < 30; x += 4) b.Line(x, 22, x - 1, 29, Col(kBrown, 6));
        Lay(c, b);
        c.Line(10, 19, 6, 12, Col(kBrown, 12));
        c.Line(22, 18, 27, 13, Col(kBrown, 12));
        return c;
    }
    double tilt = kind == 0 ? 0 : (kind == 1 ? 0.25 : -0.35);
    auto rot = [&](double x, double y) -> std::pair<double, double> {
        double cx = 16, cy = 23;
        return {cx + (x - cx) * std::cos(tilt) - (y - cy) * std::sin(tilt),
                cy + (x - cx) * std::sin(tilt) + (y - cy) * std::cos(tilt)};
    };
    // Ropes: up to the balloon when hanging, loose and wavy when falling.
    for (int i = 0; i < 2; ++i) {
        auto [x1, y1] = rot(7 + i * 18, 17);
        if (kind == 0) c.Line(int(x1), int(y1), 16, 0, Col(kDark, 6));
        else c.Stroke({{x1, y1}, {x1 + (i ? 4 : -4), y1 - 7}, {x1 + (i ? 1 : -2), y1 - 14}}, 1, Col(kDark, 6));
    }
    Canvas b(32, 30);
    Pts body;
    for (auto [x, y] : Pts{{5, 17}, {27, 17}, {25, 29}, {7, 29}}) body.push_back(rot(x, y));
    b.Polygon(body, Col(kBrown, 10));
    Pts rim;
    for (auto [x, y] : Pts{{4, 16}, {28, 16}, {28, 19}, {4, 19}}) rim.push_back(rot(x, y));
    b.Polygon(rim, Col(kBrown, 6));
    for (int y = 21; y < 29; y += 3)
        for (int x = 0; x < 32; ++x)
            if (b.Get(x, y) == Col(kBrown, 10) && (x + y) % 4 == 0) b.Set(x, y, Col(kBrown, 7));
    Lay(c, b);
    return c;
}

Canvas Observer(int pose) {
    // Waist up over the basket's rim: 21 at his binoculars, 22 lowering
    // them, 23 scratching his head, 24 waving, 25 leaning out, 26 yawning.
    Figure f = EnemyDress();
    f.w = 16, f.h = 13, f.hipX = 8, f.hipY = 12, f.scale = 1.1;
    f.hat = Hat::kCap;
    f.hatColour = Col(kCyan, 4);
    switch (pose) {
        case 0: f.nearUpper = 150, f.nearFore = 210, f.farUpper = 140, f.farFore = 200, f.item = Item::kBinoculars; break;
        case 1: f.nearUpper = 60, f.nearFore = 150, f.farUpper = 50, f.farFore = 140; break;
        case 2: f.nearUpper = 150, f.nearFore = 240, f.farUpper = 10, f.farFore = 20; break;
        case 3: f.nearUpper = 170, f.nearFore = 150, f.farUpper = 20, f.farFore = 60; break;
        case 4: f.lean = 25, f.nearUpper = 100, f.nearFore = 120, f.farUpper = 80, f.farFore = 100; break;
        default: f.nearUpper = 170, f.nearFore = 190, f.farUpper = 190, f.farFore = 170, f.eyesShut = true; break;
    }
    Canvas c = DrawFigure(f);
    // The rim of the basket hides the rest of him.
    c.Rect(0, 11, 15, 12, 0);
    return c;
}

Canvas BalloonBurst(int stage) {
    // 30 the bang as it tears open, 31 the envelope collapsing (also the
    // zeppelin's wreck), 32 rags fluttering, 33 the last shreds.
    Canvas c(80, 30);
    Rng rng(30 + stage);
    if (stage == 0) {
        Canvas b(80, 30);
        b.Ellipse(44, 13, 30, 10, Col(kBrown, 13));
        b.Ellipse(15, 8, 7, 4, Col(kBrown, 13));
        b.Ellipse(15, 19, 7, 4, Col(kBrown, 13));
        Pts tear;
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8;
            double r = i % 2 ? 5 : 12;
            tear.push_back({52 + std::cos(a) * r * 1.3, 13 + std::sin(a) * r});
        }
        b.Polygon(tear, 0);
        CelShade(b, 0, 1, 3, 3, 3);
        Lay(c, b);
        Canvas s(80, 30);
        Pts star;
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8 + 0.2;
            double r = i % 2 ? 4 : 9;
            star.push_back({52 + std::cos(a) * r * 1.3, 13 + std::sin(a) * r});
        }
        s.Polygon(star, Col(kOrange, 10));
        s.Ellipse(52, 13, 4, 3, 255);
        Lay(c, s);
        return c;
    }
    Canvas b(80, 30);
    int pieces = stage == 1 ? 1 : (stage == 2 ? 5 : 7);
    for (int i = 0; i < pieces; ++i) {
        double cx = stage == 1 ? 40 : rng.Range(10, 70), cy = stage == 1 ? 16 : rng.Range(6, 24);
        double w = stage == 1 ? 34 : (stage == 2 ? rng.Range(6, 10) : rng.Range(3, 5));
        double h = stage == 1 ? 10 : w * 0.6;
        Pts rag;
        for (int k = 0; k < 10; ++k) {
            double a = k * kPi / 5;
            double r = (k % 2 ? 0.55 : 1.0) * rng.Range(0.8, 1.1);
            rag.push_back({cx + std::cos(a) * w * r, cy + std::sin(a) * h * r});
        }
        b.Polygon(rag, Col(kBrown, stage == 1 ? 13 : 12));
    }
    CelShade(b, 0, 1, 2, 3, 2);
    Lay(c, b);
    if (stage == 1) {
        // Folds in the collapsing envelope and a puff of escaping gas.
        for (int x = 18; x < 64; x += 7) c.Line(x, 10, x + 3, 22, Col(kBrown, 9));
        Canvas s(80, 30);
        Puff(s, 66, 7, 7, 5, Col(kWhite, 12), Col(kIce, 9), 255, 31, 5);
        Lay(c, s, Col(kIce, 3));
    }
    return c;
}

// ---- the falling man and his parachute ----

Canvas FallingMan(int stage) {
    // 37..40 tumbling head over heels a quarter turn a picture, spread out
    // like a starfish, arms and legs windmilling in turn.
    Figure f = EnemyDress();
    f.w = 18, f.h = 18, f.scale = 0.9, f.reach = 1.45;
    f.hat = Hat::kCap, f.hatColour = Col(kCyan, 4);
    f.turn = stage * 90 + 20;
    // Turn about the middle of the body, not the hip, so every quarter turn
    // stays in the picture.
    double a = f.turn * kPi / 180, mid = 2.6 * f.scale;
    f.hipX = 9 - mid * std::sin(a), f.hipY = 9 + mid * std::cos(a);
    double swing = stage % 2 ? 20 : -20;
    f.nearUpper = 110 + swing, f.nearFore = 150 + swing;
    f.farUpper = -110 + swing, f.farFore = -150 + swing;
    f.nearThigh = 40 - swing, f.nearShin = 15 - swing;
    f.farThigh = -40 - swing, f.farShin = -15 - swing;
    // Grey breeches and black boots part the legs from the tunic.
    f.trousers = Col(kDark, 9), f.boots = Col(kBlack, 3);
    f.eyesShut = stage % 2 == 1;
    return DrawFigure(f);
}

// The man under his parachute: 0 pulling the cord (canopy streaming),
// 1, 2 swinging under the open canopy; 3 touching down, 4 the canopy
// collapsing over him, 5 draped; 6 a heap of silk with his boots out.
Canvas Parachute(int stage) {
    Canvas c(32, 36);
    uint8_t silk = Col(kWhite, 13), fold = Col(kIce, 7);
    if (stage == 6) {
        Canvas c2(28, 14);
        Canvas h(28, 14);
        h.Polygon({{2, 13}, {6, 5}, {14, 2}, {22, 5}, {26, 13}}, silk);
        for (int x = 8; x < 24; x += 5) h.Line(x, 5, x - 1, 13, fold);
        Lay(c2, h);
        c2.Rect(0, 11, 3, 13, Col(kBrown, 2));  // boots sticking out
        c2.Rect(24, 11, 27, 13, Col(kBrown, 2));
        return c2;
    }
    Figure f = EnemyDress();
    f.w = 32, f.h = 36, f.hipX = 16, f.hipY = 28, f.scale = 0.9;
    f.hat = Hat::kCap, f.hatColour = Col(kCyan, 4);
    double swing = stage == 1 ? -12 : stage == 2 ? 12 : 0;
    double canopyY = 2, lines = 20;
    if (stage == 0) {
        f.nearUpper = 170, f.nearFore = 180, f.farUpper = 140, f.farFore = 120, f.nearThigh = 30, f.farThigh = -20;
    } else if (stage <= 3) {
        f.nearUpper = 165, f.nearFore = 175, f.farUpper = 195, f.farFore = 185;
        f.nearThigh = stage == 3 ? 20 : 5, f.farThigh = stage == 3 ? -20 : -5;
        f.turn = swing * 0.5;
    } else {
        f.hipY = 31, f.nearThigh = 80, f.farThigh = 70, f.nearShin = 0, f.farShin = 0;
        f.nearUpper = 60, f.nearFore = 120;
        canopyY = stage == 4 ? 12 : 20, lines = 8;
    }
    // Canopy.
    Canvas k(32, 36);
    // The swing tilts the man and shifts the canopy; its span keeps clear of
    // the picture's edges.
    double cx = 16 + swing * 0.2, rx = 12;
    if (stage == 0) {
        // The canopy streaming out of the pack, its mouth just catching the
        // air: a tulip of silk with rippling sides.
        Pts bag = Arc(16, 6, 6.5, 5.5, Deg(180), Deg(360), 12);
        for (auto q : Pts{{22, 8}, {20.5, 11}, {20, 13}, {18, 17}, {14, 17}, {12, 13}, {11.5, 11}, {10, 8}})
            bag.push_back(q);
        k.Polygon(bag, silk);
        k.Line(16, 1, 16, 16, fold);
        k.Line(12, 3, 14, 15, fold);
        k.Line(20, 3, 18, 15, fold);
        for (int x : {13, 19}) k.Set(x, 6, Col(kRed, 9));
    } else if (stage <= 3) {
        Pts dome = Arc(cx, canopyY + 10, rx, 10, Deg(180), Deg(360), 16);
        for (int i = 0; i <= 4; ++i) dome.push_back({cx + rx - i * rx / 2, canopyY + 10 + (i % 2 ? 1.5 : -0.5)});
        k.Polygon(dome, silk);
        for (int i = 1; i < 4; ++i) k.Line(int(cx - rx + i * rx / 2), int(canopyY + 10), int(cx - 6 + i * 3), int(canopyY + 1), fold);
        for (int i = 0; i < 3; ++i) k.Set(int(cx - 7 + i * 7), int(canopyY + 5), Col(kRed, 9));
    } else {
        Pts slump = {{2, canopyY + 14}, {6, canopyY + 2}, {16, canopyY}, {28, canopyY + 4}, {31, canopyY + 14}};
        k.Polygon(slump, silk);
        for (int x = 8; x < 28; x += 6) k.Line(x, int(canopyY + 3), x - 2, int(canopyY + 13), fold);
    }
    Lay(c, k);
    // Shroud lines to his shoulders.
    if (stage == 0)
        for (int x : {14, 18}) c.Line(x, 18, 16, 22, Col(kDark, 7));
    if (stage >= 1 && stage <= 3)
        for (double x : {cx - rx + 1, cx - 4, cx + 4, cx + rx - 1}) c.Line(int(x), int(canopyY + 10), int(16 + swing * 0.2), int(canopyY + lines), Col(kDark, 7));
    Canvas man = DrawFigure(f);
    c.Blit(man, 0, 0);
    if (stage >= 4) {
        // The canopy settles over him.
        c.Blit(k, 0, 0);
        Canvas over = k;
        over.Outline(kInk);
        c.Blit(over, 0, 0);
    }
    return c;
}

// ---- hangars ----

Canvas Hangar(bool own, bool ruined) {
    // A hangar with an arched roof and its doors open on a dark inside.
    int w = own ? 152 : 144, h = own ? 43 : 34;
    Canvas c(w, h);
    Canvas b(w, h);
    uint8_t roof = own ? Col(kGreen, 5) : Col(kBrown, 12);
    uint8_t wall = own ? Col(kGreen, 7) : Col(kBrown, 13);
    b.Rect(4, h * 0.4, w - 5, h - 1, wall);
    Pts arch = Arc(w / 2.0, h * 0.42, w / 2.0 - 1, h * 0.42, Deg(180), Deg(360), 24);
    b.Polygon(arch, roof);
    // Corrugations or canvas seams.
    for (int x = 8; x < w - 6; x += own ? 4 : 10)
        for (int y = 0; y < h * 0.42; ++y)
            if (b.Get(x, y) == roof) b.Set(x, y, Shade(roof, -2));
    // The open doors and the dark inside with a propeller just visible.
    int dx1 = w / 2 - w / 5, dx2 = w / 2 + w / 5;
    b.Rect(dx1, int(h * 0.38), dx2, h - 1, Col(kDark, 2));
    b.Rect(dx1 - 10, int(h * 0.4), dx1 - 1, h - 1, Shade(wall, -2));
    b.Rect(dx2 + 1, int(h * 0.4), dx2 + 10, h - 1, Shade(wall, -2));
    b.Rect(w / 2 - 1, int(h * 0.55), w / 2, h - 8, Col(kBrown, 7));
    b.Rect(w / 2 - 6, int(h * 0.75), w / 2 + 5, int(h * 0.75) + 1, Col(kDark, 6));
    CelShade(b, 1, 0, 1, 2, 0);
    Lay(c, b);
    if (own) {
        Canvas r(w, h);
        Roundel(r, 24, 10, 5);
        Lay(c, r);
    } else {
        IronCross(c, 24, int(h * 0.6), 3);
    }
    if (ruined) Ruin(c, own ? 51 : 49, h * 0.3, 4);
    return c;
}

}  // namespace

MK_GENERATOR(GenLargeObjectBank, "LargeObjectBank") {
    BankBuilder b(72);
    b.Add(Blank());               // 0
    b.Add(BrickHouse(false));     // 1, 2
    b.Add(BrickHouse(true));
    b.Add(CommandPost(false));    // 3, 4
    b.Add(CommandPost(true));
    b.Add(Headquarters(false));   // 5, 6
    b.Add(Headquarters(true));
    for (int k = 0; k < 5; ++k) b.Add(Debris(k));  // 7..11
    for (int k = 0; k < 3; ++k) b.Add(Flag(k));    // 12 ours, 13 theirs, 14 the broken pole
    b.Add(WaterTower(false));     // 15, 16
    b.Add(WaterTower(true));
    b.Add(Barracks(false));       // 17, 18
    b.Add(Barracks(true));
    b.Add(Balloon());             // 19
    b.Add(Basket(0));             // 20
    for (int p = 0; p < 6; ++p) b.Add(Observer(p));  // 21..26
    b.Add(Blank());               // 27 the lettering before the balloon pops
    b.Add(Centred(ComicWord("Pop!", 1.6, 2.6, Col(kYellow, 4), Col(kOrange, 9), 0.8, 0.1), 48, 16));  // 28
    b.Add(ComicWord("Pop!", 1.1, 1.8, Col(kYellow, 4), Col(kOrange, 9), 0.5, 0.1));                    // 29
    for (int s = 0; s < 4; ++s) b.Add(BalloonBurst(s));  // 30..33
    b.Add(Basket(1));             // 34, 35 falling
    b.Add(Basket(2));
    b.Add(Basket(3));             // 36 landed
    for (int s = 0; s < 4; ++s) b.Add(FallingMan(s));  // 37..40
    for (int s = 0; s < 7; ++s) b.Add(Parachute(s));   // 41..47
    b.Add(Hangar(false, false));  // 48, 49
    b.Add(Hangar(false, true));
    b.Add(Hangar(true, false));   // 50, 51
    b.Add(Hangar(true, true));
    b.Add(Bomber(0));             // 52 the bomber
    b.Add(Bomber(2));             // 53 its wreck on the ground
    b.Add(Bomber(1));             // 54 falling in flames
    for (int p = 0; p < 2; ++p) b.Add(BomberEngine(p));  // 55, 56
    b.Add(Zeppelin());            // 57
    b.Add(Blank());               // 58
    for (int p = 0; p < 2; ++p) b.Add(SpyCar(p));        // 59, 60
    for (int p = 0; p < 3; ++p) b.Add(Gondola(p));       // 61..63
    for (int p = 0; p < 2; ++p) b.Add(ZeppelinEngine(p));  // 64, 65
    for (int g = 0; g < 6; ++g) b.Add(Gunner(g));        // 66..68 rear, 69..71 front
    out.WriteBank("LargeObjectBank", b.Build());
}

}  // namespace mk
