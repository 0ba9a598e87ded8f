// pilotpic.scn and hq.dta: headquarters. Six enemy aces hang on the wall in
// their frames, one in each of the zones the pointer picks them from; a brass
// plate holds the caption strip; the general stands behind his desk on the
// right, and hq.dta holds his animation (at (302, 77)): breathing (0, 1), and
// the great sneeze (6..21), with a false alarm (2..5) that one script slips in
// after the first "ah...".
#include <cmath>
#include <stdexcept>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

constexpr uint8_t kWall = 35, kWallStripe = 37, kWallDark = 33;
constexpr uint8_t kSkin = 201, kSkinShade = 198, kCheek = 203;
constexpr uint8_t kFieldGrey = 120, kFieldGreyDark = 117;
constexpr uint8_t kWhite = 253;

// ---- face parts, in the coordinates of the canvas they are drawn on ----

void Eye(Canvas& l, double x, double y, double r, double lookX = 0, double lookY = 0) {
    l.Circle(x, y, r + 1, kInk);
    l.Circle(x, y, r, kWhite);
    l.Circle(x + lookX * r * 0.45, y + lookY * r * 0.45, std::max(1.0, r * 0.45), kInk);
}

void ClosedEye(Canvas& l, double x, double y, double r) { l.Stroke(Arc(x, y - r * 0.4, r, r * 0.7, 0.3, kPi - 0.3, 6), 1.2, kInk); }

void Kaiser(Canvas& l, double x, double y, double w, uint8_t col) {
    // An upturned moustache with waxed points.
    for (int side : {-1, 1}) {
        Pts p = {{x, y}, {x + side * w * 0.4, y + 1.5}, {x + side * w * 0.8, y}, {x + side * w, y - w * 0.35}};
        l.Stroke(p, 2.4, col);
    }
}

void Walrus(Canvas& l, double x, double y, double w, uint8_t col) {
    l.Polygon({{x - w, y + 3}, {x - w * 0.6, y - 1.5}, {x, y - 2}, {x + w * 0.6, y - 1.5}, {x + w, y + 3}, {x + w * 0.5, y + 2},
               {x, y + 1}, {x - w * 0.5, y + 2}},
              col);
}

// Shoulders of a tunic along the bottom of a portrait, with a collar.
void Bust(Canvas& l, double cx, double bottom, double w, uint8_t tunic, uint8_t collar) {
    l.Ellipse(cx, bottom + 6, w, 16, tunic);
    l.Rect(int(cx - 7), int(bottom - 12), int(cx + 7), int(bottom - 6), collar);
}

// ---- the six aces; each draws into a portrait canvas of w x h ----

// 1: Otto Kannonfodder, the raw recruit: a round face under a spiked helmet
// two sizes too big, ears out like jug handles, a gormless buck-toothed grin.
void Otto(Canvas& l) {
    double cx = l.w / 2.0;
    Bust(l, cx, l.h, 24, kFieldGrey, kFieldGreyDark);
    l.Ellipse(cx - 15, 33, 5, 7, kSkin);
    l.Ellipse(cx + 15, 33, 5, 7, kSkin);
    l.Ellipse(cx, 34, 14, 15, kSkin);
    l.Circle(cx - 8, 39, 3, kCheek);
    l.Circle(cx + 8, 39, 3, kCheek);
    // Eyes peering from under the rim.
    Eye(l, cx - 5, 29, 2.8, 0, -0.6);
    Eye(l, cx + 5, 29, 2.8, 0, -0.6);
    l.Ellipse(cx, 35, 2.6, 3, kSkinShade);
    l.Stroke(Arc(cx, 38, 7, 5, 0.4, kPi - 0.4, 10), 1.5, kInk);
    l.Rect(int(cx - 3), int(43), int(cx + 2), int(46), kWhite);
    l.Line(int(cx - 1), 43, int(cx - 1), 46, 125);
    // The helmet.
    l.Ellipse(cx, 20, 19, 10, 130);
    l.Rect(int(cx - 19), 20, int(cx + 19), 26, 130);
    l.Ellipse(cx, 26, 21, 3, 129);
    l.Polygon({{cx - 3, 11}, {cx, 1}, {cx + 3, 11}}, 220);
    l.Ellipse(cx, 17, 5, 5, 220);
    l.Circle(cx, 17, 2.2, 216);
    l.Ellipse(cx - 8, 15, 4, 2, 134);
}

