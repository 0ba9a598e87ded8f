// A mission won, played headless: orders from the first ace (the patrol of
// the front at this start time), a pilot, the flight west with bombs over the
// machine-gun post, the turn for home, "Mission over" over the own side, and
// the mission's score in the pilot's record after the debriefing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace sky::test {
namespace {

// Every half second from the way home on: e0, e1, ...
constexpr int kShots = 32;

const std::string kScript =
    "frames 1\nkey n\nms 15000\nkey x\nframes 5\n"
    // Orders from Otto Kannonfodder, the top left portrait.
    + Repeat("key right", 11) + "frames 12\nkey space\nframes 5\n" + Repeat("key left", 21) + Repeat("key up", 8) +
    "frames 30\nkey space\nframes 4\nshot orders\nkey enter\nframes 5\n"
    // A new pilot, chosen from the roster, then back to the main menu.
    "key space\nframes 3\n" + Repeat("key up", 9) + "frames 10\nkey space\nframes 1\ntype Biggles\nkey enter\nframes 3\n" +
    Repeat("key up", 3) + "frames 4\nkey space\nframes 3\nkey space\nframes 3\n" + Repeat("key down", 11) +
    "frames 12\nkey space\nframes 5\n"
    // Fly mission: level flight west, eight bombs just short of the post, the
    // reversal for home.
    + Repeat("key up", 4) + "frames 6\nkey space\nframes 181\nshot release\n" + FlightKeys("enter", 8) +
    "frames 9\nshot turn\n" + FlightKeys("left", 1) + "frames 40\n" + HalfSecondShots(kShots) +
    // Through the debriefing back to the main menu.
    "key space\nframes 10\nms 2000\n";

TEST(FlightRun, BombTheMachineGunPostAndFlyHome) {
    GameRun r = RunGame(kScript, {"--clock", "12:00:00.48"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One line of orders, short enough to be "Patrol front" only.
    Shot orders;
    ASSERT_TRUE(ReadShot(r.Shot("orders"), orders));
    ASSERT_GT(Ink(orders, 20, 38, 140, 50, 5), 30);
    ASSERT_EQ(Ink(orders, 141, 38, 250, 50, 5), 0) << "the orders at this start time are no longer the patrol";
    ASSERT_EQ(Ink(orders, 20, 54, 250, 66, 5), 0) << "more than one mission kind";

    // Flying over the sky at the release and the turn.
    for (const char* name : {"release", "turn"}) {
        Shot s;
        ASSERT_TRUE(ReadShot(r.Shot(name), s)) << name;
        EXPECT_EQ(s.At(300, 40), 144) << name;
    }
    // Back over the own side with the post destroyed: "Mission over" in its
    // panel over the flying aircraft, for the ten seconds of the ending; then
    // the debriefing.
    int first = -1, last = -1;
    for (int k = 0; k < kShots; ++k) {
        Shot e;
        ASSERT_TRUE(ReadShot(r.Shot("e" + std::to_string(k)), e)) << k;
        const bool banner = Ink(e, 0, 0, 319, 20, 16) > 320 * 21 - 600 && Ink(e, 0, 0, 319, 20, 224) > 30 &&
                            Ink(e, 0, 40, 319, 40, 144) > 300;
        if (banner && first < 0) first = k;
        if (banner) last = k;
        if (first >= 0 && last == k - 1 && !banner) {
            EXPECT_LT(Ink(e, 0, 40, 319, 40, 144), 300) << k;
        }
    }
    ASSERT_GT(first, 0) << "no Mission over";
    EXPECT_GE(last - first + 1, 14);
    EXPECT_LT(last, kShots - 1);
    // The pilot's record holds the mission's score: the post's 80.
    const std::string roster = ReadWholeFile(r.save / "pilots.lst");
    ASSERT_GE(roster.size(), 32u);
    EXPECT_EQ(roster.substr(0, 8), std::string("Biggles\0", 8));
    const int score = uint8_t(roster[26]) | uint8_t(roster[27]) << 8;
    EXPECT_GE(score, 80);
}

}  // namespace
}  // namespace sky::test
