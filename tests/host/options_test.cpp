#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "e2e/harness.h"
#include "host/options.h"
#include "platform/files.h"

namespace sky {
namespace {

bool Parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "skymenagerie");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, ReadsEveryOption) {
    Options o;
    std::string err;
    ASSERT_TRUE(Parse({"/e", "--data", "d", "--save-dir=s", "/N/x", "--scale", "3", "--fullscreen", "--no-aspect",
                       "--adapter", "ega", "--headless", "--script", "a.txt", "--shots", "sh", "--trace", "t",
                       "--audio-out", "w.wav", "--clock", "23:59:58.90", "--no-mouse", "--no-vsync", "/V",
                       "--record", "r.rec", "--config", "my.cfg"},
                      o, err))
        << err;
    EXPECT_EQ(o.commandTail, " /e /N/x /V");
    EXPECT_EQ(*o.dataDir, "d");
    EXPECT_EQ(*o.saveDir, "s");
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.fullscreen, true);
    EXPECT_EQ(o.aspect, false);
    EXPECT_EQ(o.adapter, Adapter::Ega);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.script, "a.txt");
    EXPECT_EQ(*o.shotsDir, "sh");
    EXPECT_EQ(*o.trace, "t");
    EXPECT_EQ(*o.audioOut, "w.wav");
    EXPECT_EQ(o.clock.hour, 23);
    EXPECT_EQ(o.clock.hundredths, 90);
    EXPECT_FALSE(o.mouse);
    EXPECT_EQ(*o.record, "r.rec");
    EXPECT_EQ(o.vsync, false);
    EXPECT_EQ(*o.config, "my.cfg");
    ASSERT_TRUE(Parse({"--no-vsync", "--vsync"}, o, err));
    EXPECT_EQ(o.vsync, true);
    ASSERT_TRUE(Parse({"--windowed", "--aspect"}, o, err));
    EXPECT_EQ(o.fullscreen, false);
    EXPECT_EQ(o.aspect, true);

    ASSERT_TRUE(Parse({}, o, err));
    EXPECT_EQ(o.commandTail, "");
    EXPECT_EQ(o.adapter, Adapter::Vga);
    EXPECT_EQ(o.clock.hour, 12);
    // Not given: the settings file decides.
    EXPECT_FALSE(o.scale || o.fullscreen || o.aspect || o.vsync || o.config);
    ASSERT_TRUE(Parse({"--help"}, o, err));
    EXPECT_TRUE(o.help);
    ASSERT_TRUE(Parse({"--version"}, o, err));
    EXPECT_TRUE(o.version);
}

TEST(Options, RejectsUnknownOptionsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x"}, "unexpected argument '-x'"},
        {{"E"}, "unexpected argument 'E'"},
        {{"--scale", "0"}, "bad value '0' for --scale"},
        {{"--scale", "17"}, "bad value '17' for --scale"},
        {{"--scale=2x"}, "bad value '2x' for --scale"},
        {{"--adapter", "cga"}, "bad value 'cga' for --adapter"},
        {{"--clock", "25:00:00.00"}, "bad value '25:00:00.00' for --clock"},
        {{"--data"}, "--data needs a value"},
        {{"--data="}, "bad value '' for --data"},
        {{"--headless=yes"}, "--headless takes no value"},
        // A replay's input is its recording alone.
        {{"--replay", "a.rec", "--script", "s"}, "--script cannot be used with --replay"},
        {{"--timedemo", "a.rec", "--record", "b.rec"}, "--record cannot be used with --timedemo"},
        {{"--replay", "a.rec", "--timedemo", "a.rec"}, "--timedemo cannot be used with --replay"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(Parse(c.args, o, err)) << c.args[0];
        EXPECT_EQ(err.find(c.error), 0u) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(Options, TheCommandTailKeepsAtMost127Characters) {
    Options o;
    std::string err;
    std::vector<std::string> args(60, "/e/n");
    ASSERT_TRUE(Parse(args, o, err));
    EXPECT_EQ(o.commandTail.size(), 127u);
}

using test::EnvGuard;

TEST(Options, DataFolderSearch) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "env");
    std::filesystem::create_directories(dir / "exe" / "data");
    test::WriteWholeFile(dir / "exe" / "data" / "dwm.pal", std::string(768, '\0'));
    Options o;
    {
        EnvGuard env("SKYMENAGERIE_DATA", PathText(dir / "env").c_str());
        DataSearch s = FindDataDir(o, dir / "exe");
        ASSERT_TRUE(s.found);
        EXPECT_EQ(*s.found, dir / "exe" / "data");
        ASSERT_GE(s.tried.size(), 2u);
        EXPECT_EQ(s.tried[0], dir / "env");

        // Nothing anywhere: every folder tried is named.
        s = FindDataDir(o, dir / "nowhere");
        EXPECT_FALSE(s.found);
        std::vector<std::filesystem::path> expected = {dir / "env", dir / "nowhere" / "data",
                                                       dir / "share" / "skymenagerie",
                                                       dir / "share" / "games" / "skymenagerie"};
        // The Windows build has no configured folder: its data sits beside it.
        if (!std::string_view(SKY_INSTALL_DATADIR).empty()) expected.push_back(SKY_INSTALL_DATADIR);
        EXPECT_EQ(s.tried, expected);
    }
    // An install into another prefix finds its share folder from the
    // program's own folder, in the plain and in the games layout, before the
    // configured one.
    EnvGuard noEnv("SKYMENAGERIE_DATA", nullptr);
    for (const char* layout : {"share/skymenagerie", "share/games/skymenagerie"}) {
        test::TempDir prefix;
        std::filesystem::create_directories(prefix / layout);
        test::WriteWholeFile(prefix / layout / "dwm.pal", std::string(768, '\0'));
        DataSearch s = FindDataDir(o, prefix / "bin");
        ASSERT_TRUE(s.found) << layout;
        EXPECT_EQ(*s.found, prefix / layout);
    }
    // Installed where it was configured for, the share folder is named once.
    std::filesystem::path configured(SKY_INSTALL_DATADIR);
    if (!configured.empty()) {
        DataSearch installed = FindDataDir(o, configured.parent_path().parent_path() / "bin");
        EXPECT_EQ(std::count(installed.tried.begin(), installed.tried.end(), configured), 1);
    }
    // An explicit folder is the only one tried.
    o.dataDir = dir / "env";
    DataSearch s = FindDataDir(o, dir / "exe");
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.tried, std::vector<std::filesystem::path>{dir / "env"});
}

#ifdef _WIN32
// Careers and settings in the roaming application data folder.
TEST(Options, SaveFolderAndSettingsFile) {
    Options o;
    {
        EnvGuard appdata("APPDATA", "C:\\Users\\pilot\\AppData\\Roaming");
        EXPECT_EQ(SaveDir(o), std::filesystem::path(L"C:\\Users\\pilot\\AppData\\Roaming\\skymenagerie"));
        EXPECT_EQ(SettingsFile(o), std::filesystem::path(L"C:\\Users\\pilot\\AppData\\Roaming\\skymenagerie\\skymenagerie.cfg"));
    }
    {
        // A relative %APPDATA% is not used: the system's known folder is.
        EnvGuard appdata("APPDATA", "relative");
        EXPECT_TRUE(SaveDir(o).is_absolute()) << PathText(SaveDir(o));
        EXPECT_EQ(SaveDir(o).filename(), "skymenagerie");
        EXPECT_EQ(SettingsFile(o).parent_path(), SaveDir(o));
    }
    o.saveDir = "mine";
    o.config = "my.cfg";
    EXPECT_EQ(SaveDir(o), "mine");
    EXPECT_EQ(SettingsFile(o), "my.cfg");
}
#else
TEST(Options, SaveFolderAndSettingsFile) {
    Options o;
    {
        EnvGuard xdg("XDG_DATA_HOME", "/xdg");
        EnvGuard config("XDG_CONFIG_HOME", "/xdgc");
        EXPECT_EQ(SaveDir(o), "/xdg/skymenagerie");
        EXPECT_EQ(SettingsFile(o), "/xdgc/skymenagerie/skymenagerie.cfg");
    }
    {
        // A relative XDG folder is not to be used.
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EnvGuard config("XDG_CONFIG_HOME", "relative");
        EnvGuard home("HOME", "/home/pilot");
        EXPECT_EQ(SaveDir(o), "/home/pilot/.local/share/skymenagerie");
        EXPECT_EQ(SettingsFile(o), "/home/pilot/.config/skymenagerie/skymenagerie.cfg");
    }
    o.saveDir = "mine";
    o.config = "my.cfg";
    EXPECT_EQ(SaveDir(o), "mine");
    EXPECT_EQ(SettingsFile(o), "my.cfg");
}
#endif

}  // namespace
}  // namespace sky