// 2: Hans Hugengrossen: an enormous face, three chins, a little cap perched on
// top and a bristly moustache.
void Hans(Canvas& l) {
    double cx = l.w / 2.0;
    Bust(l, cx, l.h + 2, 30, kFieldGrey, kFieldGreyDark);
    l.Ellipse(cx, 44, 24, 10, kSkinShade);
    l.Ellipse(cx, 40, 25, 10, kSkin);
    l.Stroke(Arc(cx, 38, 20, 8, 0.3, kPi - 0.3, 14), 1, kSkinShade);
    l.Ellipse(cx, 29, 26, 20, kSkin);
    l.Circle(cx - 15, 33, 6, kCheek);
    l.Circle(cx + 15, 33, 6, kCheek);
    Eye(l, cx - 7, 24, 2, 0.3, 0);
    Eye(l, cx + 7, 24, 2, 0.3, 0);
    l.Stroke({{cx - 11, 19}, {cx - 4, 18}}, 1.6, 100);
    l.Stroke({{cx + 4, 18}, {cx + 11, 19}}, 1.6, 100);
    l.Circle(cx, 30, 4, 203);
    l.Rect(int(cx - 10), 35, int(cx + 10), 38, 100);
    for (int x = int(cx - 9); x <= int(cx + 9); x += 2) l.Set(x, 39, 100);
    l.Stroke(Arc(cx, 40, 5, 2.5, 0.3, kPi - 0.3, 8), 1.2, kInk);
    // The tiny cap.
    l.RoundRect(int(cx - 9), 4, int(cx + 9), 11, 2, kFieldGrey);
    l.Rect(int(cx - 9), 9, int(cx + 9), 11, 72);
    l.Circle(cx, 10, 1.4, 219);
}

// 3: Werner Loudenboomen, forever bellowing: a bald dome with a throbbing
// vein, eyes squeezed shut, a mouth open to the tonsils, moustache blown out.
void Werner(Canvas& l) {
    double cx = l.w / 2.0;
    Bust(l, cx, l.h, 24, kFieldGrey, kFieldGreyDark);
    l.Ellipse(cx, 30, 16, 20, kSkin);
    l.Ellipse(cx - 16, 30, 3, 5, kSkin);
    l.Ellipse(cx + 16, 30, 3, 5, kSkin);
    l.Ellipse(cx - 5, 12, 5, 3, 204);
    l.Stroke({{cx + 4, 10}, {cx + 6, 14}, {cx + 4, 17}}, 1.4, 72);
    ClosedEye(l, cx - 6, 24, 3.5);
    ClosedEye(l, cx + 6, 24, 3.5);
    l.Stroke({{cx - 10, 19}, {cx - 2, 21}}, 2, 100);
    l.Stroke({{cx + 2, 21}, {cx + 10, 19}}, 2, 100);
    l.Ellipse(cx, 29, 3, 3.5, 203);
    // The bellow.
    l.Ellipse(cx, 40, 8, 8, 64);
    l.Ellipse(cx, 44, 5, 3.5, 76);
    l.Rect(int(cx - 6), 33, int(cx + 6), 35, kWhite);
    Kaiser(l, cx, 33, 13, 100);
    // Noise lines either side.
    for (int side : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            double a = (i - 1) * 0.5;
            double x0 = cx + side * (22 + 0.0), y0 = 40 + a * 12;
            l.Line(int(x0), int(y0), int(x0 + side * 6), int(y0 + a * 6), 239);
        }
}

