#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // The limit shortens the result instead of failing the read: two bytes are on disk, one is
    // allowed, and the call still succeeds with just the 9.
    ASSERT_TRUE(ReadFileBytes(p, got, 1));
    EXPECT_EQ(got, (std::vector<uint8_t>{9}));
    // got still holds the 9 from the read before, so finding it empty shows that a failed read
    // clears its output.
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

// Counts files and subfolders alike but does not descend, so one leftover beside the saved file
// turns 1 into 2.
size_t Entries(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(Files, ReadsWholeFilesAndSaysWhyNot) {
    test::TempDir dir;
    std::vector<uint8_t> big(200000);
    // Since 7 is odd, the low byte of i * 7 takes all 256 values before it repeats, so data
    // shifted by less than 256 bytes would not compare equal.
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
        // On the first pass got still holds the 200000 bytes read above, so the emptiness check
        // has something to catch.
        EXPECT_FALSE(ReadFileBytes(dir / c.name, got, 100, &why)) << c.name;
        // Comparing with a std::errc asks for the meaning of the error, not for one system's
        // number.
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
    // The parent of the target is a regular file, so the folder step fails first and the message
    // names that folder, not pilots.lst.
    EXPECT_FALSE(WriteFileAtomic(dir / "file" / "pilots.lst", old, sizeof old, &problem));
    EXPECT_EQ(problem, "cannot create the folder " + (dir / "file").string() + ": Not a directory");

    const auto p = dir / "save" / "pilots.lst";
    ASSERT_TRUE(WriteFileAtomic(p, old, sizeof old));
    // 10000 bytes cannot fit under a limit of 4096, so the write breaks off partway. The lambda
    // reports its outcome as a number, which comes back as status.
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
    // Skipping leaves the test at once, so this stands after the checks that need no read-only
    // folder.
    if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
    EXPECT_FALSE(WriteFileAtomic(p, big.data(), big.size(), &problem));
    // rfind starting at 0 can match only at the very beginning, which makes this a prefix test;
    // the reason after the colon is left open.
    EXPECT_EQ(problem.rfind("cannot write " + p.string() + ": ", 0), 0u) << problem;
    readOnly.Release();
    EXPECT_EQ(Entries(dir / "save"), 1u);
}

// A save writes through a symbolic link (a dotfiles folder) to its target,
// atomically there; keeps a file's permissions; writes a FIFO or /dev/null as
// it is and never replaces it; refuses a folder.
TEST(Files, SavesWriteThroughLinksAndSpecialFilesAndKeepTheMode) {
    test::TempDir dir;
    const uint8_t a[] = {'n', 'e', 'w'};
    std::string problem;
    std::filesystem::create_directories(dir / "dotfiles");
    std::filesystem::create_directories(dir / "save");

    // A link, relative, to a link to the file; and a link to a file not there yet.
    test::WriteWholeFile(dir / "dotfiles" / "pilots.lst", "old");
    std::filesystem::create_symlink("pilots.lst", dir / "dotfiles" / "again");
    std::filesystem::create_symlink("../dotfiles/again", dir / "save" / "pilots.lst");
    std::filesystem::create_symlink(dir / "dotfiles" / "scores.lst", dir / "save" / "scores.lst");
    for (const char* name : {"pilots.lst", "scores.lst"}) {
        ASSERT_TRUE(WriteFileAtomic(dir / "save" / name, a, sizeof a, &problem)) << problem;
        EXPECT_TRUE(std::filesystem::is_symlink(dir / "save" / name)) << name;
        EXPECT_EQ(test::ReadWholeFile(dir / "dotfiles" / name), "new") << name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dotfiles" / "again"));
    EXPECT_EQ(Entries(dir / "dotfiles"), 3u) << "no temporary file left";
    EXPECT_EQ(Entries(dir / "save"), 2u);
    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_FALSE(WriteFileAtomic(dir / "loop", a, sizeof a, &problem));
    EXPECT_EQ(problem, "cannot write " + (dir / "loop").string() + ": Too many levels of symbolic links");

    // The player's 0600 stays 0600 (and so does 0640); a new file follows the umask.
    for (auto perms : {std::filesystem::perms(0600), std::filesystem::perms(0640)}) {
        test::WriteWholeFile(dir / "private", "old");
        std::filesystem::permissions(dir / "private", perms);
        ASSERT_TRUE(WriteFileAtomic(dir / "private", a, sizeof a));
        EXPECT_EQ(std::filesystem::status(dir / "private").permissions(), perms);
        EXPECT_EQ(test::ReadWholeFile(dir / "private"), "new");
    }
    const mode_t umask = ::umask(027);
    ASSERT_TRUE(WriteFileAtomic(dir / "fresh", a, sizeof a));
    ::umask(umask);
    EXPECT_EQ(std::filesystem::status(dir / "fresh").permissions(), std::filesystem::perms(0640));

    // A FIFO with a reader is written to; without one the save is refused
    // at once rather than waiting; it stays a FIFO either way.
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(WriteFileAtomic(fifo, a, sizeof a, &problem));
    EXPECT_EQ(problem, "cannot write " + fifo.string() + ": no process is reading the FIFO");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WriteFileAtomic(fifo, a, sizeof a, &problem)) << problem;
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    EXPECT_EQ(std::string(got), "new");
    ::close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // /dev/null takes it and stays what it is; a folder is refused.
    ASSERT_TRUE(WriteFileAtomic("/dev/null", a, sizeof a, &problem)) << problem;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_FALSE(WriteFileAtomic(dir / "save", a, sizeof a, &problem));
    EXPECT_EQ(problem, "cannot write " + (dir / "save").string() + ": is a folder");
    EXPECT_EQ(Entries(dir.path()), 6u) << "no temporary file left";
}

// A file written as it goes (a recording) takes the same kinds of file.
TEST(Files, AFileWrittenAsItGoesTakesLinksFifosAndDevices) {
    test::TempDir dir;
    const uint8_t a[] = {'a', 'b'};
    std::string problem;
    test::WriteWholeFile(dir / "target", "old contents");
    std::filesystem::permissions(dir / "target", std::filesystem::perms(0600));
    std::filesystem::create_symlink("target", dir / "link");
    {
        AppendFile f;
        ASSERT_TRUE(f.Open(dir / "link", &problem)) << problem;
        ASSERT_TRUE(f.Append(a, sizeof a) && f.Append(a, sizeof a) && f.Close(&problem)) << problem;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_EQ(test::ReadWholeFile(dir / "target"), "abab");
    EXPECT_EQ(std::filesystem::status(dir / "target").permissions(), std::filesystem::perms(0600));

    AppendFile null;
    EXPECT_TRUE(null.Open("/dev/null", &problem) && null.Append(a, sizeof a) && null.Close()) << problem;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    AppendFile unread;
    EXPECT_FALSE(unread.Open(dir / "fifo", &problem));
    EXPECT_EQ(problem, "cannot write " + (dir / "fifo").string() + ": no process is reading the FIFO");
    AppendFile folder;
    EXPECT_FALSE(folder.Open(dir.path(), &problem));
    EXPECT_EQ(problem, "cannot write " + dir.path().string() + ": Is a directory");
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
    const std::vector<std::string> removed = {"pilots.lst.tmp" + dead, "SCORES.LST.tmp" + dead, "items.dta.tmp" + self,
                                              "pilots.lst.tmp" + alive};
    const std::vector<std::string> kept = {
        "pilots.lst.tmp",       "pilots.lst.tmp12x", "pilots.lst.tmp" + dead + ".bak",
        "title.dta.tmp" + dead, "pilots.lst",        "xpilots.lst.tmp" + dead,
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
