// GroundBank: everything that stands on the ground. This file draws the
// farm and the scenery of no man's land and puts the bank together; the
// machines of war are in ground_war.cpp, fire and bangs in explosions.cpp,
// animals in animals.cpp and people in figures.cpp.
#include <cmath>

#include "world_paint.h"
#include "world_art.h"

namespace mk {

namespace {

// ---- the farm ----

Canvas WeatherVane() {
    Canvas c(32, 10);
    Canvas v(32, 10);
    // The arrow with its feathered tail, the rod, and the gilded cockerel.
    v.Rect(3, 6, 28, 6, Col(kDark, 6));
    v.Polygon({{27, 4}, {31, 6.5}, {27, 9}}, Col(kDark, 6));
    v.Polygon({{1, 4}, {5, 6}, {1, 8}, {3, 6}}, Col(kDark, 6));
    v.Rect(15, 6, 16, 9, Col(kDark, 6));
    Pts cock = {{12, 5}, {13, 2}, {15, 3}, {17, 1}, {19, 1}, {20, 2}, {18.5, 3}, {19, 5}};
    v.Polygon(cock, Col(kOrange, 9));
    v.Polygon({{12, 5}, {10, 1}, {12, 2}, {13, 3}}, Col(kOrange, 7));  // tail
    v.Set(18, 0, Col(kRed, 9));
    Lay(c, v);
    return c;
}

// The barn's long roof, ridge along the top, hayloft door in front.
void BarnRoof(Canvas& c, bool ruined) {
    Canvas r(c.w, c.h);
    Pts roof = {{10, 1}, {94, 1}, {103, 25}, {0, 25}};
    r.Polygon(roof, Col(kRed, 7));
    // Rows of tiles.
    for (int y = 5; y < 25; y += 4)
        for (int x = 0; x < 104; ++x)
            if (r.Get(x, y)) r.Set(x, y, Col(kRed, 4));
    for (int y = 3; y < 25; y += 4)
        for (int x = (y / 4) % 2 * 4; x < 104; x += 9)
            if (r.Get(x, y)) r.Set(x, y, Col(kRed, 4));
    r.Rect(9, 0, 95, 1, Col(kRed, 3));  // ridge tiles
    CelShade(r, 0, 1, 1, 3, 0);
    if (ruined) {
        // Holes blown through to the dark loft, the rafters showing across
        // them, the ridge broken and the tiles scorched.
        SootPlume(r, 12, 24, 14, 16, 4, 3);
        SootPlume(r, 84, 22, 12, 18, 4, 4);
        uint32_t seed = 11;
        for (auto [x, y, rx, ry] : std::vector<std::tuple<double, double, double, double>>{
                 {30, 12, 12, 8}, {68, 15, 10, 9}, {90, 20, 6, 5}})
            BlastHole(r, x, y, rx, ry, Col(kDark, 2), Col(kRed, 2), seed++);
        for (int x = 20; x < 80; x += 6)
            for (int y = 2; y < 25; ++y)
                if (r.Get(x, y) == Col(kDark, 2)) r.Set(x, y, Col(kBrown, 5));
        r.Polygon({{40, -1}, {58, -1}, {54, 5}, {46, 4}}, 0);
    }
    Lay(c, r);
    if (!ruined) {
        // The hayloft door with hay spilling out, and its hoist beam.
        Canvas d(c.w, c.h);
        d.Rect(44, 10, 59, 25, Col(kBrown, 5));
        d.Rect(46, 12, 57, 25, Col(kBrown, 2));
        d.Polygon({{46, 25}, {47, 17}, {50, 14}, {54, 15}, {57, 19}, {57, 25}}, Col(kYellow, 6));
        d.Rect(50, 7, 53, 9, Col(kBrown, 6));
        d.Rect(51, 4, 52, 7, Col(kBrown, 6));
        Lay(c, d);
        for (int i = 0; i < 5; ++i) c.Line(48 + i * 2, 18, 47 + i * 2 + (i % 2), 15, Col(kYellow, 3));
        c.Rect(52, 9, 52, 11, Col(kBrown, 9));
    }
}

// The barn's walls with the big doors and the pig pen's fence in front.
void BarnWalls(Canvas& c, bool ruined) {
    Canvas w(c.w, c.h);
    w.Rect(2, 0, 101, 33, Col(kRed, 5));
    for (int x = 2; x < 102; x += 5) w.Rect(x, 0, x, 33, Col(kRed, 3));  // boards
    w.Rect(2, 0, 101, 2, Col(kRed, 2));                                   // shadow of the eaves
    // The big double doors.
    w.Rect(38, 6, 66, 33, Col(kBrown, 9));
    w.Rect(52, 6, 52, 33, Col(kBrown, 4));
    for (int side = 0; side < 2; ++side) {
        int x0 = side ? 53 : 38, x1 = side ? 66 : 51;
        w.Line(x0, 6, x1, 33, Col(kBrown, 12));
        w.Line(x1, 6, x0, 33, Col(kBrown, 12));
        w.Rect(x0, 6, x1, 7, Col(kBrown, 12));
        w.Rect(x0, 19, x1, 20, Col(kBrown, 12));
    }
    // Two windows, one with a pig looking out.
    for (int x : {14, 80}) {
        w.Rect(x, 9, x + 10, 17, Col(kBrown, 11));
        w.Rect(x + 1, 10, x + 9, 16, Col(kDark, 3));
    }
    w.Ellipse(85, 14, 3, 2.5, Col(kPink, 12));
    w.Ellipse(85, 15.5, 1.6, 1.1, Col(kPink, 9));
    w.Set(84, 12, kInk);
    w.Set(86, 12, kInk);
    if (ruined) {
        w.Polygon({{2, 0}, {30, 0}, {22, 8}, {12, 14}, {2, 12}}, 0);
        w.Polygon({{70, 0}, {101, 0}, {101, 20}, {92, 12}, {80, 6}}, 0);
        SootPlume(w, 40, 20, 16, 18, 4, 5);
        SootPlume(w, 88, 30, 12, 16, 4, 6);
        BlastHole(w, 20, 24, 6, 5, Col(kDark, 2), Col(kRed, 2), 21);
        w.Polygon({{53, 6}, {66, 6}, {66, 33}, {60, 33}}, Col(kDark, 3));  // door hanging off
    }
    Lay(c, w);
    // The pig pen's fence.
    Canvas f(c.w, c.h);
    for (int x = 0; x < 104; x += 9) {
        if (ruined && (x == 27 || x == 63)) continue;
        f.Rect(x, 30, x + 2, 41, Col(kBrown, 8));
    }
    f.Rect(0, 32, 103, 33, Col(kBrown, 10));
    f.Rect(0, 37, 103, 38, Col(kBrown, 10));
    if (ruined) {
        f.Rect(24, 32, 37, 33, 0);
        f.Rect(58, 37, 72, 38, 0);
        Plank(f, 25, 40, 36, 35, 2, Col(kBrown, 10));
    }
    Lay(c, f);
}

Canvas Barn(bool upper, bool ruined) {
    Canvas c(104, upper ? 26 : 42);
    if (upper) BarnRoof(c, ruined);
    else BarnWalls(c, ruined);
    return c;
}

Canvas Privy() {
    Canvas c(48, 38);
    // Woodpile and chopping block beside it.
    Canvas w(48, 38);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4 - row; ++i) w.Circle(4 + i * 3.6 + row * 1.8, 34.5 - row * 3.4, 1.9, Col(kBrown, 9));
    w.Rect(34, 31, 41, 37, Col(kBrown, 8));
    Lay(c, w);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4 - row; ++i) c.Set(int(4 + i * 3.6 + row * 1.8), int(34.5 - row * 3.4), Col(kBrown, 5));
    Canvas axe(48, 38);
    axe.Line(39, 31, 43, 24, Col(kBrown, 11));
    axe.Polygon({{42, 23}, {46, 23}, {45, 27}}, Col(kGrey, 10));
    Lay(c, axe);
    // The privy: boards, a lean-to roof, the door with its heart.
    Canvas p(48, 38);
    p.Rect(14, 6, 32, 37, Col(kBrown, 7));
    for (int x = 14; x <= 32; x += 4) p.Rect(x, 6, x, 37, Col(kBrown, 5));
    p.Polygon({{11, 7}, {34, 2}, {35, 5}, {12, 10}}, Col(kBrown, 4));
    p.Rect(17, 11, 29, 37, Col(kBrown, 9));
    p.Rect(18, 12, 28, 36, Col(kBrown, 10));
    p.Rect(27, 23, 28, 25, Col(kGrey, 9));
    Lay(c, p);
    Canvas heart(48, 38);
    heart.Circle(21.8, 15.5, 1.4, Col(kDark, 2));
    heart.Circle(24.2, 15.5, 1.4, Col(kDark, 2));
    heart.Polygon({{20.4, 16}, {25.6, 16}, {23, 19}}, Col(kDark, 2));
    c.Blit(heart, 0, 0);
    return c;
}

