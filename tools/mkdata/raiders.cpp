// The raiders of LargeObjectBank: the big enemy bomber with its engine and
// two gunners, and the zeppelin with its gondola, engine car and the spy car
// it lets down on a cable. Both fly east, nose to the right.
#include <cmath>

#include "world_art.h"
#include "world_paint.h"

namespace mk {

namespace {

constexpr uint8_t kDope = Col(kBrown, 13);  // the doped fabric of balloon and zeppelin

Canvas BomberFlying(bool gear) {
    Canvas c(112, 46);
    uint8_t body = Col(kGrey, 10), wing = Col(kCyan, 7), strut = Col(kDark, 5);
    // Wheels and their struts under the lower wing.
    if (gear) {
        Canvas g(112, 46);
        g.Line(58, 31, 56, 40, strut);
        g.Line(64, 31, 68, 40, strut);
        g.Rect(54, 40, 70, 40, strut);
        Lay(c, g);
        for (double x : {55.0, 69.0}) {
            Canvas w(112, 46);
            Wheel(w, x, 41, 4.4, 0, Col(kDark, 3), Col(kGrey, 11), Col(kGrey, 6), 0);
            Lay(c, w);
        }
    }
    // Lower wing, behind the fuselage.
    Canvas lw(112, 46);
    lw.Polygon({{28, 28}, {94, 27.5}, {96, 29.5}, {94, 31.5}, {30, 31.5}}, Shade(wing, -2));
    Lay(c, lw);
    // Fuselage, tailplane, fin and rudder.
    Canvas f(112, 46);
    f.Polygon({{2, 19}, {16, 18}, {16, 21}, {3, 22}}, wing);
    f.Polygon({{2, 19}, {3, 7}, {9, 6}, {13, 19}}, wing);
    f.Polygon({{4, 17}, {98, 11}, {106, 12}, {111, 16}, {110, 21}, {102, 26}, {4, 22}}, body);
    f.Rect(98, 11, 106, 12, Col(kDark, 2));  // nose cockpit
    f.Rect(34, 15, 44, 15, Col(kDark, 2));   // dorsal cockpit
    for (int x = 14; x < 96; x += 12) f.Line(x, 18, x, 22, Shade(body, -3));
    CelShade(f, 0, 1, 2, 3, 2);
    Lay(c, f);
    IronCross(c, 26, 20, 3);
    IronCross(c, 7, 12, 2);
    // Struts between the wings.
    for (int x : {32, 48, 78, 92}) {
        c.Rect(x, 7, x, 27, strut);
        c.Rect(x + 1, 7, x + 1, 27, Col(kDark, 8));
    }
    c.Line(48, 8, 78, 26, Col(kDark, 8));  // bracing wire
    c.Line(48, 26, 78, 8, Col(kDark, 8));
    // Upper wing over everything, leading edge to the right.
    Canvas uw(112, 46);
    uw.Polygon({{22, 3}, {97, 2}, {100, 4.5}, {97, 7}, {24, 7}}, wing);
    uw.Rect(26, 3, 96, 3, Shade(wing, 3));
    Lay(c, uw);
    // Mounting for the engine nacelle, which is drawn on top.
    c.Rect(60, 7, 61, 15, strut);
    c.Rect(66, 7, 67, 15, strut);
    return c;
}

}  // namespace

Canvas Bomber(int kind) {
    Canvas c = BomberFlying(kind == 0);
    if (kind == 0) return c;
    // Wrecked: a wingtip shot away, scorched, burning.
    c.Polygon({{84, 0}, {112, 0}, {112, 9}, {84, 9}}, 0);
    Canvas tip(112, 46);
    tip.Polygon({{84, 3}, {88, 2}, {86, 7}, {84, 7}}, Col(kCyan, 5));
    Lay(c, tip);
    Rng rng(54 + kind);
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(8, 104), y = rng.Range(4, 30), r = rng.Range(2, 4);
        for (int yy = int(y - r); yy <= int(y + r); ++yy)
            for (int xx = int(x - r); xx <= int(x + r); ++xx)
                if (c.Get(xx, yy) > 15 && std::hypot(xx - x, (yy - y) * 1.3) <= r) c.Set(xx, yy, Col(kDark, 3 + i % 3));
    }
    Canvas fire(112, 46);
    Flames(fire, 62, 20, 18, 14, kind, 54);
    Lay(c, fire);
    if (kind == 1) {
        // Falling nose down, its wheels torn off, trailing smoke.
        Canvas tilted = c.Rotated(0.18).Trimmed();
        Canvas out(tilted.w + 8, 54);
        Canvas s(out.w, out.h);
        Puff(s, 14, 10, 12, 8, Col(kDark, 8), Col(kDark, 5), Col(kDark, 11), 541, 6);
        Lay(out, s, Col(kDark, 2));
        out.Blit(tilted, 8, (54 - tilted.h) / 2);
        return out;
    }
    // Crashed: nose in the ground, the lower wing crumpled, smoke rising.
    Canvas tilted = c.Rotated(0.1).Trimmed();
    Canvas out(tilted.w, 54);
    out.Blit(tilted, 0, 54 - tilted.h);
    out.Polygon({{0, 48}, {double(out.w), 44}, {double(out.w), 54}, {0, 54}}, 0);
    Canvas dirt(out.w, out.h);
    dirt.Ellipse(out.w * 0.8, 47, 16, 3, Col(kBrown, 6));
    Lay(out, dirt, Col(kBrown, 3));
    Canvas s(out.w, out.h);
    Puff(s, out.w * 0.55, 9, 12, 8, Col(kDark, 9), Col(kDark, 6), Col(kDark, 12), 531, 6);
    Lay(out, s, Col(kDark, 2));
    return out;
}

