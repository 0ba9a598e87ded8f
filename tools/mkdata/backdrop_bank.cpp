// BackdropBank: the far scenery along the horizon, eight strips 160 wide in
// pairs (a tree line, a town, a ruined town, a village with its windmill).
// Every strip ends in the same low hedge at both edges, so any two can stand
// side by side; their bottoms sit on the ground line and are hidden by it.
#include <cmath>

#include "world_paint.h"

namespace mk {

namespace {

// FarInk finds outline pixels by comparing with this exact value, so the outline and that test
// must use the same constant.
constexpr uint8_t kFarInk = Col(kDark, 4);

struct Strip {
    Canvas c;
    int hedge;  // first row of the hedge band
};

// A strip `h` high whose hedge band starts `band` rows above the bottom.
Strip NewStrip(int h, int band) {
    // For the tree line, h 22 and band 5 give hedge row 17, so the band fills rows 17 to 21.
    Strip s{Canvas(160, h), h - band};
    return s;
}

// Call this after the scenery, so the band covers the feet of whatever stands on hedge + 1, and
// before FarInk, so the bumps get inked too.
void Hedge(Strip& s) {
    Canvas l(160, s.c.h);
    l.Rect(0, s.hedge, 159, s.c.h - 1, Col(kGreen, 4));
    // A bump each 5 pixels makes 32 across 160, centred from 2.5 to 157.5, so the rhythm carries
    // on over the join between two strips.
    for (int x = 0; x < 160; x += 5) l.Circle(x + 2.5, s.hedge + 0.5, 2.6, Col(kGreen, 4));
    // Clip the bumps to the strip so the edges meet their neighbours cleanly.
    Canvas out(160, s.c.h);
    out.Blit(l, 0, 0);
    s.c.Blit(out, 0, 0);
    // The bumps rise about two rows above the hedge row. Copying the next column inwards from
    // there down gives both edges the fuller part of the end bump instead of its rounded-off side.
    for (int y = s.hedge - 2; y < s.c.h; ++y) {
        s.c.Set(0, y, s.c.Get(1, y));
        s.c.Set(159, y, s.c.Get(158, y));
    }
}

// Inks what has been drawn so far, without an edge along the strip's sides
// or bottom (so strips join seamlessly).
void FarInk(Strip& s) {
    Canvas o = s.c;
    o.Outline(kFarInk);
    for (int y = 0; y < s.c.h; ++y)
        for (int x = 0; x < 160; ++x) {
            // Pixels already drawn keep their colour, so the ink lands only on empty ones around
            // the shapes. This also keeps details painted in the ink colour, such as the belfry
            // opening, out of the comparison below.
            if (s.c.Get(x, y) != 0) continue;
            if (o.Get(x, y) == kFarInk) s.c.Set(x, y, kFarInk);
        }
}

void Tree(Canvas& c, double x, double base, double h, double r, uint8_t leaf, bool poplar) {
    c.Rect(int(x), int(base - h * 0.4), int(x + 1), int(base), Col(kBrown, 4));
    if (poplar) {
        // The crown reaches 1.05 h above base: with h 16 on base 18 its top is at 1.2, still
        // inside the 22-row strip.
        c.Ellipse(x + 0.5, base - h * 0.55, r * 0.55, h * 0.5, leaf);
        c.Ellipse(x, base - h * 0.62, r * 0.3, h * 0.32, Shade(leaf, 2));
    } else {
        // The centre sits r below the top, so the crown peaks exactly h above base whatever its
        // radius.
        c.Circle(x + 0.5, base - h + r, r, leaf);
        c.Circle(x - r * 0.55, base - h + r * 1.5, r * 0.7, leaf);
        c.Circle(x + r * 0.6, base - h + r * 1.4, r * 0.75, leaf);
        c.Circle(x - r * 0.2, base - h + r * 0.7, r * 0.45, Shade(leaf, 2));
    }
}

// A house with a pitched roof, door and windows; `ruined` knocks it about.
void House(Canvas& c, double x, double base, double w, double h, uint8_t wall, uint8_t roof, bool ruined,
           uint32_t seed) {
    // A separate generator per house keeps the caller's random sequence, and so the street's
    // layout, independent of how many numbers a ruin uses. Intact houses draw none, so their seed
    // has no effect.
    Rng rng(seed);
    // The house is built on its own layer because the ruin is cut out with colour 0. Cutting
    // directly on c would also erase the neighbours behind it.
    Canvas l(c.w, c.h);
    l.Rect(int(x), int(base - h), int(x + w - 1), int(base), wall);
    if (!ruined) {
        l.Polygon({{x - 1.5, base - h + 0.5}, {x + w / 2, base - h - w * 0.45}, {x + w + 0.5, base - h + 0.5}}, roof);
        // Windows in rows.
        for (double wy = base - h + 3; wy < base - 3; wy += 5)
            for (double wx = x + 2; wx < x + w - 2; wx += 4) l.Rect(int(wx), int(wy), int(wx + 1), int(wy + 1), Col(kDark, 5));
        if (w >= 8) l.Rect(int(x + w / 2 - 1), int(base - 3), int(x + w / 2), int(base), Col(kBrown, 4));
        // The chimney's foot is buried in the roof slope: for w 10 the slope here is about 2.7
        // rows above the eaves, while the chimney spans 2 to 4.
        l.Rect(int(x + w * 0.7), int(base - h - w * 0.4), int(x + w * 0.7 + 1), int(base - h - w * 0.2), wall);
    } else {
        // Jagged broken top, holes for windows, beams sticking out.
        Pts cut = {{x - 1, base - h - 6}};
        // The break drops at most 0.55 h below the wall top, and odd points are lifted 2 rows for
        // the jagged look. At least 45% of the wall height therefore remains.
        for (int i = 0; i <= 5; ++i)
            cut.push_back({x + w * i / 5.0, base - h + rng.Range(0, h * 0.55) - (i % 2) * 2});
        cut.push_back({x + w + 1, base - h - 6});
        l.Polygon(cut, 0);
        // This must follow the cut: a window is painted only where wall survives just above it, so
        // none hangs in the open air.
        for (double wy = base - h * 0.45; wy < base - 3; wy += 5)
            for (double wx = x + 2; wx < x + w - 2; wx += 4)
                if (l.Get(int(wx), int(wy - 1))) l.Rect(int(wx), int(wy), int(wx + 1), int(wy + 1), Col(kDark, 3));
        l.Line(int(x + w * 0.3), int(base - h * 0.5), int(x + w * 0.5), int(base - h * 0.9), Col(kBrown, 4));
    }
    c.Blit(l, 0, 0);
}

void Church(Canvas& c, double x, double base, bool ruined) {
    Canvas l(c.w, c.h);
    l.Rect(int(x), int(base - 16), int(x + 17), int(base), Col(kGrey, 11));
    l.Polygon({{x - 1, base - 15.5}, {x + 9, base - 22}, {x + 18, base - 15.5}}, Col(kRed, 10));
    // The tower goes on after the nave roof and hides its right-hand slope.
    l.Rect(int(x + 12), int(base - 27), int(x + 18), int(base), Col(kGrey, 12));
    if (!ruined) {
        l.Polygon({{x + 11.5, base - 26.5}, {x + 15, base - 38}, {x + 18.5, base - 26.5}}, Col(kDark, 9));
        l.Rect(int(x + 14), int(base - 24), int(x + 16), int(base - 21), Col(kDark, 4));
        l.Rect(int(x + 15), int(base - 41), int(x + 15), int(base - 38), Col(kYellow, 6));
    } else {
        // A V-shaped bite, lowest at 20 above base, takes the tower top off; the opening then
        // moves down to 18 so that it stays in solid wall.
        l.Polygon({{x + 11, base - 28}, {x + 14, base - 20}, {x + 16, base - 24}, {x + 19, base - 28}}, 0);
        l.Rect(int(x + 14), int(base - 18), int(x + 16), int(base - 15), Col(kDark, 3));
    }
    for (int i = 0; i < 3; ++i) l.Rect(int(x + 2 + i * 3.5), int(base - 11), int(x + 3 + i * 3.5), int(base - 7), Col(kDark, 5));
    c.Blit(l, 0, 0);
}

void Windmill(Canvas& c, double x, double base, double turn) {
    Canvas l(c.w, c.h);
    l.Polygon({{x - 5, base}, {x - 3, base - 15}, {x + 3, base - 15}, {x + 5, base}}, Col(kWhite, 6));
    l.Polygon({{x - 4, base - 14.5}, {x, base - 19}, {x + 4, base - 14.5}}, Col(kBrown, 6));
    l.Rect(int(x - 1), int(base - 4), int(x), int(base), Col(kBrown, 4));
    c.Blit(l, 0, 0);
    // Four lattice sails on their stocks.
    double hx = x, hy = base - 16;
    for (int i = 0; i < 4; ++i) {
        double a = turn + i * kPi / 2;
        // (ux, uy) runs along the sail and (nx, ny) across it. The cloth covers 3 to 11 pixels
        // from the hub and lies 3 wide on one side of the stock.
        double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
        Pts sail = {{hx + ux * 3, hy + uy * 3},
                    {hx + ux * 11, hy + uy * 11},
                    {hx + ux * 11 + nx * 3, hy + uy * 11 + ny * 3},
                    {hx + ux * 3 + nx * 3, hy + uy * 3 + ny * 3}};
        c.Polygon(sail, Col(kWhite, 10));
        for (double t : {5.5, 8.5}) c.Line(int(hx + ux * t), int(hy + uy * t), int(hx + ux * t + nx * 3), int(hy + uy * t + ny * 3), Col(kBrown, 5));
        // The stock is drawn after the cloth and its bars so that it covers their inner edge.
        c.ThickLine(hx, hy, hx + ux * 11.5, hy + uy * 11.5, 1.2, Col(kBrown, 3));
    }
    c.Circle(hx, hy, 1.2, Col(kDark, 4));
}

Canvas TreeLine(int half) {
    Strip s = NewStrip(22, 5);
    Rng rng(200 + half);
    double base = s.hedge + 1;
    for (double x = 6 + half * 3; x < 154; x += rng.Range(7, 12)) {
        // The kind comes first because it sets the height range. Keeping the draws in separate
        // statements also fixes their order, which C++ leaves open for call arguments; reordering
        // them changes the picture.
        bool poplar = rng.Below(4) == 0;
        double h = poplar ? rng.Range(14, 17) : rng.Range(9, 14);
        uint8_t leaves = Col(kGreen, rng.Below(2) ? 6 : 8);
        double spread = rng.Range(3.5, 5);
        Tree(s.c, x, base, h, spread, leaves, poplar);
    }
    if (half == 1) House(s.c, 70, base, 10, 6, Col(kWhite, 5), Col(kRed, 9), false, 1);
    Hedge(s);
    FarInk(s);
    return s.c;
}

Canvas Town(int half) {
    Strip s = NewStrip(42, 5);
    Rng rng(210 + half);
    double base = s.hedge + 1;
    if (half == 0) Church(s.c, 100, base, false);
    else {
        // The town hall with its clock tower.
        Canvas l(160, 42);
        l.Rect(40, int(base - 20), 66, int(base), Col(kOrange, 13));
        l.Rect(49, int(base - 32), 57, int(base - 18), Col(kOrange, 13));
        l.Polygon({{47.5, base - 31.5}, {53, base - 38}, {58.5, base - 31.5}}, Col(kCyan, 7));
        l.Circle(53, base - 26, 2.5, 255);
        l.Line(53, int(base - 26), 53, int(base - 28), kInk);
        for (int i = 0; i < 5; ++i) l.Rect(42 + i * 5, int(base - 14), 43 + i * 5, int(base - 10), Col(kDark, 5));
        s.c.Blit(l, 0, 0);
    }
    static const uint8_t walls[] = {Col(kWhite, 6), Col(kOrange, 13), Col(kGrey, 12), Col(kPink, 13)};
    static const uint8_t roofs[] = {Col(kRed, 9), Col(kRed, 11), Col(kBrown, 8), Col(kDark, 10)};
    for (double x = 3; x < 152;) {
        double w = rng.Range(9, 15), h = rng.Range(8, 16);
        // Plots touching the landmark stay empty. The church covers about 99 to 118 and the hall
        // 40 to 66, each with a small margin: a house at 90 with w 9 ends at 99, past 98, and is
        // skipped.
        bool busy = (half == 0 && x + w > 98 && x < 120) || (half == 1 && x + w > 38 && x < 68);
        if (!busy) {
            uint8_t roof = roofs[rng.Below(4)];
            uint8_t wall = walls[rng.Below(4)];
            House(s.c, x, base, w, h, wall, roof, false, uint32_t(x));
        }
        // The position advances for skipped plots too, otherwise the loop would never get past the
        // landmark.
        x += w + rng.Range(1, 3);
    }
    Hedge(s);
    FarInk(s);
    return s.c;
}

Canvas Ruins(int half) {
    Strip s = NewStrip(33, 8);
    Rng rng(220 + half);
    double base = s.hedge + 1;
    if (half == 0) Church(s.c, 60, base, true);
    for (double x = 4; x < 150;) {
        double w = rng.Range(8, 14), h = rng.Range(8, 18);
        bool busy = half == 0 && x + w > 58 && x < 80;
        // The roof colour 0 is not painted, since a ruined house has no roof. Seeding from the
        // position gives varied breaks that repeat on the next run.
        if (!busy) House(s.c, x, base, w, h, Col(kGrey, 9 + rng.Below(3)), 0, true, uint32_t(x * 7));
        x += w + rng.Range(3, 8);
    }
    // Shattered trees and a smouldering fire.
    for (double x : {half ? 35.0 : 110.0, half ? 120.0 : 140.0}) {
        s.c.Rect(int(x), int(base - 14), int(x + 1), int(base), Col(kBrown, 4));
        s.c.Line(int(x), int(base - 10), int(x - 4), int(base - 13), Col(kBrown, 4));
    }
    Canvas sm(160, 33);
    double fx = half ? 80 : 20;
    Puff(sm, fx, 7, 6, 4, Col(kDark, 10), Col(kDark, 8), Col(kDark, 12), 225 + half, 5);
    sm.Rect(int(fx - 1), 11, int(fx + 1), int(base), Col(kDark, 9));
    // The smoke is laid over the finished ruins, as no plot is kept free for the fire.
    s.c.Blit(sm, 0, 0);
    Hedge(s);
    FarInk(s);
    return s.c;
}

Canvas Village(int half) {
    Strip s = NewStrip(25, 6);
    Rng rng(230 + half);
    double base = s.hedge + 1;
    if (half == 0) Windmill(s.c, 120, base, 0.4);
    for (double x = 6; x < 150;) {
        bool farm = rng.Below(3) != 0;
        double w = rng.Range(10, 16);
        // The sails reach 11.5 pixels from the hub at 120, so the gap has to clear about 108 to
        // 132, much wider than the mill's body.
        bool busy = half == 0 && x + w > 104 && x < 134;
        if (!busy) {
            if (farm) House(s.c, x, base, w, rng.Range(6, 9), Col(kWhite, 7), Col(kRed, 8), false, uint32_t(x));
            else Tree(s.c, x + w / 2, base, rng.Range(9, 12), 4, Col(kGreen, 7), false);
        }
        x += w + rng.Range(4, 10);
    }
    // Haystacks in the fields.
    for (double x : {half ? 50.0 : 30.0, half ? 100.0 : 90.0}) {
        Canvas h(160, 25);
        // The centre is on base, so the hedge drawn later swallows the lower half and leaves a low
        // dome showing.
        h.Ellipse(x, base, 4, 4, Col(kYellow, 3));
        s.c.Blit(h, 0, 0);
    }
    Hedge(s);
    FarInk(s);
    return s.c;
}

}  // namespace

MK_GENERATOR(GenBackdropBank, "BackdropBank") {
    // The order of the Add calls sets the image numbers. The world art test checks heights by
    // number, so swapping two pairs breaks it even though the pictures are unchanged.
    BankBuilder b(8);
    for (int half = 0; half < 2; ++half) b.Add(TreeLine(half));  // 0, 1 (22 high)
    for (int half = 0; half < 2; ++half) b.Add(Town(half));      // 2, 3 (42)
    for (int half = 0; half < 2; ++half) b.Add(Ruins(half));     // 4, 5 (33)
    for (int half = 0; half < 2; ++half) b.Add(Village(half));   // 6, 7 (25)
    out.WriteBank("BackdropBank", b.Build());
}

}  // namespace mk
