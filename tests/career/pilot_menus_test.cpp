#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "career/career.h"
#include "e2e/harness.h"
#include "front_fixture.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

TEST(FormatNumber5, FiveCharactersRightAligned) {
    struct Case {
        uint16_t value;
        char pad;
        const char* text;
    } cases[] = {
        {0, '0', "00000"},     {0, ' ', "    0"},     {150, ' ', "  150"}, {150, '0', "00150"},
        {9999, ' ', " 9999"},  {10000, ' ', "10000"}, {65535, '0', "65535"}, {7, ' ', "    7"},
    };
    for (const Case& c : cases) EXPECT_STREQ(FormatNumber5(c.value, c.pad).data(), c.text) << c.value;
}

class PilotMenus : public FrontFixture {
protected:
    std::vector<uint8_t> ReadSave(const char* name) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadFileBytes(SaveFile(name), bytes, 1 << 16));
        return bytes;
    }
};

TEST_F(PilotMenus, NameEntry) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    struct Case {
        const char* what;
        std::vector<int> keys;  // console bytes; the entry ends with Enter
        std::string name;
    } cases[] = {
        {"plain", {'V', 'o', 'n', ' ', 'B', '\r'}, "Von B"},
        {"empty name accepted", {'\r'}, ""},
        {"backspace removes the last", {'a', 'b', 'c', 8, 'd', '\r'}, "abd"},
        {"backspace on nothing does nothing", {8, 8, 'x', '\r'}, "x"},
        {"refused characters", {'{', '~', 0x7F, 0x1B, '\t', 0xE9, 'z', '\r'}, "z"},
        {"a key without a character is dropped with its scan code", {'a', 0, 0x48, 0, 0x4B, 'b', '\r'}, "ab"},
    };
    for (const Case& c : cases) {
        m.keys.assign(c.keys.begin(), c.keys.end());
        g.career.NameBuffer.fill(0);
        EnterPilotName(g);
        EXPECT_EQ(std::string(g.career.NameBuffer.data()), c.name) << c.what;
    }
    // 24 characters at most; Backspace then removes the 24th.
    m.keys.clear();
    m.PushText(alphabet + "\r");
    g.career.NameBuffer.fill(0);
    EnterPilotName(g);
    EXPECT_EQ(std::string(g.career.NameBuffer.data()), alphabet.substr(0, 24));
    m.keys.clear();
    m.PushText(alphabet.substr(0, 25) + "\b!\r");
    g.career.NameBuffer.fill(0);
    EnterPilotName(g);
    EXPECT_EQ(std::string(g.career.NameBuffer.data()), alphabet.substr(0, 23) + "!");
    // The field shows the name as it is typed.
    EXPECT_FALSE(m.frames.empty());
}

TEST_F(PilotMenus, EnlistWritesTheRosterByteForByte) {
    m.PushText("Biggles\r");
    EnlistPilot(g);
    m.PushText("ABCDEFGHIJKLMNOPQRSTUVWX\r");
    EnlistPilot(g);
    const Roster& ro = g.career.roster;
    EXPECT_EQ(ro.PilotCount, 2);
    EXPECT_EQ(ro.ActivePilotIndex, 1);
    EXPECT_EQ(ro.PilotSelected, 1);
    EXPECT_EQ(ro.ActiveTotalScore, 0);
    std::vector<uint8_t> expect(64, 0);
    std::memcpy(expect.data(), "Biggles", 7);
    std::memcpy(expect.data() + 32, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);
    EXPECT_EQ(ReadSave("pilots.lst"), expect);
}