Canvas BomberEngine(int phase) {
    // The engine nacelle between the wings: a cowling tapering back from the
    // radiator, finned cylinder heads and the exhaust on top, the propeller
    // at the front, in the blade (0) or as a whirling blur (1).
    Canvas c(26, 14);
    Canvas n(26, 14);
    n.Polygon({{1, 6}, {5, 3}, {20, 3}, {22, 4.5}, {22, 9.5}, {20, 11}, {5, 11}, {1, 8}}, Col(kGrey, 9));
    for (int x = 8; x <= 16; x += 4) n.Rect(x, 1, x + 1, 2, Col(kGrey, 7));  // cylinder heads
    n.Rect(0, 6, 1, 7, Col(kDark, 4));  // exhaust stub
    CelShade(n, 0, 1, 2, 3, 3);
    n.Rect(20, 4, 21, 10, Col(kDark, 5));  // the radiator
    for (int y = 5; y <= 9; y += 2) n.Rect(20, y, 21, y, Col(kDark, 10));
    n.Rect(6, 7, 18, 7, Col(kGrey, 6));    // the cowling seam
    Lay(c, n);
    Canvas p(26, 14);
    if (phase == 0) {
        p.Rect(23, 0, 24, 13, Col(kBrown, 7));
        p.Rect(23, 0, 23, 12, Col(kBrown, 10));
        p.Rect(23, 0, 24, 1, Col(kWhite, 13));  // painted tips
        p.Rect(23, 12, 24, 13, Col(kWhite, 13));
    } else {
        // A blur disc: its rim solid, inside every other pixel so the sky
        // shows through.
        for (int y = 0; y < 14; ++y)
            for (int x = 22; x < 26; ++x) {
                double r = std::hypot((x + 0.5 - 24) / 2, (y + 0.5 - 7) / 7);
                if (r <= 1 && (r > 0.8 || (x + y) % 2 == 0)) p.Set(x, y, Col(kWhite, r > 0.8 ? 14 : 11));
            }
    }
    c.Blit(p, 0, 0);
    if (phase == 0) {
        Canvas edge = p;
        edge.Outline(kInk);
        c.Blit(edge, 0, 0);
    }
    Canvas hub(26, 14);
    hub.Circle(23.5, 7, 1.6, Col(kDark, 6));
    Lay(c, hub);
    if (phase == 1) c.Set(1, 0, Col(kDark, 11));  // a puff from the exhaust
    return c;
}

