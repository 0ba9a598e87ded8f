#include <gtest/gtest.h>

#include "../support/test_machine.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace sky {
namespace {

struct Moment {
    int m, s, h;
};

uint32_t Hundredths(Moment t) { return uint32_t(((12 * 60 + t.m) * 60 + t.s) * 100 + t.h); }

// WaitFrame measures from the snapshot with the second and hundredths fields;
// the clock here moves one hundredth per idle so the end is exact.
TEST(Clock, WaitFrame) {
    struct Case {
        Moment snapshot, start, end;
    } cases[] = {
        {{0, 10, 95}, {0, 11, 2}, {0, 11, 7}},   // 100 + 2 - 95 = 7: keep waiting
        {{0, 10, 50}, {0, 12, 55}, {0, 12, 55}},  // a long pass: at once
        {{0, 10, 0}, {0, 10, 11}, {0, 10, 12}},
        {{0, 59, 95}, {1, 0, 0}, {1, 0, 7}},  // across a minute
        {{0, 10, 0}, {0, 10, 0}, {0, 10, 12}},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        Game g(m);
        m.idleStep = 1;
        m.clock = Hundredths(c.snapshot);
        TakeClockSnapshot(g);
        m.clock = Hundredths(c.start);
        WaitFrame(g);
        EXPECT_EQ(m.clock, Hundredths(c.end)) << c.start.s << "." << c.start.h;
        EXPECT_EQ(g.shell.ClockSnapshot.hundredths, c.end.h) << "a new snapshot ends the wait";
        EXPECT_EQ(m.idles, long(Hundredths(c.end) - Hundredths(c.start)));
    }
}

// With the DOS clock's coarse ticks a frame lasts two or three ticks, and
// passes are paced by the end of the previous wait.
TEST(Clock, WaitFramePacesPasses) {
    test::TestMachine m;
    Game g(m);
    m.idleStep = 5;
    TakeClockSnapshot(g);
    const uint32_t start = m.clock;
    for (int pass = 0; pass < 10; ++pass) WaitFrame(g);
    EXPECT_EQ(m.clock - start, 150u);  // three ticks of 5 each per frame
}

TEST(Clock, WaitSeconds) {
    struct Case {
        Moment start;
        int n;
        Moment end;
    } cases[] = {
        {{34, 58, 90}, 3, {35, 1, 0}},  // 2.1 s: the minute boundary adds 60
        {{0, 0, 0}, 1, {0, 1, 0}},
        {{0, 0, 99}, 1, {0, 1, 0}},
        {{0, 30, 0}, 0, {0, 30, 0}},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        Game g(m);
        m.idleStep = 1;
        m.clock = Hundredths(c.start);
        WaitSeconds(g, uint8_t(c.n));
        EXPECT_EQ(m.clock, Hundredths(c.end)) << c.start.m << ":" << c.start.s << " n " << c.n;
        EXPECT_EQ(g.shell.ClockSnapshot.second, c.start.s) << "the snapshot is taken at the start";
    }
}

}  // namespace
}  // namespace sky
