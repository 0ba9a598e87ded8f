#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/images.h"
#include "../support/test_machine.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

using test::PutWorkImage;
using test::SolidImage;

struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // empty when x2 < x1
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The bounding box of the pixels that differ from 0; also checks that the
// box is filled entirely with `value`.
Box Drawn(const Game& g, uint8_t value) {
    Box b{9999, 9999, -1, -1};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (g.gfx.BackBuffer[y * 320 + x]) {
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
            }
    if (b.x2 < 0) return {};
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x) EXPECT_EQ(g.gfx.BackBuffer[y * 320 + x], value) << x << "," << y;
    return b;
}

struct Fixture {
    test::TestMachine m;
    Game g{m};
    explicit Fixture(uint8_t mode) { g.gfx.VideoMode = mode; }
};

// Placement and clipping of DrawSprite in both modes, with a solid image.
TEST(DrawSprite, PlacementAndClipping) {
    struct Case {
        const char* what;
        int w, h, penX, penY;
        Clip clip;
        Box vga, ega;
    } cases[] = {
        {"centred on the pen", 12, 13, 6, 6, {}, {0, 0, 11, 12}, {0, 0, 11, 12}},
        {"top-left clipped", 12, 13, 0, 0, {}, {0, 0, 5, 6}, {0, 0, 5, 6}},
        {"odd size: extra column and row right and below", 3, 3, 100, 100, {}, {99, 99, 101, 101}, {99, 99, 101, 101}},
        {"row 199 is never drawn", 10, 10, 100, 195, {}, {95, 190, 104, 198}, {95, 190, 104, 198}},
        {"debriefing window: VGA stops above ymax, EGA draws it", 10, 10, 100, 102, {0, 319, 23, 105},
         {95, 97, 104, 104}, {95, 97, 104, 105}},
        {"top of the window", 10, 10, 100, 24, {0, 319, 23, 105}, {95, 23, 104, 28}, {95, 23, 104, 28}},
        {"cut by the right edge of the clip", 10, 4, 148, 50, {0, 150, 0, 199}, {143, 48, 150, 51}, {143, 48, 150, 51}},
        {"left edge at xmax + 1", 10, 4, 156, 50, {0, 150, 0, 199}, {}, {}},
        {"right edge at xmin: one column", 10, 4, 46, 50, {50, 319, 0, 199}, {50, 48, 50, 51}, {50, 48, 50, 51}},
        {"right edge just left of xmin", 10, 4, 45, 50, {50, 319, 0, 199}, {}, {}},
        {"top at ymax: only the EGA path draws row ymax", 10, 4, 100, 152, {0, 319, 0, 150}, {}, {95, 150, 104, 150}},
        {"bottom at ymin", 10, 4, 100, 48, {0, 319, 50, 199}, {}, {}},
        {"wholly off the screen", 10, 4, -40, 300, {}, {}, {}},
    };
    for (const Case& c : cases) {
        for (uint8_t mode : {kModeVga, kModeEga}) {
            Fixture f(mode);
            f.g.gfx.ClipRect = c.clip;
            f.g.gfx.Pen = {int16_t(c.penX), int16_t(c.penY)};
            DrawSprite(f.g, PutWorkImage(f.g, SolidImage(c.w, c.h, 0x35)));
            const bool vga = mode == kModeVga;
            EXPECT_EQ(Drawn(f.g, vga ? 0x35 : 0x03), vga ? c.vga : c.ega) << c.what << (vga ? " (VGA)" : " (EGA)");
        }
    }
}

// The pen and colour side effects that callers rely on.
TEST(DrawSprite, PenAndColourAfterwards) {
    // 4 x 3 image whose last run is colour 0x20.
    const auto img = test::RleFromRows({"aaab", "aaab", "aaab"}, {{'a', 0x40}, {'b', 0x20}});
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.Pen = {50, 60};
        f.g.gfx.DrawColour = 7;
        DrawSprite(f.g, PutWorkImage(f.g, img));
        if (mode == kModeVga) {
            EXPECT_EQ(f.g.gfx.Pen.x, 50);
            EXPECT_EQ(f.g.gfx.Pen.y, 60);
            EXPECT_EQ(f.g.gfx.DrawColour, 7);
        } else {
            EXPECT_EQ(f.g.gfx.Pen.x, 48);  // left
            EXPECT_EQ(f.g.gfx.Pen.y, 62);  // one below the last row (59..61)
            EXPECT_EQ(f.g.gfx.DrawColour, 0x20);
        }
    }
}