Canvas Zeppelin() {
    Canvas c(84, 50);
    // Struts down to the gondola and the engine car, drawn behind the hull.
    for (int x : {35, 49}) c.Line(x, 28, x + (x < 42 ? 2 : -2), 36, Col(kDark, 5));
    for (int x : {19, 27}) c.Line(x, 28, 23, 42, Col(kDark, 5));
    // Fins at the tail.
    Canvas f(84, 50);
    f.Polygon({{2, 15}, {5, 2}, {16, 6}, {18, 14}}, Col(kBrown, 10));
    f.Polygon({{2, 17}, {5, 30}, {16, 26}, {18, 18}}, Col(kBrown, 10));
    Lay(c, f);
    IronCross(c, 8, 9, 2);
    IronCross(c, 8, 24, 2);
    // The hull: a long cigar, blunt nose to the right, its girders showing.
    Canvas h(84, 50);
    h.Ellipse(44, 16, 39, 12.5, kDope);
    h.Polygon({{8, 13}, {24, 6}, {24, 26}, {8, 19}}, kDope);
    for (int x = 14; x < 80; x += 7)
        for (int y = 0; y < 32; ++y)
            if (h.Get(x, y) == kDope) h.Set(x, y, Shade(kDope, -3));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 84; ++x)
            if (h.Get(x, y) && (y == 9 || y == 22)) h.Set(x, y, Shade(kDope, -2));
    CelShade(h, 0, 1, 3, 3, 3);
    Lay(c, h);
    IronCross(c, 64, 16, 3);
    return c;
}

Canvas SpyCar(int phase) {
    // A little car with an observer, let down on its cable below the
    // zeppelin while the engines are stopped.
    int len = phase == 0 ? 6 : 14;
    Canvas c(12, len + 10);
    c.Rect(6, 0, 6, len, Col(kDark, 8));
    Figure f = EnemyDress();
    f.w = 12, f.h = len + 10, f.hipX = 6, f.hipY = len + 7.5, f.scale = 0.7;
    f.hat = Hat::kCap, f.hatColour = Col(kCyan, 4);
    f.nearUpper = phase ? 150 : 90, f.nearFore = phase ? 160 : 120;
    if (phase) f.item = Item::kBinoculars;
    c.Blit(DrawFigure(f), 0, 0);
    Canvas car(12, len + 10);
    car.Polygon({{1, len + 5.0}, {11, len + 5.0}, {9, len + 9.0}, {3, len + 9.0}}, kDope);
    Lay(c, car);
    return c;
}

Canvas Gondola(int pose) {
    // The control car with its windows and the captain: 61 looking ahead
    // through his telescope, 62 peering down, 63 shaking his fist.
    Canvas c(30, 12);
    Figure f = EnemyDress();
    f.w = 30, f.h = 12, f.hipX = 18, f.hipY = 10, f.scale = 0.75;
    f.hat = Hat::kCap, f.hatColour = Col(kCyan, 3), f.moustache = true;
    if (pose == 0) f.nearUpper = 100, f.nearFore = 95, f.item = Item::kBinoculars;
    else if (pose == 1) f.lean = 30, f.nearUpper = 40, f.nearFore = 60;
    else f.nearUpper = 160, f.nearFore = 190;
    c.Blit(DrawFigure(f), 0, 0);
    Canvas g(30, 12);
    g.Polygon({{1, 6}, {24, 5}, {29, 7}, {27, 11}, {4, 11}}, Col(kGrey, 9));
    for (int x = 6; x < 24; x += 5) g.Rect(x, 7, x + 2, 8, Col(kIce, 6));
    CelShade(g, 0, 1, 1, 3, 2);
    Lay(c, g);
    return c;
}