Canvas MudPatch() {
    // A wallow by the pig pen: churned mud, a brown puddle, bubbles.
    Canvas c(36, 12);
    Canvas m(36, 12);
    m.Ellipse(18, 6.5, 17, 5, Col(kBrown, 4));
    m.Ellipse(15, 6, 10, 3, Col(kBrown, 2));
    m.Ellipse(14, 5.5, 6, 1.6, Col(kBrown, 6));  // the shine on the puddle
    for (auto [x, y] : std::vector<std::pair<double, double>>{{4, 6}, {30, 4}, {27, 9}, {9, 9}})
        m.Ellipse(x, y, 2.4, 1.3, Col(kBrown, 7));  // clods
    Lay(c, m, Col(kBrown, 1));
    c.Circle(21, 5, 1, Col(kBrown, 9));
    c.Set(24, 6, Col(kBrown, 9));
    return c;
}

Canvas Haystack() {
    Canvas c(40, 30);
    Canvas h(40, 30);
    Pts dome;
    for (auto q : Arc(20, 28, 18, 25, Deg(180), Deg(360), 20)) dome.push_back(q);
    h.Polygon(dome, Col(kYellow, 3));
    CelShade(h, 1, 1, 3, 3, 4);
    // Strands of hay.
    Rng rng(32);
    for (int i = 0; i < 22; ++i) {
        double x = rng.Range(6, 34), y = rng.Range(8, 26);
        if (!h.Get(int(x), int(y))) continue;
        h.Line(int(x), int(y), int(x + rng.Range(-2, 2)), int(y + 3), Col(kOrange, 9));
    }
    Lay(c, h);
    // A rope round its middle.
    for (int x = 3; x < 37; ++x)
        if (c.Get(x, 17) > 1) c.Set(x, 17, Col(kBrown, 6));
    return c;
}

