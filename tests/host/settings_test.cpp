#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <sys/stat.h>

#include "e2e/harness.h"
#include "host/headless/headless_machine.h"
#include "host/settings.h"
#ifndef _WIN32
#include "support/folders.h"
#endif

namespace sky {
namespace {

using namespace std::string_literals;

std::vector<int> Bytes(const KeyBytes* k) {
    return k ? std::vector<int>(k->bytes, k->bytes + k->count) : std::vector<int>{-1};
}

using Problems = std::vector<std::pair<int, std::string>>;

Settings Parsed(const std::string& text, Problems* problems = nullptr) {
    Settings s;
    Problems p;
    ParseSettings(text, s, [&p](int line, const std::string& message) { p.emplace_back(line, message); });
    if (problems) *problems = p;
    else EXPECT_TRUE(p.empty()) << p[0].first << ": " << p[0].second;
    return s;
}

// What a function wrote on a temporary stream.
std::string Said(const std::function<void(std::FILE*)>& body) {
    std::FILE* err = std::tmpfile();
    body(err);
    std::rewind(err);
    std::string said;
    for (int c; (c = std::fgetc(err)) != EOF;) said += char(c);
    std::fclose(err);
    return said;
}

TEST(Settings, EverySettingRoundTripsThroughTheFile) {
    Settings s;
    s.scale = 3;
    s.fullscreen = true;
    s.aspect = false;
    s.vsync = false;
    s.crt = CrtLook::Vga;
    s.effectsVolume = 0;
    s.musicVolume = 35;
    s.mouseSensitivity = 1;
    s.joystickDeadZone = 128;
    s.keyCardKey = PhysicalKeyByName("Keypad Enter");
    ASSERT_TRUE(s.bindings.Bind(PhysicalKeyByName("Left Ctrl"), "space"));
    ASSERT_TRUE(s.bindings.Bind(PhysicalKeyByName("Keypad 8"), "UP"));
    ASSERT_TRUE(s.bindings.Bind(PhysicalKeyByName("#"), "#"));
    ASSERT_TRUE(s.bindings.Bind(PhysicalKeyByName("Q"), "none"));
    ASSERT_TRUE(s.bindings.Bind(PhysicalKeyByName("NonUSBackslash"), "alt+q"));
    const std::string text = FormatSettings(s);
    EXPECT_EQ(Parsed(text), s) << text;
    EXPECT_NE(text.find("\nbind Keypad 8 up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nbind # #\n"), std::string::npos) << text;

    // The default file reads back as the defaults; its bindings are examples
    // in the comments.
    const std::string defaults = FormatSettings(Settings{});
    EXPECT_EQ(Parsed(defaults), Settings{});
    EXPECT_NE(defaults.find("\nscale auto\n"), std::string::npos);
    EXPECT_NE(defaults.find("\n#   bind Left Ctrl space\n"), std::string::npos);
    EXPECT_EQ(defaults.find("\nbind"), std::string::npos);
}

TEST(Settings, DamagedLinesAreReportedAndSkippedTheRestApplies) {
    const char text[] =
        "# a comment\n"
        "scale 4\n"
        "scale 0\n"           // 3
        "fullscreen maybe\n"  // 4
        "\n"
        "  music-volume   40  \r\n"  // blanks and a DOS line end are fine
        "effects-volume 101\n"       // 7
        "mouse-sensitivity 0\n"      // 8
        "joystick-dead-zone 25\n"    // 9
        "joystick-dead-zone 30\n"
        "aspect\n"                // 11
        "vsync no no\n"           // 12
        "frobnicate 3\n"          // 13
        "key-card Hyper\n"        // 14
        "bind Space\n"            // 15
        "bind Left Ctlr space\n"  // 16
        "bind Left Ctrl fire\n"   // 17
        "bind left ctrl SPACE\n"
        "\xff\xfe\n"          // 19
        "scal\0e 3\n"         // 20: a NUL
        "key-card \x1b[2J\n"  // 21: a terminal's escape
        "crt green\n"         // 22
        "fullscreen yes";     // no line end at the end
    Problems got;
    Settings s = Parsed(std::string(text, sizeof text - 1), &got);
    const Problems want = {
        {3, "bad value '0' for scale: expected auto or a whole number from 1 to 16"},
        {4, "bad value 'maybe' for fullscreen: expected yes or no"},
        {7, "bad value '101' for effects-volume: expected a whole number from 0 to 100"},
        {8, "bad value '0' for mouse-sensitivity: expected a whole number from 1 to 100"},
        {9, "bad value '25' for joystick-dead-zone: expected an even number from 2 to 128"},
        {11, "aspect takes one value"},
        {12, "vsync takes one value"},
        {13, "unknown setting 'frobnicate'"},
        {14, "unknown key 'Hyper'"},
        {15, "bind needs a key and a game key"},
        {16, "unknown key 'Left Ctlr'"},
        {17, "unknown game key 'fire'"},
        {19, "unknown setting '\xff\xfe'"},
        {20, "unknown setting 'scal\\x00e'"},
        {21, "unknown key '\\x1b[2J'"},
        {22, "bad value 'green' for crt: expected off or vga"},
    };
    EXPECT_EQ(got, want);
    Settings expected;
    expected.scale = 4;
    expected.fullscreen = true;
    expected.musicVolume = 40;
    expected.joystickDeadZone = 30;
    expected.bindings.Bind(PhysicalKeyByName("Left Ctrl"), "space");
    EXPECT_EQ(s, expected);
}

// Each setting takes its whole range and not a step beyond.
TEST(Settings, EachSettingTakesItsRangeAndNoMore) {
    struct Case {
        const char* line;
        bool taken;
    } cases[] = {
        {"scale 1", true},
        {"scale 16", true},
        {"scale 17", false},
        {"scale AUTO", true},
        {"scale -1", false},
        {"scale 2.5", false},
        {"fullscreen YES", true},
        {"fullscreen 1", false},
        {"effects-volume 0", true},
        {"effects-volume 100", true},
        {"effects-volume -1", false},
        {"music-volume 101", false},
        {"mouse-sensitivity 1", true},
        {"mouse-sensitivity 100", true},
        {"mouse-sensitivity 0", false},
        {"joystick-dead-zone 2", true},
        {"joystick-dead-zone 128", true},
        {"joystick-dead-zone 130", false},
        {"joystick-dead-zone 3", false},
        {"joystick-dead-zone 0", false},
        {"key-card right gui", true},
        {"key-card 1", true},
        {"key-card", false},
        {"mouse-sensitivity +5", false},
    };
    for (const Case& c : cases) {
        Problems p;
        Parsed(c.line, &p);
        EXPECT_EQ(p.empty(), c.taken) << c.line;
    }
}

// Whatever a file holds, the player hears of its damaged lines in a few
// lines, each byte of them printable, and a long file is read to its end.
TEST(Settings, AFilesDamageIsSaidBrieflyAndALongFileIsReadWhole) {
    test::TempDir dir;
    const std::string f = (dir / "s.cfg").string();
    std::string junk = "scale 2\n";
    for (int i = 0; i < 20; ++i) junk += "junk" + std::to_string(i) + "\n";
    junk += "x\0y\n"s + "scale x\n";
    test::WriteWholeFile(f, junk);
    Settings loaded;
    std::string said = Said([&](std::FILE* err) {
        LoadSettings(f, loaded, err);
        LoadSettings(dir / "missing.cfg", loaded, err);  // nothing to say
    });
    std::string want;
    for (int i = 0; i < 5; ++i)
        want += f + ":" + std::to_string(i + 2) + ": unknown setting 'junk" + std::to_string(i) + "' (ignored)\n";
    EXPECT_EQ(said, want + f + ": ... and 17 more lines not understood (ignored)\n");
    EXPECT_EQ(loaded.scale, 2);

    // Alone, the NUL is shown, not a message cut at it.
    test::WriteWholeFile(f,
                         "mouse-sensitivity 4\0"
                         "0\n"s);
    said = Said([&](std::FILE* err) { LoadSettings(f, loaded, err); });
    EXPECT_EQ(said,
              f + ":1: bad value '4\\x000' for mouse-sensitivity: expected a whole number from 1 to 100 (ignored)\n");

    // Past a megabyte of the player's notes, the last line still counts, and
    // a change keeps every byte before it.
    std::string notes;
    while (notes.size() < (3u << 19)) notes += "# a long note of the player's own, kept as it is\n";
    test::WriteWholeFile(f, notes + "scale 12\n");
    loaded = Settings{};
    said = Said([&](std::FILE* err) { LoadSettings(f, loaded, err); });
    EXPECT_EQ(said, "");
    EXPECT_EQ(loaded.scale, 12);
    Settings changed = loaded;
    changed.scale = 13;
    EXPECT_TRUE(SaveSettings(f, loaded, changed, stderr));
    EXPECT_EQ(test::ReadWholeFile(f), notes + "scale 13\n");
}

#ifndef _WIN32  // FIFOs and /proc
// The file is the player's: one the game cannot read is never written over.
// A folder or a special file (a FIFO here: opening it would wait for a
// writer) and a file too large to read are left as they are and the
// settings not saved; a file that cannot be read is moved aside, as the
// career files are, and the settings saved afresh. /proc/self/mem is a
// regular file whose first bytes cannot be read, by root either.
TEST(Settings, AFileThatCannotBeReadIsNeverWrittenOver) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "folder.cfg");
    ASSERT_EQ(::mkfifo((dir / "fifo.cfg").c_str(), 0600), 0);
    test::WriteWholeFile(dir / "large.cfg", "scale 2\n");
    std::filesystem::resize_file(dir / "large.cfg", (size_t(16) << 20) + 1);  // sparse: no disk used
    std::filesystem::create_symlink("/proc/self/mem", dir / "unreadable.cfg");
    Settings changed;
    changed.fullscreen = true;

