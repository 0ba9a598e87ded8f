#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/harness.h"
#include "platform/files.h"
#include "support/folders.h"
#include "support/scratch.h"

namespace sky {
namespace {

TEST(Files, AtomicWriteReplacesAndReadsBackLimited) {
    test::TempDir dir;
    auto p = dir / "sub" / "f.bin";
    const uint8_t a[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(WriteFileAtomic(p, a, sizeof a));  // creates the folder
    const uint8_t b[] = {9, 8};
    ASSERT_TRUE(WriteFileAtomic(p, b, sizeof b));
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadFileBytes(p, got, 100));
    EXPECT_EQ(got, (std::vector<uint8_t>{9, 8}));
    ASSERT_TRUE(ReadFileBytes(p, got, 1));
    EXPECT_EQ(got, (std::vector<uint8_t>{9}));
    EXPECT_FALSE(ReadFileBytes(dir / "missing", got, 10));
    EXPECT_TRUE(got.empty());
    // No temporary files are left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "sub")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

size_t Entries(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(Files, ReadsWholeFilesAndSaysWhyNot) {
    test::TempDir dir;
    std::vector<uint8_t> big(200000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7);
    ASSERT_TRUE(WriteFileAtomic(dir / "big", big.data(), big.size()));
    std::vector<uint8_t> got;
    std::error_code why;
    ASSERT_TRUE(ReadFileBytes(dir / "big", got, SIZE_MAX, &why));
    EXPECT_EQ(got, big);
    EXPECT_FALSE(why);

    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* name;
        std::errc why;
    } cases[] = {{"missing", std::errc::no_such_file_or_directory}, {"folder", std::errc::is_a_directory}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadFileBytes(dir / c.name, got, 100, &why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_TRUE(got.empty());
    }
}

// A write that fails (a folder that cannot be made, a read-only folder, a
// disk that fills up halfway) names the file or folder and the system's
// reason, keeps the old file as it was and leaves no temporary file.
TEST(Files, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    test::TempDir dir;
    const uint8_t old[] = {1, 2, 3};
    const std::vector<uint8_t> big(10000, 7);
    std::string problem;

    test::WriteWholeFile(dir / "file", "x");
    EXPECT_FALSE(WriteFileAtomic(dir / "file" / "pilots.lst", old, sizeof old, &problem));
    EXPECT_EQ(problem, "cannot create the folder " + (dir / "file").string() + ": Not a directory");

    const auto p = dir / "save" / "pilots.lst";
    ASSERT_TRUE(WriteFileAtomic(p, old, sizeof old));
    const int status = test::WithFileSizeLimit(4096, [&] {
        std::string why;
        if (WriteFileAtomic(p, big.data(), big.size(), &why)) return 1;
        return why == "cannot write " + p.string() + ": File too large" ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: written past the limit, 2: another message";
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadFileBytes(p, got, 100));
    EXPECT_EQ(got, std::vector<uint8_t>(old, old + 3));
    EXPECT_EQ(Entries(dir / "save"), 1u);

    test::ReadOnlyFolder readOnly(dir / "save");
    if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
    EXPECT_FALSE(WriteFileAtomic(p, big.data(), big.size(), &problem));
    EXPECT_EQ(problem.rfind("cannot write " + p.string() + ": ", 0), 0u) << problem;
    readOnly.Release();
    EXPECT_EQ(Entries(dir / "save"), 1u);
}

// Only what a write of one of our files left behind when it was killed: a
// leftover whose number now belongs to another live process is ours all the
// same; one that a writer holds locked is not.
TEST(Files, StaleTemporariesAreRemoved) {
    test::TempDir dir;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid()),
                      self = std::to_string(::getpid());
    const std::vector<std::string> removed = {"pilots.lst.tmp" + dead, "SCORES.LST.tmp" + dead,
                                              "items.dta.tmp" + self, "pilots.lst.tmp" + alive};
    const std::vector<std::string> kept = {"pilots.lst.tmp", "pilots.lst.tmp12x", "pilots.lst.tmp" + dead + ".bak",
                                           "title.dta.tmp" + dead, "pilots.lst", "xpilots.lst.tmp" + dead,
                                           "scores.lst.tmp1"};
    for (const auto& name : removed) test::WriteWholeFile(dir / name, "x");
    for (const auto& name : kept) test::WriteWholeFile(dir / name, "x");
    std::filesystem::create_directory(dir / ("scores.lst.tmp" + dead));  // not a file of ours
    std::filesystem::create_symlink(dir / "pilots.lst", dir / ("items.dta.tmp" + dead));

    // A writer in another process holds scores.lst.tmp1 while it writes.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open((dir / "scores.lst.tmp1").c_str(), O_RDONLY);
        char c = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(RemoveStaleTemporaries(dir.path(), {"pilots.lst", "scores.lst", "items.dta"}), 4);
    EXPECT_EQ(::write(done[1], &c, 1), 1);
    ::waitpid(writer, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dir / ("scores.lst.tmp" + dead)));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / ("items.dta.tmp" + dead)));
}

}  // namespace
}  // namespace sky
