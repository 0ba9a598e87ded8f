// SkyBank: clouds, smoke puffs, the anvil balloons, comic lettering, flash
// stars, the geese, falling heavy things, cartoon bombs, shells, the pieces a
// breaking aircraft sheds (drawn from its model in planes.cpp), and the arrows
// that point at raiders out of view.
#include <cmath>

#include "world_paint.h"
#include "planes.h"
#include "world_art.h"

namespace mk {

namespace {

// ---- clouds ----

struct Ball {
    double x, y, r;
};

// Paints balls back to front: each with a pale rim where it overlaps the
// ones behind, a blue-white shadowed underside and a white top.
void CloudBalls(Canvas& c, const std::vector<Ball>& balls, uint8_t ink) {
    Canvas body(c.w, c.h);
    for (const Ball& b : balls) {
        body.Circle(b.x, b.y, b.r + 1, Col(kIce, 6));
        body.Circle(b.x, b.y, b.r, Col(kIce, 11));
        body.Circle(b.x - b.r * 0.1, b.y - b.r * 0.2, b.r * 0.86, 255);
    }
    // Highlights on the upper balls.
    for (const Ball& b : balls)
        if (b.r > 6) body.Ellipse(b.x - b.r * 0.3, b.y - b.r * 0.45, b.r * 0.3, b.r * 0.18, Col(kWhite, 15));
    Lay(c, body, ink);
}

// A cartoon cumulus filling w x h. `burst` 0 is whole; 1..3 tear it into
// shrinking puffs that scatter from its middle.
Canvas Cloud(int w, int h, uint32_t seed, int burst = 0) {
    Canvas c(w, h);
    Rng rng(seed);
    std::vector<Ball> balls;
    double base = h - 2.5;
    // The heap: big balls, highest in the middle, drawn first (behind).
    int heap = std::max(2, int(w / (h * 0.55)));
    for (int i = 0; i < heap; ++i) {
        double f = (i + 0.5) / heap;
        double r = h * (0.26 + 0.16 * std::sin(kPi * f)) * rng.Range(0.9, 1.08);
        double x = w * (0.18 + 0.64 * f) + rng.Range(-2, 2);
        double y = base - h * 0.35 - h * 0.22 * std::sin(kPi * f) + rng.Range(-1.5, 1.5);
        balls.push_back({x, std::max(r + 1.5, y), r});
    }
    // The flat base: a row of smaller balls in front.
    int row = std::max(3, int(w / (h * 0.38)));
    for (int i = 0; i < row; ++i) {
        double f = (i + 0.5) / row;
        double r = h * 0.2 * rng.Range(0.85, 1.15) * (0.8 + 0.3 * std::sin(kPi * f));
        double x = w * (0.06 + 0.88 * f);
        balls.push_back({std::clamp(x, r + 1.5, w - r - 2.5), base - r, r});
    }
    if (burst > 0) {
        // Torn apart from the middle: the balls there shrink away first,
        // the rest thin and drift out to both sides.
        double cx = w / 2.0;
        std::vector<Ball> keep;
        for (Ball b : balls) {
            double off = (b.x - cx) / (w / 2.0);
            b.r *= std::clamp(1 - 0.3 * burst * (1.25 - std::fabs(off)), 0.0, 1.0);
            if (b.r < 2.5) continue;
            b.x += (off < 0 ? -1 : 1) * burst * 6;
            b.y += burst * 2;
            b.x = std::clamp(b.x, b.r + 1.5, w - b.r - 2.5);
            b.y = std::clamp(b.y, b.r + 1.5, h - b.r - 2.5);
            keep.push_back(b);
        }
        balls = keep;
    }
    CloudBalls(c, balls, Col(kBlue, 9));
    return c;
}

// A small flat cloud far away: a long lens with a few low bumps.
Canvas FlatCloud(int w, int h, uint32_t seed) {
    Canvas c(w, h);
    Rng rng(seed);
    Canvas body(w, h);
    double base = h * 0.62;
    body.Ellipse(w / 2.0, base, w / 2.0 - 1.5, h * 0.3, Col(kIce, 10));
    body.Ellipse(w / 2.0 - 1, base - 1, w / 2.0 - 3, h * 0.22, Col(kWhite, 13));
    int bumps = std::max(2, w / 18);
    for (int i = 0; i < bumps; ++i) {
        double f = (i + 0.5) / bumps;
        double r = h * rng.Range(0.26, 0.36) * (0.7 + 0.4 * std::sin(kPi * f));
        double x = w * (0.2 + 0.6 * f) + rng.Range(-2, 2);
        body.Circle(x, base - r * 0.6, r, Col(kIce, 10));
        body.Circle(x - r * 0.1, base - r * 0.75, r * 0.85, Col(kWhite, 13));
    }
    Lay(c, body, Col(kIce, 3));
    return c;
}

// ---- smoke ----

// A puff of smoke `age` 0..7 frames old: small and fiery at first, then
// larger, greyer and darker.
Canvas SmokePuff(int age) {
    int size = 8 + age * 2;
    Canvas c(size + 2, size + 2);
    double r = size / 2.0, m = r + 1;
    uint8_t body, shadow, light;
    if (age == 0) {
        body = Col(kOrange, 12), shadow = Col(kRed, 9), light = Col(kYellow, 12);
    } else if (age == 1) {
        body = Col(kOrange, 6), shadow = Col(kDark, 9), light = Col(kOrange, 12);
    } else {
        int k = 13 - age;  // 11 .. 6
        body = Col(kDark, k), shadow = Col(kDark, k - 4), light = Col(kDark, std::min(15, k + 3));
    }
    // Three balls heaped together, each lit from the top left.
    Canvas b(c.w, c.h);
    struct Ball {
        double x, y, r;
    } balls[3] = {{m - r * 0.38, m + r * 0.2, r * 0.6}, {m + r * 0.4, m + r * 0.28, r * 0.55}, {m + r * 0.05, m - r * 0.3, r * 0.62}};
    for (auto& q : balls) b.Circle(q.x, q.y, q.r, shadow);
    for (auto& q : balls) b.Circle(q.x - q.r * 0.15, q.y - q.r * 0.18, q.r * 0.78, body);
    for (auto& q : balls) b.Circle(q.x - q.r * 0.35, q.y - q.r * 0.4, q.r * 0.3, light);
    if (age == 1) b.Circle(m, m + 1, r * 0.28, Col(kYellow, 8));
    Lay(c, b, age < 2 ? Col(kRed, 3) : Col(kDark, 1));
    return c;
}

// ---- stars and lettering ----

// A spiky comic burst star.
void BurstStar(Canvas& c, double cx, double cy, double r, int points, double turn, uint8_t outer, uint8_t mid,
               uint8_t core, uint32_t seed) {
    Rng rng(seed);
    Pts p;
    for (int i = 0; i < 2 * points; ++i) {
        double a = turn + kPi * i / points;
        double rr = i % 2 ? r * rng.Range(0.42, 0.55) : r * rng.Range(0.85, 1.0);
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 1.05});
    }
    Canvas body(c.w, c.h);
    body.Polygon(p, outer);
    Pts q, k;
    for (auto [x, y] : p) {
        q.push_back({cx + (x - cx) * 0.68, cy + (y - cy) * 0.68});
        k.push_back({cx + (x - cx) * 0.36, cy + (y - cy) * 0.36});
    }
    body.Polygon(q, mid);
    body.Polygon(k, core);
    Lay(c, body);
}

