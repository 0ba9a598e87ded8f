// The machines of war and the front line for GroundBank: the gun cart, the
// armoured car and its gun post, the tank with its tracks and gun, lorries,
// trailer and staff car, field guns and artillery with their loaders, the
// machine-gun post, trenches and bunkers, the troops and the ammunition dump.
// Enemy machines face right (east), ours face left (west).
#include <cmath>

#include "world_paint.h"
#include "world_art.h"

namespace mk {

namespace {

struct Paint {
    uint8_t base, dark, light;
};
const Paint kEnemyPaint = {Col(kCyan, 6), Col(kCyan, 3), Col(kCyan, 9)};
// Armour plate of the enemy's fighting vehicles, with its camouflage.
const Paint kArmour = {Col(kGrey, 5), Col(kGrey, 1), Col(kGrey, 9)};

// Big flat camouflage patches over a vehicle's plate.
void Camouflage(Canvas& c, uint8_t plate, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < c.w / 7 + 2; ++i) {
        double x = rng.Range(0, c.w), y = rng.Range(0, c.h * 0.85), rx = rng.Range(5, 9), ry = rng.Range(2.5, 4.5);
        uint8_t col = i % 2 ? Col(kGreen, 6) : Col(kBrown, 9);
        for (int yy = int(y - ry); yy <= int(y + ry); ++yy)
            for (int xx = int(x - rx); xx <= int(x + rx); ++xx)
                if (c.Get(xx, yy) == plate && std::hypot((xx - x) / rx, (yy - y) / ry) <= 1) c.Set(xx, yy, col);
    }
}
const Paint kOwnPaint = {Col(kGreen, 6), Col(kGreen, 3), Col(kGreen, 9)};

// Soot blotches over a wreck's opaque pixels, and a few holes.
void Scorch(Canvas& c, uint32_t seed, int blotches) {
    Rng rng(seed);
    Canvas mask = c;
    for (int i = 0; i < blotches; ++i) {
        double x = rng.Range(c.w * 0.1, c.w * 0.9), y = rng.Range(c.h * 0.1, c.h * 0.8);
        double r = rng.Range(2, 5);
        for (int yy = int(y - r); yy <= int(y + r); ++yy)
            for (int xx = int(x - r); xx <= int(x + r); ++xx) {
                uint8_t p = mask.Get(xx, yy);
                if (p <= 1 || std::hypot(xx - x, (yy - y) * 1.3) > r) continue;
                c.Set(xx, yy, i % 4 == 3 ? Col(kDark, 1) : Col(kDark, 3 + i % 3));
            }
    }
}

// Smoke and a little fire rising from a wreck at (x, y).
void WreckSmoke(Canvas& c, double x, double y, double size, uint32_t seed, bool fire = true) {
    Canvas s(c.w, c.h);
    Puff(s, x, y - size * 0.6, size * 0.6, size * 0.45, Col(kDark, 8), Col(kDark, 5), Col(kDark, 11), seed, 5);
    Lay(c, s, Col(kDark, 2));
    if (fire) {
        Canvas f(c.w, c.h);
        Flames(f, x, y + size * 0.2, size * 0.7, size * 0.7, int(seed % 5), seed);
        Lay(c, f);
    }
}

// ---- vehicles ----

// A lorry facing right: a tilt-covered bed and an open cab at the very
// front under a canopy; the driver (a separate picture) sits at the wheel
// 22 right of the centre and 2 below it.
Canvas LorryRight(const Paint& p, bool wrecked) {
    Canvas c(56, 28);
    GroundShadow(c, 28, 26, 26, 2);
    Canvas b(56, 28);
    if (!wrecked) {
        b.Polygon({{2, 18}, {2, 7}, {6, 3}, {34, 3}, {38, 7}, {38, 18}}, Col(kBrown, 11));  // canvas tilt
        for (int x = 8; x < 36; x += 7) b.Rect(x, 4, x, 17, Col(kBrown, 8));
        b.Rect(39, 4, 55, 6, p.dark);   // the cab's canopy
        b.Rect(40, 7, 41, 13, p.dark);  // its posts
        b.Rect(54, 7, 55, 11, p.dark);
    } else {
        for (int x = 4; x < 36; x += 7) b.Stroke(Arc(x + 3, 9, 3, 5, Deg(180), Deg(360), 6), 1.2, Col(kDark, 4));
        b.Rect(2, 12, 38, 18, Col(kDark, 5));
    }
    b.Rect(1, 15, 39, 19, p.base);   // the bed's side
    b.Rect(40, 14, 55, 19, p.base);  // the cab's side
    b.Rect(42, 11, 44, 14, Col(kBrown, 5));  // seat back
    b.Rect(53, 11, 55, 19, Col(kGrey, 9));   // radiator at the front
    b.Rect(0, 20, 55, 21, Col(kDark, 4));
    CelShade(b, 0, 1, 1, 3, 2);
    Lay(c, b);
    c.Line(51, 10, 52, 13, Col(kDark, 3));  // steering column
    for (double x : {12.0, 44.0}) {
        Canvas w(56, 28);
        Wheel(w, x, 22.5, 4.6, 0, Col(kDark, 3), Col(kDark, 8), Col(kGrey, 10), 0);
        Lay(c, w);
    }
    if (wrecked) {
        Scorch(c, 127, 8);
        WreckSmoke(c, 40, 10, 10, 128);
    }
    return c;
}

Canvas ArmouredCarRight(int phase, bool wrecked) {
    // Angular armour over a lorry chassis: a sloped bonnet, a raised ring on
    // the roof for the gun post, disc wheels under deep mudguards.
    Canvas c(50, 20);
    const Paint& p = kArmour;
    Canvas b(50, 20);
    b.Polygon({{2, 14}, {3, 5}, {7, 3}, {20, 3}, {22, 1}, {36, 1}, {38, 3}, {40, 6}, {47, 8}, {48, 14}}, p.base);
    Camouflage(b, p.base, 52);
    b.Rect(9, 6, 17, 7, Col(kDark, 2));    // vision slits
    b.Rect(41, 9, 44, 9, Col(kDark, 2));
    for (int x = 44; x <= 47; x += 2) b.Rect(x, 10, x, 13, p.dark);  // radiator louvres
    for (int x = 5; x < 46; x += 5) b.Set(x, 12, p.light);         // rivets
    CelShade(b, 0, 1, 1, 3, 3);
    Lay(c, b);
    IronCross(c, 28, 8, 3);
    for (double x : {11.0, 39.0}) {
        Canvas w(50, 20);
        w.Circle(x, 15, 4.6, Col(kDark, 3));
        w.Circle(x, 15, 2.6, Col(kDark, 8));
        for (int k = 0; k < 3; ++k) {
            double a = phase * 0.7 + k * 2.094;
            w.Set(int(x + std::cos(a) * 1.8 + 0.5), int(15 + std::sin(a) * 1.8 + 0.5), Col(kGrey, 12));
        }
        Lay(c, w);
        c.Polygon({{x - 6, 12}, {x - 4, 9.5}, {x + 4, 9.5}, {x + 6, 12}}, p.dark);  // mudguard
    }
    if (!wrecked) {
        // Exhaust coughing out at the back.
        c.Circle(1.5, 12 - phase, 1 + phase * 0.4, Col(kDark, 11));
    } else {
        c.Polygon({{18, 0}, {40, 0}, {36, 6}, {22, 5}}, 0);
        Scorch(c, 55, 7);
        WreckSmoke(c, 28, 6, 8, 56);
    }
    return c;
}

Canvas StaffCarRight(bool wrecked) {
    // An open tourer: the general in the back seat, spiked helmet, monocle
    // and swagger stick; his driver (a separate picture) sits in front, 10
    // right of the centre.
    Canvas c(52, 24);
    const Paint& p = kEnemyPaint;
    GroundShadow(c, 26, 22, 24, 2);
    if (!wrecked) {
        Figure f = EnemyDress();
        f.w = 52, f.h = 24, f.hipX = 17, f.hipY = 12, f.scale = 0.9;
        f.hatColour = Col(kDark, 5);
        f.nearUpper = 120, f.nearFore = 170;
        f.moustache = true;
        c.Blit(DrawFigure(f), 0, 0);
        c.Rect(17, 0, 17, 1, Col(kYellow, 5));  // the spike
        c.Set(19, 4, 255);                       // the monocle
    }
    Canvas b(52, 24);
    b.Polygon({{3, 17}, {4, 11}, {10, 10}, {26, 11}, {30, 12}, {42, 9}, {49, 11}, {50, 17}}, p.base);
    b.Rect(7, 9, 25, 11, Col(kBrown, 5));                          // the back seat
    b.Rect(29, 10, 31, 12, Col(kBrown, 5));                        // the front seat
    b.Polygon({{40, 9}, {41, 3}, {42, 3}, {42, 9}}, Col(kIce, 7));  // windscreen
    b.Rect(49, 12, 50, 16, Col(kGrey, 11));                        // radiator
    b.Rect(43, 12, 48, 12, p.light);                               // bonnet louvres
    b.Rect(43, 14, 48, 14, p.dark);
    CelShade(b, 0, 1, 1, 3, 2);
    Lay(c, b);
    c.Line(38, 8, 39, 11, Col(kDark, 3));  // steering column
    for (double x : {11.0, 42.0}) {
        Canvas w(52, 24);
        Wheel(w, x, 18.5, 4.6, 0.3, Col(kDark, 3), Col(kGrey, 12), Col(kGrey, 6), 6);
        Lay(c, w);
    }
    Canvas sp(52, 24);
    sp.Circle(2.5, 13, 2.6, Col(kDark, 4));  // spare wheel at the back
    Lay(c, sp);
    if (wrecked) {
        Scorch(c, 135, 8);
        WreckSmoke(c, 22, 10, 9, 136);
    }
    return c;
}

Canvas TrailerRight(bool wrecked) {
    Canvas c(44, 22);
    const Paint& p = kEnemyPaint;
    GroundShadow(c, 20, 20, 18, 2);
    Canvas b(44, 22);
    // A covered ammunition trailer on two wheels, drawbar forward.
    b.Rect(36, 13, 43, 14, Col(kDark, 5));
    if (!wrecked) b.Polygon({{3, 13}, {3, 5}, {6, 2}, {30, 2}, {34, 5}, {34, 13}}, Col(kBrown, 11));
    b.Rect(2, 10, 36, 15, p.base);
    for (int x = 6; x < 34; x += 8) b.Rect(x, 3, x, 9, Col(kBrown, 8));
    CelShade(b, 0, 1, 1, 3, 2);
    Lay(c, b);
    Canvas w(44, 22);
    Wheel(w, 19, 16, 5, 0.2, Col(kDark, 3), Col(kBrown, 9), Col(kDark, 6), 6);
    Lay(c, w);
    if (wrecked) {
        Scorch(c, 133, 6);
        WreckSmoke(c, 18, 8, 8, 134);
    }
    return c;
}

// ---- guns ----

// A gun barrel from the pivot (px, py) at `elev` degrees, pulled back by
// `recoil`, with a muzzle flash of size `flash` (0 none).
void Barrel(Canvas& c, double px, double py, double elev, double len, double width, double recoil, double flash,
            uint8_t metal, bool left = false) {
    double a = elev * kPi / 180, dir = left ? -1 : 1;
    double dx = std::cos(a) * dir, dy = -std::sin(a);
    double bx = px - dx * recoil, by = py - dy * recoil;
    Canvas b(c.w, c.h);
    b.ThickLine(bx - dx * 2, by - dy * 2, bx + dx * len, by + dy * len, width, metal);
    b.ThickLine(bx + dx * (len - 1.5), by + dy * (len - 1.5), bx + dx * len, by + dy * len, width + 1, metal);
    Lay(c, b);
    if (flash > 0) {
        double fx = bx + dx * (len + flash * 0.8), fy = by + dy * (len + flash * 0.8);
        Canvas f(c.w, c.h);
        Pts star;
        for (int i = 0; i < 10; ++i) {
            double t = i * kPi / 5 + a;
            double r = i % 2 ? flash * 0.45 : flash;
            star.push_back({fx + std::cos(t) * r, fy + std::sin(t) * r});
        }
        f.Polygon(star, Col(kOrange, 10));
        f.Circle(fx, fy, flash * 0.4, Col(kYellow, 12));
        Lay(c, f);
    }
}

void SmokeWisp(Canvas& c, double x, double y, double r) {
    Canvas s(c.w, c.h);
    s.Circle(x, y, r, Col(kDark, 12));
    s.Circle(x + r * 0.8, y - r * 1.2, r * 0.7, Col(kDark, 13));
    Lay(c, s, Col(kDark, 5));
}

// A field gun facing right: the trail down to its spade on the ground, a
// big spoked wheel, the barrel on its cradle with the recoil cylinder under
// it, and the breech at the back.
void FieldGunRight(Canvas& c, double ox, double oy, double elev, double recoil, double flash, const Paint& p,
                   bool breechOpen) {
    double px = ox + 22, py = oy + 16;  // the trunnion
    Canvas t(c.w, c.h);
    t.ThickLine(ox + 2, oy + 32, px, py + 3, 3.6, p.dark);
    t.Polygon({{ox, oy + 29}, {ox + 4, oy + 30}, {ox + 3, oy + 34}, {ox, oy + 34}}, Col(kDark, 4));  // spade
    t.Rect(int(ox + 9), int(oy + 24), int(ox + 12), int(oy + 25), Col(kBrown, 4));                   // layer's seat
    Lay(c, t);
    double a = elev * kPi / 180, dx = std::cos(a), dy = -std::sin(a);
    Canvas cr(c.w, c.h);
    cr.ThickLine(px - dx * 4, py - dy * 4 + 1.5, px + dx * 11, py + dy * 11 + 1.5, 2.6, p.base);  // recoil cylinder
    Lay(c, cr);
    Barrel(c, px, py, elev, 20, 3.4, recoil, flash, Col(kDark, 7));
    Canvas br(c.w, c.h);
    double bx = px - dx * (5 + recoil), by = py - dy * (5 + recoil);
    br.Circle(bx, by, 2.6, p.base);
    Lay(c, br);
    if (breechOpen) c.Rect(int(bx - 1), int(by - 1), int(bx + 1), int(by + 1), Col(kYellow, 8));
    Canvas w(c.w, c.h);
    Wheel(w, px, py + 9, 8.5, 0.25, Col(kBrown, 3), Col(kBrown, 9), Col(kDark, 6), 6);
    Lay(c, w);
}

struct GunPose {
    double elev, recoil, flash;
    bool smoke;
};

}  // namespace

