#include "host/crt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/machine.h"

namespace sky {

std::string_view CrtLookName(CrtLook look) { return look == CrtLook::Vga ? "vga" : "off"; }

std::optional<CrtLook> CrtLookByName(std::string_view name) {
    std::string folded;
    for (char c : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (CrtLook look : {CrtLook::Off, CrtLook::Vga})
        if (folded == CrtLookName(look)) return look;
    return std::nullopt;
}

CrtLook NextCrtLook(CrtLook look) { return look == CrtLook::Off ? CrtLook::Vga : CrtLook::Off; }

namespace {

// The VGA shows each of the 200 rows twice: 400 lines down the tube. Drawn
// at exactly h / 400 output pixels apart, lines beat against the pixels in
// wide bands wherever that is not a whole or half number, so the spacing is
// the nearest half pixel to it, and the number of lines follows (432 at
// 1080 pixels, 360 at 720): the eye reads the same fine lines.
constexpr int kLines = 2 * kScreenH;
constexpr double kPi = std::numbers::pi;
// How dark the middle of the gap between two lines is, as a share of a dark
// colour's level (bright colours fill it, below).
constexpr double kLineDepth = 0.6;
// Lines a pixel apart cannot be drawn at all, a pixel and a half apart only
// faintly (the picture fades towards the plain one); from two they are drawn
// in full.
constexpr double kFadeFrom = 1.0, kFadeTo = 2.0;
// How far a colour fills the gap above and below its line (times its level:
// the brighter the beam, the wider its spot).
constexpr double kFill = 0.85;
// How much of a bright colour's light spreads into the pixels beside it,
// left and right, and into the gaps above and below it.
constexpr double kGlowAcross = 0.10, kGlowDown = 0.12;
// The width of a change of colour across the line, in game pixels: the
// beam's spot and the phosphor are a little soft.
constexpr double kSoftness = 0.6;
// The tube's edge: a little darker towards the sides and corners, and
// darker still over the last sliver of the picture.
constexpr double kEdgeDarkening = 0.14, kRim = 0.012;

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How bright the picture is at `e` from the centre (-1 to 1) across or down,
// with `size` output pixels to it.
double Edge(double e, int size) {
    const double fromEdge = (1 - std::abs(e)) / 2 * size;  // in output pixels
    const double rim = SmoothStep(fromEdge / std::max(1.0, kRim * size));
    return (1 - kEdgeDarkening * e * e * e * e) * (0.55 + 0.45 * rim);
}

struct Column {
    int left;                // the game pixel, and the one right of it
    uint32_t wLeft, wRight;  // their shares in 1/256 (the edge's darkening in them)
};

struct Row {
    int top, bottom;  // the game rows the output row covers (the same when one)
    // In 1/256, summing to 256 at most: the beam's core and the gap's fill of
    // each of the two rows.
    uint32_t coreTop, gapTop, coreBottom, gapBottom;
};

struct Tables {
    int w = 0, h = 0;
    std::vector<Column> columns;
    std::vector<Row> rows;
    // By a channel's level: on the line's core, in the gap, and its bright
    // part, which glows.
    std::array<uint8_t, 256> core{}, fill{}, bright{};
    // Kept from the last frame: its picture and bright parts (320 x 200),
    // and every game row widened, the core and the gap (200 x w each). A row
    // is widened again only when it or a row beside it changed.
    std::vector<uint32_t> last, glow, coreRows, gapRows;
    bool kept = false;
};

// The mean of the dip between lines, 1 at a line's edge and 0 at its middle,
// over lines l0 to l1 (in lines from the top).
double MeanDip(double l0, double l1) {
    if (l1 - l0 < 1e-9) return (1 + std::cos(2 * kPi * l0)) / 2;
    return 0.5 + (std::sin(2 * kPi * l1) - std::sin(2 * kPi * l0)) / (4 * kPi * (l1 - l0));
}

uint32_t Share(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 256)); }
uint8_t Level(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

void Build(Tables& t, int w, int h) {
    t.w = w, t.h = h;
    const double perLine = std::max(1.0, std::round(2.0 * h / kLines) / 2);
    const double depth = kLineDepth * SmoothStep((perLine - kFadeFrom) / (kFadeTo - kFadeFrom));
    for (int c = 0; c < 256; ++c) {
        // The gaps take depth / 2 of the light on the whole, and give back
        // kFill of the level: the core makes up the rest, so that every
        // colour keeps its brightness.
        const double level = c / 255.0, fill = kFill * level;
        const double gain = 1 / (1 - depth / 2 * (1 - fill));
        t.core[c] = Level(level * gain);
        t.fill[c] = Level(fill * level * gain);
        t.bright[c] = Level(level * level);
    }

    t.columns.resize(static_cast<size_t>(w));
    // The change from one game pixel to the next is spread over kSoftness
    // game pixels, or one output pixel where that is wider.
    const double soft = std::max(kSoftness, static_cast<double>(kScreenW) / w);
    for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) * kScreenW / w - 0.5;  // in game pixels, 0 at the middle of the first
        int left = static_cast<int>(std::floor(u));
        double toRight = SmoothStep((u - left - 0.5) / soft + 0.5);
        if (left < 0) left = 0, toRight = 0;
        const double edge = Edge(2 * (x + 0.5) / w - 1, w);
        Column& col = t.columns[static_cast<size_t>(x)];
        col.left = std::min(left, kScreenW - 1);
        col.wRight = Share(toRight * edge);
        col.wLeft = std::min(Share(edge) - std::min(Share(edge), col.wRight), 256 - col.wRight);
    }

