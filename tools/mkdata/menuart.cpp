// MenuArtBank: the menu pointer, the flight status bar, the bomb icon, the
// orders sheet, the ornate frame and the banner plate.
#include <cmath>

#include "cartoon.h"
#include "paint.h"

namespace mk {

namespace {

// Colours of the brass and wood fittings shared by these pictures.
constexpr uint8_t kBrassDark = 210, kBrass = 215, kBrassLight = 219, kBrassShine = 222;
constexpr uint8_t kWoodDark = 99, kWood = 103, kWoodGrain = 101, kWoodLight = 106;
constexpr uint8_t kPaper = 238, kPaperShade = 235, kCream = 246;

const std::map<std::string, Canvas>& Sprites() {
    static const std::map<std::string, Canvas> s = ReadSprites("menuart.txt");
    return s;
}

// The little capitals of the status bar's labels, one pixel apart.
void StampLabel(Canvas& c, int x, int y, const std::string& text, uint8_t colour) {
    for (char ch : text) {
        Canvas g = Sprites().at(std::string(1, ch));
        g.Replace(255, colour);
        c.Blit(g, x, y);
        x += g.w + 1;
    }
}

// A recess let into a panel: dark inside, shadowed along its top and left
// edges, lit along the bottom and right.
void Recess(Canvas& c, int x1, int y1, int x2, int y2, uint8_t inside) {
    c.Rect(x1, y1, x2, y2, kInk);
    c.Rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, inside);
    c.Rect(x1 + 1, y2 + 1, x2 + 1, y2 + 1, kBrassShine);
    c.Rect(x2 + 1, y1 + 1, x2 + 1, y2 + 1, kBrassShine);
}

// The whole strip across the top of the flight screen, 320 x 20: a wooden
// dashboard with brass trims, the bomb rack (icons hang from its hooks at
// x 15 + 10k, rows 2..16), the damage gauge (the game fills x 135..186, rows
// 8..14 in red from the left), and the score window (digits at x 245..283,
// rows 6..14, in black).
Canvas StatusBar() {
    Canvas c(320, 20, kWood);
    // Wood grain: long thin streaks, a few per row band.
    const int grain[][3] = {{4, 0, 70},    {4, 120, 210}, {6, 40, 150},  {6, 230, 300}, {9, 10, 60},
                            {9, 170, 260}, {11, 80, 190}, {11, 270, 318}, {13, 0, 50}, {13, 140, 240},
                            {15, 60, 130}, {15, 200, 310}};
    for (auto& g : grain) c.Rect(g[1], g[0], g[2], g[0], kWoodGrain);
    c.Rect(0, 3, 319, 3, kWoodLight);
    c.Rect(0, 16, 319, 16, kWoodDark);
    // Brass trims along the top and the bottom, riveted.
    c.Rect(0, 0, 319, 0, kBrassShine);
    c.Rect(0, 1, 319, 1, kBrassLight);
    c.Rect(0, 2, 319, 2, kBrass);
    c.Rect(0, 17, 319, 17, kBrassLight);
    c.Rect(0, 18, 319, 18, kBrassDark);
    c.Rect(0, 19, 319, 19, kInk);
    for (int x = 4; x < 320; x += 16) {
        c.Set(x, 1, kBrassDark);
        c.Set(x + 8, 17, kBrass - 3);
    }

    // The left end: the squadron's roundel.
    c.Circle(6.5, 10, 5.5, kInk);
    c.Circle(6.5, 10, 4.5, 20);
    c.Circle(6.5, 10, 3, 255);
    c.Circle(6.5, 10, 1.6, 72);

    // The bomb rack: a dark recess with eight hooks on a rail.
    Recess(c, 12, 1, 95, 17, 131);
    c.Rect(13, 2, 94, 2, 135);
    for (int k = 0; k < 8; ++k) {
        int x = 19 + 10 * k;
        c.Rect(x - 1, 2, x, 3, kBrassLight);
        c.Set(x, 4, kBrass);
    }

    // The damage gauge: the label, a cream slot with ticks, a skull at the
    // far end for when it is full.
    StampLabel(c, 102, 8, "DAMAGE", 1);
    Recess(c, 134, 7, 187, 15, kCream);
    for (int x = 139; x <= 186; x += 5) c.Rect(x, 13, x, 14, 121);
    for (int x = 144; x <= 186; x += 10) c.Rect(x, 11, x, 14, 121);
    {
        Canvas skull(9, 10);
        skull.Circle(4.5, 3.8, 3.8, 253);
        skull.Rect(2, 6, 6, 8, 253);
        skull.Set(3, 4, kInk);
        skull.Set(2, 4, kInk);
        skull.Set(6, 4, kInk);
        skull.Set(7, 4, kInk);
        skull.Set(4, 6, kInk);
        skull.Set(3, 8, 120);
        skull.Set(5, 8, 120);
        skull.Outline(kInk);
        c.Blit(skull, 188, 5);
    }

    // The score window: white paper behind glass, with its label.
    StampLabel(c, 213, 8, "SCORE", 1);
    Recess(c, 239, 3, 289, 16, 253);
    c.Rect(240, 4, 288, 4, 247);

    // The right end: a little altimeter dial.
    c.Circle(306.5, 10, 7, kInk);
    c.Circle(306.5, 10, 6, kBrassLight);
    c.Circle(306.5, 10, 4.8, kCream);
    for (int a = 0; a < 8; ++a) {
        double t = a * 3.14159265 / 4;
        c.Set(int(std::lround(306 + 4 * std::cos(t))), int(std::lround(10 + 4 * std::sin(t))), kInk);
    }
    c.Line(306, 10, 309, 7, 72);
    c.Set(306, 10, kInk);
    return c;
}

Canvas Bomb() { return Sprites().at("bomb"); }

// The orders sheet, 232 x 142, drawn centred at (131, 87): a cream order form
// pinned to the wall, headed "Mission Objectives:", with ruled lines under the
// six places the orders are written (pen x 30, y 44 + 16k in screen terms),
// a red rubber stamp and the general's signature at the foot.
Canvas OrdersSheet() {
    Canvas c(232, 142);
    // The sheet, a little askew, with a shadow and a dog-eared corner. It
    // spans the image's whole width: the longest order ("Destroy observation
    // balloon") ends 6 pixels short of its right edge.
    Pts sheet = {{1, 3}, {230, 1}, {230, 122}, {213, 139}, {2, 139}};
    Canvas paper(232, 142);
    paper.Polygon(sheet, kPaper);
    Canvas shadow = paper;
    shadow.Silhouette(130);
    c.Blit(shadow, 3, 2);
    c.Blit(paper, 0, 0);
    c.Polygon({{230, 122}, {213, 139}, {215, 124}}, 244);
    c.Line(215, 124, 230, 122, kPaperShade);
    c.Line(215, 124, 213, 139, kPaperShade);
    c.Outline(kInk);
    // Where the sheet leaves the portrait frames under it uncovered (its
    // askew edges and the dog-ear), the bare wallpaper shows instead.
    const Canvas wall = HeadquartersWall();
    const int left = 131 - c.w / 2, top = 87 - c.h / 2;  // where the game centres it
    for (int y = 18 - top; y <= 152 - top; ++y)
        for (int x = 15 - left; x <= 240 - left; ++x)
            if (c.Get(x, y) == 0) c.Set(x, y, wall.Get(x + left, y + top));
    // Ruled lines under the six lines of orders (baselines at sheet y 32 + 16k).
    for (int k = 0; k < 6; ++k) {
        int y = 34 + 16 * k;
        for (int x = 6; x <= 227; ++x)
            if (c.Get(x, y) == kPaper) c.Set(x, y, 156);
    }
    // The heading, in bold, underlined twice.
    StampTextCentred(c, 120, 11, "Mission Objectives:", 17);
    StampTextCentred(c, 121, 11, "Mission Objectives:", 17);
    c.Rect(30, 19, 202, 19, 17);
    c.Rect(30, 21, 202, 21, 17);
    // The drawing pin.
    c.Circle(12, 10, 4, kInk);
    c.Circle(12, 10, 3, 74);
    c.Set(11, 9, 204);
    c.Set(12, 8, 206);
    // A coffee ring, the general's signature and the red stamp.
    c.Ring(180, 118, 15, 12, 2, 219);
    for (int x = 0; x < 232; ++x)
        for (int y = 100; y < 142; ++y)
            if (c.Get(x, y) == 219 && (x < 166 || c.Get(x, y + 2) == 0)) c.Set(x, y, kPaper);
    c.Stroke(Curve({140, 130}, {146, 112}, {152, 128}), 1.2, 17);
    c.Stroke(Curve({152, 128}, {158, 118}, {163, 127}), 1.2, 17);
    c.Stroke(Curve({163, 127}, {170, 117}, {177, 126}), 1.2, 17);
    c.Stroke(Curve({177, 126}, {190, 121}, {204, 122}), 1.2, 17);
    c.Stroke({{138, 133}, {200, 131}}, 1, 17);
    Canvas stamp(104, 22);
    stamp.Rect(0, 0, 103, 21, 72);
    stamp.Rect(2, 2, 101, 19, 0);
    StampTextCentred(stamp, 56, 11, "TOP SECRET", 72);
    StampTextCentred(stamp, 57, 11, "TOP SECRET", 72);
    c.Blit(stamp, 14, 114);
    return c;
}

// The colour of the gilt moulding at a depth d (0 = the outer edge) into a
// frame band 17 pixels deep.
uint8_t GiltProfile(int d) {
    static const uint8_t profile[17] = {kInk, 211, 218, 222, 219, 214, 209, 209, 209, 209, 212, 217, 221, 218, 213, 208, kInk};
    return profile[std::clamp(d, 0, 16)];
}

// The ornate frame of the pilot and result screens, 208 x 114, drawn centred
// at (160, 68): a carved gilt frame around the picture window (screen x
// 73..246, y 27..105, left transparent), rosettes at the corners, a crown at
// the top and the King's cypher at the foot.
Canvas OrnateFrame() {
    const int W = 208, H = 114, left = 17, top = 16, right = 190, bottom = 94;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (x >= left && x <= right && y >= top && y <= bottom) continue;
            // Depth into the band from the nearest outer edge, the bottom band
            // stretched over its 19 rows.
            int dl = x, dr = W - 1 - x, dt = y, db = (H - 1 - y) * 16 / 18;
            int d = std::min({dl, dr, dt, db});
            uint8_t col = GiltProfile(d);
            // Light from the top left: top and left sides a step lighter, the
            // bottom and right a step darker; inner sides the other way round.
            bool outerLit = d == dl || d == dt;
            if (col != kInk) col = Shade(col, (d < 8) == outerLit ? 1 : -2);
            c.Set(x, y, col);
        }
    // Beads along the middle channel.
    for (int x = 10; x < W - 10; x += 4) {
        c.Set(x, 7, 221);
        c.Set(x, 8, 216);
        c.Set(x, H - 1 - 8, 218);
        c.Set(x, H - 1 - 9, 214);
    }
    for (int y = 10; y < H - 10; y += 4) {
        c.Set(7, y, 221);
        c.Set(8, y, 216);
        c.Set(W - 1 - 7, y, 218);
        c.Set(W - 1 - 8, y, 214);
    }
    // Rosettes at the corners.
    auto rosette = [&](double cx, double cy) {
        Canvas r(19, 19);
        for (int k = 0; k < 6; ++k) {
            double a = k * 3.14159265 / 3;
            r.Circle(9.5 + 5 * std::cos(a), 9.5 + 5 * std::sin(a), 3.2, 219);
        }
        r.Circle(9.5, 9.5, 4.5, 214);
        r.Circle(9.5, 9.5, 2.6, 72);
        r.Set(8, 8, 204);
        r.EdgeShade(-1, -1, 3);
        r.EdgeShade(1, 1, -4);
        r.Outline(kInk);
        c.Blit(r, int(cx) - 9, int(cy) - 9);
    };
    rosette(8, 8);
    rosette(W - 9, 8);
    rosette(8, H - 10);
    rosette(W - 9, H - 10);
    // The crown over the top band.
    {
        Canvas cr(30, 16);
        cr.Polygon({{2, 13}, {1, 4}, {8, 9}, {15, 1}, {22, 9}, {29, 4}, {28, 13}}, 219);
        cr.Rect(2, 11, 27, 14, 214);
        cr.Circle(1.5, 3.5, 1.6, 222);
        cr.Circle(15, 1.5, 1.6, 222);
        cr.Circle(28.5, 3.5, 1.6, 222);
        cr.Circle(8.5, 12.5, 1.4, 72);
        cr.Circle(15, 12.5, 1.4, 20);
        cr.Circle(21.5, 12.5, 1.4, 72);
        cr.EdgeShade(-1, -1, 3);
        cr.Outline(kInk);
        c.Blit(cr, W / 2 - 16, 0);
    }
    // The cypher plaque in the bottom band.
    {
        Canvas pl(40, 17);
        pl.Ellipse(20, 8.5, 19.5, 8, 214);
        pl.Ellipse(20, 8.5, 17, 6.2, kCream);
        StampTextCentred(pl, 25, 8, "GR", 17);
        pl.Outline(kInk);
        c.Blit(pl, W / 2 - 21, H - 18);
    }
    return c;
}

