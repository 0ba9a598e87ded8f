// A flight that ends behind the enemy lines, played headless: two pilots, the
// first flies west past the front and the player leaves the program in the
// air; the debriefing still runs, shows the capture, and the captured pilot
// leaves pilots.lst while the other stays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e/harness.h"

namespace sky::test {
namespace {

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

const std::string kScript =
    "frames 1\nkey n\nms 15000\nkey x\nframes 5\n"
    // Orders from Otto Kannonfodder, the top left portrait.
    + Repeat("key right", 11) + "frames 12\nkey space\nframes 5\n" + Repeat("key left", 21) + Repeat("key up", 8) +
    "frames 30\nkey space\nframes 4\nkey enter\nframes 5\n"
    // Two new pilots; the first chosen from the roster; back to the main menu.
    "key space\nframes 3\n" + Repeat("key up", 9) + "frames 10\nkey space\nframes 1\ntype Biggles\nkey enter\nframes 3\n" +
    "key space\nframes 1\ntype Algy\nkey enter\nframes 3\n" + Repeat("key up", 3) +
    "frames 4\nkey space\nframes 3\nkey space\nframes 3\n" + Repeat("key down", 11) + "frames 12\nkey space\nframes 5\n"
    // Fly mission: west, far past the front, then Alt+Q and "y" in the air.
    + Repeat("key up", 4) + "frames 6\nkey space\nframes 300\nkey alt+q\nframes 1\nkey y\n"
    // The capture scene to its end, and its prompt.
    "frames 3\nshot behind\nms 9000\nshot captured\nkey x\nframes 1\nms 1000\n";

// Pixels of one colour in the box (inclusive).
int Ink(const Shot& s, int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += s.At(x, y) == colour;
    return n;
}

TEST(CaptureRun, APilotLeftBehindTheLinesLeavesTheRoster) {
    GameRun r = RunGame(kScript);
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

    // Only the second pilot is left; a captured pilot earns nothing, so the
    // hall of fame is not written.
    std::string roster(32, '\0');
    std::memcpy(&roster[0], "Algy", 4);
    EXPECT_EQ(ReadWholeFile(r.save / "pilots.lst"), roster);
    EXPECT_FALSE(std::filesystem::exists(r.save / "scores.lst"));
}

}  // namespace
}  // namespace sky::test