Canvas Star(int w, int h, double scale, double turn, uint32_t seed) {
    Canvas c(w, h);
    BurstStar(c, w / 2.0 - 0.5, h / 2.0 - 0.5, std::min(w, h) / 2.0 * scale - 1.5, 8, turn, Col(kOrange, 10),
              Col(kYellow, 6), 255, seed);
    return c;
}

// The flash of a bursting cartoon bomb: 0 the bang, 1 the star giving way to
// smoke, 2 the smoke with the last sparks.
Canvas BombFlash(int stage) {
    Canvas c(30, 33);
    if (stage == 0) {
        BurstStar(c, 14.5, 16, 14, 9, 0.2, Col(kRed, 9), Col(kOrange, 11), Col(kYellow, 10), 71);
    } else if (stage == 1) {
        Canvas smoke(30, 33);
        Puff(smoke, 15, 17, 13, 13, Col(kDark, 11), Col(kDark, 7), Col(kDark, 14), 72, 8);
        Lay(c, smoke, Col(kDark, 1));
        BurstStar(c, 14.5, 16, 9, 7, 0.6, Col(kRed, 9), Col(kOrange, 12), Col(kYellow, 12), 73);
    } else {
        Canvas smoke(30, 33);
        Puff(smoke, 15, 18, 11, 10, Col(kDark, 9), Col(kDark, 5), Col(kDark, 12), 74, 7);
        Lay(c, smoke, Col(kDark, 1));
        Rng rng(75);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3 + 0.3;
            double x = 15 + std::cos(a) * 12, y = 17 + std::sin(a) * 13;
            c.Rect(int(x), int(y), int(x) + 1, int(y), Col(kYellow, 8));
            c.Set(int(x), int(y) + 1, Col(kOrange, 9));
        }
    }
    return c;
}

