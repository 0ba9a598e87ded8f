/*
 * Draws shaded parts, comic lettering and randomly scattered scenery onto an indexed Canvas, where
 * index 0 counts as empty and a colour is ramp * 16 + shade. The painters take a Canvas by
 * reference and lay opaque shapes from back to front, so the order of calls inside them decides
 * what stays visible. ComicWord and Centred build and return a new Canvas instead. Flames, Puff,
 * Rubble, BlastHole and SootPlume each start a local Rng from the caller's seed, so equal
 * arguments repeat the same picture and no state is shared between calls. Adding, removing or
 * reordering a random draw changes all the art drawn after it in that call.
 */
#include "world_paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace mk {

namespace {
}

// The edge tests read an untouched copy, so a pixel shaded earlier in the scan cannot influence
// its neighbours. The shadow test looks at every step from 1 to depth, not just the last: with
// (dx, dy) = (1, 1) and depth 2, a pixel darkens if (x+1, y+1) or (x+2, y+2) is empty. The light
// test looks one step back only.
void CelShade(Canvas& c, int dx, int dy, int depth, int dark, int light) {
    Canvas src = c;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t p = src.Get(x, y);
            // Indices below 16 are empty pixels or the black ramp, so ink lines keep their colour.
            if (p < 16) continue;
            bool shadow = false;
            for (int i = 1; i <= depth && !shadow; ++i) shadow = src.Get(x + dx * i, y + dy * i) == 0;
            // Shadow wins over light, so on a part thinner than the shadow depth a pixel with both
            // edges near is darkened.
            if (shadow) {
                c.Set(x, y, Shade(p, -dark));
            } else if (light && src.Get(x - dx, y - dy) == 0) {
                c.Set(x, y, Shade(p, light));
            }
        }
}

// The part is taken by value, so the outline goes onto a private copy and the caller's canvas
// stays as it was. It is placed at (0, 0), so it must already be drawn in dst's coordinates.
void Lay(Canvas& dst, Canvas part, uint8_t ink) {
    part.Outline(ink);
    dst.Blit(part, 0, 0);
}

void GroundShadow(Canvas& c, double cx, double cy, double rx, double ry) {
    c.Ellipse(cx, cy, rx, ry, Col(kBrown, 3));
}

// ---- lettering ----

namespace {

// Strokes of each letter in a box 4 units wide and 6 high (lower case from 2
// to 6, descenders to 8).
std::vector<Pts> LetterStrokes(char ch) {
    // Each inner list is one continuous stroke in letter units with y growing downwards. A new
    // letter needs a case here and, if it is not 4 units wide, one in GlyphWidth too.
    switch (ch) {
        case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.9, 4}, {3.1, 4}}};
        case 'B': {
            Pts top = {{0, 0}, {2.4, 0}};
            // Centre height 1.45 and radius 1.45 make the bowl run from height 0 to 2.9, so it
            // meets the stem where the straight pieces begin and end. The lower bowl does the same
            // from 2.9 to 6.
            for (auto& q : Arc(2.4, 1.45, 1.2, 1.45, Deg(-90), Deg(90), 8)) top.push_back(q);
            top.push_back({0, 2.9});
            Pts low = {{0, 2.9}, {2.6, 2.9}};
            for (auto& q : Arc(2.6, 4.45, 1.4, 1.55, Deg(-90), Deg(90), 8)) low.push_back(q);
            low.push_back({0, 6});
            return {{{0, 0}, {0, 6}}, top, low};
        }
        case 'C': return {Arc(2.2, 3, 2.2, 3, Deg(40), Deg(320), 18)};
        case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        case 'M': return {{{0, 6}, {0, 0}, {2.2, 3.6}, {4.4, 0}, {4.4, 6}}};
        case 'O': return {Arc(2.2, 3, 2.2, 3, Deg(0), Deg(360), 24)};
        case 'P': {
            Pts bowl = {{0, 0}, {2.3, 0}};
            for (auto& q : Arc(2.3, 1.6, 1.6, 1.6, Deg(-90), Deg(90), 8)) bowl.push_back(q);
            bowl.push_back({0, 3.2});
            return {{{0, 0}, {0, 6}}, bowl};
        }
        case 'R': {
            Pts bowl = {{0, 0}, {2.3, 0}};
            for (auto& q : Arc(2.3, 1.55, 1.5, 1.55, Deg(-90), Deg(90), 8)) bowl.push_back(q);
            bowl.push_back({0, 3.1});
            return {{{0, 0}, {0, 6}}, bowl, {{1.8, 3.1}, {4, 6}}};
        }
        case 'S': {
            // The upper arc ends at (2, 3) and the lower one starts there, so the two lists join
            // into one unbroken stroke.
            Pts s = Arc(2, 1.5, 1.9, 1.5, Deg(-20), Deg(-270), 10);
            Pts b = Arc(2, 4.5, 2, 1.5, Deg(-90), Deg(160), 10);
            s.insert(s.end(), b.begin(), b.end());
            return {s};
        }
        // The dot is a stroke just 0.1 units long; the pen thickness gives it its size.
        case '!': return {{{0.6, 0}, {0.6, 3.8}}, {{0.6, 5.7}, {0.6, 5.8}}};
        case 'o': return {Arc(1.8, 4, 1.8, 2, Deg(0), Deg(360), 20)};
        case 'p': {
            Pts bowl = Arc(1.8, 4, 1.8, 2, Deg(-180), Deg(180), 20);
            return {{{0, 2}, {0, 8}}, bowl};
        }
        default: throw std::runtime_error(std::string("no lettering glyph for ") + ch);
    }
}

