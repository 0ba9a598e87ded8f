/*
 * Pins down how pilot careers are kept, in memory and on disk: the 32-byte record, the roster file
 * with as many records as there are pilots, and the hall of fame file of fixed size. Most tests
 * set up g.career or write a file, call one roster function, and compare the table and the file
 * afterwards. They also fix what happens to short, long, missing and unreadable files, how a pilot
 * is taken out of the roster, and where a career enters the hall of fame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "career/career.h"
#include "platform/files.h"
#include "e2e/harness.h"
#include "front_fixture.h"
#include "support/folders.h"

namespace sky {
namespace {

// The name is copied without a terminator, as the field needs none when full; it must not exceed
// 24 characters, or the copy would run past the field.
PilotRecord Pilot(const char* name, uint16_t score, uint8_t medals = 0) {
    PilotRecord r;
    std::memcpy(r.Name.data(), name, std::strlen(name));
    r.TotalScore = score;
    r.Medals = medals;
    return r;
}

std::string NameOf(const PilotRecord& r) { return PilotNameText(r).data(); }

class RosterTest : public FrontFixture {};

// The layout is the file format, so moving a field would make saved careers unreadable. The name
// takes bytes 0 to 23, Reserved 24 and 25, the total 26 and 27, the medals 28 and Reserved2 29 to
// 31. Two-byte fields are stored low byte first: 0x1234 becomes 0x34, 0x12.
TEST(PilotRecordLayout, FieldsAtTheirOffsets) {
    PilotRecord r = Pilot("ABCDEFGHIJKLMNOPQRSTUVWX", 0x1234, 0x25);
    r.Reserved = 0xBEEF;
    r.Reserved2 = {7, 8, 9};
    uint8_t b[32];
    EncodePilotRecord(r, b);
    EXPECT_EQ(0, std::memcmp(b, "ABCDEFGHIJKLMNOPQRSTUVWX", 24));
    EXPECT_EQ(b[24], 0xEF);
    EXPECT_EQ(b[25], 0xBE);
    EXPECT_EQ(b[26], 0x34);
    EXPECT_EQ(b[27], 0x12);
    EXPECT_EQ(b[28], 0x25);
    EXPECT_EQ(b[31], 9);
    PilotRecord back = DecodePilotRecord(b);
    EXPECT_EQ(back.Name, r.Name);
    EXPECT_EQ(back.TotalScore, r.TotalScore);
    EXPECT_EQ(back.Reserved2, r.Reserved2);
    // A name of exactly 24 characters ends at the field's end.
    EXPECT_EQ(NameOf(back), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

// Files of any length load as the whole records they hold; the rest of the
// table stays zero.
TEST_F(RosterTest, LoadRosterOfAnyLength) {
    // The count is the length divided by 32, rounded down and capped at 8: 255 bytes hold 7
    // records with 31 bytes over, and 5000 still give 8.
    struct Case {
        size_t bytes;
        int pilots;
    } cases[] = {{0, 0}, {31, 0}, {32, 1}, {40, 1}, {255, 7}, {256, 8}, {300, 8}, {5000, 8}};
    for (const Case& c : cases) {
        std::vector<uint8_t> file(c.bytes);
        // No byte of the pattern is zero, so any part of a broken record copied into the table
        // would show up in the empty slots below.
        for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(0x41 + i % 26);
        ASSERT_TRUE(WriteFileAtomic(SaveFile("pilots.lst"), file.data(), file.size()));
        g.career.roster.Pilots[7].Medals = 0x3F;  // left over from before
        EXPECT_TRUE(LoadRoster(g)) << c.bytes;
        EXPECT_EQ(g.career.roster.PilotCount, c.pilots) << c.bytes;
        for (int k = c.pilots; k < 8; ++k) {
            uint8_t b[32];
            EncodePilotRecord(g.career.roster.Pilots[k], b);
            EXPECT_EQ(std::vector<uint8_t>(b, b + 32), std::vector<uint8_t>(32, 0)) << c.bytes << " slot " << k;
        }
    }
    std::filesystem::remove(SaveFile("pilots.lst"));
    // A stale count shows that a missing file also resets the roster; it returns false, whereas an
    // empty file loads as true with no pilots.
    g.career.roster.PilotCount = 3;
    EXPECT_FALSE(LoadRoster(g));
    EXPECT_EQ(g.career.roster.PilotCount, 0);
}

TEST_F(RosterTest, SaveAndLoadRoundTrip) {
    for (int count : {0, 3, 8}) {
        Roster& ro = g.career.roster;
        ro = Roster{};
        for (int i = 0; i < count; ++i) ro.Pilots[i] = Pilot(("Pilot " + std::to_string(i)).c_str(), uint16_t(i * 100), uint8_t(i));
        ro.PilotCount = uint8_t(count);
        ASSERT_TRUE(SaveRoster(g));
        EXPECT_EQ(std::filesystem::file_size(SaveFile("pilots.lst")), size_t(count) * 32);
        // ro refers to the game's own roster, which the next lines wipe and load again, so the
        // comparison needs a copy.
        Roster saved = ro;
        ro = Roster{};
        ASSERT_TRUE(LoadRoster(g));
        ASSERT_EQ(ro.PilotCount, count);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(ro.Pilots[i].Name, saved.Pilots[i].Name);
            EXPECT_EQ(ro.Pilots[i].TotalScore, saved.Pilots[i].TotalScore);
            EXPECT_EQ(ro.Pilots[i].Medals, saved.Pilots[i].Medals);
        }
    }
}

TEST_F(RosterTest, HallOfFameFileOfAnyLength) {
    // The 40 bytes are one record and a quarter. Unlike the roster, which drops a partial record,
    // the hall of fame keeps the bytes it finds, so the name "Z" appears in slot 1 with a total of
    // 0.
    std::vector<uint8_t> file(40, 0);
    std::memcpy(file.data(), "Ace", 3);
    file[26] = 150;
    file[32] = 'Z';  // a partial second record
    ASSERT_TRUE(WriteFileAtomic(SaveFile("scores.lst"), file.data(), file.size()));
    ASSERT_TRUE(LoadHallOfFame(g));
    EXPECT_EQ(NameOf(g.career.HallOfFame[0]), "Ace");
    EXPECT_EQ(g.career.HallOfFame[0].TotalScore, 150);
    EXPECT_EQ(NameOf(g.career.HallOfFame[1]), "Z");
    EXPECT_EQ(g.career.HallOfFame[2].TotalScore, 0);
    // Longer than the table: only 256 bytes count. Missing: all zero.
    file.assign(1000, 0xFF);
    ASSERT_TRUE(WriteFileAtomic(SaveFile("scores.lst"), file.data(), file.size()));
    ASSERT_TRUE(LoadHallOfFame(g));
    // Slot 7 fills bytes 224 to 255, the last that count, so its total shows that the table was
    // read to its end.
    EXPECT_EQ(g.career.HallOfFame[7].TotalScore, 0xFFFF);
    std::filesystem::remove(SaveFile("scores.lst"));
    EXPECT_FALSE(LoadHallOfFame(g));
    EXPECT_EQ(g.career.HallOfFame[7].TotalScore, 0);
    ASSERT_TRUE(SaveHallOfFame(g));
    EXPECT_EQ(std::filesystem::file_size(SaveFile("scores.lst")), 256u);
}

// A career file that is there but cannot be read (here a folder of that
// name, which root cannot read either) still holds careers: it is moved
// aside, said so on stderr, and the game saves afresh beside it. Where even
// the move fails it is kept as it is, and no save writes over it until the
// move succeeds.
TEST_F(RosterTest, AnUnreadableCareerFileIsNeverWrittenOver) {
    for (const char* name : {"pilots.lst", "scores.lst"}) {
        std::filesystem::create_directory(SaveFile(name));
        // Each folder holds a file with its own name as text, so that the check after the move can
        // tell that the contents went along unharmed.
        test::WriteWholeFile(SaveFile(name) / "careers", name);
    }
    // The hall of fame is loaded first, which fixes the order of the two reports compared below.
    EXPECT_FALSE(LoadHallOfFame(g));
    EXPECT_FALSE(LoadRoster(g));
    EXPECT_EQ(g.career.roster.PilotCount, 0);
    ASSERT_EQ(m.reports.size(), 2u);
    const std::string aside = std::string(".") + "unreadable";
    EXPECT_EQ(m.reports[0], "skymenagerie: cannot read " + SaveFile("scores.lst").string() +
                                " (Is a directory); moved it aside as " + SaveFile("scores.lst").string() + aside +
                                " and started with an empty hall of fame");
    EXPECT_EQ(m.reports[1], "skymenagerie: cannot read " + SaveFile("pilots.lst").string() +
                                " (Is a directory); moved it aside as " + SaveFile("pilots.lst").string() + aside +
                                " and started with no pilots");
    g.career.roster.Pilots[0] = Pilot("Algy", 5);
    g.career.roster.PilotCount = 1;
    ASSERT_TRUE(SaveRoster(g));
    ASSERT_TRUE(SaveHallOfFame(g));
    for (const char* name : {"pilots.lst", "scores.lst"}) {
        // The += on a path appends text without a separator, giving
        // "pilots.lst.unreadable/careers"; a / would look for a folder inside pilots.lst.
        EXPECT_EQ(test::ReadWholeFile(SaveFile(name) += aside + "/careers"), name);
        EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile(name)));
    }
    EXPECT_EQ(std::filesystem::file_size(SaveFile("pilots.lst")), 32u);

    // Once more, in a folder that refuses the move: the file stays, the saves
    // refuse, until the folder takes writes again; the next free name then.
    std::filesystem::remove(SaveFile("pilots.lst"));
    std::filesystem::create_directory(SaveFile("pilots.lst"));
    test::WriteWholeFile(SaveFile("pilots.lst") / "careers", "second");
    m.reports.clear();
    {
        // The guard lives only in this block, because the save after it expects a folder that
        // takes writes again.
        test::ReadOnlyFolder readOnly(dir / "save");
        if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
        EXPECT_FALSE(LoadRoster(g));
        // This flag carries the failed move from LoadRoster to SaveRoster, which refuses to write
        // while the old file can be neither read nor moved.
        EXPECT_TRUE(g.career.KeepRosterFile);
        EXPECT_FALSE(SaveRoster(g));
        EXPECT_TRUE(std::filesystem::is_directory(SaveFile("pilots.lst")));
    }
    ASSERT_EQ(m.reports.size(), 2u);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test; the
    // system's reason in the brackets is left open.
    EXPECT_EQ(m.reports[0].rfind("skymenagerie: cannot read " + SaveFile("pilots.lst").string() +
                                     " (Is a directory) nor move it aside (", 0), 0u) << m.reports[0];
    EXPECT_NE(m.reports[0].find("); it is kept as it is and not saved over"), std::string::npos) << m.reports[0];
    EXPECT_EQ(m.reports[1].rfind("skymenagerie: the roster was not saved: " + SaveFile("pilots.lst").string() +
                                     " could not be read and cannot be moved aside (", 0), 0u) << m.reports[1];
    // No new load is needed: SaveRoster tries the move again by itself, clears the flag once it
    // works, and then writes the file.
    EXPECT_TRUE(SaveRoster(g));
    EXPECT_FALSE(g.career.KeepRosterFile);
    // The plain ".unreadable" name is still taken by the first folder, so the second gets "-2" and
    // neither replaces the other.
    EXPECT_EQ(test::ReadWholeFile(SaveFile("pilots.lst") += aside + "-2/careers"), "second");
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("pilots.lst")));
}

// Later pilots close the gap and the index stays, so removing slot 2 of five leaves it on P3. Only
// when the last pilot goes does it step back, from 4 to 3, to remain on a record that exists. An
// index past the count removes nobody.
TEST_F(RosterTest, RemoveActivePilot) {
    struct Case {
        int count, active;
        std::vector<std::string> left;
        int activeAfter;
    } cases[] = {
        {5, 2, {"P0", "P1", "P3", "P4"}, 2},
        {5, 4, {"P0", "P1", "P2", "P3"}, 3},  // the last one: the index follows
        {5, 0, {"P1", "P2", "P3", "P4"}, 0},
        {1, 0, {}, 0},                         // empty roster: index left as it was
        {8, 7, {"P0", "P1", "P2", "P3", "P4", "P5", "P6"}, 6},
        {3, 5, {"P0", "P1", "P2"}, 5},         // no such pilot: nothing changes
    };
    for (const Case& c : cases) {
        Roster& ro = g.career.roster;
        ro = Roster{};
        for (int i = 0; i < c.count; ++i) ro.Pilots[i] = Pilot(("P" + std::to_string(i)).c_str(), uint16_t(i + 1), 1);
        ro.PilotCount = uint8_t(c.count);
        ro.ActivePilotIndex = uint16_t(c.active);
        RemoveActivePilot(g);
        ASSERT_EQ(ro.PilotCount, c.left.size()) << c.count << "/" << c.active;
        for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(NameOf(ro.Pilots[i]), c.left[i]);
        // The slots behind the remaining pilots must be zeroed, or the record that moved up would
        // linger as a duplicate.
        for (size_t i = c.left.size(); i < 8; ++i) {
            EXPECT_EQ(NameOf(ro.Pilots[i]), "");
            EXPECT_EQ(ro.Pilots[i].TotalScore, 0);
            EXPECT_EQ(ro.Pilots[i].Medals, 0);
        }
        EXPECT_EQ(ro.ActivePilotIndex, c.activeAfter);
    }
    // The emptied roster saves as an empty file.
    ASSERT_TRUE(SaveRoster(g));
    // The last case left three pilots behind, so a roster of one is set up before the removal that
    // empties it.
    g.career.roster.PilotCount = 0;
    g.career.roster.ActivePilotIndex = 0;
    g.career.roster.Pilots[0] = Pilot("P0", 1);
    g.career.roster.PilotCount = 1;
    RemoveActivePilot(g);
    ASSERT_TRUE(SaveRoster(g));
    EXPECT_EQ(std::filesystem::file_size(SaveFile("pilots.lst")), 0u);
}

// The hall of fame as "name:score" per slot, "" for an empty slot.
using Hall = std::vector<std::string>;

Hall Describe(const std::array<PilotRecord, 8>& hall) {
    Hall out;
    for (const PilotRecord& r : hall) {
        // A slot counts as empty only when both name and total are missing, so a pilot with a zero
        // career still reads as "New:0".
        if (NameOf(r).empty() && r.TotalScore == 0) out.push_back("");
        else out.push_back(NameOf(r) + ":" + std::to_string(int16_t(r.TotalScore)));
    }
    return out;
}

void Fill(std::array<PilotRecord, 8>& hall, const Hall& rows) {
    for (size_t i = 0; i < 8; ++i) {
        hall[i] = PilotRecord{};
        // Rows missing from a short list become empty slots, so each case starts from a fully
        // defined table.
        if (i >= rows.size() || rows[i].empty()) continue;
        auto colon = rows[i].find(':');
        hall[i] = Pilot(rows[i].substr(0, colon).c_str(), uint16_t(std::stoi(rows[i].substr(colon + 1))));
    }
}

// Only slots 0 to 5 are ranked. The career takes the first place whose total is not above its own,
// the entries from there move down and the one in slot 5 drops out. An older entry of the same
// pilot below that place is then removed and the slots behind it move up. For P at 450 over P at
// 200, F falls out, the old P reaches slot 5 and is removed, G and H move up, and H stays in slot
// 7 as well.
TEST_F(RosterTest, UpdateHallOfFame) {
    struct Case {
        const char* what;
        Hall before;
        const char* pilot;
        int16_t total;
        Hall after;
    } cases[] = {
        {"into an empty table", {}, "New", 150, {"New:150", "", "", "", "", "", "", ""}},
        {"a zero career still enters an empty place", {"A:50"}, "New", 0, {"A:50", "New:0", "", "", "", "", "", ""}},
        {"equal total goes above the old entry",
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100", "G:7", "H:8"}, "New", 300,
         {"A:600", "B:500", "C:400", "New:300", "D:300", "E:200", "G:7", "H:8"}},
        {"below all six: unchanged",
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100"}, "New", 99,
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100", "", ""}},
        {"same pilot in the place found: overwritten in place",
         {"A:600", "B:500", "C:400"}, "B", 550, {"A:600", "B:550", "C:400", "", "", "", "", ""}},
        {"improves from place 4 to place 2: the old entry leaves, slot 6 and 7 move up",
         {"A:600", "B:500", "C:400", "D:300", "P:200", "F:100", "G:7", "H:8"}, "P", 450,
         {"A:600", "B:500", "P:450", "C:400", "D:300", "G:7", "H:8", "H:8"}},
        {"place 5 found: nothing moves",
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100", "G:7"}, "New", 150,
         {"A:600", "B:500", "C:400", "D:300", "E:200", "New:150", "G:7", ""}},
        {"names agree in 16 characters: one pilot",
         {"A:600", "Baron von Richthofen:200"}, "Baron von RichthXYZ", 300,
         {"A:600", "Baron von RichthXYZ:300", "", "", "", "", "", ""}},
        {"names differing in the first 16 characters are two pilots",
         {"A:600", "Baron von Richthofen:200"}, "Baron vom Richthofen", 300,
         {"A:600", "Baron vom Richthofen:300", "Baron von Richthofen:200", "", "", "", "", ""}},
        {"an older entry above the new place is not searched",
         {"P:600", "B:500"}, "P", 550, {"P:600", "P:550", "B:500", "", "", "", "", ""}},
        {"a total past 32767 compares as negative",
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100"}, "New", -30000,
         {"A:600", "B:500", "C:400", "D:300", "E:200", "F:100", "", ""}},
    };
    for (const Case& c : cases) {
        Fill(g.career.HallOfFame, c.before);
        Roster& ro = g.career.roster;
        ro = Roster{};
        // The pilot stands in slot 2 and carries medals 0x05, which no entry made by Fill has, so
        // finding them in the hall proves that the whole active record was copied.
        ro.Pilots[2] = Pilot(c.pilot, uint16_t(c.total), 0x05);
        ro.PilotCount = 3;
        ro.ActivePilotIndex = 2;
        ro.ActiveTotalScore = c.total;
        // With the old file gone, the size check below proves that this very call wrote one, even
        // where the table did not change.
        std::filesystem::remove(SaveFile("scores.lst"));
        UpdateHallOfFame(g);
        EXPECT_EQ(Describe(g.career.HallOfFame), c.after) << c.what;
        // The file is rewritten every time, and the whole record is copied.
        EXPECT_EQ(std::filesystem::file_size(SaveFile("scores.lst")), 256u) << c.what;
        for (const PilotRecord& r : g.career.HallOfFame) {
            // The total is compared as well as the name, since an older entry of the same pilot
            // may rightly remain with other medals; a career that did not enter matches nothing.
            if (NameOf(r) == c.pilot && int16_t(r.TotalScore) == c.total) {
                EXPECT_EQ(r.Medals, 0x05) << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace sky