// ---- anvils and the balloons that carry them ----

// A black iron anvil, horn to the left, standing on its base at (cx, base).
void Anvil(Canvas& c, double cx, double base, double s, double tilt) {
    Pts p = {{-10, -8}, {4, -8}, {9, -9}, {9, -6}, {5, -4.5}, {3, -4.5}, {3, -2}, {6, 0}, {-6, 0},
             {-3, -2}, {-3, -4.5}, {-6, -5}, {-9, -6.5}};
    Pts q;
    double ca = std::cos(tilt), sa = std::sin(tilt);
    for (auto [x, y] : p) q.push_back({cx + (x * ca - y * sa) * s, base + (x * sa + y * ca) * s});
    Canvas body(c.w, c.h);
    body.Polygon(q, Col(kDark, 6));
    CelShade(body, 0, 1, int(s * 2), 3, 6);
    Lay(c, body);
}

Canvas AnvilBalloon() {
    Canvas c(32, 41);
    // String, then the anvil it holds up.
    for (int y = 23; y <= 31; ++y) c.Set(16 + ((y / 2) % 2), y, Col(kDark, 10));
    Anvil(c, 16, 40, 1.05, 0);
    Canvas b(32, 41);
    b.Ellipse(16, 11, 10.5, 11.5, Col(kRed, 8));
    CelShade(b, 1, 1, 3, 3, 0);
    b.Ellipse(12, 6.5, 3.2, 2.4, Col(kRed, 13));
    b.Rect(11, 5, 11, 6, 255);
    b.Polygon({{14, 23}, {18, 23}, {16, 21}}, Col(kRed, 5));
    Lay(c, b);
    return c;
}

// Speed lines over a falling thing.
void SpeedLines(Canvas& c, double cx, double top, double spread, int n, int len) {
    for (int i = 0; i < n; ++i) {
        int x = int(cx + spread * (i - (n - 1) / 2.0) / std::max(1, n - 1) * 2);
        int l = len - (i % 2) * len / 3;
        c.Rect(x, int(top), x, int(top) + l, Col(kWhite, 12));
    }
}

// 0: the balloon shot away, its rag still on the string; 1: after the
// collision, tumbling; 2: landed in a puff of dust.
Canvas FallingAnvil(int kind) {
    if (kind == 0) {
        Canvas c(24, 30);
        SpeedLines(c, 12, 1, 8, 4, 7);
        Canvas rag(24, 30);
        rag.Polygon({{9, 8}, {15, 9}, {14, 12}, {12, 11}, {10, 13}}, Col(kRed, 8));
        Lay(c, rag);
        for (int y = 13; y <= 19; ++y) c.Set(12 + ((y / 2) % 2), y, Col(kDark, 10));
        Anvil(c, 12, 29, 1.05, 0);
        return c;
    }
    if (kind == 1) {
        Canvas c(24, 26);
        SpeedLines(c, 12, 0, 8, 4, 8);
        Anvil(c, 12, 23, 1.05, 0.3);
        return c;
    }
    Canvas c(32, 18);
    Canvas dust(32, 18);
    Puff(dust, 7, 13, 6, 4, Col(kBrown, 12), Col(kBrown, 9), Col(kBrown, 14), 81, 4);
    Puff(dust, 25, 13, 6, 4, Col(kBrown, 12), Col(kBrown, 9), Col(kBrown, 14), 82, 4);
    Lay(c, dust, Col(kBrown, 4));
    Anvil(c, 16, 17, 1.05, 0);
    c.Rect(6, 17, 26, 17, Col(kBrown, 3));
    return c;
}

// ---- falling heavy things ----

