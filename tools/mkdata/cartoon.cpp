/*
 * Draws cartoon lettering and a biplane, and cuts animation frames, all by painting on Canvas
 * objects where pixel value 0 counts as empty. Lettering works in two passes, first fixing the
 * position of each character, then painting every letter on its own small canvas and pasting it
 * into the line. DrawBiplane paints back to front on a spare canvas before pasting the result onto
 * the caller's. AnimationFrames renders all poses at full screen size first, because the common
 * frame box is known only once every pose has been compared with the screen.
 */
#include "cartoon.h"

#include <cmath>
#include <algorithm>
#include <map>

namespace mk {

namespace {

// A letter as pen paths through the middle of its strokes. y grows downwards, from 0 at the cap
// line to 10 at the foot.
struct LetterShape {
    // The stroke thickness is not included, so `I` can be 0 wide and still take up one stroke
    // width when laid out.
    double width;  // of the centre lines, in units of a 10-unit cap height
    std::vector<Pts> strokes;
};

// Appending makes one continuous path: the pen runs straight from the last point of `a` to the
// first of `b`. Taking `a` by value lets calls be nested on temporaries.
Pts Join(Pts a, const Pts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built on the first call and then shared, so the returned reference stays valid. A
// new letter needs an entry here before Lettering can use it.
const std::map<char, LetterShape>& Shapes() {
    static const std::map<char, LetterShape> shapes = {
        {'A', {7, {{{0, 10}, {3.5, 0}, {7, 10}}, {{1.6, 6.4}, {5.4, 6.4}}}}},
        {'D', {6.5, {Join(Join({{0, 10}, {0, 0}, {2, 0}}, Arc(2, 5, 4.5, 5, -kPi / 2, kPi / 2)), {{0, 10}})}}},
        {'E', {5.2, {{{5.2, 0}, {0, 0}, {0, 10}, {5.2, 10}}, {{0, 5}, {4.2, 5}}}}},
        {'G', {7, {Join(Arc(3.5, 5, 3.5, 5, -0.8, -2 * kPi + 0.25, 24), {{7, 5.4}, {4.2, 5.4}})}}},
        {'I', {0, {{{0, 0}, {0, 10}}}}},
        {'K', {5.6, {{{0, 0}, {0, 10}}, {{5.6, 0}, {0.4, 6}}, {{2.2, 4.4}, {5.8, 10}}}}},
        {'L', {5, {{{0, 0}, {0, 10}, {5, 10}}}}},
        {'M', {8, {{{0, 10}, {0.4, 0}, {4, 6.5}, {7.6, 0}, {8, 10}}}}},
        {'N', {6, {{{0, 10}, {0, 0}, {6, 10}, {6, 0}}}}},
        {'O', {7.6, {Arc(3.8, 5, 3.8, 5, 0, 2 * kPi, 28)}}},
        {'R', {5.8, {Join(Join({{0, 10}, {0, 0}, {2.8, 0}}, Arc(2.8, 2.7, 2.7, 2.7, -kPi / 2, kPi / 2)), {{0, 5.4}}),
                     {{2.6, 5.4}, {5.8, 10}}}}},
        {'S', {6, {Join(Arc(3, 2.6, 2.9, 2.6, -0.4, -3 * kPi / 2, 14), Arc(3, 7.5, 3, 2.5, -kPi / 2, kPi - 0.4, 14))}}},
        {'V', {7, {{{0, 0}, {3.5, 10}, {7, 0}}}}},
        {'W', {9.4, {{{0, 0}, {2.3, 10}, {4.7, 3.2}, {7.1, 10}, {9.4, 0}}}}},
        {'Y', {6.4, {{{0, 0}, {3.2, 5}, {6.4, 0}}, {{3.2, 5}, {3.2, 10}}}}},
        {'`', {0.6, {{{0.6, -0.4}, {0, 3}}}}},
        {'H', {6, {{{0, 0}, {0, 10}}, {{6, 0}, {6, 10}}, {{0, 5}, {6, 5}}}}},
        {'F', {5, {{{5, 0}, {0, 0}, {0, 10}}, {{0, 5}, {4, 5}}}}},
        {'U', {6.4, {Join({{0, 0}, {0, 6.8}}, Join(Arc(3.2, 6.8, 3.2, 3.2, kPi, 0, 12), {{6.4, 0}}))}}},
        {'C', {6.6, {Arc(3.8, 5, 3.8, 5, -0.75, -2 * kPi + 0.75, 24)}}},
        {'T', {6.4, {{{0, 0}, {6.4, 0}}, {{3.2, 0}, {3.2, 10}}}}},
        {'P', {5.8, {Join(Join({{0, 10}, {0, 0}, {2.8, 0}}, Arc(2.8, 2.8, 2.8, 2.8, -kPi / 2, kPi / 2)), {{0, 5.6}})}}},
    };
    return shapes;
}

}  // namespace

Canvas Lettering(const std::string& text, const LetterStyle& st) {
    const double u = st.height / 10;  // pixels per unit
    // The margin leaves room for the half stroke outside the centre lines, the outline and the
    // extrusion.
    const double pad = st.stroke + 4 + st.depth;
    // Lay the letters out first to know the width.
    std::vector<double> xs;
    double x = pad;
    for (char ch : text) {
        if (ch == ' ') {
            // xs keeps one entry per character so that both loops can use the same index; -1 marks
            // a space for the drawing loop to skip.
            xs.push_back(-1);
            x += 3.2 * u + st.gap;
            continue;
        }
        // at() throws std::out_of_range for a character with no shape, lower case included.
        const LetterShape& sh = Shapes().at(ch);
        xs.push_back(x);
        // With height 30, stroke 7 and gap 2, u is 3, so an `I` advances 0 + 7 + 2 = 9 pixels and
        // a space 9.6 + 2 = 11.6.
        x += sh.width * u + st.stroke + st.gap;
    }
    double total = x - st.gap + pad;
    Canvas line(int(std::ceil(total)), int(std::ceil(st.height + 2 * pad + st.arch + 2 * st.bob)));
    // The highest possible top is base - arch - bob = pad, and the lowest is base + bob, which is
    // why the canvas height adds arch once and bob twice.
    const double base = pad + st.arch + st.bob;  // top of a letter at the ends of the line
    int index = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (xs[i] < 0) continue;
        const LetterShape& sh = Shapes().at(text[i]);
        // The margin of stroke + 2 on each side, also used for ox and oy, keeps thick strokes from
        // being cut off.
        Canvas g(int(sh.width * u + st.stroke * 2 + 4), int(st.height + st.stroke * 2 + 4));
        double ox = st.stroke + 2, oy = st.stroke + 2;
        for (const Pts& s : sh.strokes) {
            Pts p;
            for (auto [px, py] : s) p.push_back({ox + px * u, oy + py * u});
            g.Stroke(p, st.stroke, 2);
        }
        // index counts letters only, so spaces do not upset the alternation of lean, bob and
        // colour. The first letter gets -1, which raises it by bob.
        const double sign = (index % 2) ? 1 : -1;
        if (st.tilt != 0) g = g.Rotated(st.tilt * sign);
        // Letters along a gentle arch: the middle of the line stands highest.
        double mid = xs[i] + sh.width * u / 2 + st.stroke / 2;
        // t runs from -1 at the left end of the line through 0 in the middle to 1 at the right.
        // With arch 8, a letter at t = 0.5 is raised by 8 * (1 - 0.25) = 6 pixels.
        double t = (mid - total / 2) / (total / 2);
        double top = base - st.arch * (1 - t * t) + st.bob * sign;
        Canvas fill = g;
        // fills needs at least one colour, since its size is the divisor.
        uint8_t col = st.fills[index % st.fills.size()];
        // The strokes were drawn in index 2 as a placeholder, which now becomes the letter's own
        // colour.
        fill.Replace(2, col);
        // The fill brightens towards the top of each letter.
        fill.RecolourV(col, int(oy), int(oy + st.height), Shade(col, st.shadeRange), col);
        int gx = int(std::lround(xs[i] - ox + st.stroke / 2)), gy = int(std::lround(top - oy + st.stroke / 2));
        // Rotation may change the canvas size; taking off half the difference keeps the letter
        // centred on its place.
        gx -= (g.w - int(sh.width * u + st.stroke * 2 + 4)) / 2;
        gy -= (g.h - int(st.height + st.stroke * 2 + 4)) / 2;
        // Shading before the letter is pasted gives it edges of its own even where it touches a
        // neighbour.
        if (st.shine) {
            fill.EdgeShade(-1, -1, 3);
            fill.EdgeShade(1, 1, -2);
        }
        line.Blit(fill, gx, gy);
        ++index;
    }
    if (st.outline) line.Outline(st.outline);
    if (st.depth > 0) {
        Canvas ext = line;
        // Repeating a one-pixel shadow builds a solid slab; a single shadow at the full offset
        // could leave gaps.
        for (int d = 0; d < st.depth; ++d) ext.Shadow(1, 1, st.extrude);
        // Only the pixels added by the extrusion go here, so its edge can be darkened without
        // touching the letter faces. The comparison by index relies on ext and line having the
        // same size.
        Canvas only(ext.w, ext.h);
        for (size_t i = 0; i < ext.px.size(); ++i)
            if (!line.px[i] && ext.px[i]) only.px[i] = st.extrude;
        only.EdgeShade(1, 0, -2);
        line.Blit(only, 0, 0);
        // The first outline parted the faces from the extrusion; this one surrounds the two
        // together.
        if (st.outline) line.Outline(st.outline);
    }
    return line.Trimmed();
}

void DrawBiplane(Canvas& c, double x, double y, double s, const PlaneLook& look, double sy) {
    if (sy <= 0) sy = s;
    // Maps plane units to the canvas, with separate scales across and down. With x = 10 and s = 2,
    // unit 3 lands at 16. Radii and line widths given in s do not follow sy, only their positions
    // do.
    auto P = [&](double px, double py) { return std::pair<double, double>(x + px * s, y + py * sy); };
    // A separate canvas of the same size lets the edge shading and outline at the end follow the
    // plane alone, not the picture already on c.
    Canvas plane(c.w, c.h);
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts, uint8_t col) {
        Pts p;
        for (auto [px, py] : pts) p.push_back(P(px, py));
        plane.Polygon(p, col);
    };
    // Lower wing, struts and undercarriage first; then the fuselage over
    // them; the upper wing and the pilot last.
    poly({{7, 8.5}, {26, 8.5}, {27, 10.5}, {8, 11}}, look.wingDark);
    plane.ThickLine(P(9, -9).first, P(9, -9).second, P(10, 9).first, P(10, 9).second, 1.5 * s, look.wingDark);
    plane.ThickLine(P(22, -9).first, P(22, -9).second, P(23, 9).first, P(23, 9).second, 1.5 * s, look.wingDark);
    plane.ThickLine(P(10, 6).first, P(10, 6).second, P(9, 14).first, P(9, 14).second, 1.4 * s, 130);
    plane.ThickLine(P(16, 6).first, P(16, 6).second, P(10, 14).first, P(10, 14).second, 1.4 * s, 130);
    // Fuselage: a fat cigar that tapers to the tail.
    poly({{3, -1}, {10, -4}, {30, -3.5}, {47, -1}, {48, 1.5}, {30, 4}, {10, 7}, {3, 4}}, look.body);
    // The shaded belly reuses the lower edge of the fuselage polygon, so change both together.
    poly({{3, 1.6}, {10, 2}, {30, 1.5}, {48, 1.5}, {30, 4}, {10, 7}, {3, 4}}, look.bodyDark);
    // Tail plane and fin with the striped rudder.
    poly({{38, 0}, {49, -1}, {50, 1}, {39, 1.5}}, look.wingDark);
    poly({{41, -1.5}, {44, -9}, {48, -9.5}, {49, -1}}, look.wing);
    if (look.roundels) {
        poly({{44.2, -5.5}, {45.6, -9.3}, {47, -9.4}, {47.6, -5.5}}, 20);
        poly({{43.3, -3}, {44.2, -5.5}, {47.6, -5.5}, {48.2, -3}}, 255);
        poly({{42.4, -1}, {43.3, -3}, {48.2, -3}, {48.6, -1}}, 72);
        // Largest disc first, so each smaller one leaves a ring of the last showing.
        plane.Circle(P(36, 0.5).first, P(36, 0.5).second, 2.6 * s, 20);
        plane.Circle(P(36, 0.5).first, P(36, 0.5).second, 1.7 * s, 255);
        plane.Circle(P(36, 0.5).first, P(36, 0.5).second, 0.8 * s, 72);
    }
    // Cowling and propeller.
    plane.Ellipse(P(3.5, 1.5).first, P(3.5, 1.5).second, 3 * s, 4.2 * s, look.trim);
    plane.Ellipse(P(2.4, 1.5).first, P(2.4, 1.5).second, 1.4 * s, 2.2 * s, Shade(look.trim, 3));
    if (look.propMoving) {
        plane.Ellipse(P(0.6, 1.5).first, P(0.6, 1.5).second, 1.2 * s, 9 * s, 125);
    } else {
        poly({{0, -7}, {1.6, -7}, {1.6, 9}, {0, 9}}, 100);
    }
    plane.Circle(P(0.2, 1.5).first, P(0.2, 1.5).second, 1.2 * s, 118);
    // Wheels, round however the plane is stretched: sized by its height.
    plane.Circle(P(9.5, 15).first, P(9.5, 15).second, 3.2 * sy, 131);
    plane.Circle(P(9.5, 15).first, P(9.5, 15).second, 1.4 * sy, look.trim);
    // Upper wing on its cabane struts.
    plane.ThickLine(P(12, -9).first, P(12, -9).second, P(13, -3).first, P(13, -3).second, 1.2 * s, 130);
    plane.ThickLine(P(18, -9).first, P(18, -9).second, P(17, -3).first, P(17, -3).second, 1.2 * s, 130);
    poly({{4, -11.5}, {28, -11.5}, {29, -9.5}, {5, -9}}, look.wing);
    poly({{5, -9.8}, {29, -9.8}, {29, -9.5}, {5, -9}}, look.wingDark);
    if (look.roundels) {
        poly({{11, -11.4}, {17, -11.4}, {17, -9.2}, {11, -9.2}}, 20);
        poly({{12.2, -11.4}, {15.8, -11.4}, {15.8, -9.2}, {12.2, -9.2}}, 255);
        poly({{13.3, -11.4}, {14.7, -11.4}, {14.7, -9.2}, {13.3, -9.2}}, 72);
    }
    // The pilot behind the wing, goggles up, scarf streaming behind.
    if (look.pilot) {
        // The scarf goes before the head, which covers its near end.
        plane.Stroke({P(30, -5), P(34, -6.5), P(37, -5), P(41, -7)}, 1.8 * s, look.scarf);
        plane.Circle(P(28.5, -6).first, P(28.5, -6).second, 3 * s, 200);
        plane.Ellipse(P(29.2, -7.6).first, P(29.2, -7.6).second, 3.2 * s, 2.2 * s, 99);
        plane.Rect(int(P(25.6, -8).first), int(P(25.6, -8).second), int(P(29.5, -7.2).first),
                   int(P(29.5, -7.2).second), 180);
        plane.Set(int(P(26.2, -5.2).first), int(P(26.2, -5.2).second), 1);
        // Drawn after the head to cover its lower edge, so the pilot sits in the fuselage.
        plane.Rect(int(P(23, -4).first), int(P(23, -4).second), int(P(33, -3).first), int(P(33, -3).second), 97);
    }
    // Shade before outlining, or the lightening would fall on the outline instead of the plane's
    // upper edges.
    plane.EdgeShade(0, -1, 2);
    plane.Outline(1);
    c.Blit(plane, 0, 0);
}