Canvas Pitchfork() {
    Canvas c(12, 24);
    Canvas f(12, 24);
    f.Polygon({{1, 23}, {3, 18}, {8, 17}, {11, 23}}, Col(kYellow, 4));
    f.Line(5, 20, 7, 7, Col(kBrown, 10));
    f.Line(6, 20, 8, 7, Col(kBrown, 10));
    f.Rect(5, 5, 10, 6, Col(kGrey, 9));
    for (int x : {5, 7, 10}) f.Rect(x, 0, x, 5, Col(kGrey, 9));
    Lay(c, f);
    return c;
}

// ---- no man's land ----

Canvas BarbedWire() {
    Canvas c(80, 27);
    // Knife-rest trestles with coils of wire strung between them.
    Canvas p(80, 27);
    for (int x : {8, 40, 72}) {
        p.ThickLine(x - 5, 26, x + 3, 6, 2, Col(kBrown, 6));
        p.ThickLine(x + 5, 26, x - 3, 6, 2, Col(kBrown, 6));
    }
    Lay(c, p);
    for (int strand = 0; strand < 2; ++strand) {
        double y0 = 9 + strand * 9;
        for (int i = 0; i < 12; ++i) {
            double cx = 4 + i * 6.5 + strand * 3;
            Pts loop = Arc(cx, y0 + 3, 4.2, 4.5, Deg(0), Deg(360), 14);
            for (size_t k = 0; k + 1 < loop.size(); ++k)
                c.Line(int(loop[k].first), int(loop[k].second), int(loop[k + 1].first), int(loop[k + 1].second),
                       Col(kDark, 4));
            // Barbs.
            c.Set(int(cx), int(y0 - 2), Col(kGrey, 6));
            c.Set(int(cx) - 1, int(y0 - 1), Col(kGrey, 6));
        }
    }
    // Rags caught on the wire.
    c.Rect(30, 10, 32, 12, Col(kCyan, 6));
    c.Rect(58, 19, 60, 20, Col(kBrown, 10));
    return c;
}

Canvas Wreckage() {
    Canvas c(56, 19);
    Canvas r(56, 19);
    Rubble(r, 28, 18, 50, 10, Col(kDark, 9), Col(kBrown, 8), 5);
    // A broken cart wheel and a bent piece of iron.
    Wheel(r, 17, 9, 7, 0.4, Col(kBrown, 4), Col(kBrown, 9), Col(kDark, 5));
    r.Rect(10, 9, 24, 18, 0);
    r.ThickLine(34, 15, 42, 4, 2, Col(kGrey, 6));
    r.ThickLine(42, 4, 47, 6, 2, Col(kGrey, 6));
    Lay(c, r);
    return c;
}

Canvas ShellHole() {
    Canvas c(40, 10);
    Canvas h(40, 10);
    h.Ellipse(20, 5.5, 19, 4.5, Col(kBrown, 11));  // thrown-up rim
    h.Ellipse(20, 6, 14, 3, Col(kBrown, 3));
    h.Ellipse(20, 7, 9, 1.6, Col(kCyan, 5));      // a puddle at the bottom
    h.Rect(16, 6, 18, 6, Col(kCyan, 10));
    Lay(c, h, Col(kBrown, 2));
    return c;
}