Canvas GunCart(bool wrecked) {
    // Our gun and its ammunition limber, facing left.
    Canvas c(72, 29);
    GroundShadow(c, 36, 27, 34, 2);
    if (!wrecked) {
        Canvas g(72, 29);
        FieldGunRight(g, 1, -6, 25, 0, 0, kOwnPaint, false);
        c.Blit(g.Mirrored(), 0, 0);
    } else {
        Canvas g(72, 29);
        FieldGunRight(g, 1, -6, -8, 0, 0, kOwnPaint, false);
        Canvas m = g.Mirrored();
        m.Rect(52, 0, 71, 28, 0);  // the trail blown off
        c.Blit(m, 0, 0);
    }
    // The limber: a box of shells on two wheels, its pole towards the gun.
    Canvas l(72, 29);
    l.Rect(2, 9, 22, 19, kOwnPaint.base);
    l.Rect(4, 11, 20, 12, kOwnPaint.light);
    l.Rect(22, 17, 30, 18, Col(kBrown, 6));
    CelShade(l, 0, 1, 1, 3, 0);
    if (wrecked) {
        l.Rect(2, 8, 12, 13, 0);
        l.Rect(4, 9, 9, 10, Col(kYellow, 7));
    }
    Lay(c, l);
    Canvas w(72, 29);
    Wheel(w, 12, 21, 7, wrecked ? 0.9 : 0.2, Col(kBrown, 3), Col(kBrown, 9), Col(kDark, 6), 6);
    Lay(c, w);
    if (wrecked) {
        Scorch(c, 39, 10);
        WreckSmoke(c, 38, 12, 10, 40);
    }
    return c;
}

