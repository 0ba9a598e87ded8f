#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "e2e/harness.h"
#include "host/headless/headless_machine.h"
#include "host/settings.h"

namespace sky {
namespace {

std::vector<int> Bytes(const KeyBytes* k) {
    return k ? std::vector<int>(k->bytes, k->bytes + k->count) : std::vector<int>{-1};
}

Settings Parsed(const std::string& text, std::vector<SettingsProblem>* problems = nullptr) {
    Settings s;
    std::vector<SettingsProblem> p;
    ParseSettings(text, s, p);
    if (problems) *problems = p;
    else EXPECT_TRUE(p.empty()) << p[0].line << ": " << p[0].message;
    return s;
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
    const std::string text =
        "# a comment\n"
        "scale 4\n"
        "scale 0\n"                       // 3
        "fullscreen maybe\n"              // 4
        "\n"
        "  music-volume   40  \r\n"       // blanks and a DOS line end are fine
        "effects-volume 101\n"            // 7
        "mouse-sensitivity 0\n"           // 8
        "joystick-dead-zone 25\n"         // 9
        "joystick-dead-zone 30\n"
        "aspect\n"                        // 11
        "vsync no no\n"                   // 12
        "frobnicate 3\n"                  // 13
        "key-card Hyper\n"                // 14
        "bind Space\n"                    // 15
        "bind Left Ctlr space\n"          // 16
        "bind Left Ctrl fire\n"           // 17
        "bind left ctrl SPACE\n"
        "\xff\xfe\n"                      // 19
        "crt green\n"                     // 20
        "fullscreen yes";                 // no line end at the end
    std::vector<SettingsProblem> problems;
    Settings s = Parsed(text, &problems);
    std::vector<std::pair<int, std::string>> got;
    for (const SettingsProblem& p : problems) got.emplace_back(p.line, p.message);
    const std::vector<std::pair<int, std::string>> want = {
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
        {20, "bad value 'green' for crt: expected off or vga"},
    };
    EXPECT_EQ(got, want);
    Settings expected;
    expected.scale = 4;
    expected.fullscreen = true;
    expected.musicVolume = 40;
    expected.joystickDeadZone = 30;
    expected.bindings.Bind(PhysicalKeyByName("Left Ctrl"), "space");
    EXPECT_EQ(s, expected);

    // From a file: every problem on stderr as FILE:LINE, never fatal.
    test::TempDir dir;
    test::WriteWholeFile(dir / "s.cfg", "scale 2\nscale x\n\nfoo\n");
    std::FILE* err = std::tmpfile();
    Settings loaded;
    LoadSettings(dir / "s.cfg", loaded, err);
    LoadSettings(dir / "missing.cfg", loaded, err);  // nothing to say
    LoadSettings(dir.path(), loaded, err);           // a folder: said, and nothing changes
    // A file that cannot be written is said too.
    EXPECT_FALSE(SaveSettings(dir / "s.cfg" / "sub.cfg", loaded, err));
    std::rewind(err);
    std::string said;
    for (int c; (c = std::fgetc(err)) != EOF;) said += char(c);
    std::fclose(err);
    const std::string f = (dir / "s.cfg").string();
    EXPECT_EQ(said, f + ":2: bad value 'x' for scale: expected auto or a whole number from 1 to 16 (ignored)\n" + f +
                        ":4: unknown setting 'foo' (ignored)\n" + "skymenagerie: cannot read the settings " +
                        dir.path().string() + ": Is a directory (the defaults apply)\n" +
                        "skymenagerie: cannot create the folder " + f + ": Not a directory\n");
    EXPECT_EQ(loaded.scale, 2);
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
        {"Left Ctrl", {0x20}}, {"Keypad 8", {0, 0x48}}, {"W", {'P'}},     {"Q", {}},
        {"F1", {0x0D}},        {"Right Alt", {0, 0x10}}, {"A", {-1}},      {"Keypad 2", {-1}},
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
}

}  // namespace
}  // namespace sky
