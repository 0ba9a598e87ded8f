// medals.dta: the six medals of the career, image m for medal m. Each hangs
// from its ribbon and wears its joke on its face: the chicken on its back,
// the purple heart with its heartbeat gone wrong, the blue cross with a cup
// of coffee, the double cross with a foot shot through, the bathtub with its
// duck, and the Cross hung from something lacy.
#include <cmath>
#include <stdexcept>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

// The medals keep the shorter pi they were drawn with: the full one moves
// a few of their pixels.
constexpr double kPi = 3.14159265358979;
constexpr uint8_t kGold = 218, kGoldLight = 221, kGoldDark = 213;
constexpr uint8_t kSilver = 122, kSilverLight = 125, kSilverDark = 118;
constexpr int kW = 64, kH = 66;

// The ribbon at the top, in vertical stripes of the given colours, cut to a V
// at its foot, with the gold bar the medal hangs from.
void Ribbon(Canvas& c, const std::vector<uint8_t>& stripes) {
    const int x1 = 22, x2 = 41, y1 = 0, y2 = 16;
    int n = int(stripes.size());
    for (int x = x1; x <= x2; ++x) {
        uint8_t col = stripes[std::min(n - 1, (x - x1) * n / (x2 - x1 + 1))];
        int foot = y2 + 3 - std::abs(x - (x1 + x2) / 2) / 3;
        c.Rect(x, y1, x, foot, col);
    }
    for (int x = x1; x <= x2; x += 2) c.Set(x, 1, Shade(c.Get(x, 1), 2));
    c.Rect(x1 - 1, y2 + 1, x2 + 1, y2 + 3, kGold);
    c.Rect(x1 - 1, y2 + 1, x2 + 1, y2 + 1, kGoldLight);
    c.Circle(31.5, y2 + 6, 2.6, kGold);
    c.Circle(31.5, y2 + 6, 1.2, 0);
}

// A round medal on its face, (cx, cy) radius r, with a rim.
void Disc(Canvas& c, double cx, double cy, double r, uint8_t face, uint8_t rim) {
    c.Circle(cx, cy, r, rim);
    c.Circle(cx, cy, r - 2, face);
    c.Ring(cx, cy, r - 3, r - 3, 1, Shade(face, -2));
}

void Finish(Canvas& c) {
    c.EdgeShade(-1, -1, 2);
    c.EdgeShade(1, 1, -2);
    c.Outline(kInk);
}

// A cross pattée: four flared arms about (cx, cy).
void CrossPattee(Canvas& c, double cx, double cy, double r, double waist, uint8_t col) {
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        auto at = [&](double rr, double off) {
            return std::pair<double, double>(cx + std::cos(a) * rr - std::sin(a) * off, cy + std::sin(a) * rr + std::cos(a) * off);
        };
        c.Polygon({at(0, -waist), at(r, -r * 0.55), at(r, r * 0.55), at(0, waist)}, col);
    }
}

// 0: the Inverted Chicken. A gold disc with a chicken flat on its back.
Canvas InvertedChicken() {
    Canvas c(kW, kH);
    Ribbon(c, {228, 252, 228, 252, 228});
    Disc(c, 31.5, 44, 20, kGold, kGoldDark);
    Canvas hen(kW, kH);
    hen.Ellipse(31, 46, 10, 7, 252);                       // body, belly up
    hen.Circle(20, 49, 4.5, 252);                          // head, hanging down
    hen.Polygon({{16, 50}, {12, 52}, {16, 53}}, 216);      // beak
    hen.Ellipse(20, 54.5, 2.6, 1.8, 72);                   // comb, now underneath
    hen.Polygon({{40, 43}, {46, 38}, {45, 46}, {40, 48}}, 246);  // tail
    hen.Stroke({{28, 40}, {27, 33}, {25, 31}}, 1.2, 215);  // legs in the air
    hen.Stroke({{27, 33}, {29, 31}}, 1.2, 215);
    hen.Stroke({{34, 40}, {35, 33}, {33, 31}}, 1.2, 215);
    hen.Stroke({{35, 33}, {37, 31}}, 1.2, 215);
    hen.Stroke(Arc(31, 47, 5, 3, 0.3, 2.8, 6), 1, 246);   // wing
    hen.Outline(kInk);
    hen.Set(20, 48, kInk);
    hen.Set(19, 48, 252);
    hen.Line(19, 47, 21, 49, kInk);                         // a dizzy cross for an eye
    hen.Line(21, 47, 19, 49, kInk);
    c.Blit(hen, 0, 0);
    Finish(c);
    return c;
}

