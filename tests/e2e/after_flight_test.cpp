// What follows a flight, played headless: a crash at home after the ordered
// target was destroyed (the crash scene, the verdict, a medal, the score in
// both career files), and a flight left behind the enemy lines (the capture
// scene, the pilot struck from pilots.lst).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace sky::test {
namespace {

// Orders from Otto Kannonfodder (the top left portrait), new pilots, the
// first of them chosen from the roster, and "Fly mission".
std::string ToTheFlight(const std::vector<std::string>& pilots) {
    std::string s = "frames 1\nkey n\nms 15000\nkey x\nframes 5\n" + Repeat("key right", 11) +
                    "frames 12\nkey space\nframes 5\n" + Repeat("key left", 21) + Repeat("key up", 8) +
                    "frames 30\nkey space\nframes 4\nkey enter\nframes 5\n"
                    "key space\nframes 3\n" + Repeat("key up", 9) + "frames 10\n";
    for (const std::string& name : pilots) s += "key space\nframes 1\ntype " + name + "\nkey enter\nframes 3\n";
    return s + Repeat("key up", 3) + "frames 4\nkey space\nframes 3\nkey space\nframes 3\n" + Repeat("key down", 11) +
           "frames 12\nkey space\nframes 5\n" + Repeat("key up", 4) + "frames 6\nkey space\n";
}

// The songs of the trace, each once when it starts.
std::vector<int> Songs(const std::string& trace) {
    std::vector<int> songs;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("song=");
        if (at == std::string::npos) continue;
        const int song = std::stoi(line.substr(at + 5));
        if (songs.empty() || songs.back() != song) songs.push_back(song);
    }
    return songs;
}

// At this start time Otto orders the patrol: eight bombs on the machine-gun
// post, the turn for home, and a dive into the ground once over the own side.
TEST(AfterFlight, ACrashAtHomeAfterTheTargetIsDestroyed) {
    std::string script = ToTheFlight({"Biggles"}) + "frames 181\n" + FlightKeys("enter", 8) + "frames 9\n" +
                         FlightKeys("left", 1) + "frames 100\n" + FlightKeys("up", 8);
    // The ending, the crash scene, the verdict, the medal's three screens and
    // its ceremony, each left with a key at its prompt.
    for (int k = 0; k < 4; ++k) script += "ms 10000\nkey x\n";
    script += "frames 5\n";
    GameRun r = RunGame(script, {"--clock", "12:00:00.48"});
    ASSERT_EQ(r.status, 0) << r.err;

    // Tipperary, the flight's medley, then "Roses of Picardy" for the crash,
    // "Rule Britannia" for the accomplished mission and "Pomp and
    // Circumstance" for the one medal.
    EXPECT_EQ(Songs(r.trace), (std::vector<int>{0, 5, 1, 4, 3, 2}));

    // The patrol's 80 points and the Purple Coronary (at most 15 hit points
    // left on the own side), in the roster and at the top of the hall of fame.
    const std::string roster = ReadWholeFile(r.save / "pilots.lst");
    ASSERT_EQ(roster.size(), 32u);
    EXPECT_EQ(roster.substr(0, 8), std::string("Biggles\0", 8));
    EXPECT_EQ(uint8_t(roster[26]) | uint8_t(roster[27]) << 8, 80);
    EXPECT_EQ(uint8_t(roster[28]), 1 << 1);
    const std::string fame = ReadWholeFile(r.save / "scores.lst");
    ASSERT_EQ(fame.size(), 256u);
    EXPECT_EQ(fame.substr(0, 32), roster);
}

// West far past the front, then Alt+Q and "y" in the air: the debriefing still
// runs and shows the capture.
TEST(AfterFlight, APilotLeftBehindTheLinesLeavesTheRoster) {
    const std::string script = ToTheFlight({"Biggles", "Algy"}) +
                               "frames 300\nkey alt+q\nframes 1\nkey y\n"
                               "frames 3\nshot behind\nms 9000\nshot captured\nkey x\nframes 1\nms 1000\n";
    GameRun r = RunGame(script);
    ASSERT_EQ(r.status, 0) << r.err;

    // The scene's two text lines on the plates, changed at its end, then the
    // prompt below them.
    Shot behind, captured;
    ASSERT_TRUE(ReadShot(r.Shot("behind"), behind));
    ASSERT_TRUE(ReadShot(r.Shot("captured"), captured));
    EXPECT_GT(Ink(behind, 60, 130, 260, 162, 1), 100) << "You're behind / enemy lines!";
    EXPECT_EQ(Ink(behind, 60, 174, 260, 186, 1), 0);
    EXPECT_GT(Ink(captured, 60, 174, 260, 186, 1), 100) << "Press any key to continue.";
    EXPECT_NE(Ink(behind, 60, 150, 260, 162, 1), Ink(captured, 60, 150, 260, 162, 1)) << "You've been captured!";
    EXPECT_EQ(Songs(r.trace).back(), 6) << "Lili Marleen's stand-in";

    // Only the second pilot is left; a captured pilot earns nothing, so the
    // hall of fame is not written.
    std::string roster(32, '\0');
    std::memcpy(&roster[0], "Algy", 4);
    EXPECT_EQ(ReadWholeFile(r.save / "pilots.lst"), roster);
    EXPECT_FALSE(std::filesystem::exists(r.save / "scores.lst"));
}

// A flight quit at once, the debriefing's prompt answered, and Alt+Q on the
// main menu: the first one asks. One typed with the debriefing's last key is
// flushed with it by the menu, as it builds its screen.
TEST(AfterFlight, AltQOnTheMainMenuRightAfterADebriefingAsks) {
    const std::string toDebriefing = ToTheFlight({"Biggles"}) + "frames 20\nkey esc\nframes 1\nkey y\nms 10000\n";
    // The exit question waits for its answer without presenting frames.
    GameRun r = RunGame(toDebriefing + "key x\nframes 3\nkey alt+q\nms 500\nshot asked\nkey y\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Shot asked;
    ASSERT_TRUE(ReadShot(r.Shot("asked"), asked));
    EXPECT_EQ(Ink(asked, 70, 40, 240, 42, 16), 171 * 3) << "the exit box";
    EXPECT_GT(Ink(asked, 70, 44, 240, 56, 224), 100) << "Exit to DOS";
    EXPECT_GT(Ink(asked, 70, 58, 240, 70, 255), 100) << "Are you sure? [y/n]";

    GameRun early = RunGame(toDebriefing + "key x\nkey alt+q\nframes 5\nshot menu\nquit\n");
    ASSERT_EQ(early.status, 0) << early.err;
    Shot menu;
    ASSERT_TRUE(ReadShot(early.Shot("menu"), menu));
    EXPECT_LT(Ink(menu, 70, 40, 240, 42, 16), 171 * 3);
}

}  // namespace
}  // namespace sky::test
