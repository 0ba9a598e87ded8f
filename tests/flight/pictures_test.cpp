#include "flight_fixture.h"

namespace sky {
namespace {

using test::FlightTest;

TEST(AircraftPictures, Table) {
    struct Case {
        uint8_t heading, roll, picture, flip;
    } cases[] = {
        {0, 0, 0, 0},   {31, 0, 0, 0},  {30, 0, 5, 0},  {1, 4, 0, 2},  {8, 3, 28, 1},  {9, 7, 30, 1},
        {16, 0, 0, 1},  {17, 4, 0, 3},  {24, 0, 4, 2},  {24, 5, 30, 2}, {20, 1, 22, 3}, {28, 4, 2, 2},
        {31, 7, 20, 2}, {13, 4, 6, 3},
    };
    for (const Case& c : cases) {
        const PictureCell cell = AircraftPicture(c.heading, c.roll);
        EXPECT_EQ(cell.picture, c.picture) << int(c.heading) << "/" << int(c.roll);
        EXPECT_EQ(cell.flip, c.flip) << int(c.heading) << "/" << int(c.roll);
    }
}

// The picture shown, the flip mode it sets, and the manoeuvre steps it drives.
TEST_F(FlightTest, DrawAircraftChoosesPicture) {
    AircraftSlot& s = g.flight.slot;
    auto draw = [&] {
        DrawAircraft(g);
        return g.flight.LastPicture;
    };
    s = AircraftSlot{};
    s.SlotIndex = 1;
    s.Heading = 16;
    EXPECT_EQ(draw(), 0);
    EXPECT_EQ(s.FlipMode, 1);
    // A reversal shows its own pictures.
    s.ReversalA = 1;
    EXPECT_EQ(draw(), 8);
    EXPECT_EQ(s.ReversalA, 2);
    // A half-roll advances after the picture was chosen; it is cancelled low down.
    s = AircraftSlot{};
    s.SlotIndex = 1;
    s.Y = 100;
    s.RollCounter = 1;
    EXPECT_EQ(draw(), 0);
    EXPECT_EQ(s.RollFrame, 1);
    EXPECT_EQ(draw(), 18);
    s.Y = 170;
    draw();
    EXPECT_EQ(s.RollCounter, 0);
    EXPECT_EQ(s.RollFrame, 2);
}

// Wrecks: picture 32 until the player touched an object; then 33 lying
// level, 32 nose-down; a wreck in the air falls ever faster down to y 160.
TEST_F(FlightTest, WreckPicturesAndFall) {
    AircraftSlot& s = g.flight.slot;
    s = AircraftSlot{};
    s.SlotIndex = 1;
    s.State = 100;
    s.Heading = 0;
    s.FlipMode = 3;
    DrawAircraft(g);
    EXPECT_EQ(g.flight.LastPicture, 32);
    EXPECT_EQ(s.FlipMode, 1);
    g.flight.ContactSeen = 1;
    DrawAircraft(g);
    EXPECT_EQ(g.flight.LastPicture, 33);
    s.Heading = 24;
    DrawAircraft(g);
    EXPECT_EQ(g.flight.LastPicture, 32);

    s.State = 200;
    s.Y = 0;
    s.Heading = 3;
    s.FallSpeed = 0;
    std::vector<int> ys;
    for (int frame = 0; frame < 200 && s.Y < 160; ++frame) {
        DrawAircraft(g);
        ys.push_back(s.Y);
        EXPECT_EQ(s.Heading, 24);
    }
    ASSERT_GE(ys.size(), 3u);
    EXPECT_EQ(ys[0], 0);  // the first frames do not move
    EXPECT_EQ(s.FallSpeed > 256, true);
    for (size_t i = 2; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], ys[i - 1] - ys[i - 2] - 1);
    const int16_t landed = s.Y;
    DrawAircraft(g);
    EXPECT_EQ(s.Y, landed);  // at 160 or more it stays
    EXPECT_GE(landed, 160);
}

// Puffs live 8 or 6 frames by the frame's parity, are drawn one frame fewer,
// and the list holds 24.
TEST_F(FlightTest, SmokeAgeing) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    s = AircraftSlot{};
    s.SlotIndex = 1;
    s.X = 500;
    s.Y = 100;
    f.outcome.FrameCount = 4;
    EmitSmoke(g);
    f.outcome.FrameCount = 5;
    EmitSmoke(g);
    ASSERT_EQ(f.SmokeCount, 2);
    EXPECT_EQ(f.Smoke[0].Life, 8);
    EXPECT_EQ(f.Smoke[1].Life, 6);
    int frames = 0;
    while (f.SmokeCount > 0) {
        DrawSmoke(g);
        ++frames;
        if (frames == 6) {
            EXPECT_EQ(f.SmokeCount, 1);  // the younger puff went first; the other moved up
            EXPECT_EQ(f.Smoke[0].Life, 2);
        }
    }
    EXPECT_EQ(frames, 8);
    for (int i = 0; i < 30; ++i) EmitSmoke(g);
    EXPECT_EQ(f.SmokeCount, 24);
    // Opponent 3's aircraft never smokes.
    f.SmokeCount = 0;
    g.career.orders.Opponent = 3;
    s.SlotIndex = 2;
    EmitSmoke(g);
    EXPECT_EQ(f.SmokeCount, 0);
    // The player's puff lies under the aircraft as drawn beyond the camera limit.
    LoadPlayerAircraft(g);
    s.IsPlayerSlot = 1;
    f.ScrollX = 5800;
    EmitSmoke(g);
    EXPECT_EQ(f.Smoke[0].X - f.ScrollX, 160 + 84);
}

}  // namespace
}  // namespace sky