// 1: the Purple Coronary. A purple heart edged in gold with a heartbeat that
// has gone badly wrong, and a sticking plaster.
Canvas PurpleCoronary() {
    Canvas c(kW, kH);
    Ribbon(c, {252, 86, 86, 86, 252});
    auto heart = [&](double grow, uint8_t col) {
        c.Circle(23.5, 36, 10 + grow, col);
        c.Circle(39.5, 36, 10 + grow, col);
        c.Polygon({{13.5 - grow, 39}, {49.5 + grow, 39}, {31.5, 62 + grow}}, col);
    };
    heart(2, kGold);
    heart(0, 86);
    c.Ellipse(22, 32, 4, 3, 90);
    c.Stroke({{16, 44}, {22, 44}, {25, 36}, {28, 52}, {32, 30}, {35, 48}, {38, 40}, {42, 40}, {44, 46}, {47, 47}}, 1.3,
             237);
    // Two sticking plasters crossed over the crack.
    Canvas pl(kW, kH);
    pl.ThickLine(36, 45, 48, 55, 4, 217);
    pl.ThickLine(36, 55, 48, 45, 4, 217);
    pl.Outline(kInk);
    pl.Rect(41, 49, 43, 51, 220);
    c.Blit(pl, 0, 0);
    Finish(c);
    return c;
}

// 2: the Blue Maxwell. A blue cross with gold eagles between its arms and, in
// the middle, a steaming cup of coffee.
Canvas BlueMaxwell() {
    Canvas c(kW, kH);
    Ribbon(c, {kInk, 252, kInk, kInk, kInk, 252, kInk});
    const double cx = 31.5, cy = 43;
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        c.Circle(cx + std::cos(a) * 12, cy + std::sin(a) * 12, 3.2, kGold);
    }
    // A Maltese cross: arms with notched, swallow-tailed ends.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        auto at = [&](double rr, double off) {
            return std::pair<double, double>(cx + std::cos(a) * rr - std::sin(a) * off, cy + std::sin(a) * rr + std::cos(a) * off);
        };
        c.Polygon({at(0, -2), at(21, -10), at(17, 0), at(21, 10), at(0, 2)}, 23);
        c.Polygon({at(2, -1), at(18, -7), at(15, 0)}, 27);
    }
    c.Circle(cx, cy, 8, kGold);
    c.Circle(cx, cy, 6.5, 245);
    Canvas cup(kW, kH);
    cup.RoundRect(int(cx - 4), int(cy - 1), int(cx + 3), int(cy + 4), 1, 252);
    cup.Ring(cx + 4, cy + 1.5, 2, 2, 1, 252);
    cup.Rect(int(cx - 3), int(cy - 1), int(cx + 2), int(cy - 1), 100);
    cup.Outline(kInk);
    c.Blit(cup, 0, 0);
    c.Stroke({{cx - 1, cy - 3}, {cx, cy - 5}, {cx - 1, cy - 7}}, 1, 125);
    c.Stroke({{cx + 2, cy - 3}, {cx + 3, cy - 5}, {cx + 2, cy - 7}}, 1, 125);
    Finish(c);
    return c;
}

// 3: the Distinguished Double Cross. Two silver crosses, one behind the
// other, and on the boss a foot with a hole shot clean through it.
Canvas DoubleCross() {
    Canvas c(kW, kH);
    Ribbon(c, {72, 252, 72, 252, 72, 252});
    CrossPattee(c, 26, 40, 16, 3, kSilverDark);
    CrossPattee(c, 37, 46, 16, 3, kSilver);
    c.Ring(26, 40, 12, 12, 1, kSilverDark);
    c.Circle(37, 46, 9, kSilverLight);
    // A foot with a bullet hole and a bandaged big toe.
    Canvas foot(kW, kH);
    foot.Rect(31, 34, 37, 46, 201);
    foot.Ellipse(38, 48, 9, 4.5, 201);
    foot.Circle(46, 47, 2.6, 252);
    foot.Rect(31, 38, 37, 39, 252);
    foot.Outline(kInk);
    foot.Circle(36, 47, 1.8, 64);
    foot.Set(35, 46, kInk);
    for (int i = 0; i < 3; ++i) foot.Line(28 - i, 49 + i * 2, 25 - i * 2, 50 + i * 3, 72);
    c.Blit(foot, 0, 0);
    // The smoking pistol that did it.
    Canvas gun(kW, kH);
    gun.Rect(14, 56, 24, 58, 130);
    gun.Polygon({{14, 56}, {17, 56}, {15, 63}, {12, 62}}, 100);
    gun.Outline(kInk);
    c.Blit(gun, 0, 0);
    c.Circle(27, 55, 1.5, 125);
    c.Circle(29, 52, 2, 125);
    Finish(c);
    return c;
}