Canvas ArmouredCar(int phase, bool wrecked) { return ArmouredCarRight(phase, wrecked); }

Canvas CarGunPost(int picture) {
    // 56 rest, 57 swinging up, 58 aimed, 59 ducking back down after a burst,
    // 60 and 61 firing (61 with the big flash).
    static const GunPose kPoses[6] = {{0, 0, 0, false},  {25, 0, 0, false}, {45, 0, 0, false},
                                      {20, 0, 0, true},  {45, 1.5, 2.5, false}, {45, 0, 4.5, false}};
    const GunPose& g = kPoses[picture];
    Canvas c(32, 15);
    // The gunner's helmet behind the gun.
    Canvas h(32, 15);
    double hy = picture == 3 ? 6 : 4.5;
    h.Ellipse(9, hy, 3.5, 2.6, Col(kDark, 10));
    h.Rect(5, int(hy + 1), 13, int(hy + 1), Col(kDark, 10));
    h.Rect(7, int(hy + 2), 11, int(hy + 4), Col(kPink, 10));
    Lay(c, h);
    c.Set(11, int(hy + 3), kInk);
    Barrel(c, 15, 9.5, g.elev, 11, 2.2, g.recoil, g.flash, Col(kDark, 5));
    if (g.smoke) SmokeWisp(c, 24, 6, 1.8);
    // The armoured cupola.
    Canvas m(32, 15);
    Pts dome = Arc(12, 15, 10, 6.5, Deg(180), Deg(360), 12);
    m.Polygon(dome, kArmour.base);
    CelShade(m, 0, 1, 1, 3, 2);
    Lay(c, m);
    return c;
}