std::vector<Canvas> AnimationFrames(const Canvas& background, const Canvas& screen, int cx, int cy, int count,
                                    const std::function<void(Canvas&, int)>& pose) {
    std::vector<Canvas> shots;
    // Marks pixels that differ from the screen in at least one pose. All frames share this mask,
    // so each one also repaints what another pose touched.
    Canvas changed(screen.w, screen.h);
    int x1 = screen.w, y1 = screen.h, x2 = -1, y2 = -1;
    for (int k = 0; k < count; ++k) {
        // A fresh copy for each pose keeps earlier poses from piling up.
        Canvas shot = background;
        pose(shot, k);
        for (int y = 0; y < screen.h; ++y)
            for (int x = 0; x < screen.w; ++x)
                if (shot.Get(x, y) != screen.Get(x, y)) {
                    changed.Set(x, y, 1);
                    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
                }
        shots.push_back(std::move(shot));
    }
    // If nothing differs, the box shrinks to one transparent pixel at (cx, cy). Otherwise w and h
    // grow until the box covers the changes: for cx = 50 and changes from 47 to 52, w = 6 spans
    // exactly 47 to 52.
    if (x2 < 0) x1 = x2 = cx, y1 = y2 = cy;
    // The box that DrawSprite puts at (cx, cy): left = cx - w / 2.
    int w = 1, h = 1;
    while (cx - w / 2 > x1 || cx - w / 2 + w - 1 < x2) ++w;
    while (cy - h / 2 > y1 || cy - h / 2 + h - 1 < y2) ++h;
    std::vector<Canvas> frames;
    for (const Canvas& shot : shots) {
        Canvas f(w, h);
        // The parity of the box's top left corner on the screen. Adding 2 before the second
        // remainder turns the -1 that C++ gives for negative odd sums into 1.
        f.ditherOdd = ((cx - w / 2 + cy - h / 2) % 2 + 2) % 2;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int x = cx - w / 2 + i, y = cy - h / 2 + j;
                // A changed pixel of value 0 is stored as 1, since 0 would be transparent and let
                // the previous frame show through.
                if (changed.Get(x, y)) f.Set(i, j, shot.Get(x, y) ? shot.Get(x, y) : 1);
            }
        frames.push_back(std::move(f));
    }
    return frames;
}

}  // namespace mk
