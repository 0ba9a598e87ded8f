// The port's settings file: the window, the volumes, the mouse sensitivity and
// joystick dead zone as the player last left them, the key card's key and the
// key bindings. Plain text, one "name value" a line, # for comments. It is the
// player's own writing: the game changes only the lines it must.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/crt.h"
#include "platform/keys.h"

namespace sky {

// Physical keys are numbered by their USB keyboard usage (SDL's scancodes are
// the same numbers) and named as SDL names them, so "Keypad 8" is the keypad's
// 8 whatever the layout or NumLock say.
constexpr int kPhysicalKeys = 232;
constexpr int kPhysicalF11 = 68;
// -1 for a name that is no key. Case and blanks do not count ("keypad8").
int PhysicalKeyByName(std::string_view name);
// "" for a number that is no key.
std::string_view PhysicalKeyName(int key);

// Physical keys bound to the game's keys. An unbound key keeps its own
// meaning; a key bound to "none" does nothing.
class KeyBindings {
public:
    struct Binding {
        int key = 0;
        std::string gameKey;  // as the script language names it: "space", "f1", "p"
        bool operator==(const Binding&) const = default;
    };

    // False when the game key is not one of the game's keys. Binding a key
    // again replaces its binding.
    bool Bind(int key, std::string_view gameKey);
    // What the key gives; null when it is not bound.
    const KeyBytes* Find(int key) const;
    // The game key a key is bound to as written ("none" included); "" when
    // the key is not bound.
    std::string_view GameKey(int key) const;
    // Every binding in the order made, for writing back.
    const std::vector<Binding>& List() const { return list_; }
    // The same keys bound to the same game keys, in whatever order.
    bool operator==(const KeyBindings& o) const;

private:
    std::array<KeyBytes, kPhysicalKeys> bytes_{};
    std::array<bool, kPhysicalKeys> bound_{};
    std::vector<Binding> list_;
};

struct Settings {
    int scale = 0;  // 0: the largest that fits the screen
    bool fullscreen = false;
    bool aspect = true;
    bool vsync = true;
    CrtLook crt = CrtLook::Off;
    int effectsVolume = 100, musicVolume = 100;  // percent
    int mouseSensitivity = 50;                   // the mouse driver's, 1..100
    int joystickDeadZone = 24;                   // the game's margin, even, 2..128
    int keyCardKey = kPhysicalF11;
    KeyBindings bindings;
    bool operator==(const Settings&) const = default;
};

// The largest window scale the file keeps.
constexpr int kLargestScale = 16;

// What a setting's value is.
enum class SettingType {
    Scale,  // auto (0) or a whole number from lo to hi
    YesNo,
    Number,      // a whole number from lo to hi
    EvenNumber,  // an even number from lo to hi
    Key,         // a key on the keyboard, by its name
    Crt,         // a look of the picture, by its name
    Binding,     // bind <key> <game key>, any number of lines
};

// One setting of the file. The table of them reads the file, writes its
// comments, and is what the README and the manual page say.
struct SettingRow {
    const char* name;
    SettingType type;
    int lo = 0, hi = 0;
    int Settings::*number = nullptr;  // Scale, Number, EvenNumber, Key
    bool Settings::*flag = nullptr;   // YesNo
    const char* help = "";            // what it does, in a sentence or two
};
std::span<const SettingRow> SettingsTable();
// "auto or a whole number from 1 to 16", "yes or no", ...
std::string SettingValues(const SettingRow& row);
// The value as the file writes it: "auto", "yes", "40", "Keypad Enter"
// ("" for bind, which has a line for each bound key).
std::string SettingValue(const SettingRow& row, const Settings& s);
// The value of the defaults, in words ("no key bound" for bind).
std::string SettingDefault(const SettingRow& row);

// Called with each line that is damaged or not understood and why.
using SettingsProblems = std::function<void(int line, const std::string& message)>;

// Applies every line of the text over `s`. A damaged or unknown line is
// passed to `problem` and skipped; the others still count. Bytes that would
// not print (a NUL, a control character) are shown escaped in the messages.
void ParseSettings(std::string_view text, Settings& s, const SettingsProblems& problem);
// A whole new file, with the comments that explain every setting.
std::string FormatSettings(const Settings& s);
// The text with the change from `before` to `after` made in it: the line a
// changed setting is read from gets the new value, a setting the text does
// not have yet is added at the end, a key no longer bound loses its lines.
// Every other byte stays as it was: comments, blank lines, lines not
// understood, their order and their line ends.
std::string RewriteSettings(std::string_view text, const Settings& before, const Settings& after);

// The file over `s`. A missing file leaves `s` as it is. One that cannot be
// read, is not a regular file or is too large leaves `s` as it is too and is
// said on `err`; so is each damaged line ("FILE:LINE: message"), the first
// few of them and then how many more.
void LoadSettings(const std::filesystem::path& file, Settings& s, std::FILE* err);
// Writes the change from `before` to `after` into the file as it is now
// (a new commented file when there is none), through the atomic save. A
// file that cannot be read is first moved aside as FILE.unreadable (-2, -3
// ...); one that is not a regular file or is too large is never written
// over. False (with a message on `err`) when nothing was written.
bool SaveSettings(const std::filesystem::path& file, const Settings& before, const Settings& after, std::FILE* err);

}  // namespace sky