namespace {

// The tank, facing right, drawn at (ox, oy) into c: a tall riveted box of
// armour on its tracks, a cupola on top, the gun (drawn separately) at the
// front. `track` moves the links; with tracksOnly just the track is drawn.
void TankHull(Canvas& c, double ox, double oy, int track, bool tracksOnly) {
    const Paint& p = kArmour;
    Canvas t(c.w, c.h);
    t.Polygon({{ox + 3, oy + 21}, {ox + 61, oy + 21}, {ox + 58, oy + 27}, {ox + 6, oy + 27}}, Col(kDark, 4));
    for (int x = 0; x < 64; ++x)
        if ((x + track * 2) % 6 == 0)
            for (int y = 25; y <= 26; ++y)
                if (t.Get(int(ox) + x, int(oy) + y)) t.Set(int(ox) + x, int(oy) + y, Col(kDark, 10));
    for (int i = 0; i < 6; ++i) t.Circle(ox + 10 + i * 9, oy + 23.5, 1.8, Col(kDark, 8));
    Lay(c, t);
    if (tracksOnly) return;
    Canvas h(c.w, c.h);
    h.Polygon({{ox + 1, oy + 23}, {ox + 4, oy + 7}, {ox + 8, oy + 5}, {ox + 52, oy + 5}, {ox + 60, oy + 8},
               {ox + 63, oy + 23}},
              p.base);
    h.Rect(int(ox + 25), int(oy), int(ox + 38), int(oy + 5), p.base);  // cupola
    Camouflage(h, p.base, 62);
    h.Rect(int(ox + 27), int(oy + 2), int(ox + 36), int(oy + 2), Col(kDark, 2));
    h.Rect(int(ox + 2), int(oy + 20), int(ox + 62), int(oy + 21), p.dark);
    for (int x = 6; x < 60; x += 5) {
        h.Set(int(ox) + x, int(oy) + 8, p.light);
        h.Set(int(ox) + x, int(oy) + 18, p.light);
    }
    for (int x : {10, 40}) h.Rect(int(ox) + x, int(oy) + 11, int(ox) + x + 3, int(oy) + 12, Col(kDark, 1));  // MG ports
    h.Rect(int(ox + 42), int(oy + 13), int(ox + 47), int(oy + 14), Col(kDark, 3));  // exhaust pipe
    CelShade(h, 0, 1, 1, 3, 3);
    Lay(c, h);
    IronCross(c, int(ox + 20), int(oy + 14), 3);
}

}  // namespace

Canvas Tank(bool wrecked) {
    Canvas c(64, 28);
    TankHull(c, 0, 0, 0, false);
    if (wrecked) {
        // Burst open: the front torn away, the cupola gone, burning.
        c.Polygon({{50, 0}, {64, 0}, {64, 14}, {58, 10}}, 0);
        c.Rect(24, 0, 40, 4, 0);
        Scorch(c, 63, 12);
        WreckSmoke(c, 34, 6, 12, 64);
    }
    return c;
}

