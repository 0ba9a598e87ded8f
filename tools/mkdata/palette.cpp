// dwm.pal: sixteen ramps of sixteen shades, row r reading as EGA colour r.
#include "paint.h"

#include <array>
#include <cmath>

namespace mk {

namespace {

struct Rgb {
    double r, g, b;
};

// Each row: the shade at k = 0, at k = 8 and at k = 15 (6-bit levels).
struct Ramp {
    Rgb dark, mid, light;
};

const std::array<Ramp, 16> kRamps = {{
    {{0, 0, 0}, {9, 8, 8}, {20, 19, 18}},        // 0 black: ink, outlines
    {{9, 12, 32}, {14, 20, 46}, {30, 38, 60}},   // 1 blue: panels, uniforms, water
    {{6, 18, 4}, {14, 34, 8}, {34, 50, 20}},     // 2 green: grass, foliage
    {{2, 14, 16}, {8, 32, 34}, {34, 54, 54}},    // 3 cyan: teal paint, glass
    {{34, 4, 3}, {52, 10, 8}, {63, 38, 32}},     // 4 red: paint, roofs
    {{16, 3, 18}, {38, 10, 40}, {58, 38, 60}},   // 5 magenta: purples, flowers
    {{12, 6, 2}, {36, 22, 10}, {56, 44, 28}},    // 6 brown: earth, wood
    {{26, 26, 27}, {42, 42, 43}, {58, 58, 60}},  // 7 light grey: metal, canvas
    {{7, 7, 8}, {20, 20, 22}, {34, 34, 36}},     // 8 dark grey: shadow, smoke
    {{18, 30, 54}, {32, 44, 60}, {50, 57, 62}},  // 9 light blue: sky top to haze
    {{14, 38, 10}, {30, 52, 18}, {50, 62, 40}},  // 10 light green: bright foliage
    {{26, 46, 54}, {42, 56, 61}, {56, 62, 63}},  // 11 light cyan: ice, cloud shadow
    {{42, 18, 14}, {58, 38, 30}, {63, 54, 48}},  // 12 light red: skin, pinks
    {{38, 16, 2}, {58, 36, 8}, {63, 54, 28}},    // 13 orange: tans, khaki, flames
    {{62, 54, 12}, {63, 60, 28}, {63, 63, 48}},  // 14 yellow: dialog text, bevel, flash
    {{44, 44, 44}, {55, 55, 55}, {63, 63, 63}},  // 15 white: clouds, paper
}};

std::vector<uint8_t> MakePalette() {
    std::vector<uint8_t> p(768);
    for (int row = 0; row < 16; ++row) {
        const Ramp& r = kRamps[row];
        for (int k = 0; k < 16; ++k) {
            Rgb a = k <= 8 ? r.dark : r.mid, b = k <= 8 ? r.mid : r.light;
            double t = k <= 8 ? k / 8.0 : (k - 8) / 7.0;
            int i = (row * 16 + k) * 3;
            p[i] = uint8_t(std::lround(a.r + (b.r - a.r) * t));
            p[i + 1] = uint8_t(std::lround(a.g + (b.g - a.g) * t));
            p[i + 2] = uint8_t(std::lround(a.b + (b.b - a.b) * t));
        }
    }
    // 0 and 1 are both true black: 0 is transparent in images, 1 the screen black.
    for (int i = 0; i < 6; ++i) p[i] = 0;
    // The EGA twins of the main flesh shades (see kSkinTwin).
    for (int k = 0; k < kSkinTwins; ++k)
        for (int i = 0; i < 3; ++i) p[(kSkinTwin + k) * 3 + i] = p[(kSkinDithered + k) * 3 + i];
    return p;
}

}  // namespace

const std::vector<uint8_t>& Palette() {
    static const std::vector<uint8_t> p = MakePalette();
    return p;
}

MK_GENERATOR(GenPalette, "dwm.pal") { out.WriteData("dwm.pal", Palette()); }

}  // namespace mk