// A last run that overshoots the width: the VGA path keeps to the width, the
// run-by-run path draws the surplus to the right of the image.
TEST(DrawSprite, OvershootingRun) {
    const std::vector<uint8_t> img = {4, 0, 1, 0, 0xC6, 0x50};  // 4 x 1, one run of 6
    struct Case {
        uint8_t mode;
        bool runs;
        Box box;
    } cases[] = {{kModeVga, false, {98, 100, 101, 100}},
                 {kModeEga, false, {98, 100, 103, 100}},
                 {kModeVga, true, {98, 100, 103, 100}}};
    for (const Case& c : cases) {
        Fixture f(c.mode);
        f.g.gfx.Pen = {100, 100};
        ImageRef r = PutWorkImage(f.g, img);
        c.runs ? DrawSpriteRuns(f.g, r) : DrawSprite(f.g, r);
        EXPECT_EQ(Drawn(f.g, c.mode == kModeVga ? 0x50 : 0x05), c.box) << int(c.mode) << c.runs;
    }
}

// Transparent pixels keep the frame, and the VGA row buffer does not leak
// pixels of one row into the next.
TEST(DrawSprite, TransparencyKeepsTheFrame) {
    const auto img = test::RleFromRows({"a.a", ".a.", "a.a"}, {{'a', 0x90}});
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.BackBuffer.fill(0x07);
        f.g.gfx.Pen = {10, 10};
        DrawSprite(f.g, PutWorkImage(f.g, img));
        const uint8_t ink = mode == kModeVga ? 0x90 : 0x09;
        std::string got;
        for (int y = 9; y <= 11; ++y)
            for (int x = 9; x <= 11; ++x) got += f.g.gfx.BackBuffer[y * 320 + x] == ink ? 'a' : '.';
        EXPECT_EQ(got, "a.a.a.a.a") << int(mode);
        EXPECT_EQ(f.g.gfx.BackBuffer[8 * 320 + 10], 0x07);
    }
}

// DrawSpriteRuns with a SolidColour draws every opaque pixel in that colour.
TEST(DrawSprite, SolidColour) {
    Fixture f(kModeVga);
    f.g.gfx.SolidColour = 0xE0;
    f.g.gfx.Pen = {20, 20};
    DrawSpriteRuns(f.g, PutWorkImage(f.g, test::RleFromRows({"ab", "ba"}, {{'a', 0x11}, {'b', 0x22}})));
    EXPECT_EQ(Drawn(f.g, 0xE0), (Box{19, 19, 20, 20}));
}

// The three orientations of the flight, in both modes. The image is
//   a b c
//   d e f
// drawn with the pen at (100, 100): left 99, top 99.
TEST(DrawSprite, Orientations) {
    const auto img = test::RleFromRows({"abc", "def"}, {{'a', 0x10}, {'b', 0x20}, {'c', 0x30},
                                                        {'d', 0x40}, {'e', 0x50}, {'f', 0x60}});
    using Draw = void (*)(Game&, ImageRef);
    struct Case {
        const char* what;
        Draw draw;
        std::vector<std::string> rows;  // x 99..102, y 99..101
        int penX, penY;
    } cases[] = {
        {"runs", DrawSpriteRuns, {"abc.", "def.", "...."}, 99, 101},
        {"flipped", DrawSpriteFlipped, {"....", "def.", "abc."}, 99, 99},
        {"mirrored", DrawSpriteMirrored, {".cba", ".fed", "...."}, 99, 101},
        {"turned", DrawSpriteTurned, {"....", ".fed", ".cba"}, 99, 99},
    };
    for (const Case& c : cases) {
        for (uint8_t mode : {kModeVga, kModeEga}) {
            Fixture f(mode);
            f.g.gfx.Pen = {100, 100};
            c.draw(f.g, PutWorkImage(f.g, img));
            std::vector<std::string> got;
            for (int y = 99; y <= 101; ++y) {
                std::string row;
                for (int x = 99; x <= 102; ++x) {
                    uint8_t v = f.g.gfx.BackBuffer[y * 320 + x];
                    if (mode == kModeEga) v = uint8_t(v << 4);
                    row += v ? char('a' + v / 0x10 - 1) : '.';
                }
                got.push_back(row);
            }
            EXPECT_EQ(got, c.rows) << c.what << " mode " << int(mode);
            EXPECT_EQ(f.g.gfx.Pen.x, c.penX) << c.what;
            EXPECT_EQ(f.g.gfx.Pen.y, c.penY) << c.what;
            EXPECT_EQ(f.g.gfx.DrawColour, 0x60) << c.what << ": the colour of the last run read";
        }
    }
}