Canvas TankTracks(int phase) {
    // The rear half of the track, drawn over the tank 20 units behind its
    // centre and 7 below, with clods of mud flung out behind.
    Canvas big(72, 28);
    TankHull(big, 8, 0, phase, true);
    Canvas c = big.Crop(0, 14, 39, 27);
    Rng rng(64 + phase);
    for (int i = 0; i < 3; ++i) {
        double x = 1 + rng.Range(0, 6), y = 6 + rng.Range(0, 6) - phase;
        Canvas m(40, 14);
        m.Circle(x, y, 1.1, Col(kBrown, 6));
        Lay(c, m);
    }
    return c;
}

Canvas TankGun(int picture) {
    // 67 rest, 68..70 rising, 71 raised, 72 the restart (coming down, smoke
    // at the muzzle), 73 and 75 aimed, 74 recoil, 76 and 77 firing (77 the
    // big flash), 78 smoke after the shot.
    static const GunPose kPoses[12] = {{0, 0, 0, false},  {10, 0, 0, false},  {20, 0, 0, false},
                                       {30, 0, 0, false}, {35, 0, 0, false},  {25, 0, 0, true},
                                       {40, 0, 0, false}, {45, 2, 0, true},   {45, 0, 0, false},
                                       {45, 1.5, 3, false}, {45, 0, 5.5, false}, {45, 1, 0, true}};
    const GunPose& g = kPoses[picture];
    Canvas c(24, 18);
    Barrel(c, 4, 13, g.elev, 13, 2.6, g.recoil, g.flash, Col(kDark, 6));
    if (g.smoke) {
        double a = g.elev * kPi / 180;
        SmokeWisp(c, 4 + std::cos(a) * 15, 13 - std::sin(a) * 15, 1.8);
    }
    Canvas m(24, 18);
    m.Rect(0, 9, 6, 17, kArmour.base);  // the sponson the gun swings in
    m.Circle(4, 13, 3.2, kArmour.light);
    CelShade(m, 0, 1, 1, 3, 2);
    Lay(c, m);
    return c;
}

// ---- the front line ----

namespace {

// A row of sandbags along y, from x1 to x2, `rows` high.
void Sandbags(Canvas& c, double x1, double x2, double y, int rows, uint8_t col) {
    Canvas s(c.w, c.h);
    for (int r = 0; r < rows; ++r) {
        double off = (r % 2) * 3;
        for (double x = x1 + off; x + 5 <= x2 + 3; x += 6) {
            s.Ellipse(x + 3, y - r * 3.4, 3.2, 2.0, Shade(col, (r % 2) - 1));
        }
    }
    // Seams between the bags.
    Canvas out(c.w, c.h);
    out.Blit(s, 0, 0);
    out.Outline(Shade(col, -6));
    c.Blit(out, 0, 0);
}

}  // namespace

Canvas Bunker(bool wrecked) {
    Canvas c(56, 20);
    Canvas b(56, 20);
    // A concrete pillbox, half sunk behind its sandbags, with a firing slit.
    b.Polygon({{8, 19}, {10, 6}, {16, 2}, {40, 2}, {46, 6}, {48, 19}}, Col(kGrey, 7));
    b.Rect(16, 8, 40, 10, Col(kDark, 2));
    CelShade(b, 1, 1, 2, 3, 3);
    if (wrecked) {
        b.Polygon({{14, 0}, {34, 0}, {30, 8}, {22, 5}}, 0);
        b.Polygon({{38, 2}, {48, 2}, {48, 12}, {42, 8}}, 0);
        for (int x = 22; x < 34; x += 4) b.Line(x, 5, x + 1, 1, Col(kBrown, 4));  // bent rods
    }
    Lay(c, b);
    if (!wrecked) {
        c.Rect(22, 9, 30, 9, Col(kDark, 7));  // a gun barrel in the slit
        c.Rect(35, 0, 35, 2, Col(kDark, 5));  // periscope
        c.Rect(35, 0, 37, 0, Col(kDark, 5));
    }
    Sandbags(c, 0, 14, 18, 3, Col(kBrown, 11));
    Sandbags(c, 42, 56, 18, 3, Col(kBrown, 11));
    if (wrecked) {
        Scorch(c, 108, 6);
        WreckSmoke(c, 28, 6, 8, 109, false);
    }
    return c;
}

