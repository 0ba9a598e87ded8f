/*
 * Checks the flight model in small steps: the step tables, an aircraft's movement over a frame,
 * its turning manoeuvres, the player's steering and the copying of the player's state.
 * FlyAircraft, AdvanceReversal and AdvanceRoll work on g.flight.slot, so their tests fill that
 * slot and read it back, while SteerPlayer works on the player's own fields in g.flight;
 * LoadPlayerAircraft and StorePlayerAircraft join the two. Heading counts 32 steps clockwise from
 * 0 at left through 8 up and 16 right to 24 down; y grows downwards and the ground is at 180.
 */
#include "flight_fixture.h"
#include "state/input_state.h"

namespace sky {
namespace {

using test::FlightTest;

TEST(FlightTables, StepsAndMomentum) {
    // These values fit 256 times the cosine of k times 11.25 degrees, held to 255 so that they fit
    // a byte: k = 4 gives 256 * cos 45 = 181. They are sizes without a sign, so left or right must
    // come from the heading.
    const uint8_t quarter[] = {255, 251, 237, 213, 181, 142, 98, 50, 0};
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(kHorizontalStep[size_t(k)], quarter[k]);
        EXPECT_EQ(kHorizontalStep[size_t(8 + k)], quarter[8 - k]);
        EXPECT_EQ(kHorizontalStep[size_t((16 + k) % 32)], quarter[k]);
    }
    // The vertical step is the horizontal one a quarter turn on: heading 0 takes entry 8, which is
    // 0, and heading 8 takes entry 16, which is 255.
    for (int h = 0; h < 32; ++h) EXPECT_EQ(kVerticalStep[size_t(h)], kHorizontalStep[size_t((h + 8) % 32)]);
    // The change is added to the momentum in a frame: the stall at heading 8 below goes from 700
    // to 668, the dive at heading 24 from 1500 to 1626.
    EXPECT_EQ(kMomentumChange[0], 20);
    EXPECT_EQ(kMomentumChange[8], -32);
    EXPECT_EQ(kMomentumChange[24], 126);
}

// One frame of FlyAircraft from a given slot, case by case.
TEST_F(FlightTest, FlyAircraftCases) {
    struct In {
        int16_t y, momentum, speed;
        uint8_t heading;
        int8_t health = 50;
        uint8_t slotIndex = 0, reversalA = 0;
        uint16_t opponent = 1;
    };
    // dx is relative to the start at x 1000, but y is the absolute height after the frame. State
    // 100 marks a wreck.
    struct Out {
        int16_t dx, y, momentum;
        uint8_t heading;
        uint8_t state = 0, rollCounter = 0;
    };
    struct Case {
        const char* name;
        In in;
        Out out;
    } cases[] = {
        {"resting on the ground", {180, 0, 0, 2}, {0, 180, 0, 2}},
        {"levelled for the take-off run", {180, 0, 1280, 2}, {-4, 180, 0, 0}},
        {"wheels leave the ground", {180, 0, 1536, 0}, {-5, 179, 20, 0}},
        {"stall drops the nose", {100, 700, 1536, 8}, {1, 93, 668, 9}},
        // Near the ground (y 170 and below) a slow climb keeps its nose up.
        {"no stall at y 170", {170, 700, 1536, 8}, {0, 163, 668, 8}},
        {"a stall at y 169", {169, 700, 1536, 8}, {1, 162, 668, 9}},
        {"above the ceiling the nose drops", {-650, 1536, 1536, 0}, {-11, -648, 1556, 31}},
        {"never above y -700", {-698, 2048, 1536, 8}, {2, -700, 2016, 9}},
        {"bounce on touching down", {179, 2048, 1536, 17}, {13, 177, 1536, 17}},
        {"slides to rest tail-down", {180, 600, 0, 16}, {1, 180, 108, 14}},
        {"nose-first into the ground", {178, 1500, 1536, 24}, {0, 180, 1626, 24, 100}},
        {"a dying aircraft rolls nose-down", {100, 1536, 1536, 0, 0, 1}, {-11, 102, 1536, 31, 0, 1}},
        {"opponent 3's wreck rises", {100, 1000, 1536, 24, 0, 2, 0, 3}, {-8, 96, 1020, 0, 0, 0}},
        {"late in a reversal it moves the new way", {100, 1536, 1536, 16, 50, 0, 4}, {-11, 100, 1556, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.flight.Health = 50;
        g.flight.CrashState = 0;
        g.career.orders.Opponent = c.in.opponent;
        AircraftSlot& s = g.flight.slot;
        // A fresh slot keeps a manoeuvre or wreck state of the previous case out of this one.
        s = AircraftSlot{};
        s.X = 1000;
        s.Y = c.in.y;
        s.Momentum = c.in.momentum;
        s.Speed = c.in.speed;
        s.Heading = c.in.heading;
        s.Health = c.in.health;
        s.SlotIndex = c.in.slotIndex;
        // At 4 the aircraft already moves against its heading: the last case points right at 16
        // but goes 11 to the left, and its heading is still 16 afterwards.
        s.ReversalA = c.in.reversalA;
        s.IsPlayerSlot = c.in.slotIndex == 0;
        FlyAircraft(g);
        EXPECT_EQ(s.X - 1000, c.out.dx);
        EXPECT_EQ(s.Y, c.out.y);
        EXPECT_EQ(s.Momentum, c.out.momentum);
        EXPECT_EQ(s.Heading, c.out.heading);
        EXPECT_EQ(s.State, c.out.state);
        EXPECT_EQ(s.RollCounter, c.out.rollCounter);
    }
    // The nose-first crash of the player's aircraft wrecks it.
    EXPECT_EQ(g.flight.Health, 50);
    // The loop puts Health and CrashState back before each case, so a crash is flown once more
    // here to see what it leaves in the player's own fields.
    AircraftSlot& s = g.flight.slot;
    s = AircraftSlot{};
    s.IsPlayerSlot = 1;
    s.Health = 50;
    s.Y = 178;
    s.Heading = 22;
    s.Momentum = 1500;
    s.Speed = 1536;
    FlyAircraft(g);
    EXPECT_EQ(s.State, 100);
    EXPECT_EQ(g.flight.Health, 0);
    EXPECT_EQ(g.flight.CrashState, 200);
}

// A steep climb loses momentum until the stall drops the nose, whatever the
// pilot does; the aircraft never leaves the world's ceiling.
TEST_F(FlightTest, ClimbUntilStall) {
    AircraftSlot& s = g.flight.slot;
    s = AircraftSlot{};
    s.Y = 120;
    s.Momentum = 1536;
    s.Speed = 1536;
    s.Heading = 7;
    s.Health = 50;
    int stallFrame = -1;
    // The limit of 200 frames ends the loop if no stall comes, and the assertion after it then
    // fails.
    for (int frame = 0; frame < 200 && stallFrame < 0; ++frame) {
        const uint8_t before = s.Heading;
        FlyAircraft(g);
        if (s.Heading != before) stallFrame = frame;
        EXPECT_GE(s.Y, -700);
    }
    ASSERT_GE(stallFrame, 0);
    EXPECT_LT(s.Momentum, 768);
    EXPECT_EQ(s.Heading, 6);  // one step towards straight down
}

TEST_F(FlightTest, ReversalsAndHalfRoll) {
    AircraftSlot& s = g.flight.slot;
    struct Case {
        bool a;
        int16_t y;
        uint8_t heading, endHeading, firstPicture;
    } cases[] = {
        {true, 100, 0, 16, 8},
        {false, 100, 16, 0, 13},
        {true, 180, 1, 15, 8},   // ending on the ground at 17 leaves it at 15
        {false, 180, 2, 15, 13},
    };
    // A reversal turns the heading by 16, so 0 becomes 16. On the ground, 2 would become 18, nose
    // below the horizon, and is set to 15 instead.
    for (const Case& c : cases) {
        s = AircraftSlot{};
        s.Y = c.y;
        s.Heading = c.heading;
        s.Attitude = 1;
        (c.a ? s.ReversalA : s.ReversalB) = 1;
        // The return value is the picture to show: 8 to 12 for reversal A, 13 to 17 for B. The
        // fifth step clears the counter.
        for (int step = 0; step < 5; ++step) EXPECT_EQ(AdvanceReversal(g), c.firstPicture + step);
        EXPECT_EQ(s.ReversalA + s.ReversalB, 0);
        EXPECT_EQ(s.Attitude, -1);
        EXPECT_EQ(s.Heading, c.endHeading);
    }
    s = AircraftSlot{};
    s.Attitude = 1;
    // Starting at 6 checks the wrap, since a plain addition of four would give 10.
    s.RollFrame = 6;
    s.RollCounter = 1;
    for (int step = 0; step < 5; ++step) AdvanceRoll(g);
    EXPECT_EQ(s.RollCounter, 0);
    EXPECT_EQ(s.RollFrame, 2);  // turned by four
    EXPECT_EQ(s.Attitude, -1);
}

// The picture set flips between headings 9 and 10 and between 25 and 26, not at 8 and 24
// themselves.
TEST_F(FlightTest, SteerPlayerKeys) {
    struct Case {
        uint8_t direction, heading;
        int8_t attitude;
        uint8_t heading2, rollFrame2, a, b, roll;
    } cases[] = {
        {kDirLeft, 0, 1, 0, 0, 1, 0, 0},       // nose left, key left: reversal A
        {kDirDownRight, 31, 1, 31, 0, 0, 1, 0},
        {kDirRight, 16, 1, 16, 0, 1, 0, 0},    // nose right, key right: A
        {kDirUpLeft, 19, 1, 19, 0, 0, 1, 0},
        {kDirLeft, 6, 1, 6, 0, 0, 0, 1},       // steep: a half-roll
        {kDirRight, 25, 1, 25, 0, 0, 0, 1},
        {kDirCentre, 0, 1, 0, 0, 0, 0, 1},
        {kDirUp, 0, 1, 31, 0, 0, 0, 0},        // upright, up: nose down
        {kDirUp, 0, -1, 1, 0, 0, 0, 0},        // inverted, up: clockwise
        {kDirDown, 9, 1, 10, 4, 0, 0, 0},      // passing the vertical flips the picture set
        {kDirUp, 10, 1, 9, 4, 0, 0, 0},
        {kDirDown, 25, -1, 24, 0, 0, 0, 0},
        {kDirUp, 25, -1, 26, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Headings stay below 100, so the last two digits of the trace are the heading and the
        // rest is the key.
        SCOPED_TRACE(int(c.direction) * 100 + c.heading);
        FlightState& f = g.flight;
        f.Heading = c.heading;
        f.Attitude = c.attitude;
        f.RollFrame = 0;
        // A counter left running by the previous case would make SteerPlayer ignore this one's
        // key.
        f.ReversalA = f.ReversalB = f.RollCounter = 0;
        g.input.ctl.Direction = c.direction;
        SteerPlayer(g);
        EXPECT_EQ(f.Heading, c.heading2);
        EXPECT_EQ(f.RollFrame, c.rollFrame2);
        EXPECT_EQ(f.ReversalA, c.a);
        EXPECT_EQ(f.ReversalB, c.b);
        EXPECT_EQ(f.RollCounter, c.roll);
    }
    // A running manoeuvre ignores the keys.
    g.flight.ReversalB = 3;
    g.flight.Heading = 4;
    g.input.ctl.Direction = kDirUp;
    SteerPlayer(g);
    EXPECT_EQ(g.flight.Heading, 4);
}

// The player's variables go through the slot and back, all but Health.
TEST_F(FlightTest, PlayerThroughTheSlot) {
    FlightState& f = g.flight;
    f.ScrollX = -123;
    f.PlayerY = 45;
    f.Heading = 7;
    f.Throttle = 900;
    f.Health = 30;
    f.ContactCode = 99;
    g.input.ctl.Button1 = 1;
    LoadPlayerAircraft(g);
    EXPECT_EQ(f.slot.X, -123);
    EXPECT_EQ(f.slot.Speed, 900);
    EXPECT_EQ(f.slot.Bank, kBankPlayerPlane);
    EXPECT_EQ(f.slot.State, 99);
    EXPECT_EQ(f.slot.Fire, 1);
    f.slot.X = 10;
    f.slot.Y = 20;
    // This value must not come back: FlyAircraft writes a crash straight to the player's Health,
    // and copying the slot's own value over it could undo that.
    f.slot.Health = 1;
    f.slot.State = 0;
    StorePlayerAircraft(g);
    EXPECT_EQ(f.ScrollX, 10);
    EXPECT_EQ(f.PlayerY, 20);
    EXPECT_EQ(f.Health, 30);
    EXPECT_EQ(f.ContactCode, 0);
}

}  // namespace
}  // namespace sky
