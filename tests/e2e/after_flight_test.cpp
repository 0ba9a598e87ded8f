// What follows a flight, played headless: a crash at home after the ordered
// target was destroyed (the crash scene, the verdict, a medal, the score in
// both career files), and a flight left behind the enemy lines (the capture
// scene, the pilot struck from pilots.lst).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "e2e/harness.h"

namespace sky::test {
namespace {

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
const std::vector<std::string> kPatrolClock = {"--clock", "12:00:00.48"};
std::string PatrolAndCrash() {
    return ToTheFlight({"Biggles"}) + "frames 181\n" + FlightKeys("enter", 8) + "frames 9\n" + FlightKeys("left", 1) +
           "frames 100\n" + FlightKeys("up", 8);
}
// The ending, the crash scene, the verdict, the medal's three screens and its
// ceremony: the first `prompts` of their four prompts left with a key.
std::string AfterTheCrash(int prompts) {
    std::string s;
    for (int k = 0; k < prompts; ++k) s += "ms 10000\nkey x\n";
    return s;
}

TEST(AfterFlight, ACrashAtHomeAfterTheTargetIsDestroyed) {
    GameRun r = RunGame(PatrolAndCrash() + AfterTheCrash(4) + "frames 5\n", kPatrolClock);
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

// The window closed at any moment after the flight (the script's end closes
// it): the career files end exactly as when every screen is watched to its
// end, and a captured pilot is struck all the same.
TEST(AfterFlight, ClosingTheWindowAfterTheFlightLosesNothing) {
    GameRun watched = RunGame(PatrolAndCrash() + AfterTheCrash(4) + "frames 5\n", kPatrolClock);
    ASSERT_EQ(watched.status, 0) << watched.err;
    const std::string roster = ReadWholeFile(watched.save / "pilots.lst");
    const std::string fame = ReadWholeFile(watched.save / "scores.lst");
    ASSERT_EQ(roster.size(), 32u);
    struct Case {
        const char* where;
        std::string after;  // the script after the crash, up to its end
        int lastSong;       // what was playing when the window closed
    } cases[] = {
        {"the crash scene", "ms 5000\n", 4},
        {"the accomplished scene", AfterTheCrash(1) + "ms 1000\n", 3},
        {"the medal's still screens", AfterTheCrash(2) + "ms 4000\n", 3},
        {"the ceremony", AfterTheCrash(3) + "ms 1000\n", 2},
    };
    for (const Case& c : cases) {
        GameRun r = RunGame(PatrolAndCrash() + c.after, kPatrolClock);
        EXPECT_EQ(r.status, 0) << c.where << ": " << r.err;
        ASSERT_FALSE(Songs(r.trace).empty());
        EXPECT_EQ(Songs(r.trace).back(), c.lastSong) << c.where;
        EXPECT_EQ(ReadWholeFile(r.save / "pilots.lst"), roster) << c.where;
        EXPECT_EQ(ReadWholeFile(r.save / "scores.lst"), fame) << c.where;
    }

    GameRun captured = RunGame(ToTheFlight({"Biggles", "Algy"}) +
                               "frames 300\nkey alt+q\nframes 1\nkey y\nframes 3\nms 2000\n");
    EXPECT_EQ(captured.status, 0) << captured.err;
    EXPECT_EQ(Songs(captured.trace).back(), 6) << "closed during the capture scene";
    EXPECT_EQ(ReadWholeFile(captured.save / "pilots.lst").substr(0, 5), std::string("Algy\0", 5));
    EXPECT_EQ(ReadWholeFile(captured.save / "pilots.lst").size(), 32u);
}

// Ctrl-C (or SIGTERM, or a closed terminal) ends the program as a closed
// window does, through its one exit, from wherever it waits: here the crash
// scene and the medal's ceremony. The career files are as when watched.
TEST(AfterFlight, AStopSignalAfterTheFlightEndsTheGameLikeAClosedWindow) {
    GameRun watched = RunGame(PatrolAndCrash() + AfterTheCrash(4) + "frames 5\n", kPatrolClock);
    ASSERT_EQ(watched.status, 0) << watched.err;
    struct Case {
        int signal;
        int prompts;  // left with a key before the wait
        const char* song;
    } cases[] = {{SIGINT, 0, "song=4"}, {SIGTERM, 3, "song=2"}};
    for (const Case& c : cases) {
        TempDir dir;
        // A wait far longer than the test, in which the signal comes.
        WriteWholeFile(dir / "script", PatrolAndCrash() + AfterTheCrash(c.prompts) + Repeat("ms 100000000", 10));
        std::vector<std::string> args = GameArgs(dir.path());
        args.insert(args.end(), kPatrolClock.begin(), kPatrolClock.end());
        Process p = StartProgram(args, dir / "output");
        for (int ms = 0; ms < 20000 && ReadWholeFile(dir / "trace").find(c.song) == std::string::npos; ++ms)
            ::usleep(1000);
        ASSERT_EQ(::waitpid(p.pid, nullptr, WNOHANG), 0) << "ended early: " << ReadWholeFile(dir / "output");
        ::kill(p.pid, c.signal);
        const int status = WaitForExit(p, 5000);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << c.signal << ": " << ReadWholeFile(dir / "output");
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
        EXPECT_EQ(ReadWholeFile(dir / "save" / "pilots.lst"), ReadWholeFile(watched.save / "pilots.lst"));
        EXPECT_EQ(ReadWholeFile(dir / "save" / "scores.lst"), ReadWholeFile(watched.save / "scores.lst"));
    }
}

// kill -9 at random moments around the saves of the career update: each file
// is always exactly its old bytes or its new ones, and the next start removes
// whatever a killed save left behind.
TEST(AfterFlight, KilledWhileSavingTheFilesAreOldOrNew) {
    TempDir dir;
    const std::filesystem::path save = dir / "save";
    std::filesystem::create_directories(save);
    // Biggles with 100 points, first in the hall of fame; the script flies
    // the patrol with him.
    std::string oldRoster(32, '\0');
    oldRoster.replace(0, 7, "Biggles");
    oldRoster[26] = 100;
    const std::string oldFame = oldRoster + std::string(224, '\0');
    WriteWholeFile(dir / "script", ToTheFlight({}) + PatrolAndCrash().substr(ToTheFlight({"Biggles"}).size()) +
                                       AfterTheCrash(4));
    std::vector<std::string> args = GameArgs(dir.path());
    args.insert(args.end(), kPatrolClock.begin(), kPatrolClock.end());
    auto reset = [&] {
        WriteWholeFile(save / "pilots.lst", oldRoster);
        WriteWholeFile(save / "scores.lst", oldFame);
    };
    using Clock = std::chrono::steady_clock;
    auto sinceUs = [](Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t).count();
    };

    // A whole run gives the new bytes and the moment the saves come.
    reset();
    const Clock::time_point start = Clock::now();
    Process p = StartProgram(args, dir / "output");
    long savedUs = -1;
    while (savedUs < 0 && sinceUs(start) < 20000000)
        if (ReadWholeFile(save / "pilots.lst") != oldRoster) savedUs = sinceUs(start);
    ASSERT_EQ(WaitForExit(p, 20000), 0) << ReadWholeFile(dir / "output");
    const long wholeUs = sinceUs(start);
    const std::string newRoster = ReadWholeFile(save / "pilots.lst"), newFame = ReadWholeFile(save / "scores.lst");
    ASSERT_NE(newRoster, oldRoster);
    ASSERT_NE(newFame, oldFame);
    ASSERT_GT(savedUs, 0);

    std::mt19937 random(std::random_device{}());
    int leftBehind = 0, between = 0, runs = 0;
    // 24 kills, or as many as three seconds allow (a slow build), at least 6.
    const Clock::time_point kills = Clock::now();
    for (; runs < 24 && (runs < 6 || sinceUs(kills) < 3000000); ++runs) {
        reset();
        // Most around the saves, a few anywhere in the run.
        const long delayUs = runs % 4 ? savedUs - 4000 + long(random() % 8000) : long(random() % wholeUs);
        const Clock::time_point t = Clock::now();
        Process k = StartProgram(args, dir / "output");
        while (sinceUs(t) < delayUs) ::usleep(100);
        ::kill(k.pid, SIGKILL);
        WaitForExit(k, 5000);
        const std::string roster = ReadWholeFile(save / "pilots.lst"), fame = ReadWholeFile(save / "scores.lst");
        SCOPED_TRACE(testing::Message() << "killed after " << delayUs << " us");
        EXPECT_TRUE(roster == oldRoster || roster == newRoster);
        EXPECT_TRUE(fame == oldFame || fame == newFame);
        between += roster == newRoster && fame == oldFame;
        // At most the one file a killed save left: a run removes the earlier
        // ones as it starts, before it writes anything itself.
        int temporaries = 0;
        for (const auto& e : std::filesystem::directory_iterator(save))
            temporaries += e.path().filename().string().find(".tmp") != std::string::npos;
        EXPECT_LE(temporaries, 1);
        leftBehind += temporaries;
    }
    std::printf("%d kills: %d between the two files, %d times a temporary file left\n", runs, between, leftBehind);

    reset();
    Process last = StartProgram(args, dir / "output");
    ASSERT_EQ(WaitForExit(last, 20000), 0);
    for (const auto& e : std::filesystem::directory_iterator(save))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_EQ(ReadWholeFile(save / "pilots.lst"), newRoster);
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