Canvas TrenchSpan(int kind) {
    // A stretch of trench seen from the side: the parapet of sandbags on
    // top, the timber revetment of the far wall below in shadow.
    Canvas c(88, 12);
    Canvas w(88, 12);
    w.Rect(0, 6, 87, 11, Col(kBrown, 3));
    for (int x = 2; x < 88; x += 7) w.Rect(x, 6, x, 11, Col(kBrown, 5));
    w.Rect(0, 9, 87, 9, Col(kBrown, 5));
    c.Blit(w, 0, 0);
    Sandbags(c, 0, 88, 7, 2, Col(kBrown, 11));
    if (kind == 1) {
        // A duckboard bridge across, and a periscope.
        Canvas b(88, 12);
        b.Rect(30, 5, 50, 6, Col(kBrown, 9));
        for (int x = 31; x < 50; x += 3) b.Rect(x, 5, x, 6, Col(kBrown, 6));
        Lay(c, b);
        c.Rect(70, 0, 70, 3, Col(kDark, 5));
        c.Rect(70, 0, 72, 0, Col(kDark, 5));
    } else if (kind == 2) {
        // A ladder over the top and a bent stake of wire.
        Canvas l(88, 12);
        l.Line(20, 11, 24, 0, Col(kBrown, 10));
        l.Line(24, 11, 28, 0, Col(kBrown, 10));
        for (int y = 2; y < 11; y += 3) l.Line(22 - y / 3 + 3, y, 25 - y / 3 + 3, y, Col(kBrown, 10));
        Lay(c, l);
        c.Line(60, 3, 62, 0, Col(kDark, 5));
        c.Line(58, 1, 64, 2, Col(kGrey, 5));
    } else {
        // A kettle boiling on the parapet.
        Canvas k(88, 12);
        k.Ellipse(44, 2.5, 2.5, 2, Col(kDark, 6));
        k.Rect(46, 1, 47, 1, Col(kDark, 6));
        Lay(c, k);
        c.Set(43, 0, 255);
    }
    return c;
}

Canvas TrenchEnd() {
    // The west end of a trench line: the parapet stepping down to the ground.
    Canvas c(40, 10);
    Canvas w(40, 10);
    w.Polygon({{10, 9}, {20, 5}, {39, 5}, {39, 9}}, Col(kBrown, 3));
    c.Blit(w, 0, 0);
    Sandbags(c, 24, 40, 6, 2, Col(kBrown, 11));
    Sandbags(c, 12, 24, 8, 1, Col(kBrown, 11));
    Sandbags(c, 2, 12, 9, 1, Col(kBrown, 11));
    return c;
}

Canvas MachineGunPost(int picture) {
    // 123 at rest, 124..126 firing at an angle up and to the right.
    static const GunPose kPoses[4] = {{25, 0, 0, false}, {45, 0, 2.5, false}, {45, 1.5, 4.5, false},
                                      {45, 0.5, 2, true}};
    const GunPose& g = kPoses[picture];
    Canvas c(32, 25);
    // The gunner's helmet and shoulders behind the gun.
    Figure f = EnemyDress();
    f.w = 32, f.h = 25, f.hipX = 10, f.hipY = 18, f.scale = 1.0;
    f.lean = 15, f.nearUpper = 80, f.nearFore = 100, f.farUpper = 70, f.farFore = 95;
    c.Blit(DrawFigure(f), 0, 0);
    Barrel(c, 16, 12, g.elev, 11, 2.4, g.recoil, g.flash, Col(kDark, 4));
    if (g.smoke) SmokeWisp(c, 27, 3, 1.6);
    // Cooling jacket and tripod.
    Canvas t(32, 25);
    t.Line(16, 12, 13, 18, Col(kDark, 5));
    t.Line(16, 12, 19, 18, Col(kDark, 5));
    Lay(c, t);
    Sandbags(c, 2, 30, 23, 3, Col(kBrown, 11));
    return c;
}

// ---- troops ----

Canvas Trooper(int picture) {
    Figure f = picture < 7 ? EnemyDress() : OwnDress();
    switch (picture) {
        case 0:  // 112 standing, rifle at the shoulder
            f.nearUpper = 10, f.nearFore = 160, f.item = Item::kRifle;
            break;
        case 1:  // 113 firing up at the aircraft
            f.lean = -10, f.nearUpper = 120, f.nearFore = 135, f.farUpper = 110, f.farFore = 130;
            f.nearThigh = 15, f.farThigh = -15, f.item = Item::kRifle;
            break;
        case 2:  // 114 running
            f.lean = 15, f.nearThigh = 45, f.nearShin = -10, f.farThigh = -30, f.farShin = -60;
            f.nearUpper = -40, f.nearFore = 30, f.farUpper = 50, f.farFore = 110;
            break;
        case 3:  // 115 shaking his fist
            f.nearUpper = 150, f.nearFore = 170, f.farUpper = -10, f.farFore = 20;
            f.nearThigh = 10, f.farThigh = -10;
            break;
        case 4:  // 116 throwing a stick grenade
            f.lean = -15, f.nearUpper = 200, f.nearFore = 160, f.farUpper = 60, f.farFore = 80;
            f.nearThigh = 25, f.farThigh = -20, f.farShin = -20, f.item = Item::kGrenade;
            break;
        case 5:  // 117 kneeling to aim
            f.hipY = 10.5, f.nearThigh = 90, f.nearShin = 0, f.farThigh = -10, f.farShin = -90;
            f.nearUpper = 110, f.nearFore = 120, f.farUpper = 100, f.farFore = 115, f.item = Item::kRifle;
            break;
        case 6:  // 118 jumping with fright, hands up
            f.hipY = 7.8, f.nearUpper = 160, f.nearFore = 190, f.farUpper = 200, f.farFore = 170;
            f.nearThigh = 25, f.nearShin = -20, f.farThigh = -25, f.farShin = -40, f.eyesShut = true;
            break;
        case 7:  // 119, 120 cheering, waving a helmet... an arm
            f.facingRight = false, f.nearUpper = 160, f.nearFore = 200, f.farUpper = 20, f.farFore = 40;
            break;
        case 8:
            f.facingRight = false, f.nearUpper = 130, f.nearFore = 150, f.farUpper = 10, f.farFore = 30;
            f.hipY = 8.2;
            break;
        case 9:  // 121 sitting with a mug of tea
            f.facingRight = false, f.hipY = 11, f.nearThigh = 90, f.nearShin = 0, f.farThigh = 85, f.farShin = 5;
            f.nearUpper = 40, f.nearFore = 130, f.item = Item::kMug, f.lean = -5;
            break;
        default: {  // 122 a trench rat
            Canvas c(10, 6);
            Canvas r(10, 6);
            r.Ellipse(5, 3.5, 3.2, 2, Col(kDark, 8));
            r.Polygon({{7, 2}, {9.5, 3.5}, {7, 5}}, Col(kDark, 8));
            r.Circle(6.5, 2, 0.9, Col(kPink, 9));
            Lay(c, r);
            c.Line(0, 5, 2, 4, Col(kPink, 8));
            c.Set(8, 3, kInk);
            return c;
        }
    }
    return DrawFigure(f);
}