// 4: Oscar Holengraund, who lives in a hole in the ground: peering out of it
// in a miner's helmet with its lamp, goggles like jam-jar bottoms, a long
// twitching nose, earth on his cheeks.
void Oscar(Canvas& l) {
    double cx = l.w / 2.0;
    // The hole and the earth heaped round it.
    l.Ellipse(cx, l.h - 3, 30, 9, 100);
    l.Ellipse(cx, l.h - 1, 22, 5, 97);
    l.Ellipse(cx, 30, 15, 16, kSkin);
    l.Rect(int(cx - 15), 30, int(cx + 15), l.h - 6, kSkin);
    l.Ellipse(cx, l.h - 3, 22, 4, 97);
    for (int i = 0; i < 5; ++i) l.Circle(cx - 24 + i * 12, l.h - 9 + (i % 2) * 2, 3, 103);
    // Goggles and nose.
    l.Circle(cx - 7, 27, 6, 130);
    l.Circle(cx + 7, 27, 6, 130);
    l.Circle(cx - 7, 27, 4.4, 183);
    l.Circle(cx + 7, 27, 4.4, 183);
    l.Circle(cx - 7, 27, 1.4, kInk);
    l.Circle(cx + 7, 27, 1.4, kInk);
    l.Set(int(cx - 9), 25, kWhite);
    l.Set(int(cx + 5), 25, kWhite);
    l.Polygon({{cx - 3, 31}, {cx + 3, 31}, {cx + 1, 42}, {cx - 1, 42}}, kCheek);
    l.Circle(cx, 42, 2.6, 204);
    l.Stroke(Arc(cx, 44, 5, 2, 0.4, kPi - 0.4, 6), 1, kInk);
    l.Circle(cx - 10, 38, 2, 100);
    l.Circle(cx + 11, 36, 1.5, 100);
    // The helmet with its lamp.
    l.Ellipse(cx, 17, 17, 9, 216);
    l.Rect(int(cx - 17), 17, int(cx + 17), 20, 216);
    l.Rect(int(cx - 19), 20, int(cx + 19), 22, 212);
    l.RoundRect(int(cx - 4), 6, int(cx + 4), 13, 2, 125);
    l.Circle(cx, 9.5, 2.6, 239);
    for (int i = -2; i <= 2; ++i) l.Line(int(cx + i * 3), 4, int(cx + i * 5), 0, 237);
}

