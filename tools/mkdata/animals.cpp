// The animals of the front: the goose in its flaps (plain, plucked, hunting),
// the falling walrus, pigs on the ground and on wings, the grazing cow and
// the farm hen.
#include <cmath>

#include "world_paint.h"
#include "world_art.h"

namespace mk {

namespace {

// A bird's wing hinged at (sx, sy) for flap position s: 1 straight up, -1
// straight down, near 0 seen edge-on along the back. `len` is its full
// length, `chord` its width at the shoulder. The outer third is the
// primaries, drawn in `tips`, with notches between the feathers.
void Wing(Canvas& c, double sx, double sy, double s, double len, double chord, uint8_t colour, uint8_t tips) {
    double dir = s >= 0 ? -1 : 1;
    double a = std::fabs(s);
    double l = 2.5 + (len - 2.5) * a;
    double back = chord * 0.55;  // how far the tip sweeps back
    Pts p;
    for (int i = 0; i <= 8; ++i) {  // leading edge, shoulder to tip
        double t = i / 8.0;
        p.push_back({sx + chord * 0.35 - (chord * 0.35 + back) * t * t, sy + dir * l * t});
    }
    for (int i = 8; i >= 0; --i) {  // trailing edge, tip back to the body
        double t = i / 8.0;
        p.push_back({sx - back - chord * 0.1 - chord * 0.25 * std::sin(kPi * t) * (1 - t * 0.5),
                     sy + dir * l * t});
    }
    Canvas w(c.w, c.h);
    w.Polygon(p, colour);
    if (l > 6) {
        for (int y = 0; y < w.h; ++y)
            for (int x = 0; x < w.w; ++x)
                if (w.Get(x, y) && std::fabs(y + 0.5 - sy) > l * 0.6) w.Set(x, y, tips);
        // Notches between the primaries on the trailing edge.
        for (double f : {0.68, 0.84}) {
            double x = sx - back - chord * 0.1 - chord * 0.25 * std::sin(kPi * f) * (1 - f * 0.5);
            int xi = int(std::floor(x + 0.5)), yi = int(std::floor(sy + dir * l * f));
            w.Set(xi, yi, 0);
            w.Set(xi + 1, yi, 0);
        }
    }
    c.Blit(w, 0, 0);
}

}  // namespace

Canvas Goose(const GoosePose& pose) {
    Canvas c(30, 31);
    double s = std::cos(2 * kPi * pose.flap);
    bool plucked = pose.kind == GooseKind::kPlucked || pose.kind == GooseKind::kPluckedCarrying;
    bool hunting = pose.kind == GooseKind::kHunting;
    bool carrying = pose.kind == GooseKind::kPluckedCarrying || hunting;
    uint8_t skin = plucked ? Col(kPink, 12) : Col(kWhite, 14);
    uint8_t beak = Col(kOrange, 10);
    double sx = 14, sy = 15;
    double len = plucked ? 10 : 14.5;

    // The far wing, a beat behind and in shadow.
    double s2 = std::cos(2 * kPi * pose.flap - 0.6);
    Canvas far(30, 31);
    if (plucked) Wing(far, sx - 2, sy - 1, s2, len - 1, 8, Col(kPink, 7), Col(kPink, 7));
    else Wing(far, sx - 2, sy - 1, s2, len - 1, 8, Col(kGrey, 9), Col(kDark, 9));
    Lay(c, far);

    // Legs: trailing behind, or hanging down with the rope in the feet.
    Canvas legs(30, 31);
    if (carrying) {
        legs.Line(13, 20, 14, 25, beak);
        legs.Line(16, 20, 16, 25, beak);
        legs.Rect(12, 25, 17, 26, beak);
    } else {
        legs.Line(8, 20, 4, 22, beak);
        legs.Polygon({{5, 20.5}, {1.5, 21}, {2.5, 24}, {5, 23.5}}, beak);
    }
    Lay(c, legs);
    if (carrying)
        for (int y = 27; y < 31; ++y) c.Set(15, y, Col(kBrown, 8));

    // Body, pointed tail, long neck and head.
    Canvas body(30, 31);
    body.Ellipse(13, 17, 9.5, 5, skin);
    body.Polygon({{1.5, 14.5}, {7, 13.5}, {7, 19}, {3.5, 17}}, skin);
    body.ThickLine(19, 15.5, 24.5, 10.5, 3.6, skin);
    body.Circle(25, 10, 2.7, skin);
    CelShade(body, 0, 1, 2, 3, 0);
    Lay(c, body);
    Canvas bill(30, 31);
    bill.Polygon({{26.5, 9}, {30, 10.8}, {26.5, 12.2}}, beak);
    if (!plucked) bill.Circle(26.8, 8.4, 1, beak);  // the knob of a farm goose
    Lay(c, bill);
    c.Line(27, 11, 28, 11, Col(kOrange, 5));
    // Eye, with an angry brow when hunting or plucked.
    c.Set(25, 9, kInk);
    if (hunting || plucked) c.Line(24, 7, 26, 8, kInk);
    if (hunting) {
        // Leather flying helmet, goggles pushed up, scarf streaming back.
        Canvas cap(30, 31);
        cap.Ellipse(24, 8.4, 3.2, 2.2, Col(kBrown, 6));
        cap.Rect(21, 9, 22, 12, Col(kBrown, 6));
        Lay(c, cap);
        c.Set(24, 7, Col(kIce, 12));
        c.Set(26, 7, Col(kIce, 12));
        c.Set(25, 9, kInk);
        Canvas scarf(30, 31);
        scarf.Polygon({{21, 12}, {22, 13.5}, {14, 13}, {10, 11}, {14, 11.5}}, Col(kRed, 9));
        Lay(c, scarf);
    }
    if (plucked) {
        // Goose pimples and a few lonely feathers.
        for (auto [x, y] : std::vector<std::pair<int, int>>{{9, 16}, {13, 15}, {16, 18}, {11, 19}, {18, 16}})
            c.Set(x, y, Col(kPink, 8));
        Canvas fl(30, 31);
        fl.Ellipse(3, 6, 2, 1, Col(kWhite, 14));
        fl.Ellipse(8, 3, 1.5, 1, Col(kWhite, 14));
        fl.Ellipse(2, 27, 2, 1, Col(kWhite, 14));
        Lay(c, fl);
    }

    // The near wing, over the body.
    Canvas near(30, 31);
    if (plucked) Wing(near, sx, sy, s, len, 9, Col(kPink, 10), Col(kWhite, 13));
    else Wing(near, sx, sy, s, len, 9, Col(kWhite, 12), Col(kGrey, 8));
    Lay(c, near);
    return c;
}

Canvas Walrus(int flap) {
    Canvas c(38, 21);
    double f = flap ? 1 : -1;
    // Rear and front flippers flailing.
    Canvas fl(38, 21);
    fl.Polygon({{5, 10}, {1, 6 + 3 * f}, {0, 10 + 3 * f}, {4, 13}}, Col(kBrown, 6));
    fl.Polygon({{6, 12}, {2, 15 + 2 * f}, {4, 18 + f}, {8, 14}}, Col(kBrown, 6));
    fl.Polygon({{24, 13}, {22, 19 - 5 * (1 - f) / 2}, {27, 19 - 5 * (1 - f) / 2}, {27, 13}}, Col(kBrown, 6));
    Lay(c, fl);
    Canvas b(38, 21);
    b.Ellipse(17, 11, 13, 7, Col(kBrown, 10));
    b.Ellipse(29, 8.5, 6.5, 6, Col(kBrown, 10));
    CelShade(b, 0, 1, 2, 3, 2);
    // Belly folds.
    for (int x = 12; x <= 22; x += 5) b.Line(x, 14, x + 1, 17, Col(kBrown, 6));
    Lay(c, b);
    // Tusks, the two whiskered muzzle pads, the nose and startled eyes.
    Canvas t(38, 21);
    t.Polygon({{31, 13}, {33, 13}, {32.5, 20}, {31.5, 20}}, 255);
    t.Polygon({{34.5, 13}, {36.5, 13}, {36, 20}, {35, 20}}, 255);
    Lay(c, t);
    Canvas m(38, 21);
    m.Circle(32, 11.5, 2.4, Col(kBrown, 13));
    m.Circle(35.2, 11.5, 2.4, Col(kBrown, 13));
    Lay(c, m);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{31, 11}, {32, 12}, {35, 12}, {36, 11}})
        c.Set(x, y, Col(kBrown, 6));
    c.Rect(33, 9, 34, 9, kInk);
    Canvas e(38, 21);
    e.Circle(30, 5.5, 1.8, 255);
    e.Circle(33.6, 5.5, 1.8, 255);
    Lay(c, e);
    c.Set(30, 6, kInk);
    c.Set(34, 6, kInk);
    return c;
}