Canvas Driver() {
    // Head and shoulders at the wheel, in a peaked cap.
    Figure f = EnemyDress();
    f.w = 8, f.h = 12, f.hipX = 3.5, f.hipY = 12.5, f.scale = 0.85;
    f.hat = Hat::kCap;
    f.hatColour = Col(kCyan, 4);
    f.nearUpper = 70, f.nearFore = 100;
    Canvas c = DrawFigure(f);
    c.Rect(6, 8, 7, 11, Col(kDark, 4));  // the wheel
    return c;
}

Canvas FallenSoldier(int frame) {
    // Flat on his back, dazed, with stars going round his head. He lies in
    // the bottom rows of a picture as tall as the loader's, so that centred
    // where a loader (or a driver) was he lies on the ground, not in the air.
    constexpr int kTop = 12;
    Canvas c(22, 26);
    Figure f = EnemyDress();
    f.w = 22, f.h = 14, f.hipX = 13, f.hipY = 10.5, f.turn = -90, f.scale = 0.9, f.facingRight = false;
    f.nearUpper = 150, f.farUpper = 40, f.nearThigh = 10, f.farThigh = -15, f.eyesShut = true;
    c.Blit(DrawFigure(f), 0, kTop);
    for (int i = 0; i < 3; ++i) {
        double a = (i * 120 + frame * 60) * kPi / 180;
        int x = int(17 + std::cos(a) * 4.5), y = kTop + int(3 + std::sin(a) * 1.8);
        c.Set(x, y, Col(kYellow, 10));
        c.Set(x - 1, y, Col(kYellow, 4));
        c.Set(x + 1, y, Col(kYellow, 4));
        c.Set(x, y - 1, Col(kYellow, 4));
        c.Set(x, y + 1, Col(kYellow, 4));
    }
    return c;
}

Canvas Lorry(bool own, bool wrecked) {
    Canvas c = LorryRight(own ? kOwnPaint : kEnemyPaint, wrecked);
    if (!own) return c;
    Canvas m = c.Mirrored();
    if (!wrecked) Roundel(m, 40, 11, 3);
    return m;
}

Canvas Trailer(bool wrecked) { return TrailerRight(wrecked); }
Canvas StaffCar(bool wrecked) { return StaffCarRight(wrecked); }

Canvas FieldGun(bool wrecked) {
    if (!wrecked) {
        // Ours, facing left.
        Canvas g(56, 28);
        GroundShadow(g, 28, 26, 22, 2);
        FieldGunRight(g, 4, -7, 20, 0, 0, kOwnPaint, false);
        return g.Mirrored();
    }
    // A wrecked gun (ours or theirs): barrel drooping, wheel off, smoking.
    Canvas g(48, 30);
    FieldGunRight(g, 2, -3, -12, 0, 0, {Col(kDark, 8), Col(kDark, 5), Col(kDark, 10)}, false);
    g.Rect(14, 18, 36, 29, 0);
    Canvas w(48, 30);
    w.Ellipse(26, 26, 9, 3, Col(kBrown, 5));  // the wheel fallen flat
    w.Ellipse(26, 26, 6, 1.5, Col(kBrown, 3));
    Lay(g, w);
    Scorch(g, 149, 8);
    WreckSmoke(g, 24, 12, 10, 150);
    return g;
}

Canvas Artillery(int picture) {
    // 150 at rest, 151 and 152 laying the gun, 153 breech open for the
    // loader, 154 ready, 155 firing.
    static const GunPose kPoses[6] = {{20, 0, 0, false}, {30, 0, 0, false}, {40, 0, 0, false},
                                      {45, 0, 0, false}, {45, 0, 0, false}, {45, 3, 8, true}};
    const GunPose& g = kPoses[picture];
    Canvas c(44, 35);
    GroundShadow(c, 22, 33, 20, 2);
    FieldGunRight(c, 0, 0, g.elev, g.recoil, g.flash, kEnemyPaint, picture == 3);
    if (g.smoke) SmokeWisp(c, 28, 12, 2.5);
    return c;
}

Canvas Loader(bool loading) {
    Figure f = EnemyDress();
    f.w = 16, f.h = 26, f.hipX = 8, f.hipY = 15, f.scale = 1.5;
    if (loading) {
        f.lean = 10, f.nearUpper = 120, f.nearFore = 100, f.farUpper = 110, f.farFore = 95;
        f.nearThigh = 20, f.farThigh = -15, f.item = Item::kShell;
    } else {
        f.nearUpper = 5, f.nearFore = 10, f.farUpper = -5, f.farFore = 5;
    }
    return DrawFigure(f);
}