Canvas DeadTrees() {
    Canvas c(100, 38);
    Canvas t(100, 38);
    // Three shattered trunks with stumps of branches, a fallen log.
    struct Trunk {
        double x, h, w, lean;
    } trunks[] = {{18, 34, 6, -0.08}, {52, 26, 5, 0.12}, {80, 36, 7, 0.03}};
    for (auto& tr : trunks) {
        double top = 37 - tr.h, tx = tr.x + tr.lean * tr.h;
        t.Polygon({{tr.x - tr.w / 2 - 2, 37}, {tx - tr.w / 3, top + 3}, {tx - 1, top}, {tx + 1, top + 4},
                   {tx + tr.w / 3, top + 1}, {tr.x + tr.w / 2 + 2, 37}},
                  Col(kBrown, 5));
        t.ThickLine(tx - 1, top + tr.h * 0.35, tx - 8, top + tr.h * 0.2, 2, Col(kBrown, 5));
        t.ThickLine(tx - 7, top + tr.h * 0.22, tx - 9, top + tr.h * 0.08, 1.5, Col(kBrown, 5));
        t.ThickLine(tx + 1, top + tr.h * 0.5, tx + 8, top + tr.h * 0.38, 2, Col(kBrown, 5));
    }
    t.ThickLine(28, 35, 46, 33, 4, Col(kBrown, 7));
    CelShade(t, 1, 0, 1, 2, 3);
    Lay(c, t);
    c.Circle(46, 33, 1.2, Col(kBrown, 11));
    // A crow on one stump, for company.
    Canvas crow(100, 38);
    crow.Ellipse(81, 1.8, 2.2, 1.6, Col(kDark, 3));
    crow.Rect(83, 1, 84, 1, Col(kDark, 3));
    Lay(c, crow);
    c.Set(84, 1, Col(kYellow, 6));
    return c;
}

// ---- tents and the gun cart ----

Canvas Tent(bool wrecked) {
    Canvas c(72, 32);
    Canvas t(72, 32);
    if (!wrecked) {
        // Guy ropes and pegs first.
        c.Line(2, 31, 12, 10, Col(kBrown, 12));
        c.Line(69, 31, 60, 10, Col(kBrown, 12));
        t.Polygon({{12, 5}, {60, 5}, {68, 31}, {4, 31}}, Col(kBrown, 12));
        t.Rect(12, 4, 60, 5, Col(kBrown, 9));
        // The flap pinned back, a dark inside.
        t.Polygon({{30, 7}, {42, 7}, {46, 31}, {26, 31}}, Col(kBrown, 3));
        t.Polygon({{30, 7}, {26, 31}, {22, 31}}, Col(kBrown, 14));
        CelShade(t, 1, 0, 2, 2, 0);
        t.Rect(35, 0, 36, 4, Col(kBrown, 6));  // pole top
        Lay(c, t);
        // A red cross on the roof and a boot sticking out.
        c.Rect(50, 14, 55, 15, Col(kRed, 9));
        c.Rect(52, 12, 53, 17, Col(kRed, 9));
        c.Rect(33, 28, 36, 30, Col(kBrown, 2));
    } else {
        // Collapsed: the canvas slumped over the broken pole, torn and sooty.
        t.Polygon({{4, 31}, {14, 20}, {30, 22}, {40, 12}, {56, 21}, {68, 31}}, Col(kBrown, 10));
        t.Polygon({{20, 31}, {26, 25}, {32, 31}}, Col(kDark, 3));
        t.Polygon({{46, 31}, {52, 24}, {58, 31}}, Col(kDark, 3));
        CelShade(t, 1, 1, 2, 3, 0);
        t.Ellipse(24, 26, 7, 3, Col(kDark, 6));  // scorched canvas
        t.Ellipse(48, 18, 6, 3, Col(kDark, 6));
        for (int x = 10; x < 64; x += 9) t.Line(x, 31, x + 4, 22, Col(kBrown, 7));  // folds
        t.ThickLine(40, 12, 44, 2, 2, Col(kBrown, 5));
        Lay(c, t);
        Canvas s(72, 32);
        Puff(s, 46, 6, 6, 4, Col(kDark, 10), Col(kDark, 7), Col(kDark, 13), 37, 4);
        Lay(c, s, Col(kDark, 3));
    }
    return c;
}

}  // namespace

