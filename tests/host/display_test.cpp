#include <gtest/gtest.h>

#include "host/display.h"

#include <vector>

namespace sky {
namespace {

TEST(Display, WindowFitsTheLargestWholeScale) {
    struct Case {
        int w, h;
        bool aspect;
        ViewRect view;
    } cases[] = {
        {1280, 960, true, {0, 0, 1280, 960}},                                                  // 4:3 at 4x
        {1920, 1080, true, {320, 60, 1280, 960}}, {1920, 1080, false, {160, 40, 1600, 1000}},  // square pixels at 5x
        {700, 500, true, {30, 10, 640, 480}},     {320, 240, true, {0, 0, 320, 240}},
        {200, 300, true, {0, 75, 200, 150}},  // smaller than 1x: shrunk, shape kept
        {160, 100, false, {0, 0, 160, 100}},
    };
    for (const Case& c : cases) {
        ViewRect v = FitView(c.w, c.h, c.aspect);
        EXPECT_EQ(std::tie(v.x, v.y, v.w, v.h), std::tie(c.view.x, c.view.y, c.view.w, c.view.h))
            << c.w << "x" << c.h << (c.aspect ? " 4:3" : " square");
    }
    EXPECT_EQ(LargestScale(1920, 1040, true), 4);
    EXPECT_EQ(LargestScale(1920, 1040, false), 5);
    EXPECT_EQ(LargestScale(100, 100, true), 1);
}

TEST(Display, WindowPositionsBecomeGamePixels) {
    ViewRect v{320, 60, 1280, 960};  // 4x across, 4.8x down
    struct Case {
        int wx, wy, gx, gy;
    } cases[] = {{320, 60, 0, 0},        {323, 64, 0, 0},   {324, 65, 1, 1}, {1599, 1019, 319, 199},
                 {1600, 1020, 320, 200}, {319, 59, -1, -1}, {0, 0, -80, -13}};
    for (const Case& c : cases) {
        int gx, gy;
        WindowToGame(v, c.wx, c.wy, gx, gy);
        EXPECT_EQ(std::make_pair(gx, gy), std::make_pair(c.gx, c.gy)) << c.wx << "," << c.wy;
    }
}

// A scale that does not fit the display is cut to the largest that does.
TEST(Display, AskedScaleCutToTheDisplay) {
    struct Case {
        int asked, w, h;
        bool aspect;
        int scale;
        bool cut;
    } cases[] = {
        {9, 1280, 920, true, 3, true},    {9, 1280, 920, false, 4, true}, {3, 1280, 920, true, 3, false},
        {0, 1280, 920, true, 3, false},   {2, 300, 200, true, 1, true},   {1, 300, 200, true, 1, false},
        {0, 1920, 1040, false, 5, false},
    };
    for (const Case& c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(FitScale(c.asked, c.w, c.h, c.aspect, cut), c.scale) << c.asked << " in " << c.w << "x" << c.h;
        EXPECT_EQ(cut, c.cut) << c.asked << " in " << c.w << "x" << c.h;
    }
}

// Whole scales copy every game pixel into a block of its own; the 4:3
// stretch blends only the rows where two game rows meet, by coverage.
TEST(Display, PictureScaledSharply) {
    std::vector<uint32_t> pic(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pic[y * 320 + x] = y % 2 ? 0xFFFFFF : uint32_t(x);
    std::vector<uint32_t> out(640 * 400);
    ScaleFrame(pic.data(), 640, 400, out.data(), 640);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(out[y * 640 + x], pic[(y / 2) * 320 + x / 2]) << x << "," << y;
    // 200 rows onto 240: output row 1 covers a fifth of game row 0 and four
    // fifths of row 1, output row 2 two fifths of row 1 and three of row 2.
    std::vector<uint32_t> stretched(320 * 240 + 16, 0x123456);
    for (auto& p : pic) p = 0;
    for (int x = 0; x < 320; ++x) pic[1 * 320 + x] = 0xF0F0F0;
    ScaleFrame(pic.data(), 320, 240, stretched.data(), 320);
    EXPECT_EQ(stretched[0], 0u);
    EXPECT_EQ(stretched[1 * 320 + 7], 0xC0C0C0u);
    EXPECT_EQ(stretched[2 * 320 + 7], 0x5F5F5Fu);
    EXPECT_EQ(stretched[3 * 320], 0u);
    EXPECT_EQ(stretched[240 * 320], 0x123456u);  // nothing written past the picture
}

TEST(Display, StandardColours) {
    EXPECT_EQ(VgaLevel(0), 0);
    EXPECT_EQ(VgaLevel(63), 255);
    EXPECT_EQ(VgaLevel(42), 170);
    EXPECT_EQ(VgaLevel(21), 85);
    EXPECT_EQ(VgaLevel(0xFF), 255);  // only six bits count
    struct Ega {
        uint8_t reg;
        uint32_t rgb;
    } ega[] = {{0x00, 0x000000}, {0x01, 0x0000AA}, {0x06, 0xAA5500}, {0x07, 0xAAAAAA},
               {0x10, 0x555555}, {0x14, 0xFF5555}, {0x16, 0xFFFF55}, {0x17, 0xFFFFFF}};
    for (const Ega& e : ega) EXPECT_EQ(EgaRegisterColour(e.reg), e.rgb) << int(e.reg);
    // The VGA's colours after a mode set: the EGA sixteen, greys, then the hue runs.
    auto regs = VgaDefaultRegisters();
    auto at = [&](int i) { return std::array<int, 3>{regs[i * 3], regs[i * 3 + 1], regs[i * 3 + 2]}; };
    EXPECT_EQ(at(6), (std::array<int, 3>{42, 21, 0}));
    EXPECT_EQ(at(15), (std::array<int, 3>{63, 63, 63}));
    EXPECT_EQ(at(16), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(at(24), (std::array<int, 3>{28, 28, 28}));
    EXPECT_EQ(at(32), (std::array<int, 3>{0, 0, 63}));
    EXPECT_EQ(at(40), (std::array<int, 3>{63, 0, 0}));
    EXPECT_EQ(at(44), (std::array<int, 3>{63, 63, 0}));
    EXPECT_EQ(at(56), (std::array<int, 3>{31, 31, 63}));
    EXPECT_EQ(at(104), (std::array<int, 3>{0, 0, 28}));
    EXPECT_EQ(at(247), (std::array<int, 3>{11, 12, 16}));  // the last of the runs
    EXPECT_EQ(at(248), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace sky
