/*
 * Exercises the step from a finished flight to a changed career. PlanDebriefing is fed bare
 * outcomes and its verdict flags are compared. The later tests share a Game on a test machine with
 * a temporary save folder and two pilots, Ada and Bob, Bob being the active one. They fill in the
 * flight's outcome, run the medal rules, the career update or the whole debriefing, then look at
 * the roster in memory and at the bytes of the saved files. The flight's score is added to
 * ActiveTotalScore and the sum lands in Bob's record, so a test sets that field before it updates.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "career/career.h"
#include "career/debriefing.h"
#include "platform/files.h"
#include "../support/test_machine.h"

namespace sky {
namespace {

// The parameters are plain ints so that the case tables need no casts; each value has to fit a
// signed 16-bit field, or the narrowing would change it.
MissionOutcome Outcome(int scrollX, int health, int value, int damage) {
    MissionOutcome o;
    o.ScrollX = int16_t(scrollX);
    o.Health = int16_t(health);
    o.TargetValue = int16_t(value);
    o.TargetDamage = int16_t(damage);
    return o;
}

// With 300 ordered, 225 is exactly three quarters and 75 exactly one quarter; both limits belong
// to their verdict, while 224 and 76 fall between and give none. Behind the lines capture silences
// the verdicts, except from -3000 down to -3499, where the pig pen takes its place and the damage
// is judged again.
TEST(Debriefing, OutcomeDecidesTheScenes) {
    struct Case {
        int scrollX, health, value, damage;
        bool captured, pigPen, crashed, accomplished, notCompleted, all;
    } cases[] = {
        {-100, 50, 300, 0, false, false, false, false, true, false},   // not yet behind the lines
        {-101, 50, 300, 0, true, false, false, false, false, false},   // behind: captured
        {-3000, 50, 300, 0, false, true, false, false, true, false},   // the pig pen
        {-3001, 50, 300, 0, false, true, false, false, true, false},
        {-3499, 50, 300, 0, false, true, false, false, true, false},
        {-3500, 50, 300, 0, true, false, false, false, false, false},  // past the pen: captured again
        {500, 0, 300, 300, false, false, true, true, false, true},     // crash at home, all destroyed
        {500, 50, 300, 225, false, false, false, true, false, false},  // three quarters: accomplished
        {500, 50, 300, 224, false, false, false, false, false, false}, // in between: no verdict
        {500, 50, 300, 75, false, false, false, false, true, false},   // a quarter: not completed
        {500, 50, 300, 76, false, false, false, false, false, false},
        {500, 50, 0, 0, false, false, false, true, true, true},        // nothing ordered: both verdicts
    };
    for (const Case& c : cases) {
        DebriefingPlan p = PlanDebriefing(Outcome(c.scrollX, c.health, c.value, c.damage));
        SCOPED_TRACE(testing::Message() << "x " << c.scrollX << " damage " << c.damage);
        EXPECT_EQ(p.captured, c.captured);
        EXPECT_EQ(p.pigPen, c.pigPen);
        EXPECT_EQ(p.crashed, c.crashed);
        EXPECT_EQ(p.accomplished, c.accomplished);
        EXPECT_EQ(p.notCompleted, c.notCompleted);
        EXPECT_EQ(p.allTargetsDestroyed, c.all);
    }
}

class CareerUpdate : public ::testing::Test {
protected:
    // Bob sits in slot 1, not 0, so code that used the first record in place of the active one
    // would fail these tests.
    CareerUpdate() : g(m) {
        m.saveDir = dir.path();
        // Every wait for a key is answered at once.
        m.onIdle = [](test::TestMachine& tm) {
            // A key is added only when the queue is empty, so unread keys do not pile up however
            // long a scene idles.
            if (tm.keys.empty()) tm.PushKey(' ');
        };
        g.gfx.VideoMode = kModeVga;
        Roster& r = g.career.roster;
        r.PilotCount = 2;
        r.Pilots[0].Name = {'A', 'd', 'a'};
        r.Pilots[1].Name = {'B', 'o', 'b'};
        r.ActivePilotIndex = 1;
        r.PilotSelected = 1;
        g.flight.outcome.FrameCount = 4000;  // well past the pig-pen medal's reach
    }
    // The order of these members matters: g is built from m, and since destruction runs backwards
    // the folder outlives both the machine and the game that save into it.
    test::TempDir dir;
    test::TestMachine m;
    Game g;
};

// Medals are bits, one per rule, so a flight can earn several: health 10, score 1200 and all
// targets destroyed give bits 1, 2 and 4. Neighbouring rows sit on either side of a limit, such as
// friendly damage of -100, which earns nothing, and -101, which earns bit 3.
TEST_F(CareerUpdate, MedalRulesAtTheirBoundaries) {
    struct Case {
        const char* what;
        int health, scrollX, score, friendly, pigTally, frames, total;
        bool all;
        uint8_t medals;
    } cases[] = {
        {"nothing", 50, 10, 79, 0, 0, 4000, 0, false, 0},
        {"short flight", 50, 10, 0, 0, 0, 3, 0, false, 1 << 0},
        {"pig tally", 50, 10, 0, 0, 1000, 4000, 0, false, 1 << 0},
        {"coronary", 15, 0, 80, 0, 0, 4000, 0, false, 1 << 1},
        {"coronary needs home", 15, -1, 80, 0, 0, 4000, 0, false, 0},
        {"maxwell", 50, 10, 1000, 0, 0, 4000, 0, false, 1 << 2},
        {"double cross -100", 50, 10, 0, -100, 0, 4000, 0, false, 0},
        {"double cross -101", 50, 10, 0, -101, 0, 4000, 0, false, 1 << 3},
        {"bathtub needs 500", 50, 10, 499, 0, 0, 4000, 0, true, 0},
        {"bathtub", 50, 10, 500, 0, 0, 4000, 0, true, 1 << 4},
        {"victoria", 50, 10, 0, 0, 0, 4000, 10000, false, 1 << 5},
        {"several", 10, 10, 1200, 0, 0, 4000, 0, true, (1 << 1) | (1 << 2) | (1 << 4)},
    };
    for (const Case& c : cases) {
        MissionOutcome& o = g.flight.outcome;
        o.Health = int16_t(c.health);
        o.ScrollX = int16_t(c.scrollX);
        o.MissionScore = int16_t(c.score);
        o.FriendlyDamage = int16_t(c.friendly);
        o.PigTally = uint16_t(c.pigTally);
        o.FrameCount = uint16_t(c.frames);
        // The career total is set apart from the mission score because EarnedMedals reads it as it
        // stands; the victoria row reaches 10000 with a mission score of 0.
        g.career.roster.ActiveTotalScore = int16_t(c.total);
        g.career.AllTargetsDestroyed = c.all;
        // The second argument is the set of medals already held. Passing 0 shows what the flight
        // alone earns, and 0xFF masks out every bit.
        EXPECT_EQ(EarnedMedals(g, 0), c.medals) << c.what;
        EXPECT_EQ(EarnedMedals(g, 0xFF), 0) << c.what << ": medals held are not awarded again";
    }
}

// The total is 40 + 1200 = 1240. Health 10 at home, a score over 1000 and all targets destroyed
// bring three medals in one update.
TEST_F(CareerUpdate, AddsTheScoreAwardsInOrderAndSaves) {
    MissionOutcome& o = g.flight.outcome;
    o.MissionScore = 1200;
    o.Health = 10;
    o.ScrollX = 100;
    g.career.AllTargetsDestroyed = 1;
    g.career.roster.ActiveTotalScore = 40;
    UpdateCareer(g);
    const PilotRecord& bob = g.career.roster.Pilots[1];
    EXPECT_EQ(bob.TotalScore, 1240);
    EXPECT_EQ(bob.Medals, (1 << 1) | (1 << 2) | (1 << 4));
    // Three ceremonies: the third of the run is the one with the extras.
    EXPECT_EQ(g.career.CeremonyVariant, 0);
    std::vector<uint8_t> roster;
    ASSERT_TRUE(ReadFileBytes(dir / "pilots.lst", roster, 1000));
    ASSERT_EQ(roster.size(), 64u);
    // Bob's record starts at byte 32 and its total is stored low byte first at offset 26, so 1240
    // is 0xD8 followed by 0x04.
    EXPECT_EQ(roster[32 + 26] | (roster[32 + 27] << 8), 1240);
    EXPECT_EQ(roster[32 + 28], (1 << 1) | (1 << 2) | (1 << 4));
    std::vector<uint8_t> fame;
    ASSERT_TRUE(ReadFileBytes(dir / "scores.lst", fame, 1000));
    // The hall of fame is written as its full eight records of 32 bytes even though Bob is the
    // sole entry, while the roster holds just the pilots there are.
    EXPECT_EQ(fame.size(), 256u);
    EXPECT_EQ(fame[0], 'B');
}

// A loss of 50 leaves 300 at 300, not 250. At the other end 32000 + 900 = 32900 does not fit a
// signed 16-bit total, so it stops at 32767 instead of wrapping to a negative career.
TEST_F(CareerUpdate, NegativeScoreAddsNothingAndTheTotalStopsAtTheTop) {
    g.flight.outcome.MissionScore = -50;
    g.career.roster.ActiveTotalScore = 300;
    UpdateCareer(g);
    EXPECT_EQ(g.career.roster.Pilots[1].TotalScore, 300);

    g.career.roster.Pilots[1].Medals = 0xFF & ~(1 << 5);  // keep the ceremonies out of it
    g.flight.outcome.MissionScore = 900;
    g.career.roster.ActiveTotalScore = 32000;
    UpdateCareer(g);
    EXPECT_EQ(g.career.roster.ActiveTotalScore, 32767);
    EXPECT_EQ(g.career.roster.Pilots[1].TotalScore, 32767);
}

// The 10000-point medal counts the career with this flight, as a signed
// 16-bit total: a total read back from the roster as 32768 lies below it.
TEST_F(CareerUpdate, TenThousandPointMedal) {
    struct Case {
        const char* what;
        uint16_t stored;
        bool medal;
    } cases[] = {
        {"9999 with the flight", 9899, false},
        {"10000 with the flight", 9900, true},
        {"read back as 32768", 32768, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record without medals goes through the file for each case; otherwise the medal
        // won in the second row would still be set in the third.
        PilotRecord bob;
        bob.Name = {'B', 'o', 'b'};
        bob.TotalScore = c.stored;
        uint8_t file[64] = {};
        EncodePilotRecord(g.career.roster.Pilots[0], file);
        EncodePilotRecord(bob, file + 32);
        ASSERT_TRUE(WriteFileAtomic(dir / "pilots.lst", file, sizeof file));
        ASSERT_TRUE(LoadRoster(g));
        Roster& r = g.career.roster;
        r.ActivePilotIndex = 1;
        r.PilotSelected = 1;
        // Stored 32768 becomes -32768 here, and with the flight's 100 points -32668, far below
        // 10000, so no medal is due.
        r.ActiveTotalScore = int16_t(r.Pilots[1].TotalScore);  // as the roster's selection does
        g.flight.outcome.MissionScore = 100;
        UpdateCareer(g);
        EXPECT_EQ((r.Pilots[1].Medals >> 5) & 1, c.medal ? 1 : 0);
        // The cast brings the difference back to 16 bits, so it holds for totals past 32767 too:
        // 32868 - 32768 = 100.
        EXPECT_EQ(uint16_t(r.Pilots[1].TotalScore - c.stored), 100) << "the flight's score is added";
    }
}

// All targets are destroyed here, yet being down at -200 means capture, and that outweighs the
// success: Bob goes, Ada's record is the only one left in the file, and no pilot stays selected.
TEST_F(CareerUpdate, CaptureRemovesThePilotAndSavesTheRoster) {
    g.flight.outcome = Outcome(-200, 30, 100, 100);
    RunDebriefing(g);
    EXPECT_EQ(g.career.roster.PilotCount, 1);
    EXPECT_EQ(g.career.roster.PilotSelected, 0);
    std::vector<uint8_t> roster;
    ASSERT_TRUE(ReadFileBytes(dir / "pilots.lst", roster, 1000));
    ASSERT_EQ(roster.size(), 32u);
    EXPECT_EQ(roster[0], 'A');
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.lst")) << "a captured pilot earns nothing";
}

}  // namespace
}  // namespace sky