    t.rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // The output row covers game rows g0 to g1.
        const double g0 = static_cast<double>(y) * kScreenH / h, g1 = static_cast<double>(y + 1) * kScreenH / h;
        Row& r = t.rows[static_cast<size_t>(y)];
        r.top = std::min(static_cast<int>(g0), kScreenH - 1);
        r.bottom = std::clamp(static_cast<int>(std::ceil(g1)) - 1, r.top, std::min(r.top + 1, kScreenH - 1));
        const double split = r.bottom > r.top ? static_cast<double>(r.bottom) * h / kScreenH : y + 1.0;
        const double edge = Edge(2 * (y + 0.5) / h - 1, h);
        // Output pixels a to b (within this row) as lit by the lines, the
        // middle of each gap on the middle of a pixel.
        auto part = [&](double a, double b, uint32_t& core, uint32_t& gap) {
            const double lit = 1 - depth * MeanDip((a - 0.5) / perLine, (b - 0.5) / perLine);
            core = Share((b - a) * edge * lit);
            gap = Share((b - a) * edge * (1 - lit));
        };
        part(y, split, r.coreTop, r.gapTop);
        r.coreBottom = r.gapBottom = 0;
        if (r.bottom > r.top) part(split, y + 1.0, r.coreBottom, r.gapBottom);
        // Rounding must not take the sum past 256.
        for (uint32_t* s : {&r.gapBottom, &r.coreBottom, &r.gapTop, &r.coreTop}) {
            const uint32_t sum = r.coreTop + r.gapTop + r.coreBottom + r.gapBottom;
            if (sum > 256) *s -= std::min(*s, sum - 256);
        }
    }
    t.last.assign(static_cast<size_t>(kScreenW) * kScreenH, 0);
    t.glow.assign(t.last.size(), 0);
    t.coreRows.assign(static_cast<size_t>(w) * kScreenH, 0);
    t.gapRows.assign(t.coreRows.size(), 0);
    t.kept = false;
}

inline uint32_t Mix2(uint32_t p, uint32_t a, uint32_t q, uint32_t b) {
    const uint32_t rb = ((p & 0xFF00FF) * a + (q & 0xFF00FF) * b) >> 8 & 0xFF00FF;
    const uint32_t g = ((p & 0x00FF00) * a + (q & 0x00FF00) * b) >> 8 & 0x00FF00;
    return rb | g;
}

inline int Channel(uint32_t p, int c) { return static_cast<int>(p >> (16 - 8 * c) & 0xFF); }