// 5: Gunther Eargeshplitten: ears like barn doors, one tied up in a
// toothache bandage knotted on top of his head, cotton wool in the other;
// eyes screwed shut and teeth gritted against the din, his flying helmet's
// goggles pushed up, the engine's roar still ringing round him.
void Gunther(Canvas& l) {
    double cx = l.w / 2.0;
    Bust(l, cx, l.h, 22, kFieldGrey, kFieldGreyDark);
    // The ears, each with its rim and hole; the cotton wool in the left one.
    for (int side : {-1, 1}) {
        l.Ellipse(cx + side * 19, 30, 7.5, 11, kSkin);
        l.Stroke(Arc(cx + side * 19, 30, 5, 8, side < 0 ? kPi * 0.6 : -kPi * 0.4, side < 0 ? kPi * 1.4 : kPi * 0.4, 8),
                 1.2, kSkinShade);
        l.Ellipse(cx + side * 18, 31, 2.2, 3.5, 196);
    }
    for (auto [x, y] : {std::pair{cx - 19.5, 30.0}, {cx - 17.5, 32.5}, {cx - 20.0, 33.5}}) l.Circle(x, y, 2, kWhite);
    l.Ellipse(cx, 32, 14, 15.5, kSkin);
    // The flying helmet, and the goggles pushed up on it.
    l.Ellipse(cx, 17, 14.5, 9, 98);
    l.Rect(int(cx - 14), 17, int(cx + 14), 22, 98);
    l.Stroke(Arc(cx, 17, 11, 6, kPi * 1.15, kPi * 1.45, 5), 1.4, 102);
    l.Rect(int(cx - 14), 13, int(cx + 14), 14, 132);
    for (int side : {-1, 1}) {
        l.Circle(cx + side * 5.5, 13.5, 4, 132);
        l.Circle(cx + side * 5.5, 13.5, 2.8, 183);
        l.Set(int(cx + side * 5.5 - 1), 12, kWhite);
    }
    // The bandage: under the right ear and up over the head to its knot.
    l.Polygon({{cx + 13, 40}, {cx + 24, 38}, {cx + 21, 12}, {cx + 10, 6}, {cx + 8, 10}, {cx + 16, 16}}, kWhite);
    l.Line(int(cx + 14), 38, int(cx + 21), 16, 246);
    l.Polygon({{cx + 8, 9}, {cx + 2, 2}, {cx + 6, 1}, {cx + 11, 7}}, kWhite);
    l.Polygon({{cx + 11, 7}, {cx + 15, 0}, {cx + 18, 2}, {cx + 12, 9}}, kWhite);
    l.Circle(cx + 10, 8, 2, 246);
    // Eyes screwed shut, brows up in pain, a red nose, gritted teeth.
    l.Stroke({{cx - 10, 26}, {cx - 4, 28}, {cx - 10, 30}}, 1.6, kInk);
    l.Stroke({{cx + 10, 26}, {cx + 4, 28}, {cx + 10, 30}}, 1.6, kInk);
    l.Stroke({{cx - 10, 23.5}, {cx - 4, 24.5}}, 1.2, kInk);
    l.Stroke({{cx + 10, 23.5}, {cx + 4, 24.5}}, 1.2, kInk);
    l.Ellipse(cx, 33, 3.5, 3.5, kCheek);
    l.RoundRect(int(cx - 8), 38, int(cx + 8), 44, 2, kWhite);
    l.Line(int(cx - 8), 41, int(cx + 8), 41, kInk);
    for (int x = int(cx - 4); x <= int(cx + 4); x += 4) l.Line(x, 38, x, 44, kInk);
    // The din still ringing: jagged lines off the cotton-wool ear.
    for (int k = 0; k < 3; ++k) {
        const double y = 21 + k * 9;
        l.Stroke({{3, y}, {1, y + 2}, {3, y + 4}}, 1, 239);
    }
}

// 6: Manfred Von Donnerwolke, the great ace himself: a long haughty face,
// monocle, duelling scar, waxed moustache, a peaked cap with its red band,
// the red scarf and the blue cross at his throat.
void Manfred(Canvas& l) {
    double cx = l.w / 2.0;
    Bust(l, cx, l.h, 24, kFieldGreyDark, kFieldGrey);
    l.Stroke({{cx - 12, l.h - 12.0}, {cx, l.h - 9.0}, {cx + 12, l.h - 12.0}}, 5, 72);
    l.Polygon({{cx - 3, l.h - 9.0}, {cx + 3, l.h - 9.0}, {cx, l.h - 3.0}}, 72);
    // The blue cross.
    double bx = cx, by = l.h - 15.0;
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        l.Polygon({{bx, by}, {bx + std::cos(a - 0.35) * 5, by + std::sin(a - 0.35) * 5},
                   {bx + std::cos(a + 0.35) * 5, by + std::sin(a + 0.35) * 5}},
                  22);
    }
    l.Ellipse(cx, 30, 12, 18, kSkin);
    l.Polygon({{cx - 8, 42}, {cx + 8, 42}, {cx + 5, 49}, {cx - 5, 49}}, kSkin);
    // One eye narrowed in disdain, the other behind the monocle.
    l.Stroke({{cx - 9, 26}, {cx - 3, 26}}, 1.6, kInk);
    l.Stroke({{cx - 10, 22}, {cx - 2, 23}}, 1.6, 99);
    l.Circle(cx + 6, 26, 4.6, kInk);
    l.Circle(cx + 6, 26, 3.6, 187);
    l.Circle(cx + 6, 26, 1.4, kInk);
    l.Set(int(cx + 4), 24, kWhite);
    l.Line(int(cx + 10), 28, int(cx + 14), 44, 219);
    l.Stroke({{cx + 2, 21}, {cx + 10, 20}}, 1.6, 99);
    // A long nose, the scar, the moustache and a sneer.
    l.Polygon({{cx - 1, 25}, {cx + 1, 25}, {cx + 3, 35}, {cx - 2, 35}}, kSkinShade);
    l.Line(int(cx - 9), 31, int(cx - 5), 37, 196);
    l.Line(int(cx - 8), 33, int(cx - 6), 32, 196);
    Kaiser(l, cx, 38, 11, 100);
    l.Stroke({{cx - 3, 42}, {cx + 3, 41}}, 1.2, kInk);
    // The cap.
    l.Ellipse(cx, 11, 17, 6, kFieldGreyDark);
    l.Rect(int(cx - 13), 11, int(cx + 13), 16, kFieldGreyDark);
    l.Rect(int(cx - 13), 13, int(cx + 13), 16, 72);
    l.Polygon({{cx - 12, 16}, {cx + 12, 16}, {cx + 9, 20}, {cx - 9, 20}}, 130);
    l.Circle(cx, 14.5, 1.6, kWhite);
    l.Circle(cx, 10, 1.8, 220);
}

