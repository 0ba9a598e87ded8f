// Career files in folders whose names are not ASCII, and saves that replace
// the file they save: what Windows makes hard (wide paths, no rename onto an
// existing file, open files that block a replace) and POSIX makes easy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "e2e/harness.h"

namespace sky {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Files, NonAsciiFoldersAndSavesThatReplaceTheOldFile) {
    test::TempDir dir;
    const std::string folderText = PathText(dir.path()) + "/Jürgen Åström/Spielstände ÿ";
    const std::filesystem::path folder = PathFromText(folderText);
    const std::filesystem::path roster = folder / "pilots.lst";

    // The folder is made, the file written, then replaced by a shorter one:
    // nothing of the old bytes stays and no temporary file is left.
    const std::vector<uint8_t> first = Bytes("the first roster, the longer one"), second = Bytes("the second");
    std::string problem;
    ASSERT_TRUE(WriteFileAtomic(roster, first.data(), first.size(), &problem)) << problem;
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadFileBytes(roster, got, SIZE_MAX));
    EXPECT_EQ(got, first);
    ASSERT_TRUE(WriteFileAtomic(roster, second.data(), second.size(), &problem)) << problem;
    ASSERT_TRUE(ReadFileBytes(roster, got, SIZE_MAX));
    EXPECT_EQ(got, second);

    // The names on the disk are the text's, whole.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(PathText(e.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"pilots.lst"});
    EXPECT_EQ(PathText(folder), folderText);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromText(PathText(dir.path()) + "/Jürgen Åström")));

    // The narrow stdio reaches it too.
    std::FILE* f = OpenFile(roster, "rb");
    ASSERT_NE(f, nullptr);
    char head[3] = {};
    EXPECT_EQ(std::fread(head, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_EQ(std::string(head, 3), "the");

    // Read, the file is not held: it can be moved aside and another saved in
    // its place.
    std::filesystem::path aside;
    std::error_code why;
    ASSERT_TRUE(MoveAside(roster, "unreadable", aside, why)) << why.message();
    EXPECT_EQ(PathText(aside.filename()), "pilots.lst.unreadable");
    ASSERT_TRUE(WriteFileAtomic(roster, first.data(), first.size(), &problem)) << problem;

    // A temporary file a writer that no longer runs left there is removed.
    test::WriteWholeFile(folder / "pilots.lst.tmp999999999", "half");
#ifdef _WIN32
    // On Windows one that any program still has open is not (on POSIX a
    // writer's lock keeps it: files_test).
    std::FILE* held = OpenFile(folder / "scores.lst.tmp1", "wb");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(RemoveStaleTemporaries(folder, {"pilots.lst", "scores.lst"}), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "scores.lst.tmp1"));
    std::fclose(held);
#else
    EXPECT_EQ(RemoveStaleTemporaries(folder, {"pilots.lst"}), 1);
#endif
    EXPECT_FALSE(std::filesystem::exists(folder / "pilots.lst.tmp999999999"));
}

// A replay's own save folder is held while it lives, so that another start
// leaves it alone; one that nobody holds (its run was killed) is removed
// with everything in it; the folder goes with its TempFolder.
TEST(Files, TemporaryFoldersAreHeldWhileTheyLive) {
    const std::string prefix = "skytest-held-";
    const std::filesystem::path left = std::filesystem::temp_directory_path() / (prefix + "abc123");
    std::filesystem::path kept;
    {
        TempFolder mine;
        ASSERT_TRUE(mine.Make(prefix));
        kept = mine.Path();
        EXPECT_EQ(PathText(kept.filename()).size(), prefix.size() + 6);
        test::WriteWholeFile(kept / "pilots.lst", "x");
        std::filesystem::create_directories(left / "sub");
        test::WriteWholeFile(left / "sub" / "pilots.lst", "x");
        EXPECT_EQ(RemoveStaleTempFolders(prefix), 1);
        EXPECT_FALSE(std::filesystem::exists(left));
        EXPECT_TRUE(std::filesystem::exists(kept / "pilots.lst"));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace sky
