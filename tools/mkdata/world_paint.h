// Drawing helpers shared by the world's picture generators: colour ramps by
// name, inked parts, cel shading, comic words, and the picture families
// several banks use (flames, smoke, wheels, rubble).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "paint.h"

namespace mk {

// The sixteen ramps of the palette, dark (0) to light (15).
enum Ramp : int {
    kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kGrey,
    kDark, kSky, kLime, kIce, kPink, kOrange, kYellow, kWhite
};
constexpr uint8_t Col(int ramp, int k) { return uint8_t(ramp * 16 + k); }

// Degrees to radians, for arcs.
constexpr double Deg(double d) { return d * kPi / 180; }

// Cel shading of one drawn part: pixels whose neighbour `depth` steps along
// (dx, dy) lies outside the part get darker by `dark`; pixels whose neighbour
// one step the other way lies outside get lighter by `light`.
void CelShade(Canvas& c, int dx, int dy, int depth, int dark, int light);
// Lay a separately drawn part over dst, first giving it a one-pixel ink edge.
void Lay(Canvas& dst, Canvas part, uint8_t ink = kInk);
// The picture centred in a canvas of exactly w x h (cut or padded).
Canvas Centred(const Canvas& c, int w, int h);
// A thin dark shadow on the ground under an object (drawn first).
void GroundShadow(Canvas& c, double cx, double cy, double rx, double ry);

// A deterministic little random source for scattering details. Take at most
// one number per argument list or expression (name the others first): C++
// leaves the order of arguments open, so compilers would draw different art.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }
    double Unit() { return (Next() & 0xFFFF) / 65536.0; }
    double Range(double a, double b) { return a + (b - a) * Unit(); }
};

// Bold comic lettering ("CRASH!", "BOOM!", "Pop!"): rounded strokes in `face`
// with a darker lower half, an ink edge and a drop shadow. `unit` is the
// size of one letter unit (letters are 4 units wide, 6 high), `bounce` lifts
// alternate letters. The canvas is cropped to the lettering.
Canvas ComicWord(const std::string& text, double unit, double stroke, uint8_t face, uint8_t lower,
                 double bounce, double slant);

// ---- families shared by several banks ----
// The enemy's black cross with its white border; our red, white and blue roundel.
void IronCross(Canvas& c, int cx, int cy, int s);
void Roundel(Canvas& c, double cx, double cy, double r);
// Licking flames standing on baseY, `phase` 0.. moves the tongues.
void Flames(Canvas& c, double cx, double baseY, double w, double h, int phase, uint32_t seed = 1);
// A puffy smoke or cloud body of overlapping balls filling the ellipse
// (cx, cy, rx, ry): body colour, darker lower side, light upper rim.
void Puff(Canvas& c, double cx, double cy, double rx, double ry, uint8_t body, uint8_t shadow,
          uint8_t light, uint32_t seed, int balls = 7);
// A spoked wheel; phase turns the spokes.
void Wheel(Canvas& c, double cx, double cy, double r, double phase, uint8_t tyre, uint8_t rim, uint8_t hub,
           int spokes = 6);
// A heap of rubble: bricks, planks and stones in the given colours.
void Rubble(Canvas& c, double cx, double baseY, double w, double h, uint8_t stone, uint8_t wood, uint32_t seed);
// A wooden plank, possibly tilted, with grain and nails.
void Plank(Canvas& c, double x1, double y1, double x2, double y2, double width, uint8_t wood);

// A hole blown through a wall or roof: a splintered, star-edged opening in
// `dark` with its torn rim picked out in `rim`.
void BlastHole(Canvas& c, double cx, double cy, double rx, double ry, uint8_t dark, uint8_t rim, uint32_t seed);
// Soot licking up a wall from (x, y): a tapering plume `h` high that darkens
// the paint under it by `darken` shades (less towards its tip), laid only over
// what is already painted, so it never spills past the building's edge.
void SootPlume(Canvas& c, double x, double y, double w, double h, int darken, uint32_t seed);

}  // namespace mk