// The frame for portrait n (1..6), filling its pointer zone exactly. Each ace
// has his own background colour; the frames grow grander with the danger.
void Portrait(Canvas& c, int n, int x1, int y1, int x2, int y2) {
    static const uint8_t backs[7] = {0, 57, 85, 69, 104, 19, 78};
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    const int border = n >= 5 ? 6 : 5;
    const uint8_t frame = n == 6 ? 219 : n >= 4 ? 216 : 103;
    c.Rect(x1, y1, x2, y2, kInk);
    c.Rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, frame);
    c.Rect(x1 + 1, y1 + 1, x2 - 1, y1 + 1, Shade(frame, 3));
    c.Rect(x1 + 1, y1 + 1, x1 + 1, y2 - 1, Shade(frame, 2));
    c.Rect(x1 + 1, y2 - 1, x2 - 1, y2 - 1, Shade(frame, -3));
    c.Rect(x2 - 1, y1 + 1, x2 - 1, y2 - 1, Shade(frame, -3));
    c.Rect(x1 + border - 1, y1 + border - 1, x2 - border + 1, y2 - border + 1, Shade(frame, -4));
    c.Rect(x1 + border, y1 + border, x2 - border, y2 - border, kInk);
    Canvas pic(w - 2 * border - 2, h - 2 * border - 2, backs[n]);
    // A soft lighter patch behind the head.
    pic.Ellipse(pic.w / 2.0, pic.h * 0.45, pic.w * 0.42, pic.h * 0.42, Shade(backs[n], 2));
    Canvas sitter(pic.w, pic.h);
    switch (n) {
        case 1: Otto(sitter); break;
        case 2: Hans(sitter); break;
        case 3: Werner(sitter); break;
        case 4: Oscar(sitter); break;
        case 5: Gunther(sitter); break;
        default: Manfred(sitter); break;
    }
    sitter.EdgeShade(1, 0, -2);
    sitter.Outline(kInk);
    pic.Blit(sitter, 0, 0);
    c.Blit(pic, x1 + border + 1, y1 + border + 1);
    if (n == 6)
        for (auto [x, y] : {std::pair{x1 + 2, y1 + 2}, {x2 - 4, y1 + 2}, {x1 + 2, y2 - 4}, {x2 - 4, y2 - 4}}) {
            c.Rect(x, y, x + 2, y + 2, 72);
            c.Set(x, y, 204);
        }
}

// ---- the general (the animated figure at (302, 77)) ----

