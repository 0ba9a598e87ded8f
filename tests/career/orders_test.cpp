/*
 * Covers the drawing of mission orders and the screen on which the player picks an opponent and
 * accepts them. RandomSeed ties the tests together: it is set beforehand, each draw steps it, and
 * afterwards the mission types or the seed itself show how many draws were made. The screen is
 * driven by an idle hook that moves the pointer and pushes keys at fixed idle counts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "career/career.h"
#include "flight/random.h"
#include "front_fixture.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

class Orders : public FrontFixture {
protected:
    // Replays the draws apart from the game's own generator: one step per rank of the opponent,
    // the low three bits of the new seed naming the type. Two draws can hit the same bit, so a set
    // may hold fewer types than draws.
    uint8_t Expected(uint16_t seed, int opponent) {
        uint8_t types = 0;
        for (int i = 0; i < opponent; ++i) {
            uint16_t s = uint16_t(seed + 37448);
            // Rotates the 16-bit sum right by three, so the bits shifted out return at the top.
            seed = uint16_t((s >> 3) | (s << 13));
            types |= uint8_t(1u << (seed & 7));
        }
        return types;
    }
};

// From a seed of 0 the sum is 37448, whose low three bits are clear, so the rotation is a plain
// division by 8: 4681.
TEST(NextRandom, StepsTheSeed) {
    test::TestMachine m;
    auto g = std::make_unique<Game>(m);
    EXPECT_EQ(NextRandom(*g), 4681);
    EXPECT_EQ(g->shell.RandomSeed, 4681);
}

// The orders list one line per mission type drawn, in bit order from y 44 in
// steps of 16, over the sheet; nothing below the last line.
TEST_F(Orders, IssueOrdersDrawsAndListsTheTypes) {
    // A second game draws the bare sheet as a reference; any pixel that differs from it must be
    // text.
    auto sheetOnly = std::make_unique<Game>(m);
    sheetOnly->gfx.Pen = {131, 87};
    DrawSprite(*sheetOnly, BankImage(*sheetOnly, kBankMenuArt, 4));
    struct Case {
        uint16_t opponent, seed;
    } cases[] = {{1, 0}, {1, 12345}, {1, 65535}, {3, 999}, {6, 0}, {6, 4242}, {6, 31337}};
    for (const Case& c : cases) {
        // Clearing the buffer keeps the text of the previous case from counting as a difference.
        g.gfx.BackBuffer.fill(0);
        g.career.orders.Opponent = c.opponent;
        g.shell.RandomSeed = c.seed;
        IssueOrders(g);
        uint8_t types = g.career.orders.MissionTypes;
        EXPECT_EQ(types, Expected(c.seed, c.opponent)) << c.seed;
        int lines = std::popcount(types);
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, c.opponent);
        for (int y = 0; y < 200; ++y) {
            int differ = 0;
            for (int x = 0; x < 320; ++x) {
                size_t i = size_t(y) * 320 + x;
                if (g.gfx.BackBuffer[i] != sheetOnly->gfx.BackBuffer[i]) {
                    ++differ;
                    EXPECT_EQ(g.gfx.BackBuffer[i], 5) << "text colour at " << x << "," << y;
                    EXPECT_GE(x, 24);
                }
            }
            // Each line may use six rows either side of its centre, so three lines allow rows 38
            // to 82.
            bool inLine = y >= 44 - 6 && y <= 44 + 16 * (lines - 1) + 6;
            if (!inLine) {
                EXPECT_EQ(differ, 0) << "row " << y << " seed " << c.seed;
            }
        }
        for (int k = 0; k < lines; ++k) {
            int y = 44 + 16 * k, differ = 0;
            for (int r = y - 6; r <= y + 6; ++r)
                for (int x = 0; x < 320; ++x)
                    differ += g.gfx.BackBuffer[size_t(r) * 320 + x] != sheetOnly->gfx.BackBuffer[size_t(r) * 320 + x];
            EXPECT_GT(differ, 0) << "line " << k << " seed " << c.seed;
        }
    }
}

// Enter between two portraits does nothing; on a portrait's edge pixel it
// chooses that ace; a second Enter accepts the orders.
TEST_F(Orders, ChoosingAnAceAndAcceptingTheOrders) {
    WriteData("pilotpic.scn", {0xC0 | 10, 0x44});
    g.shell.RandomSeed = 777;
    m.onIdle = [&](test::TestMachine& t) {
        // The steps lie apart in idle counts so that each key meets the state the one before it
        // left behind.
        if (t.idles == 10) {
            g.input.ctl.Pointer = {90, 50};
            t.PushKey('\r');
        }
        if (t.idles == 30) {
            g.input.ctl.Pointer = {84, 18};
            t.PushKey('\r');
        }
        if (t.idles == 60) t.PushKey('\r');
    };
    ReceiveMissionOrders(g);
    EXPECT_EQ(g.career.orders.Opponent, 1);
    EXPECT_EQ(std::popcount(g.career.orders.MissionTypes), 1);
    // Had the first Enter chosen an ace, the second would have accepted the orders and ended the
    // screen before idle 60.
    EXPECT_GE(m.idles, 60);
}

// Asking to leave on the orders and declining draws a new set of orders for
// the same ace; confirming leaves at once.
TEST_F(Orders, DeclinedExitDrawsNewOrders) {
    WriteData("pilotpic.scn", {0});
    for (bool confirm : {false, true}) {
        g.shell.RandomSeed = 100;
        g.shell.QuitRequested = 0;
        // The script below is keyed to the idle count, so it has to start from zero for each
        // answer.
        m.idles = 0;
        m.onIdle = [&](test::TestMachine& t) {
            if (t.idles == 10) {  // Manfred
                g.input.ctl.Pointer = {200, 120};
                t.PushKey(' ');
            }
            if (t.idles == 30) t.PushScan(0x10);  // Alt+Q
            if (t.idles == 40) t.PushKey(confirm ? 'Y' : 'n');
            if (t.idles == 60) t.PushKey(' ');
        };
        ReceiveMissionOrders(g);
        EXPECT_EQ(g.career.orders.Opponent, 6);
        uint16_t seed = 100;
        // Opponent 6 costs six steps per set of orders: six when the exit is confirmed, twelve
        // when declining draws a second set.
        for (int i = 0; i < (confirm ? 6 : 12); ++i) {
            uint16_t s = uint16_t(seed + 37448);
            seed = uint16_t((s >> 3) | (s << 13));
        }
        EXPECT_EQ(g.shell.RandomSeed, seed) << confirm;
        EXPECT_EQ(g.shell.QuitRequested, confirm ? 1 : 0);
    }
}

}  // namespace
}  // namespace sky
