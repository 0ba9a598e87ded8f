// The CRT look over the scaled picture: lines that read as lines at every
// size (and never as bands), colours that keep their brightness, a glow
// around bright colours, the 4:3 tube, and nothing drawn outside the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/display.h"
#include "platform/machine.h"

namespace sky {
namespace {

std::vector<uint32_t> Flat(uint32_t colour) { return std::vector<uint32_t>(kScreenW * kScreenH, colour); }

// The look at w x h, in a buffer with a guard row and guard columns.
struct Scaled {
    int w, h, pitch;
    std::vector<uint32_t> px;
    Scaled(const std::vector<uint32_t>& pic, int w, int h, CrtLook look)
        : w(w), h(h), pitch(w + 8), px(static_cast<size_t>(pitch) * (h + 1), 0x123456) {
        ScaleFrame(pic.data(), w, h, px.data(), pitch, look);
    }
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * pitch + x]; }
    int Green(int x, int y) const { return At(x, y) >> 8 & 0xFF; }
    // The mean green level of rows y0 to y1 (not included) at column x.
    double MeanGreen(int x, int y0, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y) sum += Green(x, y);
        return sum / (y1 - y0);
    }
};

// Down the middle of a flat picture the lines repeat every line or two, so
// the mean over any two lines is the same everywhere: no wide bands. Where
// there are two pixels or more to a line they are plainly there; at 1.2 (the
// 640 x 480 window) there is no room for them, and the picture is plain.
TEST(Crt, LinesReadAsLinesAtEverySizeAndNeverAsBands) {
    const auto pic = Flat(0x50A050);
    struct Case {
        int w, h;
        bool lines;
        int period;  // output rows in two lines
    } cases[] = {
        {640, 480, false, 2},   // 1.2 pixels a line: plain
        {960, 720, true, 4},    // 1.8: lines two pixels apart
        {1280, 960, true, 5},   // 2.4: two and a half
        {1440, 1080, true, 5},  // the tube filling 1920 x 1080
        {1600, 1200, true, 6},  // 3
    };
    for (const Case& c : cases) {
        const Scaled s(pic, c.w, c.h, CrtLook::Vga);
        const int x = c.w / 2;
        // Two lines' means over the middle third, where the tube's edge is far.
        double lo = 1e9, hi = 0;
        int darkest = 255, brightest = 0;
        for (int y = c.h / 3; y + c.period <= 2 * c.h / 3; ++y) {
            const double m = s.MeanGreen(x, y, y + c.period);
            lo = std::min(lo, m), hi = std::max(hi, m);
            darkest = std::min(darkest, s.Green(x, y)), brightest = std::max(brightest, s.Green(x, y));
        }
        EXPECT_LT(hi - lo, 1.5) << c.w << "x" << c.h << ": bands";
        if (c.lines) {
            EXPECT_GT(brightest - darkest, 0xA0 / 10) << c.w << "x" << c.h << ": no lines";
        } else {
            EXPECT_LT(brightest - darkest, 4) << c.w << "x" << c.h << ": lines with no room for them";
        }
    }
}

// Dark, middling and bright colours keep their brightness on the whole in the
// middle of the tube, the lines and their gaps taken together; a bright
// colour fills its gaps more than a dark one does.
TEST(Crt, ColoursKeepTheirBrightness) {
    for (uint32_t level : {0x30u, 0x80u, 0xC0u, 0xF0u}) {
        const Scaled s(Flat(level << 8), 1280, 960, CrtLook::Vga);
        const double mean = s.MeanGreen(640, 400, 560);
        EXPECT_NEAR(mean, level, level * 0.04 + 1.5) << level;
    }
    auto gapShare = [](uint32_t level) {
        const Scaled s(Flat(level << 8), 1280, 960, CrtLook::Vga);
        int darkest = 255, brightest = 0;
        for (int y = 470; y < 490; ++y)
            darkest = std::min(darkest, s.Green(640, y)), brightest = std::max(brightest, s.Green(640, y));
        return static_cast<double>(darkest) / brightest;
    };
    EXPECT_GT(gapShare(0xF0), gapShare(0x40) + 0.15);
}

