// The port's settings file: the window, the volumes, the mouse sensitivity and
// joystick dead zone as the player last left them, the key card's key and the
// key bindings. Plain text, one "name value" a line, # for comments.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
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
    // Every binding in the order made, for writing back.
    const std::vector<Binding>& List() const { return list_; }
    bool operator==(const KeyBindings& o) const { return list_ == o.list_; }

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

struct SettingsProblem {
    int line = 0;
    std::string message;
};

// Applies every line of the text over `s`. A damaged or unknown line is
// noted in `problems` and skipped; the others still count.
void ParseSettings(std::string_view text, Settings& s, std::vector<SettingsProblem>& problems);
// The whole file, with the comments that explain every setting.
std::string FormatSettings(const Settings& s);

// The file over `s`. A missing file leaves `s` as it is; an unreadable file
// and every damaged line are reported on `err` as "FILE:LINE: message".
void LoadSettings(const std::filesystem::path& file, Settings& s, std::FILE* err);
// Written through a temporary file renamed over the old one. False (with a
// message on `err`) when it cannot be written.
bool SaveSettings(const std::filesystem::path& file, const Settings& s, std::FILE* err);

}  // namespace sky