Canvas Anchor() {
    Canvas c(24, 30);
    // The end of the rope it hangs from.
    for (int y = 0; y < 7; ++y) c.Set(12, y, Col(kBrown, 8));
    Canvas a(24, 30);
    a.Stroke(Arc(12, 8.5, 2.6, 2.6, Deg(0), Deg(360), 12), 1.6, Col(kDark, 7));
    a.Rect(11, 11, 13, 26, Col(kDark, 7));
    a.Rect(6, 13, 18, 14, Col(kDark, 7));
    a.Stroke(Arc(12, 19, 9, 8, Deg(20), Deg(160), 12), 2.6, Col(kDark, 7));
    a.Polygon({{1, 19}, {5, 22}, {2, 24}}, Col(kDark, 7));
    a.Polygon({{23, 19}, {19, 22}, {22, 24}}, Col(kDark, 7));
    CelShade(a, 1, 1, 1, 3, 5);
    Lay(c, a);
    return c;
}

Canvas Piano() {
    // An upright piano falling: the lid, the music desk, the keyboard standing
    // out on its shelf, the turned front legs on their castors, and the
    // candlestick still burning on top.
    Canvas c(24, 24);
    Canvas legs(24, 24);
    for (int x : {3, 18}) {
        legs.Rect(x, 16, x + 2, 21, Col(kBrown, 8));
        legs.Rect(x, 18, x + 2, 18, Col(kBrown, 11));
        legs.Rect(x, 22, x + 2, 22, Col(kDark, 4));
    }
    Lay(c, legs);
    Canvas body(24, 24);
    body.Rect(4, 4, 19, 19, Col(kBrown, 6));
    body.Rect(3, 3, 20, 4, Col(kBrown, 9));  // the lid, overhanging
    body.Rect(1, 14, 22, 15, Col(kBrown, 10)); // the key shelf
    CelShade(body, 1, 1, 1, 2, 0);
    body.Rect(7, 6, 16, 9, Col(kBrown, 4));   // the music desk, with its sheet
    body.Rect(10, 6, 13, 8, Col(kWhite, 13));
    body.Rect(11, 7, 12, 7, Col(kGrey, 8));
    body.Rect(7, 17, 16, 18, Col(kBrown, 4)); // the lower panel
    Lay(c, body);
    Canvas keys(24, 24);
    keys.Rect(2, 11, 21, 13, 255);
    Lay(c, keys);
    // Key gaps and the black keys in their twos and threes.
    for (int x = 4; x <= 20; x += 2) c.Set(x, 13, Col(kGrey, 10));
    for (int x : {4, 6, 10, 12, 14, 18, 20}) c.Rect(x - 1, 11, x - 1, 12, kInk);
    // The candlestick on the lid, its flame blown up by the fall.
    c.Rect(16, 1, 16, 2, Col(kYellow, 12));
    c.Set(16, 0, Col(kOrange, 12));
    return c;
}

Canvas Safe() {
    Canvas c(24, 24);
    Canvas s(24, 24);
    s.Rect(2, 2, 21, 21, Col(kDark, 6));
    s.Rect(4, 4, 19, 19, Col(kDark, 8));
    CelShade(s, 1, 1, 1, 3, 5);
    s.Circle(12, 12, 4, Col(kGrey, 8));
    s.Circle(12, 12, 1.5, Col(kDark, 3));
    s.Rect(17, 10, 18, 14, Col(kYellow, 6));
    Lay(c, s);
    // Its little feet.
    c.Rect(3, 22, 5, 23, Col(kDark, 2));
    c.Rect(18, 22, 20, 23, Col(kDark, 2));
    return c;
}

Canvas Sink() {
    Canvas c(24, 24);
    Canvas s(24, 24);
    s.Polygon({{1, 8}, {23, 8}, {20, 19}, {4, 19}}, Col(kWhite, 13));
    s.Rect(1, 7, 22, 9, Col(kWhite, 15));
    s.Polygon({{4, 10}, {20, 10}, {18, 16}, {6, 16}}, Col(kIce, 8));
    CelShade(s, 1, 1, 1, 2, 0);
    // Taps.
    s.Rect(7, 3, 8, 7, Col(kGrey, 11));
    s.Rect(15, 3, 16, 7, Col(kGrey, 11));
    s.Rect(6, 2, 9, 3, Col(kGrey, 13));
    s.Rect(14, 2, 17, 3, Col(kGrey, 13));
    Lay(c, s);
    // The plug on its chain, and the pipe torn off below.
    c.Rect(11, 20, 12, 23, Col(kGrey, 8));
    c.Set(20, 11, Col(kGrey, 6));
    c.Set(21, 12, Col(kGrey, 6));
    return c;
}