// Rows that leave the screen: the flipped picture may reach row 199, runs on
// rows above the screen are skipped by every variant.
TEST(DrawSprite, OrientationsAtTheScreenEdges) {
    struct Case {
        const char* what;
        void (*draw)(Game&, ImageRef);
        int penY;
        Box box;
    } cases[] = {
        {"runs stop above row 199", DrawSpriteRuns, 197, {95, 192, 104, 198}},
        {"flipped reaches row 199", DrawSpriteFlipped, 196, {95, 192, 104, 199}},
        {"turned skips rows below the screen", DrawSpriteTurned, 199, {96, 195, 105, 199}},
        {"mirrored skips rows above the screen", DrawSpriteMirrored, 0, {96, 0, 105, 4}},
        {"flipped skips rows above the screen", DrawSpriteFlipped, 0, {95, 0, 104, 5}},
    };
    for (const Case& c : cases) {
        Fixture f(kModeVga);
        f.g.gfx.Pen = {100, int16_t(c.penY)};
        c.draw(f.g, PutWorkImage(f.g, SolidImage(10, 10, 0x77)));
        EXPECT_EQ(Drawn(f.g, 0x77), c.box) << c.what;
    }
}

// Picture files are outside data: references that do not name an image in
// the buffer, or whose runs would read past its end, draw nothing, and no
// clip or pen writes outside the back buffer.
TEST(DrawSprite, DamagedImagesDrawNothing) {
    const size_t end = kWorkBufferSize;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t at;
    } cases[] = {
        {"zero width", {0, 0, 4, 0, 1, 1, 1, 1}, 0},
        {"width above 255", {0, 1, 1, 0, 0xFF, 0x10}, 0},
        {"header past the end", {8, 0}, end - 4},
        {"rows past the end", {8, 0, 8, 0, 0xC8, 0x10, 0xC8, 0x10}, end - 10},
        {"repeat code without its colour", {1, 0, 1, 0, 0xC1}, end - 7},
    };
    void (*draws[])(Game&, ImageRef) = {DrawSprite, DrawSpriteRuns, DrawSpriteFlipped, DrawSpriteMirrored,
                                        DrawSpriteTurned};
    for (const Case& c : cases) {
        for (uint8_t mode : {kModeVga, kModeEga}) {
            for (auto draw : draws) {
                Fixture f(mode);
                f.g.gfx.Pen = {100, 100};
                draw(f.g, PutWorkImage(f.g, c.bytes, c.at));
                EXPECT_EQ(Drawn(f.g, 0), Box{}) << c.what;
            }
        }
    }
    Fixture f(kModeVga);
    draws[0](f.g, ImageRef{kBankWork, 0xFFFF});
    draws[0](f.g, ImageRef{77, 0});
    EXPECT_EQ(Drawn(f.g, 0), Box{});

    // A clip far larger than the screen: only screen pixels change.
    for (uint8_t mode : {kModeVga, kModeEga}) {
        for (auto draw : draws) {
            for (int16_t px : {-100, 0, 319, 400}) {
                for (int16_t py : {-100, 0, 199, 300}) {
                    Fixture f(mode);
                    f.g.gfx.ClipRect = {-1000, 1000, -1000, 1000};
                    f.g.gfx.Pen = {px, py};
                    draw(f.g, PutWorkImage(f.g, SolidImage(255, 255, 0x88)));
                }
            }
        }
    }
}

}  // namespace
}  // namespace sky
