#include <gtest/gtest.h>

#include "host/mouse_driver.h"

namespace sky {
namespace {

struct MouseFixture : ::testing::Test {
    MouseDriver m;
    void SetUp() override {
        m.Reset();
        m.HorizontalRange(10, 310);
        m.VerticalRange(10, 190);
    }
    std::pair<int, int> Pos() {
        int16_t x, y;
        uint16_t b;
        m.State(x, y, b);
        return {x, y};
    }
};

TEST_F(MouseFixture, PositionStaysInsideTheRanges) {
    struct Case {
        int x, y, ex, ey;
    } cases[] = {{-500, 100, 10, 100},  {5000, 100, 310, 100}, {160, -1, 160, 10},
                 {160, 9999, 160, 190}, {10, 190, 10, 190},    {200, 50, 200, 50}};
    for (const Case& c : cases) {
        m.DevicePlace(c.x, c.y);
        EXPECT_EQ(Pos(), std::make_pair(c.ex, c.ey)) << c.x << "," << c.y;
        m.SetPosition(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
        EXPECT_EQ(Pos(), std::make_pair(c.ex, c.ey)) << c.x << "," << c.y;
    }
    // Motion far past an edge stops there; a narrower range pulls the pointer in.
    m.DevicePlace(160, 100);
    m.DeviceMove(-100000, 0);
    EXPECT_EQ(Pos().first, 10);
    m.DevicePlace(300, 100);
    m.HorizontalRange(250, 20);  // given the wrong way round
    EXPECT_EQ(Pos().first, 250);
}

TEST_F(MouseFixture, MotionCountersResetOnEveryRead) {
    int16_t dx, dy;
    m.DeviceMove(60, -10);
    m.DeviceMove(40, -15);
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 100);
    EXPECT_EQ(dy, -25);
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    // One pixel per mickey across, one per two down.
    m.DevicePlace(100, 100);
    m.DeviceMove(7, 9);
    m.DeviceMove(0, 1);
    EXPECT_EQ(Pos(), std::make_pair(107, 105));
    // Huge motion saturates instead of wrapping.
    m.DeviceMove(900000, 0);
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 32767);
}

TEST_F(MouseFixture, SensitivityScalesMotionAndStaysInRange) {
    uint16_t h, v, d;
    m.GetSensitivity(h, v, d);
    EXPECT_EQ(std::make_tuple(h, v, d), std::make_tuple(50, 50, 50));
    m.SetSensitivity(100, 25, 0);
    m.GetSensitivity(h, v, d);
    EXPECT_EQ(std::make_tuple(h, v, d), std::make_tuple(100, 25, 1));
    int16_t dx, dy;
    m.DeviceMove(30, 32);  // sixteen times as fast, and a sixteenth
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 480);
    EXPECT_EQ(dy, 2);
    // Slow motion at a low sensitivity is carried, not lost.
    for (int i = 0; i < 16; ++i) m.DeviceMove(0, 1);
    m.Motion(dx, dy);
    EXPECT_EQ(dy, 1);
    m.SetSensitivity(500, 500, 500);
    m.GetSensitivity(h, v, d);
    EXPECT_EQ(std::make_tuple(h, v, d), std::make_tuple(100, 100, 100));
    m.Reset();
    m.GetSensitivity(h, v, d);
    EXPECT_EQ(h, 50);
}

TEST_F(MouseFixture, PressCountsAndHeldButtons) {
    int16_t x, y;
    uint16_t b;
    m.DeviceButton(kMouseLeft, true);
    m.DeviceButton(kMouseLeft, true);  // still the same press
    m.DeviceButton(kMouseLeft, false);
    m.DeviceButton(kMouseLeft, true);
    m.DeviceButton(kMouseRight, true);
    m.State(x, y, b);
    EXPECT_EQ(b, kMouseLeft | kMouseRight);
    EXPECT_EQ(m.Presses(0), 2);
    EXPECT_EQ(m.Presses(0), 0);  // each query resets
    EXPECT_EQ(m.Presses(1), 1);
    m.DeviceButton(kMouseLeft, false);
    m.DeviceButton(kMouseRight, false);
    m.State(x, y, b);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(m.Presses(7), 0);
}

TEST_F(MouseFixture, AClickIsOnePressSeenHeldByOneRead) {
    int16_t x, y;
    uint16_t b;
    m.DeviceClick(kMouseRight);
    EXPECT_TRUE(m.ClickPending());
    m.State(x, y, b);
    EXPECT_EQ(b, kMouseRight);
    m.State(x, y, b);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(m.Presses(1), 1);
    // A click while the button is held down leaves it held.
    m.DeviceButton(kMouseLeft, true);
    m.DeviceClick(kMouseLeft);
    m.State(x, y, b);
    m.State(x, y, b);
    EXPECT_EQ(b, kMouseLeft);
    EXPECT_EQ(m.Presses(0), 2);
}

// Each step of the sensitivity keys is one the hand feels: 15 % of speed,
// five steps twice or half as fast, from a sixteenth to sixteen times; the
// motion counters follow it, and motion made before a flight is forgotten.
TEST_F(MouseFixture, SensitivityStepsAreFelt) {
    EXPECT_EQ(MouseDriver::SpeedOf(50), MouseDriver::kSpeedOne);
    EXPECT_EQ(MouseDriver::SpeedOf(55), 2 * MouseDriver::kSpeedOne);
    EXPECT_EQ(MouseDriver::SpeedOf(45), MouseDriver::kSpeedOne / 2);
    EXPECT_EQ(MouseDriver::SpeedOf(100), 16 * MouseDriver::kSpeedOne);
    EXPECT_EQ(MouseDriver::SpeedOf(1), MouseDriver::kSpeedOne / 16);
    for (int s = 31; s <= 70; ++s) {
        const double step = double(MouseDriver::SpeedOf(uint16_t(s))) / MouseDriver::SpeedOf(uint16_t(s - 1));
        EXPECT_GT(step, 1.13) << s;
        EXPECT_LT(step, 1.17) << s;
    }
    m.SetSensitivity(55, 45, 50);
    m.DeviceCount(100, 100);
    int16_t dx, dy;
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 200);
    EXPECT_EQ(dy, 50);
    m.DeviceCount(300, -300);
    m.ForgetMotion();
    m.DeviceCount(1, 0);
    m.Motion(dx, dy);
    EXPECT_EQ(dx, 2);
    EXPECT_EQ(dy, 0);
}

}  // namespace
}  // namespace sky