// Widths must agree with the strokes above, since they set both the spacing and the canvas size.
// An unsupported character gets 4 here without complaint; LetterStrokes is what throws for it, and
// that includes a space.
double GlyphWidth(char ch) {
    switch (ch) {
        case '!': return 1.2;
        case 'M': case 'O': case 'C': return 4.4;
        case 'o': case 'p': return 3.6;
        default: return 4;
    }
}

}  // namespace

// Works in passes that depend on their order: strokes in the plain face colour, then shading by
// letter, then the ink edge, then the drop shadow taken from the inked outline.
Canvas ComicWord(const std::string& text, double unit, double stroke, uint8_t face, uint8_t lower,
                 double bounce, double slant) {
    double advance = 0;
    for (char ch : text) advance += (GlyphWidth(ch) + 1.3) * unit;
    // Leaves room on every side for the pen width, the bounce and the ink edge.
    int pad = int(stroke + bounce + 6);
    // Slant moves a point by slant * (6 - uy) units, so the baseline stays put. With unit 5 and
    // slant 0.2 the top shifts 6 pixels right and a descender at 8 shifts 2 left, a spread of 8
    // units times the slant. Nine units of height take in the descenders.
    Canvas layer(int(advance + 8 * unit * std::fabs(slant)) + 2 * pad, int(9 * unit) + 2 * pad);
    // A negative slant pushes the letter tops left by up to 6 units times the slant, so the first
    // letter starts that much further right.
    double x0 = pad + (slant < 0 ? 6 * unit * -slant : 0);
    // Where each letter ends (canvas x) and the height of its middle.
    std::vector<std::pair<double, double>> ends;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // Odd letters rise by the full bounce and even ones sink by 0.3 of it: a bounce of 4 gives
        // -4 and +1.2.
        double oy = pad + (i % 2 ? -bounce : bounce * 0.3);
        for (const Pts& s : LetterStrokes(ch)) {
            Pts q;
            for (auto [ux, uy] : s) q.push_back({x0 + ux * unit + slant * (6 - uy) * unit, oy + uy * unit});
            layer.Stroke(q, stroke, face);
        }
        x0 += (GlyphWidth(ch) + 1.3) * unit;
        // x0 has already moved past the letter and its 1.3 unit gap, so stepping back 0.6 lands
        // about mid-gap. The slant term is the shift at height 3, half way up a capital.
        ends.push_back({x0 - 0.6 * unit + slant * 3 * unit, oy + 3.1 * unit});
    }
    // Darker lower half of every letter, a light glint on its upper edge.
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x) {
            if (layer.Get(x, y) != face) continue;
            // Pixels beyond the last recorded end, such as a slanted tip, use the last letter's
            // middle.
            double mid = ends.back().second;
            for (auto& [end, m] : ends)
                if (x < end) {
                    mid = m;
                    break;
                }
            // The lower half is tested first, so the glint appears only on edges above the middle.
            // It needs an empty pixel directly above, which is why the ink edge must come after
            // this pass.
            if (y > mid) layer.Set(x, y, lower);
            else if (layer.Get(x, y - 1) == 0) layer.Set(x, y, Shade(face, 4));
        }
    layer.Outline(kInk);
    layer.Outline(kInk);
    // Three extra pixels each way hold the shadow, which is the inked silhouette moved right and
    // down by 3.
    Canvas out(layer.w + 3, layer.h + 3);
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            if (layer.Get(x, y)) out.Set(x + 3, y + 3, Col(kDark, 2));
    out.Blit(layer, 0, 0);
    return out.Trimmed();
}

