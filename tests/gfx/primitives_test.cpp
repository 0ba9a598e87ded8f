#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/test_machine.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

struct Fixture {
    test::TestMachine m;
    Game g{m};
    explicit Fixture(uint8_t mode) { g.gfx.VideoMode = mode; }
    uint8_t Px(int x, int y) const { return g.gfx.BackBuffer[y * 320 + x]; }
    // Columns of row y holding a non-zero pixel, as "first..last" or "none".
    std::string Row(int y) const {
        int a = -1, b = -1;
        for (int x = 0; x < 320; ++x)
            if (Px(x, y)) {
                if (a < 0) a = x;
                b = x;
            }
        return a < 0 ? "none" : std::to_string(a) + ".." + std::to_string(b);
    }
};

TEST(DrawHLine, ClippingAndBoxRect) {
    const Clip full{}, window{0, 319, 23, 105};
    struct Case {
        int x1, x2, y;
        Clip clip;
        const char* drawn;
        int afterX1, afterX2;
    } cases[] = {
        {330, 400, 10, full, "none", 330, 319},
        {300, 400, 10, full, "300..319", 300, 319},
        {50, -20, 10, full, "0..50", 0, 50},
        {-30, -20, 10, full, "none", 0, -20},
        {3, 4, 10, full, "3..4", 3, 4},
        {10, 10, 10, full, "10..10", 10, 10},
        {0, 319, -1, full, "none", 0, 319},
        {0, 319, 199, full, "0..319", 0, 319},
        {0, 319, 199, window, "none", 0, 319},
        {0, 319, 22, window, "none", 0, 319},
        {0, 319, 105, window, "0..319", 0, 319},
        {100, 200, 50, {120, 150, 0, 199}, "120..150", 120, 150},
    };
    for (const Case& c : cases) {
        for (uint8_t mode : {kModeVga, kModeEga}) {
            Fixture f(mode);
            f.g.gfx.ClipRect = c.clip;
            f.g.gfx.BoxRect = {int16_t(c.x1), 0, int16_t(c.x2), 0};
            f.g.gfx.Pen.y = int16_t(c.y);
            f.g.gfx.DrawColour = 0xE5;
            DrawHLine(f.g);
            EXPECT_EQ(f.Row(c.y < 0 ? 0 : c.y), c.drawn) << c.x1 << ".." << c.x2 << " y " << c.y;
            EXPECT_EQ(f.g.gfx.BoxRect.x1, c.afterX1);
            EXPECT_EQ(f.g.gfx.BoxRect.x2, c.afterX2);
            if (std::string(c.drawn) != "none") {
                EXPECT_EQ(f.Px(f.g.gfx.BoxRect.x1, c.y), mode == kModeVga ? 0xE5 : 14) << "EGA keeps the upper bits";
            }
        }
    }
}

// A ClipRect beyond the screen never lets a line leave the back buffer.
TEST(DrawHLine, NeverWritesOutsideTheScreen) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.ClipRect = {-500, 900, -500, 900};
        f.g.gfx.DrawColour = 0x10;
        for (int16_t y : {-1, 0, 199, 200, 500}) {
            f.g.gfx.Pen.y = y;
            f.g.gfx.BoxRect = {-400, 0, 800, 0};
            DrawHLine(f.g);
        }
        EXPECT_EQ(f.Row(0), "0..319");
        EXPECT_EQ(f.Row(199), "0..319");
        EXPECT_EQ(f.Row(1), "none");
    }
}

// VGA fills the box as given; EGA draws it as lines, clipped to the ClipRect.
TEST(FillBox, ModesAndClip) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.ClipRect = {20, 40, 15, 319};
        f.g.gfx.BoxRect = {10, 10, 50, 20};
        f.g.gfx.Pen = {3, 4};
        f.g.gfx.DrawColour = 0x30;
        FillBox(f.g);
        if (mode == kModeVga) {
            EXPECT_EQ(f.Row(10), "10..50");
            EXPECT_EQ(f.Row(20), "10..50");
        } else {
            EXPECT_EQ(f.Row(14), "none");
            EXPECT_EQ(f.Row(15), "20..40");
            EXPECT_EQ(f.Row(20), "20..40");
            EXPECT_EQ(f.Px(20, 20), 3);
        }
        EXPECT_EQ(f.Row(21), "none");
        EXPECT_EQ(f.g.gfx.Pen.y, 4);
        EXPECT_EQ(f.g.gfx.BoxRect.x1, 10);
        EXPECT_EQ(f.g.gfx.BoxRect.x2, 50);
    }
}

