// fame.scn: the hall of fame, a roll of honour on parchment in a gilt frame
// on the mess's panelled wall, under the lettering "HALL OF FAME". The game
// writes six rows on it (names at x 40, scores at x 250, from y 92 in steps
// of 16, dark grey). A bugler in the top left corner sounds a fanfare (the
// frames live in main.dta).
#include <cmath>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

constexpr uint8_t kPanel = 101, kPanelLight = 104, kPanelDark = 99;
constexpr uint8_t kParchment = 236, kParchmentEdge = 233;
constexpr uint8_t kSkin = 201;

Canvas FameScreen() {
    Canvas c(320, 200, kPanel);
    // Panelled wall: raised panels with light and dark edges.
    for (int px = 4; px < 320; px += 52)
        for (int py : {4, 104}) {
            c.Rect(px, py, px + 46, py + 92, kPanelLight);
            c.Rect(px + 2, py + 2, px + 44, py + 90, kPanel);
            c.Rect(px + 2, py + 90, px + 46, py + 92, kPanelDark);
            c.Rect(px + 44, py + 2, px + 46, py + 92, kPanelDark);
        }
    c.Rect(0, 0, 319, 1, kPanelDark);
    c.Rect(0, 196, 319, 199, kPanelDark);

    // The gilt frame and the parchment roll.
    c.Rect(12, 76, 307, 191, kInk);
    c.Rect(13, 77, 306, 190, 218);
    c.Rect(13, 77, 306, 78, 222);
    c.Rect(13, 77, 14, 190, 221);
    c.Rect(13, 189, 306, 190, 211);
    c.Rect(305, 77, 306, 190, 212);
    c.Rect(17, 81, 302, 186, 214);
    c.Rect(19, 83, 300, 184, kInk);
    c.Rect(20, 84, 299, 183, kParchment);
    c.Rect(20, 84, 299, 85, kParchmentEdge);
    c.Rect(20, 182, 299, 183, kParchmentEdge);
    // A ruled line under each row, and the rank in red before it.
    for (int i = 0; i < 6; ++i) {
        int y = 92 + 16 * i;
        c.Rect(36, y + 6, 292, y + 6, 229);
        StampText(c, 28, y, std::string(1, char('1' + i)), 72);
    }
    // Corner flourishes of the frame.
    for (auto [x, y] : {std::pair{15, 79}, {304, 79}, {15, 188}, {304, 188}}) {
        c.Circle(x + 0.5, y + 0.5, 4, kInk);
        c.Circle(x + 0.5, y + 0.5, 3, 221);
        c.Set(x, y, 72);
    }

    // The heading in big gilt lettering, with laurels either side.
    LetterStyle st;
    st.height = 20;
    st.stroke = 6;
    st.gap = 2;
    st.arch = 4;
    st.fills = {219};
    st.shadeRange = 3;
    st.depth = 3;
    st.extrude = 97;
    Canvas head = Lettering("HALL OF FAME", st);
    c.Blit(head, 160 - head.w / 2, 44 - head.h / 2);
    // A laurel branch: a curved stem with pointed leaves on both sides.
    auto laurel = [&](double cx, double dir) {
        Canvas l(c.w, c.h);
        const double r = 20, cy = 40;
        l.Stroke(Arc(cx, cy, r, r, dir > 0 ? -1.2 : kPi + 1.2, dir > 0 ? 1.3 : kPi - 1.3, 14), 1.4, 34);
        for (int i = 0; i < 7; ++i) {
            double a = -1.0 + i * 0.36;
            double ang = dir > 0 ? a : kPi - a;
            double x = cx + std::cos(ang) * r, y = cy + std::sin(ang) * r;
            double tx = -std::sin(ang) * dir, ty = std::cos(ang) * dir;  // along the stem, downwards
            for (int side : {-1, 1}) {
                double nx = std::cos(ang) * side, ny = std::sin(ang) * side;
                double lx = x + nx * 4 - tx * 2, ly = y + ny * 4 - ty * 2;
                l.Polygon({{x, y}, {lx + nx * 1.6 - tx * 2, ly + ny * 1.6 - ty * 2}, {lx - tx * 5, ly - ty * 5},
                           {lx - nx * 1.6 - tx * 2, ly - ny * 1.6 - ty * 2}},
                          side > 0 ? 38 : 36);
            }
        }
        l.Outline(kInk);
        c.Blit(l, 0, 0);
    };
    laurel(34, -1);
    laurel(286, 1);
    return c;
}