// A roster that cannot be saved (a file where the save folder should be):
// each failure is said on stderr and "Put disk in drive" asks again after
// every key, as before, but Alt+Q in it asks the exit question; "n" goes on
// asking for the disk, "y" leaves with QuitRequested set.
TEST_F(PilotMenus, AltQLeavesTheDiskPromptOfAFailedSave) {
    test::WriteWholeFile(dir / "blocked", "a file");
    m.saveDir = dir / "blocked";
    std::deque<std::vector<int>> answers = {{'x'}, {0, 0x10}, {'n'}, {0, 0x10}, {'y'}};
    m.onIdle = [&](test::TestMachine& t) {
        if (!t.keys.empty() || answers.empty()) return;
        for (int k : answers.front()) t.keys.push_back(k);
        answers.pop_front();
    };
    m.PushText("Bob\r");
    EnlistPilot(g);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(g.shell.QuitRequested, 1);
    ASSERT_EQ(m.reports.size(), 3u) << "three tries";
    EXPECT_EQ(m.reports[0], "skymenagerie: the roster was not saved: cannot create the folder " +
                                (dir / "blocked").string() + ": Not a directory");
    int questions = 0;  // frames with the exit question's box, above the prompt's panel
    for (const auto& f : m.frames) questions += f.pixels[45 * 320 + 100] == 16;
    EXPECT_EQ(questions, 2);
}

TEST_F(PilotMenus, FullRosterRefusesWithoutAskingForAName) {
    Roster& ro = g.career.roster;
    for (int i = 0; i < 8; ++i) ro.Pilots[i].Name[0] = uint8_t('A' + i);
    ro.PilotCount = 8;
    m.onIdle = [](test::TestMachine& t) {
        if (t.idles == 3) t.PushText("Z\r");  // "Z" passes the prompt
    };
    EnlistPilot(g);
    EXPECT_EQ(ro.PilotCount, 8);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("pilots.lst")));
    EXPECT_EQ(m.keys.size(), 1u) << "no name entry took the Enter";
}

// With an empty roster, "Select Pilot from Roster" enlists first, then the
// selection screen shows the new pilot in row 0, chosen with Space over it.
TEST_F(PilotMenus, SelectWithEmptyRosterEnlistsFirst) {
    m.PushText("Ace\r");
    m.onIdle = [&](test::TestMachine& t) {
        if (t.idles == 5) {
            g.input.ctl.Pointer = {100, 49};  // row 0
            t.PushKey(' ');
        }
    };
    SelectPilot(g);
    EXPECT_EQ(g.career.roster.PilotCount, 1);
    EXPECT_EQ(g.career.roster.ActivePilotIndex, 0);
    EXPECT_EQ(g.career.roster.PilotSelected, 1);
}

// The selection screen takes a press only over a row that holds a pilot.
TEST_F(PilotMenus, SelectionRowsAtTheirEdges) {
    Roster& ro = g.career.roster;
    for (int i = 0; i < 3; ++i) {
        ro.Pilots[i].Name[0] = uint8_t('A' + i);
        ro.Pilots[i].TotalScore = uint16_t(100 * (i + 1));
    }
    ro.PilotCount = 3;
    struct Case {
        int16_t x, y;
        int row;  // -1: the press is ignored
    } cases[] = {
        {20, 40, 0}, {300, 58, 0}, {100, 59, -1}, {100, 61, 1}, {100, 94, 2},
        {19, 50, -1}, {301, 50, -1}, {100, 97, -1} /* row 3 is empty */,
    };
    for (const Case& c : cases) {
        ro.PilotSelected = 0;
        ro.ActivePilotIndex = 7;
        m.keys.clear();
        m.idles = 0;
        m.onIdle = [&](test::TestMachine& t) {
            if (t.idles == 2) {
                g.input.ctl.Pointer = {c.x, c.y};
                t.PushKey(' ');
            }
            if (t.idles == 10) {  // then row 1 for certain
                g.input.ctl.Pointer = {100, 70};
                t.PushKey(' ');
            }
        };
        SelectPilot(g);
        int chosen = c.row >= 0 ? c.row : 1;
        EXPECT_EQ(ro.ActivePilotIndex, chosen) << c.x << "," << c.y;
        EXPECT_EQ(ro.ActiveTotalScore, 100 * (chosen + 1));
        EXPECT_EQ(ro.PilotSelected, 1);
    }
}

}  // namespace
}  // namespace sky
