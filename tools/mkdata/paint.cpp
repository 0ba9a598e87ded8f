/*
 * Draws shapes into a canvas of palette indices, encodes finished canvases and writes the results
 * to disk. Index 0 counts as empty for Outline, Blit, Shadow and Trimmed. ThickLine and Ring go
 * through Polygon and Ellipse, which fill the pixels whose centres lie inside the shape. Both
 * encoders run EgaSkin on a copy first, so the canvas keeps its drawn indices. BankBuilder gathers
 * encoded images in order and joins them in Build, while each Generator enters a named function in
 * the shared Registry.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace mk {

void Canvas::Fill(uint8_t c) { std::fill(px.begin(), px.end(), c); }

void Canvas::Rect(int x1, int y1, int x2, int y2, uint8_t c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = std::max(0, y1); y <= std::min(h - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(w - 1, x2); ++x) px[size_t(y) * w + x] = c;
}

void Canvas::Line(int x1, int y1, int x2, int y2, uint8_t c) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's error term, with dy kept negative. Both tests below use the same e2, so one pass
    // may step in x and y together: from (0, 0) to (2, 1) the pixels are (0, 0), (1, 1) and (2,
    // 1).
    int err = dx + dy;
    for (;;) {
        Set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void Canvas::ThickLine(double x1, double y1, double x2, double y2, double width, uint8_t c) {
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-9) {
        Circle(x1, y1, width / 2, c);
        return;
    }
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Polygon({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}}, c);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y) {
        double t = (y + 0.5 - cy) / ry;
        if (t < -1 || t > 1) continue;
        double half = rx * std::sqrt(1 - t * t);
        // Rounds inwards to pixels whose centres are covered. With cx = 5 and half = 2 the span is
        // 3 to 6, whose centres 3.5 to 6.5 lie between 3 and 7.
        int xa = int(std::ceil(cx - half - 0.5)), xb = int(std::floor(cx + half - 0.5));
        for (int x = xa; x <= xb; ++x) Set(x, y, c);
    }
}

// Scanline fill sampling pixel centres (even-odd rule).
void Canvas::Polygon(const std::vector<std::pair<double, double>>& pts, uint8_t c) {
    if (pts.size() < 3) return;
    double ymin = pts[0].second, ymax = ymin;
    for (auto& p : pts) {
        ymin = std::min(ymin, p.second);
        ymax = std::max(ymax, p.second);
    }
    std::vector<double> xs;
    for (int y = std::max(0, int(std::floor(ymin))); y <= std::min(h - 1, int(std::ceil(ymax))); ++y) {
        double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // One end of an edge counts and the other does not, so a corner exactly on the
            // scanline is not counted twice where the outline passes through. Horizontal edges
            // never match, which also keeps the division below from being by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                double t = (sy - a.second) / (b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int xa = int(std::ceil(xs[i] - 0.5)), xb = int(std::floor(xs[i + 1] - 0.5));
            for (int x = xa; x <= xb; ++x) Set(x, y, c);
        }
    }
}

void Canvas::Outline(uint8_t ink) {
    // Neighbours are read from px while ink goes into the copy; writing in place would let fresh
    // ink count as picture and spread across the canvas.
    std::vector<uint8_t> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (Get(x, y) != 0) continue;
            if ((x > 0 && Get(x - 1, y)) || (x + 1 < w && Get(x + 1, y)) || (y > 0 && Get(x, y - 1)) ||
                (y + 1 < h && Get(x, y + 1)))
                out[size_t(y) * w + x] = ink;
        }
    px = std::move(out);
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            uint8_t c = src.px[size_t(j) * src.w + i];
            if (c) Set(x + i, y + j, c);
        }
}

void Canvas::Replace(uint8_t a, uint8_t b) { std::replace(px.begin(), px.end(), a, b); }

Canvas Canvas::Mirrored() const {
    Canvas o(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) o.px[size_t(y) * w + x] = px[size_t(y) * w + (w - 1 - x)];
    return o;
}

Canvas Canvas::Crop(int x1, int y1, int x2, int y2) const {
    Canvas o(x2 - x1 + 1, y2 - y1 + 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) o.Set(x - x1, y - y1, Get(x, y));
    return o;
}

namespace {

// The picture with the EGA skin dither laid (see kSkinTwin).
Canvas EgaSkin(const Canvas& c) {
    Canvas o = c;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            uint8_t& p = o.px[size_t(y) * c.w + x];
            // Twin indices already in the drawing collapse to the index just past their range, so
            // they cannot be confused with the ones the dither puts in. The next branch swaps
            // dithered indices for their twins in a checkerboard: with ditherOdd zero, (1, 0)
            // changes and (0, 0) does not.
            if (p >= kSkinTwin && p < kSkinTwin + kSkinTwins) p = kSkinTwin + kSkinTwins;
            else if (p >= kSkinDithered && p < kSkinDithered + kSkinTwins && (x + y + c.ditherOdd) % 2)
                p = uint8_t(kSkinTwin + (p - kSkinDithered));
        }
    return o;
}

}  // namespace

std::vector<uint8_t> EncodeRle(const Canvas& c) {
    if (c.w < 1 || c.w > 255 || c.h < 1 || c.h > 255)
        throw std::runtime_error("image size out of range: " + std::to_string(c.w) + "x" + std::to_string(c.h));
    // The temporary canvas lives until the call has finished, so the pointer into its pixels stays
    // valid throughout.
    return sky::EncodeImage(c.w, c.h, EgaSkin(c).px.data());
}

std::vector<uint8_t> EncodeScreen(const Canvas& c) {
    if (c.w != 320 || c.h != 200) throw std::runtime_error("screen must be 320x200");
    return sky::EncodeScreen(EgaSkin(c).px.data());
}

void BankBuilder::Add(const Canvas& c) { parts_.push_back({EncodeRle(c), true}); }

uint32_t BankBuilder::AddStray(const Canvas& c) {
    // The offset takes the bank as two bytes per indexed image followed by the parts in the order
    // added. With count_ 3 and earlier parts of 10 and 20 bytes it is 6 + 30 = 36. It uses the
    // expected count, so later images do not change it.
    uint32_t off = uint32_t(2 * count_);
    for (auto& p : parts_) off += uint32_t(p.bytes.size());
    parts_.push_back({EncodeRle(c), false});
    return off;
}

std::vector<uint8_t> BankBuilder::Build() const {
    // Strays take up bytes but are left out of this count, which must match the expected number
    // exactly.
    int indexed = 0;
    for (auto& p : parts_) indexed += p.inTable;
    if (indexed != count_)
        throw std::runtime_error("bank expects " + std::to_string(count_) + " images, got " + std::to_string(indexed));
    std::vector<uint8_t> out = sky::BuildBank(parts_);
    if (out.size() > 65535) throw std::runtime_error("bank over 65,535 bytes: " + std::to_string(out.size()));
    return out;
}

// The smallest picture that EncodeRle accepts, which is why Trimmed returns it for an empty
// canvas.
Canvas Blank() { return Canvas(1, 1, 0); }

static void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + p.string());
}

void Out::WriteData(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteFile(dataDir / name, bytes);
}
void Out::WriteBank(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteFile(bankDir / (name + ".bin"), bytes);
}

std::map<std::string, std::function<void(const Out&)>>& Registry() {
    // Being local, the map is built on the first call, so Generator constructors can register
    // during static initialisation whatever their order. Registering a name again replaces the
    // earlier function.
    static std::map<std::string, std::function<void(const Out&)>> r;
    return r;
}

Generator::Generator(const char* name, std::function<void(const Out&)> fn) { Registry()[name] = std::move(fn); }

}  // namespace mk

namespace mk {

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int r, uint8_t c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    r = std::max(0, std::min({r, (x2 - x1) / 2, (y2 - y1) / 2}));
    for (int y = y1; y <= y2; ++y) {
        int inset = 0;
        int dy = y < y1 + r ? y1 + r - y : (y > y2 - r ? y - (y2 - r) : 0);
        // dy counts rows into the corner, measured at the row's centre. For r = 4 the outermost
        // row has dy 4 and sqrt(16 - 12.25) = 1.94, which rounds to 2 and gives inset 2; the next
        // row gets inset 1.
        if (dy > 0) inset = r - int(std::floor(std::sqrt(double(r * r) - (dy - 0.5) * (dy - 0.5)) + 0.5));
        for (int x = x1 + inset; x <= x2 - inset; ++x) Set(x, y, c);
    }
}

void Canvas::Stroke(const std::vector<std::pair<double, double>>& pts, double width, uint8_t c) {
    for (size_t i = 0; i < pts.size(); ++i) {
        Circle(pts[i].first, pts[i].second, width / 2, c);
        if (i + 1 < pts.size()) ThickLine(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, width, c);
    }
}

void Canvas::Ring(double cx, double cy, double rx, double ry, double thickness, uint8_t c) {
    // The ring is cut out on a separate mask, so whatever is already drawn inside the hole
    // survives. If thickness reaches either radius, the inner ellipse draws nothing and the shape
    // stays solid.
    Canvas m(w, h);
    m.Ellipse(cx, cy, rx, ry, 1);
    m.Ellipse(cx, cy, rx - thickness, ry - thickness, 0);
    for (size_t i = 0; i < px.size(); ++i)
        if (m.px[i]) px[i] = c;
}

void Canvas::Shadow(int dx, int dy, uint8_t c) {
    std::vector<uint8_t> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!Get(x, y) && Get(x - dx, y - dy)) out[size_t(y) * w + x] = c;
    px = std::move(out);
}

uint8_t Shade(uint8_t c, int delta) {
    // The clamp keeps the shade within its row of 16: 0x2E with delta 3 gives 0x2F, not 0x31.
    int row = c & 0xF0, k = std::clamp((c & 0x0F) + delta, 0, 15);
    return uint8_t(row | k);
}

void Canvas::EdgeShade(int dx, int dy, int delta) {
    // Index 0 is below 16 as well, so pixels next to empty ones are shaded just like those next to
    // ink.
    auto isInk = [](uint8_t c) { return c < 16; };
    std::vector<uint8_t> out = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t c = Get(x, y);
            if (isInk(c)) continue;
            if (isInk(Get(x + dx, y + dy))) out[size_t(y) * w + x] = Shade(c, delta);
        }
    px = std::move(out);
}

void Canvas::RecolourV(uint8_t match, int y1, int y2, uint8_t c0, uint8_t c1) {
    // At least 1, so equal y1 and y2 do not divide by zero. Rows outside the range take the end
    // colours; indices between are interpolated as plain numbers, so 0x20 to 0x24 gives 0x22
    // halfway.
    int span = std::max(1, y2 - y1);
    for (int y = 0; y < h; ++y) {
        double t = std::clamp(double(y - y1) / span, 0.0, 1.0);
        uint8_t col = uint8_t(std::lround(c0 + t * (int(c1) - int(c0))));
        for (int x = 0; x < w; ++x)
            if (px[size_t(y) * w + x] == match) px[size_t(y) * w + x] = col;
    }
}

void Canvas::Silhouette(uint8_t c) {
    for (auto& p : px)
        if (p) p = c;
}

Canvas Canvas::Rotated(double angle) const {
    double cs = std::cos(angle), sn = std::sin(angle);
    int nw = int(std::ceil(std::abs(w * cs) + std::abs(h * sn))) + 2;
    int nh = int(std::ceil(std::abs(w * sn) + std::abs(h * cs))) + 2;
    Canvas o(nw, nh);
    double cx = w / 2.0, cy = h / 2.0, ncx = nw / 2.0, ncy = nh / 2.0;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            double rx = x + 0.5 - ncx, ry = y + 0.5 - ncy;
            // Turns the target pixel's centre back into the source, so each target pixel gets one
            // sample and no gaps appear. With y running down, a positive angle (in radians) turns
            // the picture clockwise.
            double sx = cs * rx + sn * ry + cx, sy = -sn * rx + cs * ry + cy;
            o.Set(x, y, Get(int(std::floor(sx)), int(std::floor(sy))));
        }
    return o;
}

Canvas Canvas::Trimmed() const {
    int x1 = w, y1 = h, x2 = -1, y2 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[size_t(y) * w + x]) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
    if (x2 < 0) return Blank();
    return Crop(x1, y1, x2, y2);
}

Pts Arc(double cx, double cy, double rx, double ry, double a0, double a1, int n) {
    // Gives n + 1 points including both ends; n must be at least 1, as it is the divisor.
    Pts p;
    for (int i = 0; i <= n; ++i) {
        double a = a0 + (a1 - a0) * i / n;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Pts Curve(std::pair<double, double> p0, std::pair<double, double> p1, std::pair<double, double> p2, int n) {
    Pts p;
    for (int i = 0; i <= n; ++i) {
        // Quadratic Bezier weights: the curve starts at p0 and ends at p2 but is only pulled
        // towards p1, which weighs one half at t = 0.5.
        double t = double(i) / n, u = 1 - t;
        p.push_back({u * u * p0.first + 2 * u * t * p1.first + t * t * p2.first,
                     u * u * p0.second + 2 * u * t * p1.second + t * t * p2.second});
    }
    return p;
}

}  // namespace mk
