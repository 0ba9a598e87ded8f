// The whole program when its files fail it: every failure is said in one
// line on stderr, naming the file or folder and the system's reason.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/harness.h"
#include "support/folders.h"

namespace sky::test {
namespace {

// A save folder that cannot take the start-up's scratch file cannot keep a
// career either: the program stops at once, saying which and why.
TEST(Failures, AnUnwritableSaveFolderIsNamedAtStartUp) {
    TempDir dir;
    WriteWholeFile(dir / "file", "in the way");
    const std::string file = (dir / "file").string();
    const std::string needs = "; the game needs a save folder it can write (--save-dir DIR)\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* xdgDataHome;
        std::string err;
    } cases[] = {
        {"a file as the folder", {"--save-dir", file}, nullptr,
         "skymenagerie: cannot create the folder " + file + ": Not a directory" + needs},
        {"a file above the folder", {"--save-dir", file + "/save"}, nullptr,
         "skymenagerie: cannot create the folder " + file + "/save: Not a directory" + needs},
        {"$XDG_DATA_HOME a file", {}, file.c_str(),
         "skymenagerie: cannot create the folder " + file + "/skymenagerie: Not a directory" + needs},
    };
    for (const Case& c : cases) {
        if (c.xdgDataHome) setenv("XDG_DATA_HOME", c.xdgDataHome, 1);
        std::vector<std::string> args = {"--headless", "--data", SKY_TEST_DATA_DIR};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameRun r = RunArgs(args);
        if (c.xdgDataHome) unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }

    std::filesystem::create_directory(dir / "save");
    ReadOnlyFolder readOnly(dir / "save");
    if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
    GameRun r = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--save-dir", (dir / "save").string()});
    EXPECT_EQ(r.status, 1);
    const std::string start = "skymenagerie: cannot write " + (dir / "save" / "items.dta").string() + ": ";
    EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
}

// A run whose trace, sound or screenshot could not be written has not done
// what it was asked: it says which file and why, and ends with status 1.
TEST(Failures, AFileTheRunCannotWriteFailsTheRun) {
    TempDir dir;
    WriteWholeFile(dir / "file", "in the way");
    const std::string inTheWay = (dir / "file").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"the trace",
         {"--trace", inTheWay + "/trace"},
         "cannot write the trace " + inTheWay + "/trace: Not a directory"},
        {"the sound",
         {"--audio-out", inTheWay + "/audio.wav"},
         "cannot write the audio " + inTheWay + "/audio.wav: Not a directory"},
        {"a screenshot",
         {"--shots", inTheWay},
         "the screenshot was not saved: cannot create the folder " + inTheWay + ": Not a directory"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
#ifdef __linux__
    // Files that open but take no byte: the reason is the failed write's.
    all.push_back({"the trace on a full disk",
                   {"--trace", "/dev/full"},
                   "cannot write the trace /dev/full: No space left on device"});
    all.push_back({"the sound on a full disk",
                   {"--audio-out", "/dev/full"},
                   "cannot write the audio /dev/full: No space left on device"});
#endif
    for (const Case& c : all) {
        GameRun r = RunGame("frames 1\nshot now\n", c.args);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
    }
    EXPECT_EQ(RunGame("frames 1\nshot now\n").status, 0) << "the same run with its files written";
}

// A script is read whole, however long: the line a mistake is on is the
// line named, also past the first 16 MiB.
TEST(Failures, AScriptOfAnySizeIsReadWhole) {
    const std::string comment = "#" + std::string(1 << 20, '-') + "\n";
    std::string script;
    for (int i = 0; i < 17; ++i) script += comment;
    script += "frames 1\nbogus\n";
    GameRun r = RunGame(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (*r.dir / "script").string() + ":19: unknown command 'bogus'\n");
    EXPECT_TRUE(r.trace.empty()) << "refused before anything ran";
}

}  // namespace
}  // namespace sky::test