Canvas ZeppelinEngine(int phase) {
    // An engine car with its pusher propeller at the back.
    Canvas c(18, 10);
    Canvas e(18, 10);
    e.Polygon({{4, 3}, {14, 2}, {17, 5}, {14, 8}, {4, 8}}, Col(kGrey, 8));
    e.Rect(7, 4, 12, 4, Col(kGrey, 12));
    CelShade(e, 0, 1, 1, 3, 2);
    Lay(c, e);
    Canvas p(18, 10);
    if (phase == 0) p.Rect(1, 0, 2, 9, Col(kBrown, 8));
    else {
        p.Ellipse(1.5, 5, 1.2, 4.6, Col(kWhite, 10));
    }
    p.Circle(2.5, 5, 1, Col(kDark, 6));
    Lay(c, p);
    return c;
}

Canvas Gunner(int picture) {
    // A gunner standing in his cockpit at a machine gun on a ring mount: head
    // and shoulders over the rim, goggles on his leather helmet, a big nose
    // and his scarf streaming back in the wind.
    bool front = picture >= 3;
    int aim = picture % 3;  // 0 up, 1 level, 2 down
    double dir = front ? 1 : -1;
    Canvas c(18, 15);
    double hx = 9 - dir * 1.5, hy = 5.5;
    // The scarf, behind him: the bomber flies east, so it streams west.
    Canvas sc(18, 15);
    sc.Polygon({{hx, 8}, {hx - 5, 7 + aim * 0.5}, {hx - 7.5, 8.5}, {hx - 4, 9.3}, {hx, 10}}, Col(kRed, 10));
    sc.Set(int(hx - 4), int(8 + aim * 0.3), Col(kWhite, 14));
    Lay(c, sc);
    // Leather coat over the shoulders, then the head in its helmet.
    Canvas body(18, 15);
    body.RoundRect(int(hx - 3.5), 8, int(hx + 3.5), 13, 2, Col(kBrown, 8));
    CelShade(body, 0, 1, 1, 2, 2);
    Lay(c, body);
    Canvas head(18, 15);
    head.Circle(hx, hy, 2.7, Col(kPink, 11));
    head.Ellipse(hx - dir * 0.4, hy - 1.2, 2.8, 1.9, Col(kBrown, 5));  // the helmet
    head.Rect(int(hx - dir * 2.2), int(hy - 0.5), int(hx - dir * 2.2), int(hy + 1.5), Col(kBrown, 5));  // earflap
    head.Circle(hx + dir * 2.6, hy + 0.9, 1.2, Col(kPink, 9));            // the nose
    Lay(c, head);
    c.Rect(int(hx - 1.5), int(hy - 2), int(hx + 1.5), int(hy - 2), Col(kIce, 12));  // goggles up
    c.Set(int(hx + dir * 1.2), int(hy - 2), 255);
    c.Set(int(hx + dir * 1.2), int(hy), kInk);  // eye
    // The gun: stock at his shoulder, the cooling jacket, the muzzle; his hand
    // on the grip.
    double a = Deg(aim == 0 ? 25 : aim == 1 ? 0 : -20);
    double ux = dir * std::cos(a), uy = -std::sin(a);
    double bx = hx + dir * 1, by = 9.5;
    Canvas g(18, 15);
    g.ThickLine(bx - ux * 1.5, by - uy * 1.5, bx + ux * 9, by + uy * 9, 1.6, Col(kDark, 4));
    g.ThickLine(bx + ux * 3, by + uy * 3, bx + ux * 7, by + uy * 7, 2.8, Col(kDark, 9));
    g.Set(int(std::lround(bx + ux * 5)), int(std::lround(by + uy * 5)), Col(kDark, 5));
    g.Circle(bx + ux * 1.2, by + uy * 1.2 + 1, 1, Col(kPink, 11));
    Lay(c, g);
    // The cockpit rim, with the ring mount, hides his legs.
    Canvas rim(18, 15);
    rim.Rect(1, 12, 16, 14, Col(kGrey, 10));
    rim.Rect(1, 12, 16, 12, Col(kGrey, 13));
    rim.Rect(int(bx) - 2, 11, int(bx) + 2, 11, Col(kDark, 7));
    Lay(c, rim);
    return c;
}

}  // namespace mk
