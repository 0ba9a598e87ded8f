// The data generator's small paint program: a canvas of palette indices with
// the drawing tools every picture is made from, the run-length encoder and the
// image-bank writer. Everything here is deterministic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/rle.h"

namespace mk {

constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kInk = 1;  // the ink of outlines: palette colour 1

// A picture being painted: one palette index per pixel, 0 = transparent.
struct Canvas {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // The picture's top left pixel lands on an odd square of the EGA skin
    // dither's checkerboard (see kSkinTwin) where the game draws it.
    bool ditherOdd = false;

    Canvas() = default;
    Canvas(int width, int height, uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t Get(int x, int y) const { return In(x, y) ? px[size_t(y) * w + x] : 0; }
    void Set(int x, int y, uint8_t c) {
        if (In(x, y)) px[size_t(y) * w + x] = c;
    }

    // Shapes, filled in colour c (clipped to the canvas).
    void Fill(uint8_t c);
    void Rect(int x1, int y1, int x2, int y2, uint8_t c);  // inclusive
    void Line(int x1, int y1, int x2, int y2, uint8_t c);
    void ThickLine(double x1, double y1, double x2, double y2, double width, uint8_t c);
    void Ellipse(double cx, double cy, double rx, double ry, uint8_t c);
    void Polygon(const std::vector<std::pair<double, double>>& pts, uint8_t c);
    void Circle(double cx, double cy, double r, uint8_t c) { Ellipse(cx, cy, r, r, c); }

    // A one-pixel dark edge around every opaque shape (on transparent pixels
    // that touch an opaque one, 4-neighbour).
    void Outline(uint8_t ink = 1);
    // Copy another canvas over this one at (x, y), transparent pixels skipped.
    void Blit(const Canvas& src, int x, int y);
    // Replace colour a by b everywhere.
    void Replace(uint8_t a, uint8_t b);
    // Mirror left-right.
    Canvas Mirrored() const;
    // Crop to the box (inclusive).
    Canvas Crop(int x1, int y1, int x2, int y2) const;

    // ---- further tools for cartoon pictures ----
    // A filled rectangle with corners rounded by radius r.
    void RoundRect(int x1, int y1, int x2, int y2, int r, uint8_t c);
    // A polyline of the given width with round joins and caps.
    void Stroke(const std::vector<std::pair<double, double>>& pts, double width, uint8_t c);
    // An elliptical ring: the ellipse minus the ellipse inset by thickness.
    void Ring(double cx, double cy, double rx, double ry, double thickness, uint8_t c);
    // A drop shadow: transparent pixels whose neighbour at (-dx, -dy) is
    // opaque take colour c.
    void Shadow(int dx, int dy, uint8_t c);
    // Light and shade: opaque pixels (other than the ink colours 1..15 of
    // row 0) whose neighbour at (dx, dy) is transparent or ink are moved by
    // delta within their ramp of sixteen (clamped to the ramp).
    void EdgeShade(int dx, int dy, int delta);
    // Pixels of colour match take a vertical gradient from c0 at y1 to c1 at
    // y2 (the same ramp), without dithering.
    void RecolourV(uint8_t match, int y1, int y2, uint8_t c0, uint8_t c1);
    // Every opaque pixel takes colour c (a silhouette).
    void Silhouette(uint8_t c);
    // Rotated by angle (radians, clockwise on screen) about the centre, into
    // a canvas big enough for the result; nearest pixel.
    Canvas Rotated(double angle) const;
    // The canvas cropped to its opaque pixels (a 1 x 1 blank when empty).
    Canvas Trimmed() const;
};

// Paints one part of a picture on its own layer, gives it an ink edge and
// lays it over c: every part gets its own edge, which keeps small figures
// readable.
template <typename F>
void Inked(Canvas& c, F draw, uint8_t ink = 1) {
    Canvas layer(c.w, c.h);
    draw(layer);
    layer.Outline(ink);
    c.Blit(layer, 0, 0);
}

using Pts = std::vector<std::pair<double, double>>;
// Points along an elliptical arc from angle a0 to a1 (radians; 0 points
// right, angles grow clockwise on screen) and along a quadratic curve.
Pts Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 16);
Pts Curve(std::pair<double, double> p0, std::pair<double, double> p1, std::pair<double, double> p2, int n = 12);
// A ramp's colour moved by delta, clamped to the ramp of sixteen.
uint8_t Shade(uint8_t c, int delta);

// Skin in the EGA mode. There only a colour's upper four bits count, and
// the skin row (192..207) is a hard light red. So the main flesh shades
// 199..201 are laid as a checkerboard with their twins 241..243 in the white
// row, which the palette gives the very same VGA colours: the VGA shows
// plain skin, the EGA a pink dither of light red and white. The encoders
// below lay the dither; pictures never use the twins themselves (a twin
// drawn by shading a white is taken as the next white, 244).
constexpr uint8_t kSkinDithered = 199, kSkinTwin = 241, kSkinTwins = 3;

// Run-length code of one image (sky::EncodeImage), with the EGA skin dither;
// throws on a size out of range.
std::vector<uint8_t> EncodeRle(const Canvas& c);
// A full-screen screen file (sky::EncodeScreen), with the EGA skin dither;
// throws unless 320 x 200.
std::vector<uint8_t> EncodeScreen(const Canvas& c);

// An image bank: offset table, then the images. Extra bytes ("stray" images
// that have no table entry) can be appended between images with AddStray.
class BankBuilder {
public:
    // Reserve n table entries; images are then added in index order.
    explicit BankBuilder(int count) : count_(count) {}
    void Add(const Canvas& c);
    // Append an image that has no table entry; returns its byte offset.
    uint32_t AddStray(const Canvas& c);
    std::vector<uint8_t> Build() const;

private:
    int count_;
    std::vector<sky::BankPart> parts_;
};

// A 1 x 1 transparent picture: the banks' blank image.
Canvas Blank();

// ---- palette and font (shared by every generator) ----
// The 768-byte VGA palette, 6-bit levels.
const std::vector<uint8_t>& Palette();

// Text in the game's font, placed as the game's DrawText places it: each
// 12 x 13 glyph centred on the pen, which advances 8 pixels, 3 more after "W"
// and 2 more after "m". StampTextCentred first moves the pen left by 4 pixels
// for each character (at most 39), as DrawTextCentred does.
constexpr int kGlyphW = 12, kGlyphH = 13;
void StampTextCentred(Canvas& c, int cx, int cy, const std::string& text, uint8_t colour);
void StampText(Canvas& c, int x, int y, const std::string& text, uint8_t colour);
// The glyph of a character code (its lower seven bits), pixels 0 or 255.
const Canvas& Glyph(uint8_t code);

// ---- assets ----
// The repository's assets/ folder (set by main before any generator runs).
void SetAssetDir(const std::filesystem::path& dir);
const std::filesystem::path& AssetDir();
// Small sprites drawn as text grids in an assets/ file:
//   key LETTER COLOUR      a letter and the palette index it stands for
//   image NAME W H         then H rows of W letters
// Lines that are neither (comments, blank lines) are skipped.
std::map<std::string, Canvas> ReadSprites(const std::string& fileName);

// ---- outputs ----
struct Out {
    std::filesystem::path dataDir;  // shipped data files (dwm.pal, *.dta, *.scn, dwsm.snd)
    std::filesystem::path bankDir;  // the nine embedded banks, <Name>.bin
    std::filesystem::path assetDir; // the repository's assets/
    void WriteData(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void WriteBank(const std::string& name, const std::vector<uint8_t>& bytes) const;
};

// Each generator registers itself; main runs them in name order.
struct Generator {
    Generator(const char* name, std::function<void(const Out&)> fn);
};
#define MK_GENERATOR(ident, name) \
    static void ident(const mk::Out&); \
    static mk::Generator ident##_reg(name, ident); \
    static void ident(const mk::Out& out)

}  // namespace mk
