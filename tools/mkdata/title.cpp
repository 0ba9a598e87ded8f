// title.dta: the game's name in three pieces of big lettering (T0..T2), the
// aircraft, goose and zeppelin that bring them in (T3..T8), and the flying
// pig that rises under them at the end (T9). The title draws them over a
// 0x90 sky with large white clouds along the bottom.
#include <cmath>
#include <stdexcept>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

// Resting places of the three lines, and how far behind or ahead of its
// carrier each one travels (from the title's phases).
constexpr int kT0Trail = 107;  // T0 follows T3 at +107
constexpr int kT1Trail = 155;  // T1 follows T5 at -155
constexpr int kT2Trail = 135;  // T2 follows T7 at +135

// T0: a towed cloth banner with "VON DONNERWOLKE`S" on it, pole at the left.
Canvas BannerT0() {
    const int W = 244, H = 30;
    Canvas c(W, H);
    // The cloth ripples: top and bottom edges follow a gentle wave, and the
    // folds are bands of lighter and darker cloth.
    for (int x = 4; x < W; ++x) {
        double wave = 1.6 * std::sin((x - 4) * 2 * kPi / 46.0);
        int top = int(std::lround(3 + wave)), bottom = int(std::lround(H - 4 + wave));
        double fold = std::cos((x - 4) * 2 * kPi / 46.0);
        uint8_t col = fold > 0.55 ? 252 : fold < -0.55 ? 246 : 249;
        c.Rect(x, top, x, bottom, col);
    }
    // Swallow-tailed end on the right.
    c.Polygon({{W - 1.0, 0}, {W - 12.0, H / 2.0}, {W - 1.0, double(H)}, {double(W), double(H)}, {double(W), 0}}, 0);
    // Red edging stripes.
    for (int x = 4; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            uint8_t v = c.Get(x, y);
            if (!v) continue;
            bool topEdge = !c.Get(x, y - 2) || !c.Get(x, y - 1);
            bool bottomEdge = !c.Get(x, y + 2) || !c.Get(x, y + 1);
            if (topEdge || bottomEdge) c.Set(x, y, 74);
        }
    // The pole.
    c.Rect(1, 0, 3, H - 1, 104);
    c.Rect(1, 0, 1, H - 1, 107);
    LetterStyle st;
    st.height = 12;
    st.stroke = 2.7;
    st.gap = 3.0;
    st.fills = {19};
    st.shadeRange = 3;
    st.outline = 0;
    st.shine = false;
    Canvas text = Lettering("VON DONNERWOLKE`S", st);
    // Letters ride the ripple of the cloth.
    Canvas wavy(text.w, text.h + 4);
    for (int x = 0; x < text.w; ++x) {
        int dy = int(std::lround(1.6 * std::sin((x + 8 - 4) * 2 * kPi / 46.0))) + 2;
        for (int y = 0; y < text.h; ++y)
            if (text.Get(x, y)) wavy.Set(x, y + dy, text.Get(x, y));
    }
    c.Blit(wavy, 6 + (W - 20 - wavy.w) / 2, (H - wavy.h) / 2);
    c.Outline(1);
    return c;
}

Canvas LineT1() {
    LetterStyle st;
    st.height = 31;
    st.stroke = 9;
    st.gap = 3;
    st.tilt = 0.07;
    st.bob = 1.5;
    st.fills = {226};
    st.shadeRange = 6;
    st.depth = 4;
    st.extrude = 67;
    return Lettering("SKY", st);
}

Canvas LineT2() {
    LetterStyle st;
    st.height = 24;
    st.stroke = 7;
    st.gap = 1.5;
    st.arch = 5;
    st.tilt = 0.05;
    st.bob = 1;
    st.fills = {72, 216};
    st.shadeRange = 5;
    st.depth = 3;
    st.extrude = 97;
    return Lettering("MENAGERIE", st);
}

// A cartoon goose flying right, its body centred on (x, y); wings 0 up, 1
// level, 2 down.
void DrawGoose(Canvas& c, double x, double y, double s, int wings) {
    Canvas g(c.w, c.h);
    auto P = [&](double px, double py) { return std::pair<double, double>(x + px * s, y + py * s); };
    // Far wing behind the body.
    double wy = wings == 0 ? -11 : wings == 1 ? -2 : 7;
    g.Polygon({P(-3, -1), P(-8, wy - 1), P(-13, wy + 1), P(2, 0)}, 247);
    // Body, tail, neck and head.
    g.Ellipse(P(0, 0).first, P(0, 0).second, 10 * s, 5 * s, 252);
    g.Polygon({P(-9, -2), P(-15, -4), P(-14, 1), P(-9, 2)}, 246);
    g.Stroke({P(7, -1), P(12, -3), P(15, -5)}, 3.4 * s, 252);
    g.Circle(P(16, -5.5).first, P(16, -5.5).second, 3 * s, 252);
    g.Polygon({P(18, -7), P(24, -5.5), P(18, -4)}, 215);
    g.Line(int(P(18.5, -5.5).first), int(P(18.5, -5.5).second), int(P(23, -5.5).first), int(P(23, -5.5).second), 211);
    g.Circle(P(16.8, -6.6).first, P(16.8, -6.6).second, 1.1 * s, 1);
    // Orange feet tucked back.
    g.Stroke({P(-2, 4), P(-6, 7), P(-9, 7.5)}, 1.4 * s, 215);
    // Near wing over the body.
    g.Polygon({P(-4, -1), P(0, wy - 2), P(-6, wy + 2), P(4, 1)}, 250);
    g.Polygon({P(-4, -1), P(-2, wy - 1), P(-6, wy + 2)}, 244);
    g.EdgeShade(0, 1, -3);
    g.Outline(1);
    c.Blit(g, 0, 0);
}