// The brass plate, 232 x 16, that carries a line of black text centred on it
// (menu items, headings, the names of the medals).
Canvas BannerPlate() {
    Canvas c(232, 16);
    c.RoundRect(0, 0, 231, 15, 6, kInk);
    c.RoundRect(1, 1, 230, 14, 5, 220);
    c.RecolourV(220, 1, 14, 223, 216);
    c.RoundRect(4, 3, 227, 12, 3, 221);
    c.RecolourV(221, 3, 12, 222, 220);
    c.Rect(6, 2, 225, 2, 223);
    c.Rect(6, 13, 225, 13, 213);
    auto screw = [&](int x) {
        c.Circle(x + 0.5, 8, 2.6, 211);
        c.Circle(x + 0.5, 8, 1.8, 218);
        c.Line(x - 1, 9, x + 2, 7, 209);
    };
    screw(7);
    screw(223);
    return c;
}

}  // namespace

MK_GENERATOR(GenMenuArt, "MenuArtBank") {
    BankBuilder bank(7);
    Canvas bar = StatusBar();
    bank.Add(ReadSprites("pointer.txt").at("pointer"));
    bank.Add(bar.Crop(0, 0, 159, 19));
    bank.Add(bar.Crop(160, 0, 319, 19));
    bank.Add(Bomb());
    bank.Add(OrdersSheet());
    bank.Add(OrnateFrame());
    bank.Add(BannerPlate());
    out.WriteBank("MenuArtBank", bank.Build());
}

}  // namespace mk