// ---- cartoon bombs ----

// The round black bomb with a lit fuse; stage 0..7 burns the fuse down and
// tips the bomb as it falls; stage 7 glows.
Canvas CartoonBomb(int stage) {
    Canvas c(12, 12);
    double tilt = stage * 0.32;
    double cx = 5.5, cy = 6.8, r = 4.6;
    Canvas b(12, 12);
    b.Circle(cx, cy, r, stage == 7 ? Col(kRed, 6) : Col(kDark, 4));
    b.Set(4, 5, Col(kDark, 13));
    b.Rect(3, 4, 3, 4, 255);
    double nx = cx + std::sin(tilt + 0.7) * (r + 0.4), ny = cy - std::cos(tilt + 0.7) * (r + 0.4);
    b.Circle(nx, ny, 1.3, Col(kDark, 8));
    Lay(c, b);
    double fuse = std::max(0.0, 3.0 - stage * 0.45);
    double fx = nx, fy = ny;
    for (int i = 0; i < int(fuse * 2); ++i) {
        fx += std::sin(tilt + 1.1) * 0.6;
        fy -= 0.55;
        c.Set(int(fx), int(fy), Col(kBrown, 12));
    }
    // The spark.
    int sx = int(fx + 0.5), sy = int(fy - 0.5);
    uint8_t sp = stage % 2 ? Col(kYellow, 12) : 255;
    c.Set(sx, sy, sp);
    c.Set(sx - 1, sy, Col(kOrange, 10));
    c.Set(sx + 1, sy, Col(kOrange, 10));
    c.Set(sx, sy - 1, Col(kOrange, 10));
    if (sy + 1 < 12) c.Set(sx, sy + 1, Col(kOrange, 10));
    return c;
}

// ---- shells ----

// An artillery shell flying up and to the right, trailing smoke; phase 0..2
// varies the trail, phase 3 is a torn-off fragment.
Canvas Shell(int phase) {
    Canvas c(16, 16);
    if (phase == 3) {
        Canvas f(16, 16);
        f.Polygon({{4, 7}, {9, 4}, {12, 6}, {10, 8}, {12, 11}, {7, 10}, {5, 12}}, Col(kGrey, 7));
        CelShade(f, 1, 1, 1, 3, 4);
        Lay(c, f);
        return c;
    }
    Canvas trail(16, 16);
    for (int i = 0; i < 3; ++i) {
        double d = 3.2 + i * 3 + ((phase + i) % 3) * 0.6;
        double r = 1.4 + i * 0.5 - (phase == i ? 0.4 : 0);
        trail.Circle(8 - d, 8 + d, r, Col(kDark, 12 - i * 2));
    }
    Lay(c, trail, Col(kDark, 3));
    Canvas s(16, 16);
    s.ThickLine(6.5, 9.5, 11, 5, 3.4, Col(kOrange, 5));
    s.ThickLine(10, 6, 12.8, 3.2, 2.6, Col(kGrey, 10));
    s.Circle(13, 3, 1.2, Col(kGrey, 12));
    s.Line(7, 10, 8, 9, Col(kOrange, 11));
    Lay(c, s);
    return c;
}

// ---- edge arrows ----

// A fat arrow pointing right, then turned: dir 0 right, 1 down, 2 left, 3 up.
Canvas EdgeArrow(int dir) {
    Canvas a(16, 16);
    a.Polygon({{1, 5}, {8, 5}, {8, 1}, {15, 8}, {8, 15}, {8, 11}, {1, 11}}, Col(kRed, 9));
    a.Polygon({{2, 6}, {9, 6}, {9, 3}, {13, 7}, {13, 8}, {2, 8}}, Col(kRed, 13));
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int sx = x, sy = y;
            if (dir == 1) sx = y, sy = 15 - x;
            if (dir == 2) sx = 15 - x, sy = y;
            if (dir == 3) sx = 15 - y, sy = x;
            c.Set(x, y, a.Get(sx, sy));
        }
    Canvas o(18, 18);
    o.Blit(c, 1, 1);
    o.Outline(Col(kYellow, 6));
    o.Outline(kInk);
    return o;
}

}  // namespace