// One bright column on black: without the look its neighbours stay black;
// with it the colour softens into them and glows a little further.
TEST(Crt, BrightColoursGlowIntoTheirNeighbours) {
    auto pic = Flat(0);
    for (int y = 0; y < kScreenH; ++y) pic[y * kScreenW + 160] = 0xFFFFFF;
    const Scaled sharp(pic, 960, 720, CrtLook::Off), crt(pic, 960, 720, CrtLook::Vga);
    // Game column 160 is output columns 480..482.
    for (int x : {476, 477, 478, 479, 483, 484, 485, 486}) EXPECT_EQ(sharp.At(x, 361), 0u) << x;
    EXPECT_GT(crt.MeanGreen(479, 300, 420), 20) << "softness";
    EXPECT_GT(crt.MeanGreen(477, 300, 420), 5) << "glow beyond the next pixel";
    EXPECT_GT(crt.MeanGreen(481, 300, 420), 200);
    // The same either side, and only near it.
    for (int d = 1; d <= 4; ++d)
        EXPECT_NEAR(crt.MeanGreen(481 - d - 1, 300, 420), crt.MeanGreen(481 + d + 1, 300, 420), 3) << d;
    for (int x : {470, 492, 600, 900}) EXPECT_EQ(crt.MeanGreen(x, 300, 420), 0) << x;
}

// The tube is 4:3 whatever the aspect setting says, and fills the window as
// far as it goes; the edge is a little darker than the middle; nothing is
// written outside the view, and a view too small for all 200 rows is drawn
// as the sharp picture is.
TEST(Crt, TheTubeFillsTheWindowAndStaysInsideIt) {
    struct Case {
        int w, h;
        bool aspect;
        ViewRect view;
    } cases[] = {
        {1920, 1080, true, {240, 0, 1440, 1080}},
        {1920, 1080, false, {240, 0, 1440, 1080}},
        {960, 720, true, {0, 0, 960, 720}},
        {1000, 760, false, {0, 5, 1000, 750}},
    };
    for (const Case& c : cases) {
        const ViewRect v = FitView(c.w, c.h, c.aspect, CrtLook::Vga);
        EXPECT_EQ(std::tie(v.x, v.y, v.w, v.h), std::tie(c.view.x, c.view.y, c.view.w, c.view.h)) << c.w << "x" << c.h;
    }

    const Scaled s(Flat(0xFFFFFF), 1001, 751, CrtLook::Vga);
    for (int y = 0; y <= s.h; ++y)
        for (int x = 0; x < s.pitch; ++x)
            if (x >= s.w || y == s.h) {
                ASSERT_EQ(s.At(x, y), 0x123456u) << x << "," << y;
            }
    EXPECT_LT(s.MeanGreen(0, 360, 380), s.MeanGreen(500, 360, 380) * 0.85);
    EXPECT_LT(s.Green(1000, 750), s.Green(500, 375));

    auto pic = Flat(0);
    for (int i = 0; i < kScreenW * kScreenH; ++i) pic[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const Scaled small(pic, 300, 180, CrtLook::Vga), plain(pic, 300, 180, CrtLook::Off);
    EXPECT_EQ(small.px, plain.px);
}

// The look keeps the rows it drew from frame to frame: a frame drawn after
// another is exactly the frame drawn afresh, the rows beside a changed one
// (which its glow reaches) included.
TEST(Crt, AFrameAfterAnotherIsTheFrameDrawnAfresh) {
    auto a = Flat(0x203040);
    for (int i = 0; i < kScreenW * kScreenH; i += 7) a[i] = 0x808080;
    auto b = a;
    b[100 * kScreenW + 50] = 0xFFFFFF;  // one bright pixel: its glow reaches rows 99 and 101
    for (int x = 0; x < kScreenW; ++x) b[150 * kScreenW + x] = 0xFF0000;
    const Scaled first(a, 960, 720, CrtLook::Vga), after(b, 960, 720, CrtLook::Vga);
    const Scaled elsewhere(a, 961, 720, CrtLook::Vga);  // another size: nothing kept
    const Scaled afresh(b, 960, 720, CrtLook::Vga);
    EXPECT_EQ(after.px, afresh.px);
    EXPECT_NE(first.px, after.px);
}

TEST(Crt, LooksByName) {
    EXPECT_EQ(CrtLookByName("vga"), CrtLook::Vga);
    EXPECT_EQ(CrtLookByName("VGA"), CrtLook::Vga);
    EXPECT_EQ(CrtLookByName("off"), CrtLook::Off);
    EXPECT_EQ(CrtLookByName("tv"), std::nullopt);
    for (CrtLook l : {CrtLook::Off, CrtLook::Vga}) EXPECT_EQ(CrtLookByName(CrtLookName(l)), l);
    EXPECT_EQ(NextCrtLook(CrtLook::Off), CrtLook::Vga);
    EXPECT_EQ(NextCrtLook(CrtLook::Vga), CrtLook::Off);
}

}  // namespace
}  // namespace sky