// The bugler's poses: 0 at ease, 1 bugle raised, 2 blowing, then 3..5 the
// big note, the bugle's tassel flying and the notes drifting off.
void BuglerPose(Canvas& c, int k) {
    const double x = 52, y = 14;  // middle of his face
    Canvas l(c.w, c.h);
    // Body and cap.
    l.RoundRect(int(x - 6), int(y + 6), int(x + 6), int(y + 14), 2, 107);
    l.Rect(int(x - 6), int(y + 9), int(x + 6), int(y + 10), 104);
    bool blowing = k >= 2;
    l.Circle(x, y, 6, kSkin);
    if (blowing) l.Circle(x + 4, y + 2, 3, 203);
    l.Ellipse(x, y - 5, 6.5, 2.5, 107);
    l.Rect(int(x - 6), int(y - 4), int(x + 6), int(y - 3), 104);
    l.Set(int(x + 2), int(y - 1), kInk);
    l.Set(int(x - 2), int(y - 1), kInk);
    if (!blowing) l.Line(int(x), int(y + 3), int(x + 3), int(y + 3), 97);
    // The bugle: down at his side, or raised and blown, its bell to the right.
    if (k == 0) {
        l.Stroke({{x + 7, y + 9}, {x + 11, y + 12}}, 1.6, 219);
        l.Polygon({{x + 10, y + 10}, {x + 14, y + 9}, {x + 14, y + 15}}, 221);
    } else {
        double tilt = k == 1 ? 2 : -2 + (k >= 3 ? -1 : 0);
        l.Stroke({{x + 5, y + 3}, {x + 14, y + 3 + tilt / 2}}, 1.6, 219);
        l.Polygon({{x + 13, y + 3 + tilt / 2}, {x + 19, y - 1 + tilt}, {x + 19, y + 7 + tilt}}, 221);
        l.Ellipse(x + 9, y + 6, 3, 1.6, 219);
        l.Stroke({{x + 6, y + 12}, {x + 9, y + 6}}, 2.4, 107);
        l.Circle(x + 9, y + 5.5, 1.6, kSkin);
    }
    l.Outline(kInk);
    c.Blit(l, 0, 0);
    // Notes of the fanfare.
    auto note = [&](double nx, double ny) {
        c.Circle(nx, ny, 1.5, kInk);
        c.Line(int(nx + 1), int(ny), int(nx + 1), int(ny - 5), kInk);
        c.Line(int(nx + 1), int(ny - 5), int(nx + 3), int(ny - 4), kInk);
    };
    if (k >= 2) note(x + 22, y + 2 - (k - 2));
    if (k >= 3) note(x + 27, y - 2 - (k - 3));
    if (k >= 4) note(x + 31, y + 4 - (k - 4) * 2);
    if (k >= 5) note(x + 36, y - 4);
}

}  // namespace

std::vector<Canvas> FameBuglerFrames() {
    Canvas background = FameScreen(), screen = background;
    BuglerPose(screen, 0);
    return AnimationFrames(background, screen, 55, 14, 6, BuglerPose);
}

MK_GENERATOR(GenFame, "fame.scn") {
    Canvas screen = FameScreen();
    BuglerPose(screen, 0);
    out.WriteData("fame.scn", EncodeScreen(screen));
}

}  // namespace mk
