// Member lookup, and a damaged library or member never getting as far as play.
#include <gtest/gtest.h>

#include "../support/test_machine.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/soundkit.h"
#include "sound/kit.h"
#include "sound/library.h"
#include "sound/library_write.h"

namespace sky {
namespace {

// The text must already be in fixed columns and at least kMemberNameColumns long, since exactly
// that many characters are copied, without a terminator. The other fields keep their defaults.
LibraryEntry Entry(const char* laidOut) {
    LibraryEntry e;
    std::copy(laidOut, laidOut + kMemberNameColumns, e.name);
    return e;
}

TEST(SoundLibrary, NamesAreLaidOutInFixedColumns) {
    const std::pair<const char*, const char*> cases[] = {
        {"mgun.voc", "MGUN    .VOC"},
        {"MGUN.VOC", "MGUN    .VOC"},
        {"rulebrit.sng", "RULEBRIT.SNG"},
        {"verylongname.voc", "VERYLONG.VOC"},  // the base keeps its first 8
        {"a.vocx", "A       .VOC"},
        {"noext", "NOEXT   .   "},
        {"*.voc", "????????.VOC"},
        {"m*.*", "M???????.???"},
        {"e?art.v*c", "E?ART   .V??"},  // after "*" the rest of the part is dropped
        {"", "        .   "},
    };
    // The columns are eight for the base, the dot and three for the extension, in capitals and
    // padded with blanks. A "*" fills the rest of its part with "?", so "m*.*" becomes "M", seven
    // "?", the dot and three more.
    for (auto [name, expected] : cases) {
        char out[kMemberNameColumns];
        // No terminator is relied on, so the string below is built with an explicit length.
        LayOutMemberName(name, out);
        EXPECT_EQ(std::string(out, kMemberNameColumns), expected) << name;
    }
}

TEST(SoundLibrary, LookupFindsTheFirstMatchInDirectoryOrder) {
    // MGUN is here twice, at 1 and 3, to show that the earlier one wins. The last entry is stored
    // in small letters: the wanted name is put in capitals but the stored one is compared as it
    // is, so "lower.voc" finds nothing.
    const LibraryEntry dir[] = {
        Entry("ESTART  .VOC"), Entry("MGUN    .VOC"), Entry("TIPP    .SNG"),
        Entry("MGUN    .VOC"), Entry("VERYLONG.VOC"), Entry("lower   .voc"),
    };
    const std::pair<const char*, int> cases[] = {
        {"mgun.voc", 1},         {"MGUN.VOC", 1},        {"Mgun.Voc", 1},
        {"*.sng", 2},            {"*.*", 0},             {"m???.voc", 1},
        {"tipp", -1},            {"tipp.sn", -1},        {"verylongname.voc", 4},
        {"verylong.voc", 4},     {"lower.voc", -1},      {"estart.voc", 0},
        {"pop.voc", -1},         {"mgun .voc", 1},  // a blank is the padding
    };
    for (auto [name, expected] : cases)
        EXPECT_EQ(FindMember(dir, 6, name), expected) << name;
}

// The kit against libraries written to disk, damaged in various ways.
class DamagedLibrary : public ::testing::Test {
protected:
    std::filesystem::path path = test::ScratchPath("damaged.snd");
    std::unique_ptr<SoundKit> kit = CreateSoundKit(true);