// A zeppelin, nose to the left at (x, y) of its centre line, length L.
void DrawZeppelin(Canvas& c, double x, double y, double L, bool crewWaving) {
    Canvas z(c.w, c.h);
    const double R = L * 0.14;
    // Fins first, so the envelope overlaps their roots.
    for (int side : {-1, 1}) {
        z.Polygon({{x + L * 0.78, y + side * R * 0.55}, {x + L * 0.88, y + side * R * 1.32}, {x + L * 0.99, y + side * R * 1.32},
                   {x + L * 0.99, y + side * R * 0.1}},
                  side < 0 ? 123 : 117);
    }
    // The envelope: a long ellipse drawn out to a pointed tail.
    z.Ellipse(x + L * 0.45, y, L * 0.45, R, 121);
    z.Polygon({{x + L * 0.75, y - R * 0.745}, {x + L, y}, {x + L * 0.75, y + R * 0.745}}, 121);
    // Ribs, a lit back and a shaded belly: flat bands, cheap to store.
    for (int i = 1; i < 10; ++i) {
        int rx = int(x + L * 0.09 * i);
        for (int yy = int(y - R); yy <= int(y + R); ++yy)
            if (z.Get(rx, yy) == 121) z.Set(rx, yy, 118);
    }
    for (int yy = int(y - R); yy <= int(y + R); ++yy)
        for (int xx = int(x); xx <= int(x + L); ++xx) {
            uint8_t v = z.Get(xx, yy);
            if (v != 121 && v != 118) continue;
            if (yy > y + R * 0.4) z.Set(xx, yy, Shade(v, -3));
            if (yy < y - R * 0.5) z.Set(xx, yy, Shade(v, 3));
        }
    // Crosses on the upper fin.
    double fx = x + L * 0.935, fy = y - R * 0.95;
    z.Rect(int(fx - 3), int(fy - 3), int(fx + 3), int(fy + 3), 252);
    z.Rect(int(fx - 3), int(fy - 0.5), int(fx + 3), int(fy + 0.5), 1);
    z.Rect(int(fx - 0.5), int(fy - 3), int(fx + 0.5), int(fy + 3), 1);
    // The gondola hung under the front, with windows, its engine and a crewman.
    double gx = x + L * 0.26, gy = y + R + 4;
    z.Line(int(gx + 3), int(y + R - 1), int(gx + 5), int(gy - 3), 130);
    z.Line(int(gx + 19), int(y + R - 1), int(gx + 17), int(gy - 3), 130);
    if (crewWaving) {
        z.Stroke({{gx + 12, gy - 3}, {gx + 15, gy - 8}, {gx + 14, gy - 12}}, 1.8, 200);
        z.Circle(gx + 14, gy - 13, 1.6, 200);
    }
    z.Circle(gx + 10, gy - 4, 2.8, 200);
    z.Rect(int(gx + 7), int(gy - 7), int(gx + 13), int(gy - 6), 19);
    z.RoundRect(int(gx), int(gy - 3), int(gx + 22), int(gy + 3), 3, 104);
    for (int i = 0; i < 4; ++i) z.Rect(int(gx + 3 + i * 5), int(gy - 1), int(gx + 5 + i * 5), int(gy), 183);
    z.RoundRect(int(gx + 24), int(gy - 2), int(gx + 31), int(gy + 2), 2, 118);
    z.Ellipse(gx + 33, gy, 1, 5, 125);
    z.EdgeShade(0, -1, 2);
    z.Outline(1);
    c.Blit(z, 0, 0);
}