MK_GENERATOR(GenSkyBank, "SkyBank") {
    BankBuilder b(112);
    b.Add(Blank());                                   // 0
    b.Add(Cloud(104, 66, 1));                         // 1 cloud hiding an anvil balloon
    for (int k = 1; k <= 3; ++k) b.Add(Cloud(104, 66, 1, k));  // 2..4 dissolving
    b.Add(Blank());                                   // 5
    b.Add(Cloud(152, 58, 6));                         // 6..8 the big clouds
    b.Add(Cloud(183, 85, 7));
    b.Add(Cloud(128, 66, 8));
    b.Add(FlatCloud(48, 20, 9));                      // 9..12 small distant clouds
    b.Add(FlatCloud(48, 14, 10));
    b.Add(FlatCloud(64, 14, 11));
    b.Add(FlatCloud(80, 18, 12));
    b.Add(AnvilBalloon());                            // 13
    b.Add(FallingAnvil(0));                           // 14
    b.Add(FallingAnvil(1));                           // 15
    b.Add(FallingAnvil(2));                           // 16
    b.Add(Centred(ComicWord("CRASH!", 2.9, 3.6, Col(kYellow, 4), Col(kOrange, 9), 1.2, 0.12), 104, 30));
    b.Add(Centred(ComicWord("CRASH!", 2.9, 3.6, Col(kRed, 11), Col(kRed, 6), -1.2, 0.16), 104, 30));
    b.Add(Star(30, 33, 1.0, 0.0, 19));                // 19..21 the star after an anvil
    b.Add(Star(30, 33, 0.72, 0.35, 20));
    b.Add(Star(30, 33, 0.45, 0.7, 21));
    // 22..27 and 32..28: the goose's eleven flaps, in the order they play.
    static const int kGooseStep[11] = {0, 1, 2, 3, 4, 5, 10, 9, 8, 7, 6};
    for (int i = 0; i < 11; ++i) b.Add(Goose({kGooseStep[i] / 11.0, GooseKind::kFlying}));
    for (int age = 0; age < 8; ++age) b.Add(SmokePuff(age));  // 33..40
    b.Add(Anchor());                                  // 41
    b.Add(ComicWord("BOOM!", 3.4, 4.2, Col(kYellow, 4), Col(kOrange, 8), 1.5, 0.1));  // 42
    b.Add(ComicWord("BOOM!", 2.0, 2.6, Col(kYellow, 4), Col(kOrange, 8), 1.0, 0.1));  // 43
    b.Add(Piano());                                   // 44
    b.Add(Safe());                                    // 45
    b.Add(Walrus(0));                                 // 46, 47
    b.Add(Walrus(1));
    b.Add(Sink());                                    // 48
    for (int i = 0; i < 12; ++i) b.Add(FlyingPig(i % 6 / 6.0, i >= 6));  // 49..60
    for (int s = 0; s <= 6; ++s) b.Add(CartoonBomb(s));  // 61..67
    uint32_t strayBomb = b.AddStray(CartoonBomb(7));  // the last falling bomb, unnumbered
    (void)strayBomb;
    for (int s = 0; s < 3; ++s) b.Add(BombFlash(s));  // 68..70
    b.Add(Blank());                                   // 71
    for (int p = 0; p < 4; ++p) b.Add(Shell(p));      // 72..75
    b.Add(Goose({0.1, GooseKind::kPlucked}));         // 76, 77 shot
    b.Add(Goose({0.55, GooseKind::kPlucked}));
    b.Add(Goose({0.1, GooseKind::kPluckedCarrying}));  // 78, 79
    b.Add(Goose({0.55, GooseKind::kPluckedCarrying}));
    b.Add(Goose({0.1, GooseKind::kHunting}));         // 80..83
    b.Add(Goose({0.55, GooseKind::kHunting}));
    b.Add(Goose({0.3, GooseKind::kHunting}));
    b.Add(Goose({0.8, GooseKind::kHunting}));
    // 84..107: the six pieces the third opponent's machine sheds, in the
    // order it sheds them, each tumbling through four quarter turns.
    for (int piece = 0; piece < 6; ++piece)
        for (int turn = 0; turn < 4; ++turn) b.Add(Centred(ShedPiece(piece, turn), 16, 16));
    for (int dir : {0, 1, 2, 3}) b.Add(EdgeArrow(dir));  // 108 right, 109 down, 110 left, 111 up
    out.WriteBank("SkyBank", b.Build());
}

}  // namespace mk