// Pose numbers are those of hq.dta: 0, 1 breathing; 6..10 the build-up to
// the sneeze; 2..5 the false alarm; 11..21 the sneeze and the recovery.
struct GeneralPose {
    double tilt = 0;     // head back (+) or forward (-), pixels
    int eyes = 0;        // 0 open, 1 shut, 2 wide
    int mouth = 0;       // 0 closed, 1 "ah" open, 2 ACHOO
    double capUp = 0;    // cap flying above its place
    double capTilt = 0;  // and askew
    bool monocle = true; // in the eye, else dangling on its cord
    bool hand = false;   // hand up to the face
    int nose = 0;        // 1 twitching
    int breath = 0;      // 1 chest out
    bool spray = false;
};

GeneralPose PoseOf(int k) {
    GeneralPose p;
    switch (k) {
        case 0: p.breath = 1; break;
        case 1: break;
        case 2: p.tilt = 2; p.eyes = 1; p.mouth = 1; break;      // hold it...
        case 3: p.tilt = 0; p.eyes = 2; p.nose = 1; break;       // ...gone?
        case 4: p.tilt = 2; p.eyes = 1; p.mouth = 1; p.nose = 1; break;  // no, here it comes
        case 5: p.tilt = 4; p.eyes = 1; p.mouth = 1; break;
        case 6: break;
        case 7: p.nose = 1; break;
        case 8: p.tilt = 1; p.nose = 1; p.eyes = 2; break;
        case 9: p.tilt = 3; p.eyes = 1; p.mouth = 1; break;
        case 10: p.tilt = 5; p.eyes = 1; p.mouth = 1; break;
        case 11: p.tilt = -4; p.eyes = 1; p.mouth = 2; p.capUp = 8; p.monocle = false; p.spray = true; break;
        case 12: p.tilt = -3; p.eyes = 1; p.mouth = 2; p.capUp = 16; p.capTilt = 0.4; p.monocle = false; p.spray = true; break;
        case 13: p.tilt = -1; p.eyes = 2; p.capUp = 20; p.capTilt = 0.9; p.monocle = false; break;
        case 14: p.eyes = 2; p.capUp = 14; p.capTilt = 1.4; p.monocle = false; break;
        case 15: p.eyes = 2; p.capUp = 2; p.capTilt = 0.35; p.monocle = false; break;
        case 16: p.eyes = 1; p.capTilt = 0.35; p.monocle = false; break;
        case 17: p.capTilt = 0.35; p.monocle = false; p.hand = true; break;
        case 18: p.capTilt = 0.35; p.hand = true; break;
        case 19: p.capTilt = 0.1; p.hand = true; break;
        case 20: p.breath = 1; break;
        default: break;
    }
    return p;
}

