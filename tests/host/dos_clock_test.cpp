/*
 * Checks the conversions between timer ticks, hundredths of a second, clock text and milliseconds.
 * A time of day becomes hundredths since midnight, ClockTime adds the ticks passed since that
 * start, and FormatClock turns the result into text to compare. The tests share no state.
 */
#include <gtest/gtest.h>

#include "host/dos_clock.h"

namespace sky {
namespace {

TEST(DosClock, HundredthsAdvanceInStepsOfFiveOrSix) {
    // A whole day from midnight: every tick moves the clock by 5 or 6
    // hundredths, and the day ends exactly at midnight.
    uint32_t prev = 0;
    int fives = 0, sixes = 0;
    for (uint64_t t = 1; t <= kTicksPerDay; ++t) {
        uint32_t now = ToHundredths(ClockTime(0, t));
        // Adding a day first keeps the unsigned subtraction from wrapping on the last tick, where
        // now is 0: 8640000 - 8639994 gives 6.
        uint32_t step = (now + kHundredthsPerDay - prev) % kHundredthsPerDay;
        ASSERT_TRUE(step == 5 || step == 6) << "tick " << t << " step " << step;
        (step == 5 ? fives : sixes)++;
        prev = now;
    }
    EXPECT_EQ(prev, 0u);      // back at 00:00:00.00
    EXPECT_GT(fives, sixes);  // 5.49 hundredths a tick on average
}

TEST(DosClock, StartsWhereAskedAndPassesMidnight) {
    TimeOfDay start{23, 59, 59, 90};
    uint32_t s = ToHundredths(start);
    EXPECT_EQ(FormatClock(ClockTime(s, 0)), "23:59:59.90");
    EXPECT_EQ(FormatClock(ClockTime(s, 1)), "23:59:59.95");
    // Two ticks are 10.98 hundredths, cut to 10: just enough to reach midnight from 59.90.
    EXPECT_EQ(FormatClock(ClockTime(s, 2)), "00:00:00.00");
    EXPECT_EQ(FormatClock(ClockTime(ToHundredths({12, 0, 0, 0}), 182)), "12:00:09.99");
    EXPECT_EQ(FormatClock(ClockTime(ToHundredths({12, 0, 0, 0}), 183)), "12:00:10.05");
}

TEST(DosClock, ParsesOnlyWellFormedTimes) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"12:00:00.00", true},  {"00:00:00.00", true},  {"23:59:59.99", true}, {"24:00:00.00", false},
        {"12:60:00.00", false}, {"12:00:60.00", false}, {"1:00:00.00", false}, {"12:00:00", false},
        {"12-00-00.00", false}, {"12:00:00.0a", false}, {"", false},
    };
    for (const Case& c : cases) {
        auto t = ParseClock(c.text);
        EXPECT_EQ(t.has_value(), c.ok) << c.text;
        if (t) {
            EXPECT_EQ(FormatClock(*t), c.text);
        }
    }
}

TEST(DosClock, MillisecondsAndTicks) {
    EXPECT_EQ(MsToTicks(0), 0u);
    EXPECT_EQ(MsToTicks(1), 1u);
    EXPECT_EQ(MsToTicks(54), 1u);
    EXPECT_EQ(MsToTicks(55), 2u);     // one tick is 54.9 ms
    EXPECT_EQ(MsToTicks(1000), 19u);  // 18.2 ticks
    EXPECT_EQ(TicksToMs(kTicksPerDay), 86400000u);
    for (uint64_t ms : {1u, 100u, 999u, 60000u}) {
        // Ticks round up, so a wait is never short: 100 ms is 1.82 ticks and becomes 2, while 1
        // would fall short. Zero is left out, having no tick before it.
        EXPECT_GE(TicksToMs(MsToTicks(ms)), ms);
        EXPECT_LT(TicksToMs(MsToTicks(ms) - 1), ms);
    }
}

}  // namespace
}  // namespace sky
