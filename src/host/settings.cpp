#include "host/settings.h"

#include <cctype>
#include <iterator>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/files.h"

namespace sky {
namespace {

// SDL's names of the keys of a PC keyboard: usage numbers 4..101 in order,
// then the modifiers 224..231. SDL has no name for 100, the key beside the
// left Shift on ISO keyboards.
constexpr int kFirstMain = 4, kFirstModifier = 224;
constexpr const char* kMainKeys[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Return", "Escape", "Backspace", "Tab", "Space", "-", "=", "[", "]", "\\", "#", ";", "'", "`", ",", ".", "/",
    "CapsLock", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End", "PageDown",
    "Right", "Left", "Down", "Up", "Numlock", "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter",
    "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9",
    "Keypad 0", "Keypad .", "NonUSBackslash", "Application",
};
constexpr const char* kModifierKeys[] = {
    "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
};
static_assert(kFirstMain + std::size(kMainKeys) == 102 && kFirstModifier + std::size(kModifierKeys) == kPhysicalKeys);

// Lower case without blanks, for comparing names.
std::string Folded(std::string_view name) {
    std::string s;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Joined(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += (i > from ? " " : "") + std::string(words[i]);
    return s;
}

std::optional<int> Number(std::string_view v, int lo, int hi) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// The game key's name as it is written back: named keys in lower case.
std::string GameKeyName(std::string_view name) { return name.size() == 1 ? std::string(name) : Folded(name); }

}  // namespace

int PhysicalKeyByName(std::string_view name) {
    std::string want = Folded(name);
    if (want.empty()) return -1;
    for (int k = 0; k < kPhysicalKeys; ++k)
        if (Folded(PhysicalKeyName(k)) == want) return k;
    return -1;
}

std::string_view PhysicalKeyName(int key) {
    if (key >= kFirstMain && key < kFirstMain + int(std::size(kMainKeys))) return kMainKeys[key - kFirstMain];
    if (key >= kFirstModifier && key < kPhysicalKeys) return kModifierKeys[key - kFirstModifier];
    return "";
}

bool KeyBindings::Bind(int key, std::string_view gameKey) {
    if (key < 0 || key >= kPhysicalKeys) return false;
    std::string name = GameKeyName(gameKey);
    KeyBytes bytes{};
    if (name != "none") {
        bytes = KeyByName(name);
        if (bytes.count == 0 && !bytes.screenshot) return false;
    }
    bytes_[key] = bytes;
    if (bound_[key]) std::erase_if(list_, [key](const Binding& b) { return b.key == key; });
    bound_[key] = true;
    list_.push_back({key, name});
    return true;
}

const KeyBytes* KeyBindings::Find(int key) const {
    return key >= 0 && key < kPhysicalKeys && bound_[key] ? &bytes_[key] : nullptr;
}

void ParseSettings(std::string_view text, Settings& s, std::vector<SettingsProblem>& problems) {
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        std::vector<std::string_view> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string name = Folded(w[0]);
        auto problem = [&](std::string message) { problems.push_back({lineNo, std::move(message)}); };
        const std::string value = Joined(w, 1, w.size());
        auto bad = [&](const char* expected) {
            problem("bad value '" + value + "' for " + name + ": expected " + expected);
        };
        auto one = [&]() {
            if (w.size() == 2) return true;
            problem(name + " takes one value");
            return false;
        };
        auto flag = [&](bool& target) {
            if (!one()) return;
            if (Folded(value) == "yes") target = true;
            else if (Folded(value) == "no") target = false;
            else bad("yes or no");
        };
        auto number = [&](int& target, int lo, int hi, const char* expected) {
            if (!one()) return;
            if (auto n = Number(value, lo, hi)) target = *n;
            else bad(expected);
        };

        if (name == "scale") {
            if (!one()) continue;
            if (Folded(value) == "auto") s.scale = 0;
            else if (auto n = Number(value, 1, 16)) s.scale = *n;
            else bad("auto or a whole number from 1 to 16");
        } else if (name == "fullscreen") {
            flag(s.fullscreen);
        } else if (name == "aspect") {
            flag(s.aspect);
        } else if (name == "vsync") {
            flag(s.vsync);
        } else if (name == "effects-volume") {
            number(s.effectsVolume, 0, 100, "a whole number from 0 to 100");
        } else if (name == "music-volume") {
            number(s.musicVolume, 0, 100, "a whole number from 0 to 100");
        } else if (name == "mouse-sensitivity") {
            number(s.mouseSensitivity, 1, 100, "a whole number from 1 to 100");
        } else if (name == "joystick-dead-zone") {
            if (!one()) continue;
            // The keys step it by 2 from an even start; an odd one would pass below 2.
            auto n = Number(value, 2, 128);
            if (n && *n % 2 == 0) s.joystickDeadZone = *n;
            else bad("an even number from 2 to 128");
        } else if (name == "key-card") {
            int key = PhysicalKeyByName(value);
            if (key < 0) problem("unknown key '" + value + "'");
            else s.keyCardKey = key;
        } else if (name == "bind") {
            if (w.size() < 3) {
                problem("bind needs a key and a game key");
                continue;
            }
            const std::string physical = Joined(w, 1, w.size() - 1);
            int key = PhysicalKeyByName(physical);
            if (key < 0) problem("unknown key '" + physical + "'");
            else if (!s.bindings.Bind(key, w.back())) problem("unknown game key '" + std::string(w.back()) + "'");
        } else {
            problem("unknown setting '" + std::string(w[0]) + "'");
        }
    }
}

std::string FormatSettings(const Settings& s) {
    std::string t;
    auto line = [&t](const std::string& l) { t += l + "\n"; };
    line("# Sky Menagerie: the port's settings.");
    line("#");
    line("# The game writes this file when you change something in its window: Alt+Enter,");
    line("# resizing the window, the mouse sensitivity keys , and . or the joystick dead");
    line("# zone keys [ and ]. You may edit it while the game is not running.");
    line("# One setting a line: its name and its value. Lines starting with # are");
    line("# comments. A line the game does not understand is reported when it starts,");
    line("# with its line number, and ignored. --scale, --fullscreen, --windowed,");
    line("# --aspect, --no-aspect, --vsync and --no-vsync on the command line win over");
    line("# this file for one run.");
    line("");
    line("# The window's size in whole steps of 320 x 240 (320 x 200 without aspect),");
    line("# 1 to 16, or auto for the largest that fits the screen.");
    line("scale " + (s.scale ? std::to_string(s.scale) : std::string("auto")));
    line("# Start in fullscreen (Alt+Enter switches): yes or no.");
    line(std::string("fullscreen ") + YesNo(s.fullscreen));
    line("# yes: the picture in 4:3 as on a monitor of the time; no: square pixels.");
    line(std::string("aspect ") + YesNo(s.aspect));
    line("# Show each frame in step with the display's refresh: yes or no.");
    line(std::string("vsync ") + YesNo(s.vsync));
    line("");
    line("# Loudness of the sound effects and of the music, 0 to 100 percent. The");
    line("# game's own switches (the S and M keys, /N /S /I) still turn them on and off.");
    line("effects-volume " + std::to_string(s.effectsVolume));
    line("music-volume " + std::to_string(s.musicVolume));
    line("");
    line("# The mouse driver's sensitivity, 1 to 100, as the , and . keys left it");
    line("# (the driver's own is 50).");
    line("mouse-sensitivity " + std::to_string(s.mouseSensitivity));
    line("# The joystick's dead zone beyond its resting range, an even number from 2");
    line("# to 128, as the [ and ] keys left it (the game starts with 24).");
    line("joystick-dead-zone " + std::to_string(s.joystickDeadZone));
    line("");
    line("# The key that shows the key card, named as for bind below.");
    line("key-card " + std::string(PhysicalKeyName(s.keyCardKey)));
    line("");
    line("# Key bindings: bind <key on your keyboard> <game key>. A key on your keyboard");
    line("# is named by its place, whatever the layout: A to Z, 0 to 9, Return, Escape,");
    line("# Backspace, Tab, Space, - = [ ] \\ # ; ' ` , . /, CapsLock, F1 to F12,");
    line("# PrintScreen, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,");
    line("# Right, Left, Down, Up, Numlock, Keypad / * - + Enter . and 0 to 9,");
    line("# NonUSBackslash, Application, Left Ctrl, Left Shift, Left Alt, Left GUI,");
    line("# Right Ctrl, Right Shift, Right Alt, Right GUI (case and blanks do not count).");
    line("# A game key is one printable character (case counts: p, P, *, ^), or one of");
    line("# enter esc space backspace tab up down left right home end pgup pgdn centre");
    line("# ins del f1 ... f10 alt+q, or f12 (the screenshot), or none to make the key");
    line("# do nothing. A bound key gives its game key whatever Shift or Ctrl say; every");
    line("# other key keeps the game's own meaning. Alt+Enter, the key card's key and Alt");
    line("# with a letter (Alt+Q leaves the game) keep their own. For example:");
    line("#   bind Left Ctrl space");
    line("#   bind Right Shift enter");
    line("#   bind W up");
    for (const KeyBindings::Binding& b : s.bindings.List())
        line("bind " + std::string(PhysicalKeyName(b.key)) + " " + b.gameKey);
    return t;
}

void LoadSettings(const std::filesystem::path& file, Settings& s, std::FILE* err) {
    std::vector<uint8_t> bytes;
    std::error_code ec;
    if (!ReadFileBytes(file, bytes, 1u << 20, &ec)) {
        if (ec != std::errc::no_such_file_or_directory)
            std::fprintf(err, "skymenagerie: cannot read the settings %s: %s (the defaults apply)\n", PathText(file).c_str(),
                         ec.message().c_str());
        return;
    }
    std::vector<SettingsProblem> problems;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), s, problems);
    for (const SettingsProblem& p : problems)
        std::fprintf(err, "%s:%d: %s (ignored)\n", PathText(file).c_str(), p.line, p.message.c_str());
    std::fflush(err);
}

bool SaveSettings(const std::filesystem::path& file, const Settings& s, std::FILE* err) {
    const std::string text = FormatSettings(s);
    std::string problem;
    if (WriteFileAtomic(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &problem)) return true;
    std::fprintf(err, "skymenagerie: %s\n", problem.c_str());
    return false;
}

}  // namespace sky