Canvas Centred(const Canvas& c, int w, int h) {
    Canvas o(w, h);
    // The division truncates towards zero, so an odd pixel goes to the right or bottom. Width 7 in
    // 10 leaves 1 left and 2 right; width 13 in 10 starts at -1 and loses 1 left and 2 right.
    o.Blit(c, (w - c.w) / 2, (h - c.h) / 2);
    return o;
}

// ---- shared families ----

void IronCross(Canvas& c, int cx, int cy, int s) {
    // Both white bars come before both black ones; otherwise the second white bar would cut
    // through the first black one at the crossing. The white reaches one pixel further on each
    // side.
    c.Rect(cx - s - 1, cy - 2, cx + s + 1, cy + 2, 255);
    c.Rect(cx - 2, cy - s - 1, cx + 2, cy + s + 1, 255);
    c.Rect(cx - s, cy - 1, cx + s, cy + 1, kInk);
    c.Rect(cx - 1, cy - s, cx + 1, cy + s, kInk);
}

void Roundel(Canvas& c, double cx, double cy, double r) {
    c.Circle(cx, cy, r, Col(kBlue, 7));
    c.Circle(cx, cy, r * 0.66, 255);
    c.Circle(cx, cy, r * 0.33, Col(kRed, 9));
}


void Flames(Canvas& c, double cx, double baseY, double w, double h, int phase, uint32_t seed) {
    Rng rng(seed);
    // Small fires still get three tongues; a width of 30 gives five.
    int tongues = std::max(3, int(w / 6));
    struct Tongue {
        double x, hw, ht, sway;
    };
    std::vector<Tongue> ts;
    for (int i = 0; i < tongues; ++i) {
        double f = tongues == 1 ? 0.5 : double(i) / (tongues - 1);
        // Tongue centres spread from 0.35 w left of cx to 0.35 w right of it.
        double x = cx - w / 2 + w * (0.15 + 0.7 * f);
        double centre = 1 - std::fabs(f - 0.5) * 0.8;
        double wob = std::sin(phase * 1.9 + i * 2.3 + rng.Unit() * 3);
        // The wobble scales the height between 0.5 and 1, so no tongue rises above h. The seed
        // gives each tongue a fixed offset, so calls that differ only in phase animate the same
        // fire.
        double ht = h * centre * (0.75 + 0.25 * wob);
        ts.push_back({x, w / tongues * 0.95, ht, (std::sin(phase * 1.3 + i * 1.7) * 0.25) * w / 2});
    }
    // Traces the outline up the left side and down the right. The width is half at the foot,
    // fullest a little above it and zero at the tip. Sway grows with s squared, so the foot stays
    // planted while the tip bends.
    auto tongue = [&](const Tongue& t, double scale, uint8_t colour) {
        Pts p;
        double ht = t.ht * scale, hw = t.hw * (0.35 + 0.65 * scale);
        for (int k = 0; k <= 10; ++k) {
            double s = k / 10.0;
            double half = hw * std::pow(1 - s, 0.7) * std::min(1.0, 0.5 + 3 * s);
            p.push_back({t.x - half + t.sway * s * s, baseY - ht * s});
        }
        for (int k = 10; k >= 0; --k) {
            double s = k / 10.0;
            double half = hw * std::pow(1 - s, 0.7) * std::min(1.0, 0.5 + 3 * s);
            p.push_back({t.x + half + t.sway * s * s, baseY - ht * s});
        }
        c.Polygon(p, colour);
    };
    // Each colour is drawn for all tongues before the next, so no tongue's red covers a
    // neighbour's orange or yellow core.
    for (auto& t : ts) tongue(t, 1.0, Col(kRed, 9));
    for (auto& t : ts) tongue(t, 0.72, Col(kOrange, 9));
    for (auto& t : ts) tongue(t, 0.42, Col(kYellow, 6));
}