namespace {

// A pig standing on four legs, snout to the left, drawn into c around
// (cx, cy). `dip` lowers the head, `wag` curls the tail, `stride` moves the
// legs.
void PigBody(Canvas& c, double cx, double cy, double dip, double wag, double stride) {
    uint8_t pink = Col(kPink, 13), dark = Col(kPink, 8);
    Canvas legs(c.w, c.h);
    for (int i = 0; i < 4; ++i) {
        double x = cx - 6 + i * 4 + (i % 2 ? stride : -stride);
        legs.Rect(int(x), int(cy + 3), int(x + 1.5), int(cy + 7), i % 2 ? pink : dark);
        legs.Rect(int(x), int(cy + 7), int(x + 1.5), int(cy + 7), Col(kBrown, 3));
    }
    Lay(c, legs);
    Canvas b(c.w, c.h);
    b.Ellipse(cx, cy, 8.5, 5.2, pink);
    double hy = cy - 1 + dip * 3;
    b.Circle(cx - 8, hy, 4.2, pink);
    b.Polygon({{cx - 8, hy - 3.5}, {cx - 6, hy - 7}, {cx - 4.5, hy - 2.5}}, pink);  // ear
    CelShade(b, 0, 1, 2, 3, 1);
    Lay(c, b);
    // Snout, nostrils and a beady eye.
    Canvas s(c.w, c.h);
    s.Ellipse(cx - 12.2, hy + 1, 1.8, 2.2, Col(kPink, 10));
    Lay(c, s);
    c.Set(int(cx - 13), int(hy + 1), Col(kPink, 4));
    c.Set(int(cx - 9), int(hy - 1), kInk);
    // The curly tail.
    c.Stroke(Arc(cx + 10, cy - 3 + wag, 1.6, 1.6, Deg(180), Deg(180 + 300 - 100 * wag), 8), 1.1, Col(kPink, 6));
}

// The pig's little cherub wing hinged on its back at (sx, sy), for flap s: 1
// straight up, -1 straight down, near 0 folded back along the spine. Three
// rounded feathers fan out backwards in one inked shape; light grooves part
// them, so the scalloped edge reads even at this size.
void PigWing(Canvas& c, double sx, double sy, double s, double len, uint8_t colour, uint8_t groove) {
    double a = std::fabs(s), up = s >= 0 ? -1 : 1;
    double f = 0.4 + 0.6 * a;  // foreshortened as the wing swings towards the viewer
    Canvas w(c.w, c.h);
    std::pair<double, double> tips[3];
    for (int k = 0; k < 3; ++k) {  // the leading feather first, the shorter ones behind it
        double ang = Deg(up * (25 + 52 * a) * (1 - 0.38 * k));
        double l = len * f * (1 - 0.2 * k);
        tips[k] = {sx + std::cos(ang) * l, sy + std::sin(ang) * l};
        w.Stroke({{sx, sy}, tips[k]}, 3.2 - 0.3 * k, colour);
    }
    w.Circle(sx, sy, 2.4, colour);
    // Grooves between the feathers, from the middle of the wing outwards.
    for (int k = 0; k < 2; ++k) {
        double mx = (tips[k].first + tips[k + 1].first) / 2, my = (tips[k].second + tips[k + 1].second) / 2;
        double gx = sx + (mx - sx) * 0.45, gy = sy + (my - sy) * 0.45;
        w.Line(int(std::lround(gx)), int(std::lround(gy)), int(std::lround(mx)), int(std::lround(my)), groove);
    }
    Lay(c, w);
}

}  // namespace