MK_GENERATOR(GenGroundBank, "GroundBank") {
    BankBuilder b(165);
    b.Add(Blank());               // 0
    b.Add(WeatherVane());         // 1
    b.Add(Barn(true, false));     // 2 the barn's roof
    b.Add(Barn(false, false));    // 3 its walls and the pig pen
    b.Add(BarbedWire());          // 4
    b.Add(Wreckage());            // 5
    b.Add(ShellHole());           // 6
    b.Add(DeadTrees());           // 7
    b.Add(Privy());               // 8
    b.Add(MudPatch());            // 9
    for (int p = 0; p < 12; ++p) b.Add(Hen(p));  // 10, 11 pecking; 12 roosting; 13..21 flying off
    // 22..31: the cow's grazing loop: head up, down to the grass, chewing,
    // and up again with the tail swinging.
    static const double kHead[10] = {0, 0.25, 0.5, 0.75, 1, 1, 0.8, 0.55, 0.3, 0.1};
    static const double kTail[10] = {0, 0.2, 0.4, 0.2, 0, -0.3, 0.3, 0.7, 0.3, -0.2};
    for (int i = 0; i < 10; ++i) b.Add(Cow(kHead[i], i >= 5 && i <= 7, kTail[i]));
    b.Add(Haystack());            // 32
    b.Add(FarmPig(0));            // 33, 34
    b.Add(FarmPig(1));
    b.Add(Pitchfork());           // 35
    b.Add(Tent(false));           // 36, 37
    b.Add(Tent(true));
    b.Add(GunCart(false));        // 38, 39
    b.Add(GunCart(true));
    b.Add(Blank());               // 40
    for (int s = 0; s < 4; ++s) b.Add(StrawCloud(s, false));  // 41..44
    b.Add(Blank());               // 45
    b.Add(Blank());               // 46
    for (int s = 0; s < 4; ++s) b.Add(StrawCloud(s, true));   // 47..50
    b.Add(Blank());               // 51
    for (int p = 0; p < 3; ++p) b.Add(ArmouredCar(p, false));  // 52..54
    b.Add(ArmouredCar(0, true));  // 55
    for (int p = 0; p < 6; ++p) b.Add(CarGunPost(p));  // 56..61
    b.Add(Tank(false));           // 62, 63
    b.Add(Tank(true));
    for (int p = 0; p < 3; ++p) b.Add(TankTracks(p));  // 64..66
    for (int p = 0; p < 12; ++p) b.Add(TankGun(p));    // 67..78
    for (int i = 0; i < 12; ++i) b.Add(Exhaust(i));  // 79..90
    for (int i = 0; i < 6; ++i) b.Add(FallingBomb(i % 3, i >= 3));  // 91..96
    for (int s = 0; s < 5; ++s) b.Add(GroundBurst(s));  // 97..101
    for (int s = 0; s < 5; ++s) b.Add(ObjectBurst(s));  // 102..106
    b.Add(Bunker(false));         // 107, 108
    b.Add(Bunker(true));
    for (int k = 0; k < 3; ++k) b.Add(TrenchSpan(k));  // 109..111
    for (int p = 0; p < 11; ++p) b.Add(Trooper(p));    // 112..122
    for (int p = 0; p < 4; ++p) b.Add(MachineGunPost(p));  // 123..126
    b.Add(Lorry(false, false));   // 127, 128
    b.Add(Lorry(false, true));
    b.Add(Driver());              // 129
    b.Add(FallenSoldier(0));      // 130, 131
    b.Add(FallenSoldier(1));
    b.Add(Trailer(false));        // 132, 133
    b.Add(Trailer(true));
    b.Add(StaffCar(false));       // 134, 135
    b.Add(StaffCar(true));
    for (int p = 0; p < 5; ++p) b.Add(SmokeColumn(p));  // 136..140
    for (int p = 0; p < 3; ++p) b.Add(BurningHeap(p));  // 141..143
    b.Add(Barn(true, true));      // 144 the roof in ruins
    b.Add(Barn(false, true));     // 145 the barn in ruins
    b.Add(Lorry(true, false));    // 146, 147
    b.Add(Lorry(true, true));
    b.Add(FieldGun(false));       // 148, 149
    b.Add(FieldGun(true));
    for (int p = 0; p < 6; ++p) b.Add(Artillery(p));  // 150..155
    b.Add(Loader(false));         // 156, 157
    b.Add(Loader(true));
    for (int p = 0; p < 7; ++p) b.Add(DumpPiece(p));  // 158..164
    b.AddStray(TrenchEnd());      // the trench's end piece, right after image 164
    out.WriteBank("GroundBank", b.Build());
}

}  // namespace mk