// 4: the Order of the Bathtub. An eight-pointed gold star with a clawfoot
// bath on it, bubbles rising and a duck on the rim.
Canvas Bathtub() {
    Canvas c(kW, kH);
    Ribbon(c, {69, 72, 72, 72, 69});
    const double cx = 31.5, cy = 44;
    Pts star;
    for (int i = 0; i < 16; ++i) {
        double a = -kPi / 2 + i * kPi / 8, r = i % 2 ? 11 : 21;
        star.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    c.Polygon(star, kGold);
    c.Circle(cx, cy, 10, kGoldLight);
    Canvas tub(kW, kH);
    tub.Polygon({{cx - 14, cy - 1}, {cx + 14, cy - 1}, {cx + 11, cy + 8}, {cx - 11, cy + 8}}, 253);
    tub.Rect(int(cx - 15), int(cy - 3), int(cx + 15), int(cy - 1), 250);
    tub.Rect(int(cx - 10), int(cy + 8), int(cx - 8), int(cy + 11), kGold);
    tub.Rect(int(cx + 8), int(cy + 8), int(cx + 10), int(cy + 11), kGold);
    tub.Circle(cx - 8, cy - 5, 3, 252);
    tub.Circle(cx - 3, cy - 6, 3.6, 252);
    tub.Circle(cx + 2, cy - 5, 2.6, 252);
    // The duck.
    tub.Ellipse(cx + 9, cy - 5, 4, 2.6, 228);
    tub.Circle(cx + 11, cy - 9, 2.4, 228);
    tub.Polygon({{cx + 13, cy - 10}, {cx + 16, cy - 9}, {cx + 13, cy - 8}}, 215);
    tub.Outline(kInk);
    tub.Set(int(cx + 11), int(cy - 10), kInk);
    c.Blit(tub, 0, 0);
    c.Circle(cx - 6, cy - 13, 1.5, 187);
    c.Circle(cx - 1, cy - 16, 1.2, 187);
    Finish(c);
    return c;
}

// 5: Victoria's Secret Cross. The bronze cross with its crown, hung not from
// a ribbon but from a very small pink brassiere, lace and bow included.
Canvas SecretCross() {
    Canvas c(kW, kH);
    // The brassiere: two cups hanging from a band, straps up to the top,
    // lace along the cups' upper edges and a bow in the middle.
    Canvas bra(kW, kH);
    for (int side : {-1, 1}) {
        double x = 31.5 + side * 10;
        bra.Ellipse(x, 8, 10, 10, 203);
        bra.Rect(int(x - 10), 0, int(x + 10), 7, 0);
    }
    bra.Stroke({{14, 0}, {17, 7}}, 1.8, 205);
    bra.Stroke({{49, 0}, {46, 7}}, 1.8, 205);
    bra.Rect(8, 8, 55, 9, 205);
    bra.Outline(kInk);
    c.Blit(bra, 0, 0);
    for (int i = 0; i < 14; ++i) c.Circle(13.5 + i * 2.8, 7.6, 1.1, 252);
    c.Polygon({{27, 7}, {31.5, 10}, {27, 13}}, 72);
    c.Polygon({{36, 7}, {31.5, 10}, {36, 13}}, 72);
    c.Circle(31.5, 10, 1.8, 76);
    c.Stroke({{31.5, 12}, {31.5, 24}}, 1.4, kGold);
    // The Cross: bronze, with the crown and lion on it.
    const uint8_t bronze = 212;
    CrossPattee(c, 31.5, 43, 18, 4, bronze);
    c.Rect(29, 23, 34, 26, kGold);
    c.Circle(31.5, 43, 8, Shade(bronze, 2));
    c.Polygon({{26, 44}, {26, 38}, {28.5, 41}, {31.5, 37}, {34.5, 41}, {37, 38}, {37, 44}}, kGold);
    c.Rect(26, 45, 37, 47, kGold);
    Finish(c);
    return c;
}

}  // namespace

MK_GENERATOR(GenMedals, "medals.dta") {
    BankBuilder bank(6);
    bank.Add(InvertedChicken());
    bank.Add(PurpleCoronary());
    bank.Add(BlueMaxwell());
    bank.Add(DoubleCross());
    bank.Add(Bathtub());
    bank.Add(SecretCross());
    auto bytes = bank.Build();
    if (bytes.size() > 45312) throw std::runtime_error("medals.dta is over 45,312 bytes");
    out.WriteData("medals.dta", bytes);
}

}  // namespace mk