// ClearScreen puts back the full clip and leaves BoxRect at the full screen;
// in the EGA mode only the colour's upper bits count.
TEST(ClearScreen, FullScreenInBothModes) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.ClipRect = {0, 319, 23, 105};
        f.g.gfx.DrawColour = 0x1F;
        ClearScreen(f.g);
        const uint8_t want = mode == kModeVga ? 0x1F : 1;
        EXPECT_EQ(f.Px(0, 0), want);
        EXPECT_EQ(f.Px(319, 199), want);
        EXPECT_EQ(std::count(f.g.gfx.BackBuffer.begin(), f.g.gfx.BackBuffer.end(), want), 64000);
        EXPECT_EQ(f.g.gfx.ClipRect.ymin, 0);
        EXPECT_EQ(f.g.gfx.ClipRect.ymax, 199);
        EXPECT_EQ(f.g.gfx.BoxRect.x2, 319);
        EXPECT_EQ(f.g.gfx.BoxRect.y2, 199);
    }
}

// The pointer's block: saved and restored at its corner, the frame is as it was.
TEST(SaveBlock, RoundTripAndSideEffects) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        for (int i = 0; i < 64000; ++i) f.g.gfx.BackBuffer[i] = uint8_t(mode == kModeVga ? i * 7 : (i * 7) & 15);
        const auto before = f.g.gfx.BackBuffer;
        f.g.gfx.BoxRect = {94, 134, 106, 146};  // around (100, 140)
        f.g.gfx.Pen = {1, 2};
        SaveBlock(f.g);
        auto& s = f.g.gfx.SavedBlock;
        EXPECT_EQ(s[0] | s[1] << 8, 12);
        EXPECT_EQ(s[2] | s[3] << 8, 12);
        const uint8_t first = before[134 * 320 + 94];
        EXPECT_EQ(s[4], mode == kModeVga ? first : uint8_t(first << 4));
        if (mode == kModeEga) {
            EXPECT_EQ(f.g.gfx.Pen.x, 106);
            EXPECT_EQ(f.g.gfx.Pen.y, 146);
        } else {
            EXPECT_EQ(f.g.gfx.Pen.x, 1);
        }
        f.g.gfx.DrawColour = 0xF0;
        f.g.gfx.BoxRect = {90, 130, 110, 150};
        FillBox(f.g);
        f.g.gfx.Pen = {94, 134};
        RestoreBlock(f.g);
        const uint8_t last = before[145 * 320 + 105];
        // Only the block itself comes back; the rest of the box stays filled.
        for (int y = 134; y < 146; ++y)
            for (int x = 94; x < 106; ++x) ASSERT_EQ(f.Px(x, y), before[y * 320 + x]) << x << "," << y;
        EXPECT_EQ(f.Px(106, 140), mode == kModeVga ? 0xF0 : 15);
        if (mode == kModeEga) {
            EXPECT_EQ(f.g.gfx.Pen.x, 94);
            EXPECT_EQ(f.g.gfx.Pen.y, 146);
            EXPECT_EQ(f.g.gfx.DrawColour, uint8_t(last << 4)) << "the last pixel's colour";
        }
    }
}

// Blocks that do not fit or lie partly off the screen neither overflow the
// SavedBlock nor write outside the back buffer.
TEST(SaveBlock, OutOfRangeRectangles) {
    for (uint8_t mode : {kModeVga, kModeEga}) {
        Fixture f(mode);
        f.g.gfx.BoxRect = {0, 0, 100, 100};  // far more than 252 pixels
        SaveBlock(f.g);
        EXPECT_EQ(f.g.gfx.SavedBlock[0], 0);
        f.g.gfx.BoxRect = {314, 194, 326, 206};  // past the bottom-right corner
        SaveBlock(f.g);
        EXPECT_EQ(f.g.gfx.SavedBlock[0], 12);
        f.g.gfx.Pen = {314, 194};
        RestoreBlock(f.g);
        f.g.gfx.Pen = {-6, -6};
        RestoreBlock(f.g);
    }
}

}  // namespace
}  // namespace sky