    // Runs after each test, even one stopped by a failed ASSERT, so every test starts with a new
    // kit and no file left over.
    ~DamagedLibrary() override {
        kit.reset();
        std::filesystem::remove(path);
    }
    // A fatal failure here skips the test body, so a later refusal is not the fault of a closed
    // device.
    void SetUp() override {
        ASSERT_EQ(kit->OpenDevice(0), 0);
        ASSERT_EQ(kit->OpenDevice(1), 0);
    }
    void Write(const std::vector<uint8_t>& bytes) {
        // The temporary stream replaces the whole file and closes at the end of the statement, so
        // the bytes are on disk before a following OpenLibrary.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> GoodVoc() { return BuildVoc(std::vector<uint8_t>(200, 200), 131); }
    // The whole chain the program runs for an effect; true when it plays.
    bool PlayEffect(const char* name) {
        // The chain stops at the first refusal, so false does not say which step refused. Nothing
        // here stops the channel or frees slot 0; a test that looks at the slot afterwards depends
        // on that.
        int32_t size = kit->LibrarySoundSize(name, kKindEffect);
        return size >= 0 && kit->CreateSound(0, kKindEffect, static_cast<uint32_t>(size)) == 0 &&
               kit->LoadLibrarySound(name, 0) == 0 && kit->PlaySound(0, 0, 1) == 0;
    }
};

TEST_F(DamagedLibrary, AGoodLibraryPlays) {
    // The same voice data is used by the damage tests, so this shows that their refusals come from
    // the damage.
    Write(BuildLibrary({{"ok.voc", GoodVoc()}}));
    ASSERT_EQ(kit->OpenLibrary(path.string()), 0);
    EXPECT_TRUE(PlayEffect("ok.voc"));
    EXPECT_GT(kit->Status(kKindEffect), 0);
}

TEST_F(DamagedLibrary, BrokenFilesCannotBeOpened) {
    std::vector<uint8_t> lib = BuildLibrary({{"ok.voc", GoodVoc()}});
    std::vector<uint8_t> badMagic = lib;
    badMagic[1] = 0xCB;
    // Ten bytes after the header end inside the first directory entry.
    std::vector<uint8_t> shortDirectory(lib.begin(), lib.begin() + kLibraryHeaderSize + 10);
    std::vector<uint8_t> shortHeader(lib.begin(), lib.begin() + 100);
    for (const auto& bytes : {badMagic, shortDirectory, shortHeader}) {
        Write(bytes);
        EXPECT_NE(kit->OpenLibrary(path.string()), 0);
        // After a failed open the kit must answer as if it held no members, not from a directory
        // read in part.
        EXPECT_LT(kit->LibrarySoundSize("ok.voc", kKindEffect), 0);
        EXPECT_FALSE(PlayEffect("ok.voc"));
    }
    EXPECT_NE(kit->OpenLibrary((path.parent_path() / "missing.snd").string()), 0);
}

TEST_F(DamagedLibrary, DamagedMembersNeverPlay) {
    std::vector<uint8_t> badCheck = GoodVoc();
    // One flipped bit is enough to make the header's check value wrong.
    badCheck[kVocCheckOffset] ^= 1;
    std::vector<uint8_t> tiny = GoodVoc();
    // Shorter than the 26-byte header of a voice file.
    tiny.resize(20);
    std::vector<uint8_t> lib = BuildLibrary(
        {{"check.voc", badCheck}, {"tiny.voc", tiny}, {"past.voc", GoodVoc()}, {"big.voc", GoodVoc()}});
    // past.voc claims to run past the end of the file; big.voc to be 64 KB.
    auto entry = [&](int i) { return lib.data() + kLibraryHeaderSize + kLibraryEntrySize * i; };
    // The size is stored low byte first from byte 18: FF 7F gives 32767, far more than the file
    // holds.
    entry(2)[18] = 0xFF, entry(2)[19] = 0x7F;
    // 00 00 01 gives 65536, which would look like 0 if only the low 16 bits were read.
    entry(3)[18] = 0x00, entry(3)[19] = 0x00, entry(3)[20] = 0x01;
    Write(lib);
    // Opening succeeds because the header and directory are whole; the refusal has to come for
    // each member.
    ASSERT_EQ(kit->OpenLibrary(path.string()), 0);
    for (const char* name : {"check.voc", "tiny.voc", "past.voc", "big.voc", "absent.voc"}) {
        EXPECT_FALSE(PlayEffect(name)) << name;
        EXPECT_LT(kit->Status(kKindEffect), 0) << name;
    }
    // A record whose load failed is not played, even from an earlier fill.
    ASSERT_TRUE(PlayEffect("check.voc") == false);
    kit->StopChannel(kKindEffect);
    // Calls play directly, since PlayEffect would have stopped before reaching it.
    EXPECT_NE(kit->PlaySound(0, 0, 1), 0);
}

TEST_F(DamagedLibrary, AMemberLargerThanItsBufferIsNotLoaded) {
    Write(BuildLibrary({{"ok.voc", GoodVoc()}}));
    ASSERT_EQ(kit->OpenLibrary(path.string()), 0);
    // The 200 samples alone exceed these 100 bytes, so the load must be refused rather than cut
    // short, and the slot must stay unplayable.
    ASSERT_EQ(kit->CreateSound(0, kKindEffect, 100), 0);
    EXPECT_NE(kit->LoadLibrarySound("ok.voc", 0), 0);
    EXPECT_NE(kit->PlaySound(0, 0, 1), 0);
}

}  // namespace
}  // namespace sky
