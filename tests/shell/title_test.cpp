#include <gtest/gtest.h>

#include <vector>

#include "../career/front_fixture.h"
#include "../support/images.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "shell/shell.h"

namespace sky {
namespace {

// Title pictures T0..T9 as 4 x 4 squares, Ti in colour 0x21 + i, so that each
// frame shows where every picture was centred.
class Title : public FrontFixture {
protected:
    void SetUp() override {
        std::vector<std::vector<uint8_t>> images;
        for (int i = 0; i < 10; ++i) images.push_back(test::SolidImage(4, 4, uint8_t(0x21 + i)));
        WriteData("title.dta", test::BankOf(images));
        ASSERT_TRUE(LoadPicture(g, "title.dta"));
    }

    // Centre of picture `image` in presented frame `n` (1-based), or -999 when
    // its left edge is not in view.
    int CentreX(size_t n, int image, int cy) {
        const auto& px = m.frames.at(n - 1).pixels;
        for (int x = 0; x < 320; ++x)
            if (px[size_t(cy) * 320 + x] == 0x21 + image) return x + 2;
        return -999;
    }
};

TEST_F(Title, PlaysAllPhasesWithoutAPress) {
    PlayTitle(g);
    ASSERT_EQ(m.frames.size(), 138u);  // 26 + 16 + 34 + 8 + 35 + 7 + 12
    struct Case {
        size_t frame;
        int image, x, y;
    } cases[] = {
        {26, 3, 130, 18},  {26, 0, 237, 18},                     // phase 1 ends at x 130
        {34, 4, 50, 22},   {34, 0, 164, 18},  {35, 0, 160, 18},  // T0 at the centre on phase 2's ninth frame
        {42, 0, 160, 18},  {60, 5, 130, 57},  {76, 1, 135, 56},  // phase 3
        {78, 6, 310, 56},  {78, 1, 154, 56},  {79, 1, 160, 56},  // T1 at the centre on phase 4's third frame
        {119, 7, 40, 104}, {119, 2, 175, 104},                   // T2 never reaches the centre in phase 5
        {120, 8, 30, 104}, {120, 2, 165, 104}, {121, 2, 160, 104},
        {136, 9, 160, 168}, {138, 0, 160, 18}, {138, 1, 160, 56}, {138, 2, 160, 104},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentreX(c.frame, c.image, c.y), c.x) << "frame " << c.frame << " T" << c.image;
    // T9 rises by 8 a frame and ends centred on (160, 152): rows 150..153.
    const auto& last = m.frames.back().pixels;
    for (int y = 140; y < 200; ++y) {
        bool t9 = last[size_t(y) * 320 + 160] == 0x21 + 9;
        EXPECT_EQ(t9, y >= 150 && y <= 153) << "row " << y;
    }
}

TEST_F(Title, PressEndsItAfterTheFrameInView) {
    struct Case {
        const char* what;
        long pressAtIdle;
        bool mouse;
        size_t frames;
    } cases[] = {
        {"space during the first frame", 1, false, 1},
        {"enter in phase 3", 50, false, 50},
        {"mouse button in phase 7", 130, true, 130},
    };
    for (const Case& c : cases) {
        m.frames.clear();
        m.idles = 0;
        m.keys.push_back(' ');  // typed before the title: flushed
        m.mouseInstalled = c.mouse;
        if (c.mouse) InitMouse(g);
        m.onIdle = [&](test::TestMachine& t) {
            if (t.idles != c.pressAtIdle) return;
            if (c.mouse) t.mouse.DeviceButton(kMouseLeft, true);
            else t.PushKey(c.pressAtIdle == 1 ? ' ' : '\r');
        };
        PlayTitle(g);
        EXPECT_EQ(m.frames.size(), c.frames) << c.what;
        m.mouse.DeviceButton(kMouseLeft, false);
        g.input.MousePresent = 0;
    }
}

}  // namespace
}  // namespace sky
