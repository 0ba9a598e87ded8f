// Fire, smoke and bangs: the two explosion sequences (a burst of earth on the
// ground, a fireball on an object), the smoke column a bomb leaves, small
// fires and burning heaps, engine exhaust, the falling bomb and the straw
// flying out of the pig pen.
#include <cmath>

#include "world_paint.h"
#include "world_art.h"

namespace mk {

namespace {

// A flying clod of earth, stone or splinter.
void Clod(Canvas& c, double x, double y, double r, uint8_t col) {
    Canvas l(c.w, c.h);
    l.Ellipse(x, y, r, r * 0.8, col);
    Lay(c, l);
}

}  // namespace

Canvas GroundBurst(int stage) {
    // Heights of the fountain above the point of impact, which is the
    // picture's centre: the picture is twice as tall as the fountain.
    static const int kW[5] = {36, 48, 56, 56, 48};
    static const int kUp[5] = {18, 40, 56, 54, 38};
    int w = kW[stage], up = kUp[stage], h = 2 * up + 8;
    Canvas c(w, h);
    double cx = w / 2.0, base = up + 3;
    Rng rng(90 + stage);
    switch (stage) {
        case 0: {
            // The flash at the ground, dirt just starting to lift.
            Canvas f(w, h);
            Pts star;
            for (int i = 0; i < 14; ++i) {
                double a = kPi + kPi * i / 13;
                double r = i % 2 ? 7 : 16;
                star.push_back({cx + std::cos(a) * r, base + std::sin(a) * r * 1.05});
            }
            f.Polygon(star, Col(kOrange, 10));
            f.Ellipse(cx, base - 2, 9, 6, Col(kYellow, 8));
            f.Ellipse(cx, base - 2, 5, 3, 255);
            f.Rect(int(cx - 14), int(base), int(cx + 14), int(base + 2), Col(kBrown, 6));
            Lay(c, f);
            break;
        }
        case 1:
        case 2: {
            // A crown of earth thrown up in spikes, fire at its root, clods
            // flying out of it.
            Canvas f(w, h);
            double reach = up - 3, spread = stage == 1 ? 0.75 : 1.0;
            auto crown = [&](double scale) {
                Pts p = {{cx - 7 * spread, base + 2}};
                int spikes = 9 + stage * 2;
                for (int i = 0; i <= 2 * spikes; ++i) {
                    double a = kPi * (1.08 + 0.84 * i / (2 * spikes));
                    double r = (i % 2 ? 0.45 : rng.Range(0.8, 1.0)) * reach * scale;
                    p.push_back({cx + std::cos(a) * r * spread * 0.5, base + std::sin(a) * r});
                }
                p.push_back({cx + 7 * spread, base + 2});
                return p;
            };
            f.Polygon(crown(1.0), Col(kBrown, 4));
            f.Polygon(crown(0.7), Col(kBrown, 7));
            f.Polygon({{cx - 6, base + 2}, {cx - 3, base - up * 0.35}, {cx, base - up * 0.5}, {cx + 3, base - up * 0.35},
                       {cx + 6, base + 2}}, Col(kRed, 9));
            f.Polygon({{cx - 4, base + 2}, {cx - 1.5, base - up * 0.25}, {cx + 1.5, base - up * 0.25}, {cx + 4, base + 2}},
                      Col(kYellow, 7));
            f.Ellipse(cx, base + 2, 12 * spread + 4, 3, Col(kBrown, 4));
            Lay(c, f);
            for (int i = 0; i < 5 + 3 * stage; ++i) {
                double a = kPi * (1.1 + 0.8 * rng.Unit());
                double d = up * rng.Range(0.75, 1.0);
                uint8_t earth = Col(kBrown, 4 + rng.Below(4));
                double r = rng.Range(1.2, 2.2);
                Clod(c, cx + std::cos(a) * d * 0.9 * w / 56, base + std::sin(a) * d, r, earth);
            }
            break;
        }
        case 3: {
            // Earth falling back out of a rising cloud of smoke.
            Canvas s(w, h);
            Puff(s, cx, base - up * 0.45, w * 0.44, up * 0.42, Col(kDark, 10), Col(kDark, 6), Col(kDark, 13), 93, 9);
            Puff(s, cx, base - 3, w * 0.4, 6, Col(kBrown, 8), Col(kBrown, 5), Col(kBrown, 11), 94, 6);
            Lay(c, s);
            for (int i = 0; i < 10; ++i) {
                uint8_t earth = Col(kBrown, 4 + rng.Below(4));
                double r = rng.Range(1, 2), y = base - rng.Range(2, up * 0.9);
                double x = cx + rng.Range(-w * 0.42, w * 0.42);
                Clod(c, x, y, r, earth);
            }
            break;
        }
        default: {
            // What is left: a low pall of smoke and dust settling.
            Canvas s(w, h);
            Puff(s, cx + 3, base - up * 0.55, w * 0.36, up * 0.32, Col(kDark, 12), Col(kDark, 8), Col(kDark, 14), 95, 7);
            Puff(s, cx, base - 3, w * 0.38, 5, Col(kBrown, 10), Col(kBrown, 7), Col(kBrown, 12), 96, 6);
            Lay(c, s, Col(kDark, 4));
            break;
        }
    }
    return c;
}

Canvas ObjectBurst(int stage) {
    static const int kS[5] = {32, 44, 56, 56, 48};
    int w = kS[stage], h = stage >= 3 ? kS[stage] + 4 : kS[stage];
    Canvas c(w, h);
    double cx = w / 2.0 - 0.5, cy = h / 2.0 - 0.5;
    Rng rng(100 + stage);
    if (stage <= 2) {
        double r = w / 2.0 - 1.5;
        if (stage >= 1) {
            // Smoke billowing behind the fireball.
            Canvas s(w, h);
            Puff(s, cx, cy - 2, r, r * 0.92, Col(kDark, 9), Col(kDark, 5), Col(kDark, 12), 101 + stage, 8);
            Lay(c, s, Col(kDark, 2));
        }
        Canvas f(w, h);
        Pts star;
        int n = 9 + stage * 2;
        for (int i = 0; i < 2 * n; ++i) {
            double a = kPi * i / n + stage;
            double rr = (i % 2 ? 0.5 : 0.95) * (stage == 0 ? r : r * 0.8) * rng.Range(0.85, 1.0);
            star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        f.Polygon(star, Col(kRed, 9));
        Pts mid, core;
        for (auto [x, y] : star) {
            mid.push_back({cx + (x - cx) * 0.7, cy + (y - cy) * 0.7});
            core.push_back({cx + (x - cx) * 0.4, cy + (y - cy) * 0.4});
        }
        f.Polygon(mid, Col(kOrange, 11));
        f.Polygon(core, stage == 0 ? 255 : Col(kYellow, 8));
        Lay(c, f);
        // Splinters flung out.
        for (int i = 0; i < stage * 4; ++i) {
            double a = rng.Range(0, 2 * kPi);
            double d = r * rng.Range(0.75, 0.98);
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
            Canvas p(w, h);
            Plank(p, x, y, x + std::cos(a + 1.2) * 3, y + std::sin(a + 1.2) * 3, 1.8, Col(kBrown, 8));
            Lay(c, p);
        }
    } else {
        // The fire dies inside the smoke, which then thins away.
        Canvas s(w, h);
        double r = w / 2.0 - 2;
        uint8_t body = stage == 3 ? Col(kDark, 9) : Col(kDark, 12);
        Puff(s, cx, cy, r, r * 0.95, body, Shade(body, -4), Shade(body, 3), 104 + stage, 9);
        Lay(c, s, Col(kDark, stage == 3 ? 2 : 5));
        if (stage == 3) {
            Canvas f(w, h);
            Flames(f, cx, cy + 10, 18, 16, 3, 7);
            Lay(c, f);
        } else {
            // Holes torn in the thinning smoke.
            c.Circle(cx - 8, cy + 4, 4, 0);
            c.Circle(cx + 9, cy - 6, 3.5, 0);
            c.Circle(cx + 2, cy + 13, 3, 0);
        }
    }
    return c;
}

Canvas SmokeColumn(int phase) {
    // A small fire with its smoke rising in puffs; five pictures loop.
    Canvas c(16, 22);
    Canvas s(16, 22);
    for (int i = 0; i < 3; ++i) {
        double t = (i + phase / 5.0) / 3.0;  // 0 at the fire, 1 at the top
        double y = 15 - t * 13, r = 2 + t * 2.6;
        double x = 8 + std::sin(t * 4 + 1) * 1.5;
        s.Circle(x, y, r, Col(kDark, 11 - int(t * 4)));
        s.Circle(x - r * 0.3, y - r * 0.3, r * 0.5, Col(kDark, 13 - int(t * 4)));
    }
    Lay(c, s, Col(kDark, 3));
    Canvas f(16, 22);
    Flames(f, 8, 21, 10, 8 + (phase % 2), phase, 11);
    Lay(c, f);
    return c;
}

Canvas BurningHeap(int phase) {
    Canvas c(48, 38);
    Canvas s(48, 38);
    Puff(s, 24 + phase, 9, 14, 8, Col(kDark, 8), Col(kDark, 5), Col(kDark, 11), 140 + phase, 6);
    Lay(c, s, Col(kDark, 2));
    Canvas r(48, 38);
    Rubble(r, 24, 37, 40, 16, Col(kBrown, 7), Col(kBrown, 9), 141);
    CelShade(r, 0, 1, 2, 2, 2);
    Lay(c, r);
    Canvas f(48, 38);
    Flames(f, 24, 33, 32, 20, phase * 2, 142);
    Lay(c, f);
    return c;
}

Canvas Exhaust(int frame) {
    // Frames 0..7 puff steadily (a puff born at the bottom every third of the
    // cycle rises, grows and thins); 8 is the pause, a faint wisp; 9..11 the
    // engine catching again, one puff after another.
    Canvas c(12, 16);
    Canvas s(12, 16);
    if (frame == 8) {
        s.Circle(6, 6, 1.3, Col(kDark, 12));
        s.Circle(7, 3, 1.1, Col(kDark, 13));
    } else {
        double t = frame < 8 ? frame / 8.0 : 0;
        int puffs = frame < 8 ? 3 : frame - 8;
        for (int i = 0; i < puffs; ++i) {
            double u = frame < 8 ? std::fmod(t + i / 3.0, 1.0) : (frame - 9 - i) / 3.0 + 0.08;
            double r = 1.4 + u * 2.6, y = 8.5 - u * 5, x = 5.5 + u * 1.5;
            s.Circle(x, y, r, Col(kDark, int(7 + u * 6)));
        }
    }
    Lay(c, s, Col(kDark, 3));
    return c;
}

Canvas FallingBomb(int spin, bool left) {
    // A finned bomb falling nose first, tipped forward; `spin` turns its fins.
    Canvas c(12, 12);
    Canvas b(12, 12);
    double a = 55 * kPi / 180;  // nose down and forward
    double dx = std::cos(a), dy = std::sin(a);
    double cx = 6, cy = 6;
    b.ThickLine(cx - dx * 3.5, cy - dy * 3.5, cx + dx * 2, cy + dy * 2, 4.2, Col(kDark, 7));
    b.Circle(cx + dx * 2.2, cy + dy * 2.2, 2.1, Col(kDark, 7));
    // The tail fins: one flat, one seen edge-on, swapping as it spins.
    double nx = -dy, ny = dx;
    double tx = cx - dx * 4.2, ty = cy - dy * 4.2;
    double f1 = spin == 1 ? 1.2 : 2.6, f2 = spin == 1 ? 2.6 : (spin == 0 ? 1.6 : 2.0);
    b.Polygon({{tx + nx * f1, ty + ny * f1}, {tx - dx * 1.5 + nx * f1, ty - dy * 1.5 + ny * f1},
               {tx - dx * 1.5 - nx * f2, ty - dy * 1.5 - ny * f2}, {tx - nx * f2, ty - ny * f2}}, Col(kRed, 8));
    CelShade(b, 1, 1, 1, 3, 4);
    Lay(c, b);
    return left ? c.Mirrored() : c;
}

Canvas StrawCloud(int stage, bool mirrored) {
    // A burst of straw dust out of the pig pen: a golden puff bristling with
    // straws and sparks that grows, then breaks up and drifts apart.
    Canvas c(72, 32);
    Rng rng(150);
    double spread = 0.55 + stage * 0.15;
    int puffs = stage < 2 ? 1 : stage == 2 ? 3 : 5;
    Canvas p(72, 32);
    for (int i = 0; i < puffs; ++i) {
        double a = i * 2.4 + 0.5;
        double cx = 36 + (puffs > 1 ? std::cos(a) * 22 * spread : 0), cy = 16 + (puffs > 1 ? std::sin(a) * 7 * spread : 0);
        double rx = (puffs > 1 ? 9 : 18) * (stage == 3 ? 0.7 : 1) * (stage == 0 ? 0.75 : 1);
        Puff(p, cx, cy, rx, rx * 0.62, Col(kYellow, 5), Col(kOrange, 9), Col(kYellow, 12), 151 + i, 5);
    }
    // Straws poking out all round.
    for (int i = 0; i < 14 - stage * 2; ++i) {
        double a = rng.Range(0, 2 * kPi);
        double r1 = 0.7 + 0.2 * rng.Unit(), len = rng.Range(3, 6);
        double x = 36 + std::cos(a) * 27 * spread * r1, y = 16 + std::sin(a) * 11 * spread * r1;
        p.ThickLine(x, y, x + std::cos(a + 0.4) * len, y + std::sin(a + 0.4) * len * 0.6, 1.1, Col(kYellow, 3));
    }
    Lay(c, p, Col(kOrange, 4));
    // Sparks.
    for (int i = 0; i < 6 - stage; ++i) {
        double x = 36 + rng.Range(-30, 30) * spread, y = 16 + rng.Range(-13, 13) * spread;
        int xi = int(x), yi = int(y);
        c.Set(xi, yi, 255);
        c.Set(xi + 1, yi, Col(kYellow, 12));
        c.Set(xi - 1, yi, Col(kYellow, 12));
        c.Set(xi, yi - 1, Col(kYellow, 12));
        c.Set(xi, yi + 1, Col(kYellow, 12));
    }
    // A pink curl of pig's tail and a feather, for the joke.
    if (stage < 3) {
        c.Stroke(Arc(22 - stage * 5, 12, 2, 2, Deg(0), Deg(300), 8), 1.2, Col(kPink, 10));
        Canvas f(72, 32);
        f.Ellipse(50 + stage * 5, 9, 2.2, 1, 255);
        Lay(c, f);
    }
    return mirrored ? c.Mirrored() : c;
}

}  // namespace mk