// Game row `sy` as the beam draws it across: the core of its lines and what
// fills the gaps between them, with the glow of bright neighbours, widened
// to the output's width.
void Widen(Tables& t, const uint32_t* picture, int sy, uint32_t* core, uint32_t* gap) {
    const uint32_t* src = picture + sy * kScreenW;
    const uint32_t* glow = t.glow.data() + sy * kScreenW;
    const uint32_t* up = sy > 0 ? glow - kScreenW : glow;
    const uint32_t* down = sy < kScreenH - 1 ? glow + kScreenW : glow;
    constexpr int across = static_cast<int>(kGlowAcross * 256 + 0.5),
                  downwards = static_cast<int>(kGlowDown * 256 + 0.5);
    std::array<uint32_t, kScreenW + 1> coreRow, gapRow;
    uint32_t cp = 0, gp = 0;
    for (int x = 0; x < kScreenW; ++x) {
        const int l = x > 0 ? x - 1 : x, r = x < kScreenW - 1 ? x + 1 : x;
        // Long runs of one colour are the rule: a pixel with what the last
        // one had around it comes out as that one did.
        if (x > 0 && src[x] == src[x - 1] && glow[r] == glow[x] && glow[l] == glow[std::max(x - 2, 0)] &&
            up[x] == up[x - 1] && down[x] == down[x - 1]) {
            coreRow[x] = cp, gapRow[x] = gp;
            continue;
        }
        cp = gp = 0;
        for (int c = 0; c < 3; ++c) {
            // Light spreads from the bright part of a pixel into its neighbours.
            const int spread = (Channel(glow[l], c) + Channel(glow[r], c) - 2 * Channel(glow[x], c)) * across;
            const int level = std::clamp(Channel(src[x], c) + (spread >> 8), 0, 255);
            // ... and from a brighter row above or below into the gaps.
            const int here = Channel(glow[x], c);
            const int below =
                (std::max(0, Channel(up[x], c) - here) + std::max(0, Channel(down[x], c) - here)) * downwards >> 8;
            cp = cp << 8 | t.core[level];
            gp = gp << 8 | static_cast<uint32_t>(std::min(255, t.fill[level] + below));
        }
        coreRow[x] = cp, gapRow[x] = gp;
    }
    coreRow[kScreenW] = coreRow[kScreenW - 1], gapRow[kScreenW] = gapRow[kScreenW - 1];
    for (int x = 0; x < t.w; ++x) {
        const Column& col = t.columns[static_cast<size_t>(x)];
        core[x] = Mix2(coreRow[col.left], col.wLeft, coreRow[col.left + 1], col.wRight);
        gap[x] = Mix2(gapRow[col.left], col.wLeft, gapRow[col.left + 1], col.wRight);
    }
}

}  // namespace

void CrtScaleFrame(CrtLook look, const uint32_t* picture, int w, int h, uint32_t* out, int pitch) {
    (void)look;  // one look so far
    if (w <= 0 || h <= 0) return;
    // Kept from frame to frame: the window's size rarely changes.
    thread_local Tables t;
    if (t.w != w || t.h != h) Build(t, w, h);
    std::array<bool, kScreenH + 2> changed{};  // with a spare row above and below
    for (int y = 0; y < kScreenH; ++y) {
        const size_t at = static_cast<size_t>(y) * kScreenW;
        if (t.kept && std::equal(picture + at, picture + at + kScreenW, t.last.begin() + at)) continue;
        changed[y + 1] = true;
        for (size_t i = at; i < at + kScreenW; ++i) {
            const uint32_t p = t.last[i] = picture[i];
            t.glow[i] =
                uint32_t(t.bright[p >> 16 & 0xFF]) << 16 | uint32_t(t.bright[p >> 8 & 0xFF]) << 8 | t.bright[p & 0xFF];
        }
    }
    for (int y = 0; y < kScreenH; ++y)
        if (changed[y] || changed[y + 1] || changed[y + 2])
            Widen(t, picture, y, &t.coreRows[static_cast<size_t>(y) * w], &t.gapRows[static_cast<size_t>(y) * w]);
    t.kept = true;

    // Every output row is the core and the gap of one or two game rows by
    // the row's shares, channel by channel: bytes times shares of at most
    // 256 in all stay within 16 bits, which the compiler does many at once.
    const size_t bytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const Row& r = t.rows[static_cast<size_t>(y)];
        auto* dst = reinterpret_cast<uint8_t*>(out + static_cast<size_t>(y) * pitch);
        const auto* core = reinterpret_cast<const uint8_t*>(&t.coreRows[static_cast<size_t>(r.top) * w]);
        const auto* gap = reinterpret_cast<const uint8_t*>(&t.gapRows[static_cast<size_t>(r.top) * w]);
        const auto a = static_cast<uint16_t>(r.coreTop), b = static_cast<uint16_t>(r.gapTop);
        if (r.bottom == r.top) {
            for (size_t i = 0; i < bytes; ++i) dst[i] = static_cast<uint8_t>((core[i] * a + gap[i] * b) >> 8);
            continue;
        }
        const auto* core2 = reinterpret_cast<const uint8_t*>(&t.coreRows[static_cast<size_t>(r.bottom) * w]);
        const auto* gap2 = reinterpret_cast<const uint8_t*>(&t.gapRows[static_cast<size_t>(r.bottom) * w]);
        const auto c = static_cast<uint16_t>(r.coreBottom), d = static_cast<uint16_t>(r.gapBottom);
        for (size_t i = 0; i < bytes; ++i)
            dst[i] = static_cast<uint8_t>((core[i] * a + gap[i] * b + core2[i] * c + gap2[i] * d) >> 8);
    }
}

}  // namespace sky