void Puff(Canvas& c, double cx, double cy, double rx, double ry, uint8_t body, uint8_t shadow, uint8_t light,
          uint32_t seed, int balls) {
    Rng rng(seed);
    struct Ball {
        double x, y, r;
    };
    std::vector<Ball> bs;
    double rmin = std::min(rx, ry);
    bs.push_back({cx, cy, rmin * 0.85});
    for (int i = 0; i < balls - 1; ++i) {
        // One ball sits in the middle and the others form a jittered ring. With balls = 1 this
        // loop does not run, so the division by balls - 1 is never reached with zero.
        double a = 2 * kPi * (i + rng.Range(-0.2, 0.2)) / (balls - 1) + 0.4;
        double r = rmin * rng.Range(0.42, 0.62);
        // Subtracting the ball's own radius keeps its edge within rx and ry of the centre.
        bs.push_back({cx + std::cos(a) * (rx - r), cy + std::sin(a) * (ry - r) * 0.9, r});
    }
    for (auto& b : bs) c.Ellipse(b.x, b.y, b.r, b.r, shadow);
    // Body discs are smaller and moved up and left, so their lower edge lies 0.58 of a radius
    // below the ball's centre and a crescent of shadow shows beneath. Drawing all shadows first
    // hides the crescents inside the puff.
    for (auto& b : bs) c.Ellipse(b.x - b.r * 0.12, b.y - b.r * 0.22, b.r * 0.86, b.r * 0.8, body);
    if (light != body)
        for (auto& b : bs)
            if (b.y <= cy) c.Ellipse(b.x - b.r * 0.3, b.y - b.r * 0.42, b.r * 0.42, b.r * 0.3, light);
}

void Wheel(Canvas& c, double cx, double cy, double r, double phase, uint8_t tyre, uint8_t rim, uint8_t hub,
           int spokes) {
    c.Circle(cx, cy, r, tyre);
    c.Circle(cx, cy, r * 0.72, rim);
    for (int i = 0; i < spokes; ++i) {
        // Each spoke is a whole diameter, so the angles cover half a turn: 6 spokes show 12 arms,
        // 30 degrees apart, and adding kPi / spokes to phase gives the same picture.
        double a = phase + kPi * i / spokes;
        double dx = std::cos(a) * r * 0.7, dy = std::sin(a) * r * 0.7;
        c.ThickLine(cx - dx, cy - dy, cx + dx, cy + dy, std::max(1.0, r * 0.14), tyre);
    }
    c.Circle(cx, cy, std::max(1.0, r * 0.26), hub);
}

void Plank(Canvas& c, double x1, double y1, double x2, double y2, double width, uint8_t wood) {
    c.ThickLine(x1, y1, x2, y2, width, wood);
    // The darker grain line is left out below width 3, where it would cover much of the plank.
    if (width >= 3) c.Line(int(x1 + 0.5), int(y1 + 0.5), int(x2 + 0.5), int(y2 + 0.5), Shade(wood, -3));
}

