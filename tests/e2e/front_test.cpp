// The front screens played headless by keyboard and mouse, from start-up
// through the title, the main menu, the headquarters and the pilot menus to
// the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "e2e/harness.h"

namespace sky::test {
namespace {

// The pointer moves 8 pixels per key; the main menu puts it at (160, 140).
const std::string kScript =
    "frames 1\nkey n\n"
    "ms 15000\nshot title_end\n"  // the whole title, then the prompt over it
    "key x\nframes 5\nshot main_menu\n"
    // "Fly mission" (up to y 108) with neither orders nor pilot.
    + Repeat("key up", 4) + "frames 6\nkey space\nframes 1\nms 300\nshot refuse_orders\nkey x\nframes 5\n"
    // "Receive mission orders" (right to x 248), then Manfred (left to x 232).
    + Repeat("key right", 11) + "frames 12\nkey space\nframes 5\n" + Repeat("key left", 2) +
    "frames 4\nshot hq_manfred\nkey space\nframes 4\nshot orders\nkey enter\nframes 5\n"
    // "Fly mission" again: now the pilot is missing.
    + Repeat("key up", 4) + "frames 6\nkey space\nframes 1\nms 300\nshot refuse_pilot\nkey x\nframes 5\n"
    // "Select pilot" (the pointer's own place), then "Enlist New Pilot" (up to y 68) twice.
    "key space\nframes 3\nshot pilot_menu\n" + Repeat("key up", 9) +
    "frames 10\nkey space\nframes 1\nshot enlist\ntype Biggles\nframes 1\nshot enlist_typed\nkey enter\nframes 3\n"
    "key space\nframes 1\ntype Red Baron\nkey enter\nframes 3\n"
    // "Select Pilot from Roster" (up to y 44): row 1 marked, row 0 chosen.
    + Repeat("key up", 3) + "frames 4\nkey space\nframes 3\n" + Repeat("key down", 3) + "frames 4\nshot select_row1\n" +
    Repeat("key up", 3) + "frames 4\nkey space\nframes 3\nshot pilot_menu_active\n"
    // "View Hall of Fame" (down to y 84), left with a key.
    + Repeat("key down", 5) + "frames 6\nkey space\nframes 20\nshot fame\nkey space\nframes 3\n"
    // "View Pilot Records" (down to y 108), row 0 (up to y 52): the pilot's page.
    + Repeat("key down", 3) + "frames 5\nkey space\nframes 3\nshot records\n" + Repeat("key up", 7) +
    "frames 8\nkey space\nframes 1\nms 500\nshot records_page\nkey x\nframes 3\n"
    // "Return to Main Menu" (down to y 132), then Alt+Q and "y".
    + Repeat("key down", 10) + "frames 11\nkey space\nframes 5\nkey alt+q\nframes 1\nms 300\nshot confirm_exit\nkey y\n";

struct Record {
    const char* name;
    uint16_t score;
};

std::string HallOfFameFile(std::initializer_list<Record> records) {
    std::string file(256, '\0');
    size_t at = 0;
    for (const Record& r : records) {
        std::memcpy(&file[at], r.name, std::strlen(r.name));
        file[at + 26] = char(r.score & 0xFF);
        file[at + 27] = char(r.score >> 8);
        at += 32;
    }
    return file;
}

Shot Load(const GameRun& r, const char* name) {
    Shot s;
    EXPECT_TRUE(ReadShot(r.Shot(name), s)) << name;
    return s;
}

// The leftmost column holding `colour` in the rows y1..y2, or 999.
int LeftmostInk(const Shot& s, int y1, int y2, uint8_t colour) {
    int left = 999;
    for (int y = y1; y <= y2 && !s.pixels.empty(); ++y)
        for (int x = 0; x < 320; ++x)
            if (s.At(x, y) == colour) left = std::min(left, x);
    return left;
}

TEST(FrontRun, EveryFrontScreenByKeyboard) {
    TempDir save;
    const std::string scores = HallOfFameFile({{"Capt. W. E. Johns", 150}, {"Baron Rouge", 90}});
    WriteWholeFile(save / "scores.lst", scores);
    GameRun r = RunGame(kScript, {"--save-dir", save.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;

    // The roster holds the two pilots as they were typed, byte for byte.
    std::string roster(64, '\0');
    std::memcpy(&roster[0], "Biggles", 7);
    std::memcpy(&roster[32], "Red Baron", 9);
    EXPECT_EQ(ReadWholeFile(save / "pilots.lst"), roster);
    EXPECT_EQ(ReadWholeFile(save / "scores.lst"), scores) << "only a flight writes the hall of fame";

    // The main menu: its label bar in colour 255.
    Shot menu = Load(r, "main_menu");
    EXPECT_EQ(Ink(menu, 60, 10, 260, 11, 255), 201 * 2);

    // The two refusals, orders first: the message box over the menu, and the
    // first line's text starting where its length puts it.
    Shot orders = Load(r, "refuse_orders"), pilot = Load(r, "refuse_pilot");
    EXPECT_EQ(Ink(orders, 20, 70, 300, 71, 16), 281 * 2);
    EXPECT_NEAR(LeftmostInk(orders, 74, 86, 255), 160 - 4 * 31 - 6, 2);  // "You must recieve mission orders"
    EXPECT_NEAR(LeftmostInk(pilot, 74, 86, 255), 160 - 4 * 23 - 6, 2);   // "You must select a pilot"
    EXPECT_EQ(Ink(pilot, 20, 70, 300, 71, 16), 281 * 2);

    // Headquarters: the caption names the ace under the pointer; the orders
    // list at least one mission in colour 5 from y 44.
    Shot hq = Load(r, "hq_manfred");
    EXPECT_GT(Ink(hq, 22, 172, 240, 192, 0x10), 100);
    EXPECT_GT(Ink(Load(r, "orders"), 24, 38, 246, 50, 5), 20);

    // The active pilot's name shows once one is chosen.
    EXPECT_EQ(Ink(Load(r, "pilot_menu"), 120, 162, 306, 174, 1), 0);
    EXPECT_GT(Ink(Load(r, "pilot_menu_active"), 120, 162, 306, 174, 1), 20);

    // The selection marks the row under the pointer only.
    Shot select = Load(r, "select_row1");
    EXPECT_GT(Ink(select, 282, 60, 298, 74, 1), 10);
    EXPECT_EQ(Ink(select, 282, 42, 298, 56, 1), 0);

    // The hall of fame: 150 behind two spaces at x 250, in colour 0x80.
    Shot fame = Load(r, "fame");
    EXPECT_GT(Ink(fame, 260, 86, 290, 98, 0x80), 20);
    EXPECT_GT(Ink(fame, 34, 86, 200, 98, 0x80), 50);

    // The exit question.
    EXPECT_EQ(Ink(Load(r, "confirm_exit"), 70, 40, 240, 41, 16), 171 * 2);
}

// Alt+Q and "n" build the menu again; "Go AWOL to DOS" clicked with the
// mouse leaves without a question.
TEST(FrontRun, DeclinedExitThenAwolByMouse) {
    GameRun r = RunGame(
        "frames 1\nkey n\nframes 3\nkey space\nms 500\nkey x\nframes 5\n"
        "key alt+q\nframes 1\nshot question\nkey n\nframes 5\nshot again\n"
        "mouse 30 50\nframes 2\nclick left\nframes 1\nshot after\n",
        {"/n"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(Ink(Load(r, "question"), 70, 40, 240, 80, 16), 3000);
    EXPECT_EQ(Ink(Load(r, "again"), 70, 40, 240, 80, 16), 0);
    EXPECT_FALSE(std::filesystem::exists(r.Shot("after"))) << "the program ended at the click";
}

}  // namespace
}  // namespace sky::test