Canvas FarmPig(int pose) {
    Canvas c(28, 18);
    PigBody(c, 15, 8, pose == 0 ? 1.0 : 0.0, pose == 0 ? 0 : 1, pose == 0 ? 0 : 0.5);
    if (pose == 0) {
        // Mud flicked up by the rooting snout.
        c.Set(2, 13, Col(kBrown, 6));
        c.Set(1, 11, Col(kBrown, 6));
    }
    return c.Trimmed();
}

Canvas FlyingPig(double flap, bool right) {
    Canvas c(26, 22);
    double s = std::cos(2 * kPi * flap);
    // The far wing, in shadow, a beat behind the near one.
    Canvas far(26, 22);
    PigWing(far, 16, 8.6, std::cos(2 * kPi * flap - 0.6), 7, Col(kGrey, 10), Col(kGrey, 7));
    c.Blit(far, 0, 0);
    PigBody(c, 14, 13, -0.3, std::sin(2 * kPi * flap), 1.0 * s);
    PigWing(c, 13, 9.3, s, 7.8, Col(kWhite, 15), Col(kGrey, 11));
    // Flying goggles: a glass over the eye and the strap round the head.
    c.Line(7, 10, 10, 9, Col(kBrown, 3));
    c.Rect(5, 10, 6, 11, Col(kCyan, 9));
    c.Set(5, 10, 255);
    c.Set(6, 11, kInk);
    return right ? c.Mirrored() : c;
}