void DrawGeneral(Canvas& c, int k) {
    GeneralPose p = PoseOf(k);
    const double hx = 298 + p.tilt * 0.3, hy = 60 - p.tilt * 0.4;  // middle of the face
    Canvas l(c.w, c.h);
    // Tunic: broad, with a belly to match; red tabs, medals, the Sam Browne.
    l.Ellipse(302, 104 + p.breath * 0.5, 20 + p.breath, 24, 107);
    l.Rect(282, 84, 319, 118, 107);
    l.Ellipse(302, 86, 20, 12, 107);
    l.Line(290, 80, 314, 118, 99);
    l.Line(291, 80, 315, 118, 99);
    l.Rect(282, 100, 319, 102, 99);
    l.Rect(290, 76, 294, 80, 72);
    l.Rect(304, 76, 308, 80, 72);
    for (int i = 0; i < 3; ++i) {
        l.Rect(284 + i * 5, 88, 287 + i * 5, 90, i == 1 ? 22 : 72);
        l.Circle(285.5 + i * 5, 93, 1.6, 219);
    }
    for (int y = 92; y < 118; y += 6) l.Circle(299, y, 1, 219);
    // Arms: the left one on the desk, the right one busy in some poses.
    l.Ellipse(284, 104, 6, 12, 107);
    if (p.hand) {
        l.Stroke({{312, 90}, {306, 76}, {hx + 6, hy + 2}}, 6, 107);
        l.Circle(hx + 6, hy + 1, 3.5, kSkin);
    } else {
        l.Ellipse(316, 104, 6, 12, 107);
    }
    // Neck and head.
    l.Rect(int(hx - 6), int(hy + 8), int(hx + 6), 80, kSkin);
    l.Rect(290, 74, 310, 78, 107);
    l.Ellipse(hx, hy, 13, 14, kSkin);
    l.Circle(hx - 12, hy + 2, 3, kSkin);
    l.Circle(hx - 5, hy + 5, 3.5, kCheek);
    // Nose: a magnificent red one, twitching.
    l.Circle(hx - 11 - p.nose, hy + 1 - p.nose * 0.5, 4.5, 76);
    l.Set(int(hx - 12 - p.nose), int(hy - 1), 204);
    // Eyes.
    if (p.eyes == 1) {
        ClosedEye(l, hx - 3, hy - 3, 2.6);
    } else {
        Eye(l, hx - 3, hy - 4, p.eyes == 2 ? 3 : 2.4, -0.6, 0);
    }
    l.Stroke({{hx - 7, hy - 9 + (p.eyes == 2 ? -1 : 0)}, {hx + 1, hy - 9}}, 2, kWhite);
    if (p.monocle) {
        l.Circle(hx + 3, hy - 4, 3.8, kInk);
        l.Circle(hx + 3, hy - 4, 2.8, 187);
        if (p.eyes == 1)
            ClosedEye(l, hx + 3, hy - 3, 2.2);
        else
            l.Circle(hx + 2, hy - 4, 1.2, kInk);
        l.Stroke({{hx + 6, hy - 3}, {hx + 9, hy + 8}, {hx + 8, hy + 14}}, 1, 219);
    } else {
        if (p.eyes == 1)
            ClosedEye(l, hx + 3, hy - 3, 2.2);
        else
            Eye(l, hx + 3, hy - 4, p.eyes == 2 ? 3 : 2.4, -0.6, 0);
        double my = hy + 16 + (k % 2);
        l.Stroke({{hx + 6, hy - 2}, {hx + 7, my - 3}}, 1, 219);
        l.Circle(hx + 7, my, 2.8, kInk);
        l.Circle(hx + 7, my, 1.8, 187);
    }
    // Mouth and the walrus moustache over it.
    if (p.mouth == 1) l.Ellipse(hx - 4, hy + 9, 3, 3, 64);
    if (p.mouth == 2) {
        l.Ellipse(hx - 5, hy + 9, 5, 4, 64);
        l.Rect(int(hx - 8), int(hy + 6), int(hx - 2), int(hy + 7), kWhite);
    }
    Walrus(l, hx - 6, hy + 6, 7, kWhite);
    // The cap with its red band and peak, knocked off by the sneeze.
    Canvas cap(40, 20);
    cap.Ellipse(20, 7, 15, 5, 107);
    cap.Rect(5, 7, 35, 11, 107);
    cap.Rect(5, 9, 35, 11, 72);
    cap.Polygon({{4, 11}, {22, 11}, {18, 14}, {2, 14}}, 130);
    cap.Circle(20, 10, 1.6, 219);
    if (p.capTilt != 0) cap = cap.Rotated(-p.capTilt);
    l.Blit(cap, int(hx - cap.w / 2.0 - 1), int(hy - 20 - p.capUp - (cap.h - 20) / 2.0));
    l.Outline(kInk);
    if (p.spray)
        for (int i = 0; i < 5; ++i) {
            double a = kPi - 0.5 + i * 0.25;
            double r0 = 14 + (k - 11) * 4;
            l.Circle(hx - 6 + std::cos(a) * r0, hy + 9 + std::sin(a) * r0 * 0.8, 1, 183);
        }
    c.Blit(l, 0, 0);
}