    struct Case {
        std::filesystem::path file;
        std::string loadSays, saveSays;  // after the file's name
        bool saved;
    } cases[] = {
        {dir / "folder.cfg", ": Is a directory (the defaults apply; the file is never written over)",
         ": Is a directory", false},
        {dir / "fifo.cfg", ": not a regular file (the defaults apply; the file is never written over)",
         ": not a regular file", false},
        {dir / "large.cfg", ": larger than 16 MiB (the defaults apply; the file is never written over)",
         ": larger than 16 MiB", false},
        {dir / "unreadable.cfg",
         ": Input/output error (the defaults apply; the file is moved aside before the settings are written)",
         " (Input/output error); moved it aside as " + (dir / "unreadable.cfg.unreadable").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Settings s;
        const std::string file = c.file.string();
        EXPECT_EQ(Said([&](std::FILE* err) { LoadSettings(c.file, s, err); }),
                  "skymenagerie: cannot read the settings " + file + c.loadSays + "\n");
        EXPECT_EQ(s, Settings{});
        const std::string said =
            Said([&](std::FILE* err) { EXPECT_EQ(SaveSettings(c.file, s, changed, err), c.saved); });
        if (c.saved) {
            EXPECT_EQ(said, "skymenagerie: cannot read the settings " + file + c.saveSays + "\n");
            EXPECT_EQ(std::filesystem::read_symlink(file + ".unreadable"), "/proc/self/mem");
            EXPECT_EQ(test::ReadWholeFile(c.file), FormatSettings(changed));
        } else {
            EXPECT_EQ(said, "skymenagerie: the settings were not saved: " + file + c.saveSays + "\n");
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.cfg"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.cfg"));
    EXPECT_EQ(std::filesystem::file_size(dir / "large.cfg"), (size_t(16) << 20) + 1);

    // Where it cannot be moved aside either, it stays and nothing is saved.
    const std::string said =
        Said([&](std::FILE* err) { EXPECT_FALSE(SaveSettings("/proc/self/mem", {}, changed, err)); });
    EXPECT_EQ(said.rfind("skymenagerie: the settings were not saved: cannot read /proc/self/mem (Input/output error) "
                         "nor move it aside (",
                         0),
              0u)
        << said;
    // A file that cannot be written is said too.
    test::WriteWholeFile(dir / "s.cfg", "");
    EXPECT_EQ(Said([&](std::FILE* err) { EXPECT_FALSE(SaveSettings(dir / "s.cfg" / "sub.cfg", {}, changed, err)); }),
              "skymenagerie: cannot create the folder " + (dir / "s.cfg").string() + ": Not a directory\n");
}
#endif

// Every number at both ends of its range is taken, one past either end is not.
TEST(Settings, NumbersAtTheEdgesOfTheirRanges) {
    struct Case {
        const char* line;
        int Settings::*field;
        int value;  // -1: refused
    } cases[] = {
        {"scale 1", &Settings::scale, 1},
        {"scale 16", &Settings::scale, 16},
        {"scale 17", &Settings::scale, -1},
        {"scale auto", &Settings::scale, 0},
        {"effects-volume 0", &Settings::effectsVolume, 0},
        {"music-volume 100", &Settings::musicVolume, 100},
        {"mouse-sensitivity 1", &Settings::mouseSensitivity, 1},
        {"mouse-sensitivity 101", &Settings::mouseSensitivity, -1},
        {"joystick-dead-zone 2", &Settings::joystickDeadZone, 2},
        {"joystick-dead-zone 128", &Settings::joystickDeadZone, 128},
        {"joystick-dead-zone 130", &Settings::joystickDeadZone, -1},
    };
    for (const Case& c : cases) {
        Problems problems;
        Settings s;
        s.scale = 5;  // not one of the values above
        const Settings before = s;
        ParseSettings(c.line, s, [&](int line, const std::string& m) { problems.emplace_back(line, m); });
        if (c.value < 0) {
            EXPECT_EQ(problems.size(), 1u) << c.line;
            EXPECT_EQ(s, before) << c.line;
        } else {
            EXPECT_TRUE(problems.empty()) << c.line;
            EXPECT_EQ(s.*c.field, c.value) << c.line;
        }
    }
}

TEST(Settings, BoundKeysTranslateToTheGamesKeys) {
    Settings s = Parsed(
        "bind Left Ctrl space\n"
        "bind keypad8 up\n"  // case and blanks do not count
        "bind W P\n"
        "bind Q none\n"
        "bind F1 f10\n"
        "bind F1 enter\n"  // the later binding counts
        "bind Right Alt alt+q\n"
        "bind F11 f12\n");
    const KeyBindings& b = s.bindings;
    struct Case {
        const char* key;
        std::vector<int> bytes;  // {-1}: not bound, the key's own meaning
    } cases[] = {
        {"Left Ctrl", {0x20}}, {"Keypad 8", {0, 0x48}},  {"W", {'P'}}, {"Q", {}},
        {"F1", {0x0D}},        {"Right Alt", {0, 0x10}}, {"A", {-1}},  {"Keypad 2", {-1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(b.Find(PhysicalKeyByName(c.key))), c.bytes) << c.key;
    ASSERT_NE(b.Find(kPhysicalF11), nullptr);
    EXPECT_TRUE(b.Find(kPhysicalF11)->screenshot);
    for (int outside : {-1, 0, kPhysicalKeys, 100000}) EXPECT_EQ(b.Find(outside), nullptr) << outside;
    EXPECT_EQ(b.List().size(), 7u);

    // Every key has one name, found again however it is written.
    std::set<std::string> seen;
    int named = 0;
    for (int k = 0; k < kPhysicalKeys; ++k) {
        std::string name(PhysicalKeyName(k));
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(PhysicalKeyByName(name), k) << name;
        std::string loud;
        for (char c : name) loud += c == ' ' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(PhysicalKeyByName(" " + loud + " "), k) << name;
        EXPECT_TRUE(seen.insert(loud).second) << name;
    }
    EXPECT_EQ(named, 106);
    EXPECT_EQ(PhysicalKeyByName("Keypad 8"), 96);  // SDL's scancode
    EXPECT_EQ(PhysicalKeyByName("Left Ctrl"), 224);
    for (const char* bad : {"", " ", "Keypad", "Ctrl", "F13"}) EXPECT_EQ(PhysicalKeyByName(bad), -1) << bad;
}

// A rewrite changes only the lines of the settings that changed: the line
// each is read from (the last that sets it), or a line added at the end for
// one the file does not have; a key no longer bound loses its lines. Every
// other byte stays: comments, blanks, case, line ends, lines not understood.
TEST(Settings, ARewriteChangesOnlyTheLinesOfWhatChanged) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(Settings&)> change;
        std::string want;
    } cases[] = {
        {"the player's spelling and spacing", "# mine\n\n  Mouse-Sensitivity\t40  \r\nfrobnicate\n",
         [](Settings& s) { s.mouseSensitivity = 19; }, "# mine\n\n  Mouse-Sensitivity\t19  \r\nfrobnicate\n"},
        {"the line that counts", "scale 2\nscale 3\nscale 99\n", [](Settings& s) { s.scale = 0; },
         "scale 2\nscale auto\nscale 99\n"},
        {"added after a damaged line", "scale 0\n", [](Settings& s) { s.scale = 4; }, "scale 0\nscale 4\n"},
        {"added after a last line without its end", "fullscreen no", [](Settings& s) { s.vsync = false; },
         "fullscreen no\nvsync no\n"},
        {"added with the file's own line ends", "fullscreen no\r\n# note",
         [](Settings& s) { s.fullscreen = true, s.effectsVolume = 5; },
         "fullscreen yes\r\n# note\r\neffects-volume 5\r\n"},
        {"a key card of two words", "key-card  Left Ctrl\n",
         [](Settings& s) { s.keyCardKey = PhysicalKeyByName("Keypad Enter"); }, "key-card  Keypad Enter\n"},
        {"bindings", "bind F1 f10\nbind  f1  ENTER\n# W:\nbind W up\nbind W fire\nbind W down\nbind Q none\n",
         [](Settings& s) {
             s.bindings.Bind(PhysicalKeyByName("F1"), "esc");
             s.bindings = [&] {
                 KeyBindings b;
                 for (const KeyBindings::Binding& x : s.bindings.List())
                     if (x.key != PhysicalKeyByName("W")) b.Bind(x.key, x.gameKey);
                 b.Bind(PhysicalKeyByName("Keypad 8"), "up");
                 return b;
             }();
         },
         "bind F1 f10\nbind  f1  esc\n# W:\nbind W fire\nbind Q none\nbind Keypad 8 up\n"},
        {"an empty file", "", [](Settings& s) { s.aspect = false; }, "aspect no\n"},
        {"no change", "junk\0\xff\n\n\r\nscale 3"s, [](Settings&) {}, "junk\0\xff\n\n\r\nscale 3"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Problems before, after;
        const Settings old = Parsed(c.text, &before);
        Settings changed = old;
        c.change(changed);
        const std::string text = RewriteSettings(c.text, old, changed);
        EXPECT_EQ(text, c.want);
        EXPECT_EQ(Parsed(text, &after), changed);
        EXPECT_EQ(after.size(), before.size());
    }

    // The first file is the commented one; later changes keep it and the
    // player's own lines.
    test::TempDir dir;
    const auto file = dir / "new" / "s.cfg";
    Settings s, t;
    t.musicVolume = 30;
    ASSERT_TRUE(SaveSettings(file, s, t, stderr));
    const std::string first = test::ReadWholeFile(file);
    EXPECT_EQ(first, FormatSettings(t));
    test::WriteWholeFile(file, "# my own note\n" + first + "bogus line\n");
    s = t;
    t.musicVolume = 31;
    ASSERT_TRUE(SaveSettings(file, s, t, stderr));
    std::string want = "# my own note\n" + first + "bogus line\n";
    want.replace(want.find("\nmusic-volume 30\n"), 17, "\nmusic-volume 31\n");
    EXPECT_EQ(test::ReadWholeFile(file), want);
}

// The README's table and the manual page's list are the table the code
// reads: each setting, what it takes, its default and what it does.
TEST(Settings, TheReadmeAndTheManualPageSayWhatTheTableSays) {
    auto manWords = [](std::string_view text) {
        std::string s;
        for (char c : text) s += c == '-' ? std::string("\\-") : c == '\\' ? std::string("\\e") : std::string(1, c);
        return s;
    };
    std::string readme = "\n\n| Setting | Values | Default | What it does |\n|---|---|---|---|\n";
    std::string man = ".RS\n";
    for (const SettingRow& row : SettingsTable()) {
        readme += std::string("| `") + row.name + "` | " + SettingValues(row) + " | " + SettingDefault(row) + " | " +
                  row.help + " |\n";
        man += ".TP\n.B " + manWords(row.name) + "\n" + manWords(SettingValues(row)) + "; default " +
               manWords(SettingDefault(row)) + ".\n" + manWords(row.help) + "\n";
    }
    readme += "\n";
    man += ".RE\n";
    const std::string source = SKY_SOURCE_DIR;
    EXPECT_NE(test::ReadWholeFile(source + "/README.md").find(readme), std::string::npos)
        << "README.md's settings table should read:" << readme;
    EXPECT_NE(test::ReadWholeFile(source + "/packaging/skymenagerie.6").find(man), std::string::npos)
        << "the manual page's settings should read:\n"
        << man;
}

// The machine keeps what the player changes and writes it at once, when it
// has a file to write.
TEST(Settings, TheMachineWritesWhatThePlayerChanges) {
    test::TempDir dir;
    MachineConfig c;
    c.saveDir = dir / "save";
    c.settingsFile = dir / "cfg" / "skymenagerie.cfg";  // the folder is made
    c.settings.scale = 3;
    c.settings.mouseSensitivity = 20;
    c.scale = 2;  // the command line's, for this run only
    HeadlessMachine m(c);
    auto stored = [&] {
        Settings s;
        LoadSettings(c.settingsFile, s, stderr);
        return s;
    };

    // The driver starts with the stored sensitivity; a reset writes nothing.
    m.MouseReset();
    uint16_t h, v, d;
    m.MouseGetSensitivity(h, v, d);
    EXPECT_EQ(h + v + d, 60);
    EXPECT_FALSE(std::filesystem::exists(c.settingsFile));

    m.MouseSetSensitivity(19, 19, 19);
    EXPECT_EQ(stored().mouseSensitivity, 19);
    m.MouseSetSensitivity(0, 0, 0);  // the driver holds it in 1..100
    EXPECT_EQ(stored().mouseSensitivity, 1);
    m.JoystickMarginChanged(26);
    EXPECT_EQ(stored().joystickDeadZone, 26);
    m.NoteFullscreen(true);
    Settings s = stored();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scale, 3);  // not the command line's 2

    // A resize is kept when it gives the window another whole scale.
    m.NoteWindowScale(2);
    m.NoteWindowSize(1300, 700);  // 4 across but 2 down: still 2 (640 x 480)
    EXPECT_EQ(stored().scale, 3);
    m.NoteWindowSize(1300, 960);
    EXPECT_EQ(stored().scale, 4);
    m.NoteWindowSize(700, 500);
    EXPECT_EQ(stored().scale, 2);
    m.NoteWindowSize(320 * 20, 240 * 20);  // the file keeps no more than 16
    EXPECT_EQ(stored().scale, 16);
    EXPECT_EQ(m.StoredSettings(), stored());

    // No file named: the changes are kept for the run, nothing is written.
    MachineConfig quiet;
    quiet.saveDir = dir / "save";
    HeadlessMachine q(quiet);
    q.MouseSetSensitivity(70, 70, 70);
    q.JoystickMarginChanged(50);
    q.NoteFullscreen(true);
    EXPECT_EQ(q.StoredSettings().mouseSensitivity, 70);
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir / "cfg"), {}),
              std::vector<std::filesystem::path>{c.settingsFile});

#ifndef _WIN32  // a read-only folder
    // A change a failed save lost is written with the next one.
    {
        test::ReadOnlyFolder readOnly(dir / "cfg");
        if (!readOnly.ok()) GTEST_SKIP() << "no way to make a read-only folder here";
        m.MouseSetSensitivity(30, 30, 30);
    }
    EXPECT_EQ(stored().mouseSensitivity, 1);
    m.NoteFullscreen(false);
    EXPECT_EQ(stored().mouseSensitivity, 30);
    EXPECT_FALSE(stored().fullscreen);
#endif
}

}  // namespace
}  // namespace sky