Canvas Cow(double head, bool chewing, double tail) {
    Canvas c(40, 26);
    uint8_t hide = Col(kWhite, 14), patch = Col(kDark, 3);
    // Far legs in shadow, then near legs.
    Canvas legs(40, 26);
    for (int i = 0; i < 4; ++i) {
        double x = i < 2 ? 12 + i * 15 : 14 + (i - 2) * 15;
        uint8_t col = i < 2 ? Col(kGrey, 9) : hide;
        legs.Rect(int(x), 15, int(x + 2), 23, col);
        legs.Rect(int(x), 23, int(x + 2), 24, Col(kDark, 3));
    }
    Lay(c, legs);
    // The tail with its tuft.
    double ta = (0.35 + 0.35 * tail) * kPi;
    double tx = 34 + std::cos(ta) * 2, ty = 9;
    double ex = tx + std::sin(ta) * 3, ey = ty + std::cos(0.2 * tail) * 9;
    c.ThickLine(34, 9, ex, ey, 1.2, Col(kGrey, 8));
    Canvas tuft(40, 26);
    tuft.Ellipse(ex, ey + 1, 1.5, 2, Col(kDark, 4));
    Lay(c, tuft);
    // Body with black patches, the udder.
    Canvas b(40, 26);
    b.Rect(9, 7, 34, 17, hide);
    b.Ellipse(10, 12, 4, 5.5, hide);
    b.Ellipse(33, 12, 3, 5.5, hide);
    b.Ellipse(18, 10, 4.5, 3, patch);
    b.Ellipse(29, 13, 3.5, 3.5, patch);
    b.Ellipse(12, 15, 2.5, 2, patch);
    b.Ellipse(26, 17.5, 3, 2.2, Col(kPink, 11));
    CelShade(b, 0, 1, 1, 3, 0);
    Lay(c, b);
    // Neck and head: from raised (looking about) down to the grass.
    double hx = 6 - head * 1.5, hy = 8 + head * 10;
    Canvas h(40, 26);
    h.ThickLine(11, 10, hx + 1.5, hy, 5.5, hide);
    h.Ellipse(hx, hy, 3.4, 3.8, hide);
    h.Ellipse(hx - 2.2, hy + 2.6 + (chewing ? 0.5 : 0), 2.6, 2, Col(kPink, 11));  // muzzle
    h.Polygon({{hx + 1, hy - 3}, {hx + 4.5, hy - 4.5}, {hx + 2, hy - 1.5}}, hide);      // ear
    Lay(c, h);
    // Horns, eye, nostril and the bell.
    c.Line(int(hx - 1), int(hy - 4), int(hx - 2), int(hy - 6), Col(kYellow, 12));
    c.Line(int(hx + 1), int(hy - 4), int(hx + 1), int(hy - 6), Col(kYellow, 12));
    c.Set(int(hx), int(hy - 1), kInk);
    c.Set(int(hx - 3), int(hy + 2), Col(kPink, 5));
    Canvas bell(40, 26);
    bell.Circle(hx + 4, hy + 4.5, 1.6, Col(kYellow, 6));
    Lay(c, bell);
    if (chewing || head > 0.9) {
        // A tuft of grass at the muzzle.
        for (int i = 0; i < 3; ++i)
            c.Line(int(hx - 3 + i), int(hy + 4), int(hx - 4 + i * 2), int(hy + 6), Col(kLime, 8));
    }
    return c;
}