Canvas DumpPiece(int picture) {
    Rng rng(158 + picture);
    switch (picture) {
        case 0:
        case 5: {  // the sign: NO SMOKING, a pipe struck through; then snapped off
            Canvas c(24, 22);
            Canvas s(24, 22);
            bool broken = picture == 5;
            if (!broken) {
                s.Rect(11, 10, 12, 21, Col(kBrown, 7));
                s.Rect(2, 1, 21, 12, Col(kWhite, 12));
            } else {
                s.Rect(11, 15, 12, 21, Col(kBrown, 7));  // the snapped post
                s.Polygon({{11, 15}, {12, 13}, {13, 15}}, Col(kBrown, 7));
                s.Polygon({{2, 21}, {4, 17}, {20, 18}, {19, 21}}, Col(kWhite, 10));  // the board in the mud
                s.Rect(7, 19, 12, 19, Col(kRed, 7));
            }
            CelShade(s, 1, 1, 1, 2, 0);
            Lay(c, s);
            if (!broken) {
                Canvas p(24, 22);
                p.Ellipse(9, 7.5, 2.2, 2, Col(kBrown, 6));
                p.Line(11, 6, 16, 5, Col(kBrown, 6));
                c.Blit(p, 0, 0);
                c.Stroke(Arc(11.5, 6.5, 5, 4, Deg(0), Deg(360), 16), 1.2, Col(kRed, 9));
                c.Line(8, 3, 15, 10, Col(kRed, 9));
                c.Line(8, 2, 15, 9, Col(kRed, 9));
            } else {
                Scorch(c, 163, 4);
            }
            return c;
        }
        case 1: {  // a stack of crates
            Canvas c(28, 18);
            for (auto [x, y, w, h] : std::vector<std::tuple<int, int, int, int>>{
                     {1, 9, 12, 8}, {14, 9, 12, 8}, {7, 1, 12, 8}}) {
                Canvas b(28, 18);
                b.Rect(x, y, x + w - 1, y + h - 1, Col(kBrown, 10));
                b.Rect(x, y + h / 2, x + w - 1, y + h / 2, Col(kBrown, 7));
                b.Rect(x + 2, y + 1, x + 4, y + 2, Col(kDark, 4));  // stencil
                CelShade(b, 1, 1, 1, 2, 2);
                Lay(c, b);
            }
            return c;
        }
        case 2: {  // shells stacked in a pyramid
            Canvas c(24, 14);
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 3 - row; ++i) {
                    Canvas s(24, 14);
                    double x = 4 + i * 7 + row * 3.5, y = 13 - row * 4.5;
                    s.Rect(int(x - 2.5), int(y - 3), int(x + 2.5), int(y), Col(kOrange, 7));
                    s.Ellipse(x, y - 3.5, 2.5, 1.2, Col(kDark, 8));
                    Lay(c, s);
                }
            return c;
        }
        case 3: {  // green ammunition boxes with rope handles
            Canvas c(22, 14);
            Canvas b(22, 14);
            b.Rect(1, 6, 20, 13, Col(kGreen, 6));
            b.Rect(4, 1, 17, 6, Col(kGreen, 7));
            b.Rect(1, 9, 20, 9, Col(kGreen, 3));
            CelShade(b, 1, 1, 1, 2, 2);
            Lay(c, b);
            c.Rect(9, 3, 12, 3, Col(kBrown, 12));
            c.Rect(8, 11, 13, 11, Col(kBrown, 12));
            return c;
        }
        case 4: {  // red barrels of explosive
            Canvas c(20, 16);
            for (int i = 0; i < 2; ++i) {
                Canvas b(20, 16);
                int x = 1 + i * 9;
                b.Rect(x, 3 + i, x + 7, 15, Col(kRed, 8));
                b.Rect(x, 6 + i, x + 7, 6 + i, Col(kRed, 4));
                b.Rect(x, 12, x + 7, 12, Col(kRed, 4));
                CelShade(b, 1, 0, 1, 2, 3);
                Lay(c, b);
            }
            c.Rect(3, 8, 5, 10, Col(kYellow, 6));
            return c;
        }
        default: {  // what is left of a crate: a scorched hole and splinters
            Canvas c(32, 10);
            Canvas h(32, 10);
            h.Ellipse(16, 6, 15, 3.8, Col(kBrown, 10));
            h.Ellipse(16, 6.5, 11, 2.6, Col(kDark, 3));
            Lay(c, h, Col(kBrown, 2));
            for (int i = 0; i < 5; ++i) {
                double x = rng.Range(4, 28);
                Canvas p(32, 10);
                double y2 = rng.Range(0, 3), x2 = x + rng.Range(-3, 3);
                Plank(p, x, 6, x2, y2, 1.6, Col(kBrown, 8));
                Lay(c, p);
            }
            // Four clear rows above it, so that centred where a crate stood
            // the hole lies as low as the crate's foot.
            Canvas low(32, 14);
            low.Blit(c, 0, 4);
            return low;
        }
    }
}

}  // namespace mk
