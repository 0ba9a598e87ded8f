// A whole flight played headless: orders, a pilot, take-off from the home
// airfield, a climb, a turn, a dive into the ground, and the end of the
// flight ten seconds after the crash.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace sky::test {
namespace {

// The top row of the aircraft: the first row under the status bar with
// anything but sky around the screen's middle.
int AircraftTop(const Shot& s) {
    for (int y = 22; y < 170; ++y)
        for (int x = 130; x <= 190; ++x)
            if (s.At(x, y) < 144 || s.At(x, y) > 159) return y;
    return 999;
}

// Every half second for 16 seconds after the dive: e0, e1, ...
constexpr int kShots = 32;

const std::string kScript =
    "frames 1\nkey n\nms 15000\nkey x\nframes 5\n"
    // Orders from the first ace.
    + Repeat("key right", 11) + "frames 12\nkey space\nframes 5\n" + Repeat("key left", 2) +
    "frames 4\nkey space\nframes 4\nkey enter\nframes 5\n"
    // A new pilot, chosen from the roster, then back to the main menu.
    "key space\nframes 3\n" + Repeat("key up", 9) + "frames 10\nkey space\nframes 1\ntype Biggles\nkey enter\nframes 3\n" +
    Repeat("key up", 3) + "frames 4\nkey space\nframes 3\nkey space\nframes 3\n" + Repeat("key down", 11) +
    "frames 12\nkey space\nframes 5\n"
    // Fly mission.
    + Repeat("key up", 4) + "frames 6\nkey space\nframes 2\nshot takeoff\n"
    // Climb, level off, turn round, dive.
    + FlightKeys("down", 3) + "frames 4\nshot climb\n" + FlightKeys("up", 3) + "frames 1\n" + FlightKeys("left", 1) +
    "frames 8\nshot turned\n" + FlightKeys("up", 8) + HalfSecondShots(kShots);

TEST(FlightRun, CrashEndsTheFlightTenSecondsLater) {
    GameRun r = RunGame(kScript);
    ASSERT_EQ(r.status, 0) << r.err;
    Shot takeoff, climb, turned;
    ASSERT_TRUE(ReadShot(r.Shot("takeoff"), takeoff));
    ASSERT_TRUE(ReadShot(r.Shot("climb"), climb));
    ASSERT_TRUE(ReadShot(r.Shot("turned"), turned));
    // In flight: the sky's colour 144 under the status bar, the ground bands
    // at the bottom while the aircraft is low.
    for (const Shot* s : {&takeoff, &climb, &turned}) {
        EXPECT_EQ(s->At(300, 30), 144);
        EXPECT_EQ(s->At(300, 40), 144);
    }
    EXPECT_EQ(takeoff.At(5, 179), 111);
    EXPECT_LT(AircraftTop(climb), AircraftTop(takeoff) - 10);
    // After the crash "Mission over" is shown in the banner's panel at the
    // top, from the fourth ending frame until the flight ends ten seconds
    // after the crash; then the debriefing takes the screen.
    enum { Flying, Banner, Over } phase = Flying;
    int bannerShots = 0;
    for (int k = 0; k < kShots; ++k) {
        Shot e;
        ASSERT_TRUE(ReadShot(r.Shot("e" + std::to_string(k)), e)) << k;
        int panel = 0, text = 0, sky = 0;
        for (int x = 0; x < 320; ++x) sky += e.At(x, 40) == 144;
        for (int y = 0; y <= 20; ++y)
            for (int x = 0; x < 320; ++x) panel += e.At(x, y) == 16, text += e.At(x, y) == 224;
        const bool banner = panel > 320 * 21 - 600 && text > 30 && sky > 300;
        if (banner) {
            EXPECT_NE(phase, Over) << k;
            phase = Banner;
            ++bannerShots;
        } else if (phase == Banner) {
            phase = Over;
            EXPECT_LT(sky, 300) << k;
        }
    }
    EXPECT_EQ(phase, Over);
    // Ten seconds from the crash, less the three frames before the banner.
    EXPECT_GE(bannerShots, 17);
    EXPECT_LE(bannerShots, 20);
}

// Mouse motion made before the flight (here while the title plays and the
// mouse points in the menus) is no steering command: the flight starts as it
// does when the mouse was never touched, frame for frame.
TEST(FlightRun, MouseMotionBeforeTheFlightDoesNotSteer) {
    const std::string toFlight = ToTheFlight({"Biggles"});
    const std::string shots = "frames 1\nshot f1\nframes 4\nshot f5\nframes 20\nshot f25\nframes 40\nshot f65\n";
    std::string moved = toFlight;
    moved.insert(moved.find("ms 15000\n") + 9, "move 900 -600\nmove 700 400\n");
    GameRun still = RunGame(toFlight + shots), wandered = RunGame(moved + shots);
    ASSERT_EQ(still.status, 0) << still.err;
    ASSERT_EQ(wandered.status, 0) << wandered.err;
    for (const char* name : {"f1", "f5", "f25", "f65"}) {
        EXPECT_EQ(ReadWholeFile(still.Shot(name)), ReadWholeFile(wandered.Shot(name))) << name;
        EXPECT_FALSE(ReadWholeFile(still.Shot(name)).empty()) << name;
    }
}

}  // namespace
}  // namespace sky::test