void Rubble(Canvas& c, double cx, double baseY, double w, double h, uint8_t stone, uint8_t wood, uint32_t seed) {
    Rng rng(seed);
    // The mound.
    Pts mound;
    for (int i = 0; i <= 12; ++i) {
        double f = i / 12.0;
        // The sine brings the mound down to the ground at both ends; the random factor roughens
        // it, up to about 0.6 h in the middle.
        double y = baseY - h * 0.55 * std::pow(std::sin(kPi * f), 0.8) * rng.Range(0.8, 1.1);
        mound.push_back({cx - w / 2 + w * f, y});
    }
    mound.push_back({cx + w / 2, baseY});
    mound.push_back({cx - w / 2, baseY});
    c.Polygon(mound, Shade(stone, -2));
    // Planks sticking out.
    int planks = std::max(1, int(w / 30));
    for (int i = 0; i < planks; ++i) {
        double x = cx + rng.Range(-w * 0.35, w * 0.35);
        // The angle is measured from straight up, so planks lean up to 1.1 radians either way from
        // a quarter of h above the ground.
        double a = rng.Range(-1.1, 1.1);
        double len = h * rng.Range(0.6, 1.0);
        Plank(c, x, baseY - h * 0.25, x + std::sin(a) * len, baseY - h * 0.25 - std::cos(a) * len, 3, wood);
    }
    // Stones and bricks on top.
    int stones = int(w * h / 110) + 3;
    for (int i = 0; i < stones; ++i) {
        double x = cx + rng.Range(-w * 0.42, w * 0.42);
        // Follows a dome like the mound's, so stones near the sides are kept lower than those in
        // the middle.
        double top = baseY - h * 0.5 * std::pow(std::max(0.0, 1 - std::fabs(x - cx) / (w / 2)), 0.7);
        double y = rng.Range(top + 1, baseY - 1);
        double r = rng.Range(1.5, 3.2);
        // One stone in three is brick red. The others take a second random number for a shade from
        // -1 to +3, so the draws used vary per stone but repeat for the same seed.
        uint8_t col = rng.Below(3) == 0 ? Col(kRed, 5) : Shade(stone, rng.Below(5) - 1);
        if (rng.Below(2)) c.Rect(int(x - r), int(y - r * 0.6), int(x + r), int(y + r * 0.5), col);
        else c.Ellipse(x, y, r, r * 0.75, col);
    }
}

void BlastHole(Canvas& c, double cx, double cy, double rx, double ry, uint8_t dark, uint8_t rim, uint32_t seed) {
    Rng rng(seed);
    Pts edge, inner;
    const int spikes = 9 + rng.Below(4);
    for (int i = 0; i < 2 * spikes; ++i) {
        const double a = i * kPi / spikes + rng.Range(-0.15, 0.15);
        // Even points are spikes and odd ones notches. Spikes reach up to 1.25 times rx and ry, so
        // leave space beyond the nominal size.
        const double k = i % 2 ? rng.Range(0.55, 0.75) : rng.Range(0.95, 1.25);
        edge.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
        // The same angle and reach at 78 percent, so the rim follows each spike and notch.
        inner.push_back({cx + std::cos(a) * rx * k * 0.78, cy + std::sin(a) * ry * k * 0.78});
    }
    c.Polygon(edge, rim);
    c.Polygon(inner, dark);
}

void SootPlume(Canvas& c, double x, double y, double w, double h, int darken, uint32_t seed) {
    Rng rng(seed);
    for (int yy = int(y - h); yy <= int(y); ++yy) {
        const double t = (y - yy) / h;  // 0 at the foot, 1 at the tip
        // One random number per row, drawn before the pixels are looked at, so the plume's shape
        // does not depend on the wall beneath. h must be above zero because t divides by it.
        const double half = w / 2 * (1 - t) + rng.Range(-0.6, 0.6);
        for (int xx = int(std::lround(x - half)); xx <= int(std::lround(x + half)); ++xx) {
            const uint8_t v = c.Get(xx, yy);
            if (v <= 15) continue;  // only over paint, never over ink or air
            // The upper half darkens by half the amount, rounded up: darken 3 or 4 gives 2. Each
            // pixel is visited once, so nothing is darkened twice.
            c.Set(xx, yy, Shade(v, t < 0.5 ? -darken : -(darken + 1) / 2));
        }
    }
}

}  // namespace mk
