#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../career/front_fixture.h"
#include "gfx/gfx.h"
#include "shell/shell.h"

namespace sky {
namespace {

class MainMenuTest : public FrontFixture {
protected:
    void SetUp() override {
        // A menu picture of one colour, so that every build of the screen shows
        // as a frame of the cleared colour 1 followed by frames of colour 7.
        std::vector<uint8_t> scn;
        for (int i = 0; i < 200 * 8; ++i) scn.insert(scn.end(), {0xC0 | 40, 7});
        WriteData("main.scn", scn);
    }
    int Builds() {
        return int(std::count_if(m.frames.begin(), m.frames.end(), [](const test::TestMachine::Frame& f) {
            return std::all_of(f.pixels.begin(), f.pixels.end(), [](uint8_t p) { return p == 1; });
        }));
    }
};

// A press over a hot area chooses it; over no hot area it does nothing (the
// test then presses over "Go AWOL to DOS" to end the menu).
TEST_F(MainMenuTest, HotAreasAtTheirEdges) {
    struct Case {
        int16_t x, y;
        uint16_t number;
    } cases[] = {
        {0, 0, 6},     {62, 104, 6},  {63, 104, 0},  {62, 105, 0},  {116, 78, 5},  {214, 111, 5},  {215, 111, 0},
        {115, 90, 0},  {56, 138, 4},  {106, 160, 4}, {107, 160, 0}, {148, 128, 3}, {200, 170, 3},  {148, 171, 0},
        {238, 84, 2},  {283, 106, 2}, {284, 106, 0}, {242, 134, 1}, {319, 199, 1}, {241, 199, 0},  {230, 120, 0},
    };
    for (const Case& c : cases) {
        m.idles = 0;
        uint16_t seen = 99;
        m.onIdle = [&](test::TestMachine& t) {
            if (t.idles == 5) {
                g.input.ctl.Pointer = {c.x, c.y};
                t.PushKey(' ');
            }
            if (t.idles == 40) {
                seen = g.shell.MenuChoice;
                g.input.ctl.Pointer = {30, 30};
                t.PushKey('\r');
            }
        };
        uint16_t choice = MainMenu(g);
        if (c.number != 0) {
            EXPECT_EQ(choice, c.number) << c.x << "," << c.y;
            EXPECT_EQ(seen, 99) << "chosen at once";
        } else {
            EXPECT_EQ(seen, 0) << c.x << "," << c.y;
            EXPECT_EQ(choice, 6);
        }
        EXPECT_EQ(g.input.ctl.Button1 | g.input.ctl.Button2, 0);
    }
}

// Alt+Q asks first: "n" builds the menu again, "y" leaves with choice 6 and
// the request still set.
TEST_F(MainMenuTest, AltQAsksBeforeLeaving) {
    m.onIdle = [&](test::TestMachine& t) {
        if (t.idles == 5) t.PushScan(0x10);
        if (t.idles == 20) t.PushText("xn");
        if (t.idles == 40) t.PushScan(0x10);
        if (t.idles == 60) t.PushKey('y');
    };
    EXPECT_EQ(MainMenu(g), 6);
    EXPECT_EQ(g.shell.QuitRequested, 1);
    EXPECT_EQ(Builds(), 2);
}

class StartFlightTest : public FrontFixture {
protected:
    // Leftmost column of text colour 255 in the first line's rows.
    int FirstLineLeft() {
        const auto& px = m.frames.back().pixels;
        int lo = 999;
        for (int y = 74; y <= 86; ++y)
            for (int x = 0; x < 320; ++x)
                if (px[size_t(y) * 320 + x] == 255) lo = std::min(lo, x);
        return lo;
    }
};

// The orders are asked for first, then the pilot; with both, the flight is
// handed over and the orders are used up.
TEST_F(StartFlightTest, RefusalsInTheirOrder) {
    struct Case {
        uint8_t orders, pilot;
        int textLeft;  // left edge of the first line's text, 0 for no message
    } cases[] = {
        {0, 0, 36},  // "You must recieve mission orders": 31 characters from 160 - 124
        {0, 1, 36},
        {1, 0, 68},  // "You must select a pilot": 23 characters from 160 - 92
        {1, 1, 0},
    };
    WriteData("plane5.dta", {1, 2, 3, 4});
    for (const Case& c : cases) {
        m.frames.clear();
        g.gfx.BackBuffer.fill(7);
        g.career.orders.OrdersReceived = c.orders;
        g.career.orders.Opponent = 4;
        g.career.roster.PilotSelected = c.pilot;
        m.onIdle = [](test::TestMachine& t) {
            if (t.idles % 10 == 0) t.PushKey('k');
        };
        StartFlight(g);
        if (c.textLeft) {
            ASSERT_FALSE(m.frames.empty());
            EXPECT_NEAR(FirstLineLeft(), c.textLeft, 6);
            EXPECT_EQ(m.frames.back().pixels[72 * 320 + 22], 16) << "the panel";
            EXPECT_EQ(m.frames.back().pixels[60 * 320 + 22], 7) << "the menu around it";
            EXPECT_EQ(g.career.orders.OrdersReceived, c.orders);
        } else {
            EXPECT_EQ(g.career.orders.OrdersReceived, 0);
            EXPECT_EQ(g.flight.Aircraft[1].Skill, 74);
            EXPECT_EQ(g.gfx.WorkBuffer[3], 4) << "the ace's pictures";
        }
    }
}

}  // namespace
}  // namespace sky