// The room: green striped wallpaper, a map of the front behind the general,
// his desk, the portraits and the brass plate round the caption strip.
Canvas Room() {
    Canvas c = HeadquartersWall();
    // Dado rail and the wainscot below it.
    c.Rect(0, 160, 319, 199, 100);
    c.Rect(0, 160, 319, 162, 104);
    c.Rect(0, 163, 319, 163, 97);
    for (int x = 10; x < 320; x += 40) c.Rect(x, 166, x + 30, 196, 101);
    // The map of the front, pinned up behind the general.
    c.Rect(250, 14, 318, 70, kInk);
    c.Rect(251, 15, 317, 69, 238);
    c.Stroke({{262, 18}, {266, 30}, {260, 44}, {268, 56}, {264, 68}}, 2, 72);
    c.Stroke({{276, 20}, {282, 34}, {276, 48}}, 1, 20);
    c.Circle(292, 24, 3, 41);
    c.Circle(254, 50, 2, 41);
    for (auto [x, y] : {std::pair{253, 17}, {315, 17}, {253, 67}, {315, 67}}) c.Set(x, y, 72);
    // Portraits in their zones.
    const int zones[6][4] = {{15, 18, 84, 82}, {95, 18, 160, 82}, {172, 18, 240, 82},
                             {15, 90, 84, 152}, {95, 90, 160, 152}, {172, 90, 240, 152}};
    for (int i = 0; i < 6; ++i) Portrait(c, i + 1, zones[i][0], zones[i][1], zones[i][2], zones[i][3]);
    // The brass plate round the caption strip (the game fills 22..240,
    // 172..192 with white and writes the caption in it).
    c.RoundRect(17, 167, 245, 197, 4, kInk);
    c.RoundRect(18, 168, 244, 196, 3, 218);
    c.Rect(20, 169, 242, 169, 222);
    c.Rect(20, 195, 242, 195, 211);
    c.Rect(21, 171, 241, 193, kInk);
    c.Rect(22, 172, 240, 192, 255);
    for (int x : {19, 243}) c.Set(x, 182, 211);
    // The desk.
    Inked(c, [](Canvas& l) {
        l.Rect(252, 118, 319, 124, 103);
        l.Rect(256, 124, 319, 190, 100);
        l.Rect(262, 132, 300, 150, 101);
        l.Rect(262, 158, 300, 176, 101);
        l.Circle(281, 141, 1.6, 219);
        l.Circle(281, 167, 1.6, 219);
    });
    c.Rect(252, 118, 319, 118, 106);
    return c;
}

// Things on the desk, in front of the general's arms.
void DeskTop(Canvas& c) {
    Inked(c, [](Canvas& l) {
        l.Rect(258, 112, 272, 117, 252);
        l.Rect(260, 110, 274, 115, 246);
        l.Rect(276, 111, 281, 117, 20);
        l.Rect(277, 109, 280, 110, 130);
        l.Stroke({{279, 109}, {284, 100}}, 1, 252);
    });
}

}  // namespace

Canvas HeadquartersWall() {
    Canvas c(320, 200, kWall);
    for (int x = 3; x < 320; x += 10) c.Rect(x, 0, x + 1, 163, kWallStripe);
    c.Rect(0, 0, 319, 3, kWallDark);
    return c;
}

MK_GENERATOR(GenHeadquarters, "pilotpic.scn") {
    Canvas background = Room();
    Canvas screen = background;
    DrawGeneral(screen, 1);
    DeskTop(screen);
    out.WriteData("pilotpic.scn", EncodeScreen(screen));

    std::vector<Canvas> frames = AnimationFrames(background, screen, 302, 77, 22, [](Canvas& c, int k) {
        DrawGeneral(c, k);
        DeskTop(c);
    });
    BankBuilder bank(22);
    for (const Canvas& f : frames) bank.Add(f);
    auto bytes = bank.Build();
    if (bytes.size() > 45312) throw std::runtime_error("hq.dta is over 45,312 bytes: " + std::to_string(bytes.size()));
    out.WriteData("hq.dta", bytes);
}

}  // namespace mk
