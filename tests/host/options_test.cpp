/*
 * Checks how the command line becomes an Options, and which folders and files the program then
 * uses. Parse builds an argv for ParseOptions, and the tests look at the fields or at the error
 * text. On systems other than Windows, the option and exit status tables are also turned into
 * manual page text and compared with the manual, and Usage() with the README; HoldToTable either
 * reports a difference or, when asked by an environment variable, writes the table's text into the
 * file. The folder tests set environment variables through EnvGuard and search from temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "e2e/harness.h"
#include "host/options.h"
#include "platform/files.h"

namespace sky {
namespace {

// Puts a program name in front, since real arguments start at argv[1]. The pointers are taken only
// after that insert, which may move the strings, and they point into this function's own copy of
// args, so they are good only until it returns.
bool Parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "skymenagerie");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, ReadsEveryOption) {
    Options o;
    std::string err;
    // Mixes both ways of giving a value, "--data d" and "--save-dir=s", and scatters the slash
    // words among the options: they must be gathered in their order, with their case kept and a
    // space before each.
    ASSERT_TRUE(Parse({"/e",          "--data",       "d",           "--save-dir=s", "/N/x",       "--scale",
                       "3",           "--fullscreen", "--no-aspect", "--adapter",    "ega",        "--headless",
                       "--script",    "a.txt",        "--shots",     "sh",           "--trace",    "t",
                       "--audio-out", "w.wav",        "--clock",     "23:59:58.90",  "--no-mouse", "--no-vsync",
                       "/V",          "--record",     "r.rec",       "--config",     "my.cfg",     "--crt",
                       "vga"},
                      o, err))
        << err;
    EXPECT_EQ(o.commandTail, " /e /N/x /V");
    EXPECT_EQ(*o.dataDir, "d");
    EXPECT_EQ(*o.saveDir, "s");
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.fullscreen, true);
    // Compared with false, not tested with EXPECT_FALSE: a setting that was given as false differs
    // from one not given, and the latter is what the check after the empty command line is about.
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
    EXPECT_EQ(o.crt, CrtLook::Vga);
    // When two options contradict each other, the later one wins.
    ASSERT_TRUE(Parse({"--no-vsync", "--vsync"}, o, err));
    EXPECT_EQ(o.vsync, true);
    ASSERT_TRUE(Parse({"--windowed", "--aspect"}, o, err));
    EXPECT_EQ(o.fullscreen, false);
    EXPECT_EQ(o.aspect, true);

    // The same Options has been filled by the earlier calls, so this also shows that ParseOptions
    // starts from the defaults and lets nothing of an earlier parse remain.
    ASSERT_TRUE(Parse({}, o, err));
    EXPECT_EQ(o.commandTail, "");
    EXPECT_EQ(o.adapter, Adapter::Vga);
    EXPECT_EQ(o.clock.hour, 12);
    // Not given: the settings file decides.
    EXPECT_FALSE(o.scale || o.fullscreen || o.aspect || o.vsync || o.config || o.crt);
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
        {{"--crt", "green"}, "bad value 'green' for --crt"},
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
        // The expected text need only be the beginning of the message, which leaves room for a
        // hint after it, but the whole has to stay on one line.
        EXPECT_EQ(err.find(c.error), 0u) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(Options, TheCommandTailKeepsAtMost127Characters) {
    Options o;
    std::string err;
    // Sixty words of four characters, each with its space, come to 300. The limit cuts inside a
    // word: 25 words make 125 characters, and two more of the next one fill the 127.
    std::vector<std::string> args(60, "/e/n");
    ASSERT_TRUE(Parse(args, o, err));
    EXPECT_EQ(o.commandTail.size(), 127u);
}

// ---- the README and the manual page say what --help prints ----
// They show the Linux build's text; the Windows build's differs in its
// folders and its stops (tests/windows/wine_test.sh holds it to the Linux one).
#ifndef _WIN32

// The manual page's form of a help text: one sentence, option names with
// minus signs, `names` in bold.
std::string ManualText(std::string_view help) {
    // A minus sign is escaped after a space, a bracket or another minus, so both dashes of
    // "--scale" are, while the hyphen inside a word stays a hyphen. At the start of the text the
    // character before counts as a space.
    std::string out;
    bool bold = false;
    for (size_t i = 0; i < help.size(); ++i) {
        const char c = help[i];
        const char before = i ? help[i - 1] : ' ';
        if (c == '\n') out += ' ';
        else if (c == '\\') out += "\\e";
        else if (c == '`') out += (bold = !bold) ? "\\fB" : "\\fR";
        else if (c == '-' && (before == ' ' || before == '(' || before == '-')) out += "\\-";
        else out += c;
    }
    // The table's texts have neither a capital at the start nor a full stop at the end; both are
    // added here. The cast is needed because toupper is undefined for negative values.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out + ".\n";
}

// Escapes every hyphen, unlike ManualText, because a name must come out just as it is typed:
// --no-mouse becomes \-\-no\-mouse.
std::string ManualName(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The manual page's OPTIONS and EXIT STATUS sections, from the tables.
std::string ManualOptions() {
    std::string out = ".SH OPTIONS\n";
    const auto rows = CommandLineOptions();
    for (size_t i = 0; i < rows.size(); ++i) {
        const CommandLineOption& row = rows[i];
        out += ".TP\n";
        if (!row.argument.empty()) {
            // .BI sets its words in bold and italic by turns. The quotes keep the space between
            // name and argument, which the macro would otherwise swallow.
            out += ".BI " + ManualName(row.name) + " \" " + std::string(row.argument) + "\"\n";
        } else if (i + 1 < rows.size() && rows[i + 1].help.empty()) {
            // Rows with an empty help share that of the row above them and are listed on one line
            // with it: names A and B give .BR A ", " B, with the comma in roman type.
            out += ".BR " + ManualName(row.name);
            // Moves the outer loop's index along, so that the rows joined here don't get an entry
            // of their own.
            for (; i + 1 < rows.size() && rows[i + 1].help.empty(); ++i)
                out += " \", \" " + ManualName(rows[i + 1].name);
            out += '\n';
        } else {
            out += ".B " + ManualName(row.name) + "\n";
        }
        // Here row is still the first of a joined group, the one that has the help text, even
        // though i may have moved on.
        out += ManualText(row.help);
    }
    return out;
}

std::string ManualExitStatuses() {
    std::string out = ".SH EXIT STATUS\n";
    // The same layout as an option's entry, with the status in place of the name.
    for (const ExitStatus& e : ExitStatuses()) out += ".TP\n.B " + std::string(e.status) + "\n" + ManualText(e.meaning);
    return out;
}

// The part of `text` from the line `first` up to the next line that begins
// with `next` (or the end); empty when there is no line `first`.
std::string Section(const std::string& text, const std::string& first, const std::string& next) {
    // The newline in front ties the match to a whole line, so the words in running text don't
    // count, but neither does a heading on the very first line of the file.
    const size_t begin = text.find("\n" + first + "\n");
    if (begin == std::string::npos) return {};
    const size_t end = text.find("\n" + next, begin + first.size() + 2);
    // Leaves out the newline before the heading and keeps the one that ends the section. In
    // "a\nX\nb\nY", with X as first and Y as next, begin is 1 and end is 5, which gives "X\nb\n".
    return text.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin);
}

// With SKY_UPDATE_DOCS set the files are brought up to date instead.
void HoldToTable(const std::filesystem::path& file, const std::string& section, const std::string& expected) {
    // Read anew on each call, because an earlier call may have just rewritten another section of
    // the same file.
    const std::string text = test::ReadWholeFile(file);
    ASSERT_FALSE(section.empty()) << file;
    if (section == expected) return;
    // The variable has to be set and not empty. The test then passes after writing, without a
    // failure for the difference it found.
    if (const char* update = std::getenv("SKY_UPDATE_DOCS"); update && *update) {
        std::string mended = text;
        // The section was cut from this same file, so find gives its place; only that stretch is
        // replaced and the rest stays as it was.
        mended.replace(mended.find(section), section.size(), expected);
        // Binary mode writes the newlines as they are, and the stream closes at the end of the
        // statement, before the next call reads the file.
        std::ofstream(file, std::ios::binary) << mended;
        return;
    }
    ADD_FAILURE() << file.string() << " says something other than --help; run this test with SKY_UPDATE_DOCS=1 "
                  << "to write what --help prints into it, or change the table in src/host/options.cpp.\n"
                  << "It says:\n"
                  << section << "\n--help makes it:\n"
                  << expected;
}

TEST(Options, TheReadmeAndTheManualPageSayWhatHelpPrints) {
    const std::filesystem::path readme = std::filesystem::path(SKY_SOURCE_DIR) / "README.md";
    const std::string text = test::ReadWholeFile(readme);
    const std::string opening = "\n## Command line\n\n```\n";
    const size_t begin = text.find(opening);
    ASSERT_NE(begin, std::string::npos) << "README.md: no ``` block right under \"## Command line\"";
    // The search starts on the newline that ends the opening fence, so the closing fence of an
    // empty block is found too. The text compared includes its last newline, as Usage() must.
    const size_t end = text.find("\n```\n", begin + opening.size() - 1);
    ASSERT_NE(end, std::string::npos) << "README.md: the block under \"## Command line\" is not closed";
    HoldToTable(readme, text.substr(begin + opening.size(), end + 1 - begin - opening.size()), Usage());

    const std::filesystem::path manual = std::filesystem::path(SKY_SOURCE_DIR) / "packaging" / "skymenagerie.6";
    const std::string page = test::ReadWholeFile(manual);
    HoldToTable(manual, Section(page, ".SH OPTIONS", ".SH "), ManualOptions());
    // Still works on the page read before the previous call: the two sections don't overlap, so an
    // update of OPTIONS leaves this one's text as it was.
    HoldToTable(manual, Section(page, ".SH EXIT STATUS", ".SH "), ManualExitStatuses());
}
#endif

using test::EnvGuard;

TEST(Options, DataFolderSearch) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "env");
    std::filesystem::create_directories(dir / "exe" / "data");
    // The env folder exists but stays empty, while this one gets a palette file. A folder that
    // merely exists must not be taken for the data folder.
    test::WriteWholeFile(dir / "exe" / "data" / "dwm.pal", std::string(768, '\0'));
    Options o;
    {
        EnvGuard env("SKYMENAGERIE_DATA", PathText(dir / "env").c_str());
        DataSearch s = FindDataDir(o, dir / "exe");
        ASSERT_TRUE(s.found);
        EXPECT_EQ(*s.found, dir / "exe" / "data");
        ASSERT_GE(s.tried.size(), 2u);
        // The folder from the environment comes first, and is listed even though it was passed
        // over.
        EXPECT_EQ(s.tried[0], dir / "env");

        // Nothing anywhere: every folder tried is named.
        s = FindDataDir(o, dir / "nowhere");
        EXPECT_FALSE(s.found);
        // The share folders are looked for beside the program's folder, not in it: for dir/nowhere
        // they are under dir/share. The comparison covers the order as well.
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
        // No bin folder is created; its path alone is enough to lead to the share folder next to
        // it.
        DataSearch s = FindDataDir(o, prefix / "bin");
        ASSERT_TRUE(s.found) << layout;
        EXPECT_EQ(*s.found, prefix / layout);
    }
    // Installed where it was configured for, the share folder is named once.
    std::filesystem::path configured(SKY_INSTALL_DATADIR);
    if (!configured.empty()) {
        // For a configured /usr/share/skymenagerie this makes the program's folder /usr/bin, from
        // which the search arrives at the same path by itself.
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
        EXPECT_EQ(SettingsFile(o),
                  std::filesystem::path(L"C:\\Users\\pilot\\AppData\\Roaming\\skymenagerie\\skymenagerie.cfg"));
    }
    {
        // A relative %APPDATA% is not used: the system's known folder is.
        EnvGuard appdata("APPDATA", "relative");
        EXPECT_TRUE(SaveDir(o).is_absolute()) << PathText(SaveDir(o));
        EXPECT_EQ(SaveDir(o).filename(), "skymenagerie");
        EXPECT_EQ(SettingsFile(o).parent_path(), SaveDir(o));
    }
    // What the command line names is used as it stands, with no program folder added, and wins
    // over the environment.
    o.saveDir = "mine";
    o.config = "my.cfg";
    EXPECT_EQ(SaveDir(o), "mine");
    EXPECT_EQ(SettingsFile(o), "my.cfg");
}
#else
TEST(Options, SaveFolderAndSettingsFile) {
    Options o;
    {
        // Different values for the two variables, so that mixing up the folder for saves with the
        // one for settings would show.
        EnvGuard xdg("XDG_DATA_HOME", "/xdg");
        EnvGuard config("XDG_CONFIG_HOME", "/xdgc");
        EXPECT_EQ(SaveDir(o), "/xdg/skymenagerie");
        EXPECT_EQ(SettingsFile(o), "/xdgc/skymenagerie/skymenagerie.cfg");
    }
    {
        // A relative XDG folder is not to be used.
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EnvGuard config("XDG_CONFIG_HOME", "relative");
        // One variable is missing and the other relative; both must fall back to the usual places
        // under HOME.
        EnvGuard home("HOME", "/home/pilot");
        EXPECT_EQ(SaveDir(o), "/home/pilot/.local/share/skymenagerie");
        EXPECT_EQ(SettingsFile(o), "/home/pilot/.config/skymenagerie/skymenagerie.cfg");
    }
    o.saveDir = "mine";
    // Given separately from the save folder: neither option moves the other's path.
    o.config = "my.cfg";
    EXPECT_EQ(SaveDir(o), "mine");
    EXPECT_EQ(SettingsFile(o), "my.cfg");
}
#endif

}  // namespace
}  // namespace sky