Canvas Hen(int pose) {
    // 0 pecking, 1 looking up, 2 settled on the pen rail; 3..11 the
    // frantic flap of a hen taking off and coming down again (11 landing).
    Canvas c(18, 16);
    uint8_t white = Col(kWhite, 13), comb = Col(kRed, 10), beak = Col(kOrange, 11);
    bool flying = pose >= 3;
    double s = flying ? (pose == 11 ? 0.9 : std::cos((pose - 3) * 2.2)) : 0;
    double oy = flying ? 2 : 4;  // flying hens sit higher in the picture
    Canvas legs(18, 16);
    if (!flying || pose == 11) {
        legs.Line(8, int(oy + 7), 8, int(oy + 11), beak);
        legs.Line(11, int(oy + 7), 11, int(oy + 11), beak);
    } else {
        legs.Line(11, int(oy + 7), 14, int(oy + 9), beak);
        legs.Line(10, int(oy + 7), 13, int(oy + 10), beak);
    }
    Lay(c, legs);
    Canvas far(18, 16);
    if (flying) Wing(far, 9, oy + 4, std::cos((pose - 3) * 2.2 - 0.6), 8, 6, Col(kWhite, 8), Col(kWhite, 6));
    Lay(c, far);
    // Body and tail.
    Canvas b(18, 16);
    double dip = pose == 0 ? 1 : 0;
    b.Ellipse(10, oy + 5, 5, 3.6, white);
    b.Polygon({{13, oy + 4}, {16, oy}, {16.5, oy + 5}, {14, oy + 7}}, white);
    if (pose == 2) b.Rect(5, int(oy + 7), 14, int(oy + 8), white);
    double hx = 5.5 - dip, hy = oy + 1.5 + dip * 4.5 - (flying ? 0.5 : 0);
    b.ThickLine(7.5, oy + 4, hx + 0.5, hy + 0.5, 3, white);
    b.Circle(hx, hy, 2.2, white);
    CelShade(b, 0, 1, 1, 2, 0);
    Lay(c, b);
    Canvas d(18, 16);
    d.Polygon({{hx - 1.5, hy - 0.5}, {hx - 4, hy + 0.5}, {hx - 1.5, hy + 1.5}}, beak);
    d.Rect(int(hx - 1), int(hy - 3.5), int(hx + 1), int(hy - 2.5), comb);
    d.Rect(int(hx - 1.5), int(hy + 1.5), int(hx - 1), int(hy + 2.5), comb);
    Lay(c, d);
    c.Set(int(hx), int(hy), kInk);
    if (flying) {
        Canvas w(18, 16);
        Wing(w, 10, oy + 4, s, 9, 7, Col(kWhite, 15), Col(kWhite, 10));
        Lay(c, w);
        if (pose % 3 == 0) {  // a feather shaken loose
            Canvas f(18, 16);
            f.Ellipse(2, 13, 1.5, 0.8, white);
            Lay(c, f);
        }
    } else {
        c.Line(9, int(oy + 5), 12, int(oy + 6), Col(kWhite, 9));
    }
    return c;
}

}  // namespace mk