// A small pig with goggles, a scarf and little wings, flying.
Canvas FlyingPig() {
    Canvas c(72, 42);
    auto wing = [&](double x, double y, uint8_t col) {
        Canvas wg(72, 42);
        wg.Ellipse(x + 6, y - 5, 3, 7, col);
        wg.Ellipse(x + 2, y - 4, 3, 6, Shade(col, -2));
        wg.Ellipse(x - 2, y - 2, 3, 5, col);
        wg.Ellipse(x + 2, y + 1, 7, 3, col);
        wg.Outline(1);
        return wg;
    };
    c.Blit(wing(30, 12, 247), 0, 0);
    // Body, legs, tail.
    c.Ellipse(34, 24, 20, 12, 200);
    c.Rect(20, 31, 24, 38, 199);
    c.Rect(40, 31, 44, 38, 199);
    c.Rect(20, 37, 24, 38, 97);
    c.Rect(40, 37, 44, 38, 97);
    c.Stroke(Arc(56, 20, 3, 3, kPi, 2.6 * kPi, 10), 1.3, 200);
    // Head with snout, ear, goggles and a grin.
    c.Circle(16, 20, 10, 202);
    c.Ellipse(7, 23, 4, 3.5, 204);
    c.Set(6, 22, 197);
    c.Set(8, 22, 197);
    c.Polygon({{18, 10}, {24, 6}, {24, 14}}, 198);
    c.Rect(9, 14, 24, 17, 104);
    c.Circle(13, 16, 3.2, 180);
    c.Circle(20, 16, 3.2, 180);
    c.Circle(13, 16, 1.2, 1);
    c.Circle(20, 16, 1.2, 1);
    c.Stroke(Arc(13, 24, 6, 4, 0.3, 1.6, 6), 1, 196);
    // Scarf streaming back.
    c.Stroke({{22, 27}, {28, 27}, {36, 24}, {46, 26}, {56, 23}, {64, 25}}, 3, 74);
    c.Stroke({{60, 24}, {66, 29}, {70, 27}}, 2, 74);
    c.EdgeShade(0, 1, -3);
    c.EdgeShade(0, -1, 2);
    c.Outline(1);
    // Near wing.
    c.Blit(wing(38, 15, 252), 0, 0);
    return c;
}

// A rope drawn as a sagging curve between two points.
void Rope(Canvas& c, std::pair<double, double> a, std::pair<double, double> b, double sag, uint8_t col) {
    c.Stroke(Curve(a, {(a.first + b.first) / 2, (a.second + b.second) / 2 + sag}, b, 16), 1, col);
}

}  // namespace

MK_GENERATOR(GenTitle, "title.dta") {
    Canvas t0 = BannerT0(), t1 = LineT1(), t2 = LineT2();
    PlaneLook tug;
    tug.body = 215;
    tug.bodyDark = 211;
    tug.wing = 245;
    tug.wingDark = 240;

    // T3: the biplane towing T0 (both centred on row 18; the banner's pole
    // stands at +107 - 94 from the picture's centre).
    const int poleX = kT0Trail - t0.w / 2;
    Canvas t3(2 * 64, 36);
    int cx = t3.w / 2, cy = t3.h / 2;
    DrawBiplane(t3, cx - 60, cy - 2, 1.0, tug);
    Rope(t3, {cx - 9, cy - 1}, {cx + poleX - 10, cy}, 2, 130);
    Rope(t3, {cx + poleX - 10, cy}, {cx + poleX + 2, cy - t0.h / 2 + 1}, 0, 130);
    Rope(t3, {cx + poleX - 10, cy}, {cx + poleX + 2, cy + t0.h / 2 - 2}, 0, 130);
    // T4: the same biplane, banner let go: the rope trails loose.
    Canvas t4(2 * 64, 40);
    // T4 is drawn 4 rows lower than T3; drawn 2 rows higher in its picture,
    // the plane dips by 2 as the banner goes.
    DrawBiplane(t4, cx - 60, cy - 4, 1.0, tug);
    t4.Stroke(Curve({cx - 9.0, cy - 5.0}, {cx + 2.0, cy + 10.0}, {cx + 10.0, cy + 6.0}), 1, 130);

    // T5: the goose pulling T1 on a string, flying right; T1 trails at -155.
    Canvas t5(2 * 118, 44);
    cx = t5.w / 2;
    cy = t5.h / 2;
    DrawGoose(t5, cx + 16, cy - 2, 1.5, 0);
    int t1Right = -kT1Trail + t1.w / 2;
    Rope(t5, {cx + 5.0, cy + 9.0}, {cx + t1Right - 8.0, cy - t1.h / 2 + 8.0}, 9, 1);
    // T6: the goose, string dropped, flapping off.
    Canvas t6(2 * 56, 44);
    DrawGoose(t6, t6.w / 2 + 8, t6.h / 2 - 2, 1.5, 2);

    // T7: the zeppelin towing T2 on two cables; T2 trails at +135 and is drawn
    // over the cables' ends.
    Canvas t7(2 * 110, 48);
    cx = t7.w / 2;
    cy = t7.h / 2;
    DrawZeppelin(t7, cx - 98, cy - 2, 112, false);
    int t2Left = kT2Trail - t2.w / 2;
    Rope(t7, {cx + 13.0, cy - 2.0}, {cx + t2Left + 10.0, cy - 10.0}, 4, 130);
    Rope(t7, {cx + 13.0, cy - 1.0}, {cx + t2Left + 10.0, cy + 8.0}, 3, 130);
    // T8: the zeppelin cast off, its crewman waving goodbye.
    Canvas t8(2 * 110, 48);
    DrawZeppelin(t8, cx - 98, cy - 2, 112, true);

    BankBuilder bank(10);
    for (const Canvas* c : {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8}) bank.Add(*c);
    bank.Add(FlyingPig());
    auto bytes = bank.Build();
    if (bytes.size() > 45312) throw std::runtime_error("title.dta is over 45,312 bytes");
    out.WriteData("title.dta", bytes);
}

}  // namespace mk
