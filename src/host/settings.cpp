/*
 * Turns the player's settings file into a Settings value and back, and keeps the table of keyboard
 * key names and the bindings from those keys to game keys. One table, kRows, drives reading,
 * writing, help text and error messages, so a setting behaves alike in each. LoadSettings reads
 * the file and feeds it line by line through ReadLine, which changes Settings only for lines it
 * understands. SaveSettings reads the file again and either formats a fresh one or patches the
 * lines whose settings differ between two Settings values, leaving the player's other text as it
 * stands.
 */
#include "host/settings.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/files.h"

namespace sky {
namespace {

// SDL's names of the keys of a PC keyboard: usage numbers 4..101 in order,
// then the modifiers 224..231. SDL has no name for 100, the key beside the
// left Shift on ISO keyboards.
constexpr int kFirstMain = 4, kFirstModifier = 224;
// Indexed by usage number minus kFirstMain: "A" is 4, "1" is index 26 and so 30. The order is the
// mapping, so a name put in or taken out in the middle would shift the keys after it. No two names
// may be equal once folded, since PhysicalKeyByName returns the first match.
constexpr const char* kMainKeys[] = {
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "0",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Space",
    "-",
    "=",
    "[",
    "]",
    "\\",
    "#",
    ";",
    "'",
    "`",
    ",",
    ".",
    "/",
    "CapsLock",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "PrintScreen",
    "ScrollLock",
    "Pause",
    "Insert",
    "Home",
    "PageUp",
    "Delete",
    "End",
    "PageDown",
    "Right",
    "Left",
    "Down",
    "Up",
    "Numlock",
    "Keypad /",
    "Keypad *",
    "Keypad -",
    "Keypad +",
    "Keypad Enter",
    "Keypad 1",
    "Keypad 2",
    "Keypad 3",
    "Keypad 4",
    "Keypad 5",
    "Keypad 6",
    "Keypad 7",
    "Keypad 8",
    "Keypad 9",
    "Keypad 0",
    "Keypad .",
    "NonUSBackslash",
    "Application",
};
constexpr const char* kModifierKeys[] = {
    "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
};
// 4 + 98 names = 102 and 224 + 8 names = 232: a name lost or added in either table stops the
// build. Two names swapped would still pass.
static_assert(kFirstMain + std::size(kMainKeys) == 102 && kFirstModifier + std::size(kModifierKeys) == kPhysicalKeys);

// Lower case without blanks, for comparing names.
std::string Folded(std::string_view name) {
    // "Left Ctrl", "left ctrl" and "LEFTCTRL" all become "leftctrl". The casts are needed because
    // the character functions are undefined for a negative char, which a byte above 0x7F can be.
    std::string s;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The words are views into the line, not copies. ReadLine joins them again with Span and
// RewriteSettings takes a column from their address, so the text behind the line must outlive
// them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // After trailing blanks the scan stops at the end with nothing collected; without the test
        // such a line would yield an empty last word, and ReadLine's look at w[0][0] relies on
        // words having a character.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A whole number within lo..hi, or nothing. The parse must use up the entire word, so "5x" is
// refused, as are an empty word, "+5" and a number too large for int.
std::optional<int> Number(std::string_view v, int lo, int hi) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// The game key's name as it is written back: named keys in lower case.
std::string GameKeyName(std::string_view name) { return name.size() == 1 ? std::string(name) : Folded(name); }

}  // namespace

// The inverse of PhysicalKeyName, found by trying each number in turn; -1 when no key has the
// name.
int PhysicalKeyByName(std::string_view name) {
    std::string want = Folded(name);
    // The numbers without a key, such as 0 to 3, have the name "", so an empty name would
    // otherwise match key 0.
    if (want.empty()) return -1;
    for (int k = 0; k < kPhysicalKeys; ++k)
        if (Folded(PhysicalKeyName(k)) == want) return k;
    return -1;
}

// Any int may be passed: the gaps 0..3 and 102..223, and numbers outside the range, give "". The
// views point at constant text and stay valid.
std::string_view PhysicalKeyName(int key) {
    if (key >= kFirstMain && key < kFirstMain + int(std::size(kMainKeys))) return kMainKeys[key - kFirstMain];
    if (key >= kFirstModifier && key < kPhysicalKeys) return kModifierKeys[key - kFirstModifier];
    return "";
}

// Binds a key, replacing what it had. Everything is checked before the first change, so a false
// return leaves the earlier binding in force.
bool KeyBindings::Bind(int key, std::string_view gameKey) {
    if (key < 0 || key >= kPhysicalKeys) return false;
    std::string name = GameKeyName(gameKey);
    KeyBytes bytes{};
    // "none" keeps the empty bytes and is still a binding: Find then returns a pointer to bytes
    // that give no key, where an unbound key gets nullptr. Named keys arrive folded, so "None"
    // works too.
    if (name != "none") {
        bytes = KeyByName(name);
        if (bytes.count == 0 && !bytes.screenshot) return false;
    }
    bytes_[key] = bytes;
    // The list holds one entry for each bound key, in the order of the latest binds: a key bound
    // again leaves its old place and goes to the end. GameKey and the comparison depend on there
    // being no second entry.
    if (bound_[key]) std::erase_if(list_, [key](const Binding& b) { return b.key == key; });
    bound_[key] = true;
    list_.push_back({key, name});
    return true;
}

// The pointer leads into this object, so a later Bind of the same key changes what it shows.
const KeyBytes* KeyBindings::Find(int key) const {
    return key >= 0 && key < kPhysicalKeys && bound_[key] ? &bytes_[key] : nullptr;
}

// "" means not bound, while a key bound to do nothing gives "none"; RewriteSettings drops lines
// for the first and writes the second. The view points into the list's own string, so it should
// not be kept across a Bind.
std::string_view KeyBindings::GameKey(int key) const {
    if (key < 0 || key >= kPhysicalKeys || !bound_[key]) return "";
    for (const Binding& b : list_)
        if (b.key == key) return b.gameKey;
    return "";
}

// The order of binding does not count. With equal sizes and one entry a key, checking one list
// against the other is enough: a key missing on the other side would show there as "".
bool KeyBindings::operator==(const KeyBindings& o) const {
    if (list_.size() != o.list_.size()) return false;
    for (const Binding& b : list_)
        if (o.GameKey(b.key) != b.gameKey) return false;
    return true;
}

namespace {

// The order here is the order of a freshly written file, and RewriteSettings uses a row's index
// for its own arrays. Names must be in lower case without blanks, because ReadLine compares them
// with the folded word. A row whose type is read through the number or the flag pointer must have
// that pointer set; crt and bind have neither and are handled by type.
constexpr SettingRow kRows[] = {
    {"scale", SettingType::Scale, 1, kLargestScale, &Settings::scale, nullptr,
     "The window's size in whole steps of 320 x 240 (320 x 200 without aspect); auto is the largest that fits "
     "the screen."},
    {"fullscreen", SettingType::YesNo, 0, 0, nullptr, &Settings::fullscreen,
     "Start in fullscreen; Alt+Enter switches."},
    {"aspect", SettingType::YesNo, 0, 0, nullptr, &Settings::aspect,
     "yes: the picture in 4:3 as on a monitor of the time; no: square pixels."},
    {"vsync", SettingType::YesNo, 0, 0, nullptr, &Settings::vsync,
     "Show each frame in step with the display's refresh."},
    {"crt", SettingType::Crt, 0, 0, nullptr, nullptr,
     "The picture as it is (off), or as a VGA monitor showed it (vga); Alt+C switches."},
    {"effects-volume", SettingType::Number, 0, 100, &Settings::effectsVolume, nullptr,
     "Loudness of the sound effects, in percent, on top of the game's own sound switches."},
    {"music-volume", SettingType::Number, 0, 100, &Settings::musicVolume, nullptr,
     "Loudness of the music, in percent, on top of the game's own sound switches."},
    {"mouse-sensitivity", SettingType::Number, 1, 100, &Settings::mouseSensitivity, nullptr,
     "The mouse driver's sensitivity, as the , and . keys left it: 50 is the normal speed, each step 15 % "
     "slower or faster, from a sixteenth (30 and below) to sixteen times (70 and above)."},
    {"joystick-dead-zone", SettingType::EvenNumber, 2, 128, &Settings::joystickDeadZone, nullptr,
     "The joystick's dead zone beyond its resting range, as the [ and ] keys left it."},
    {"key-card", SettingType::Key, 0, 0, &Settings::keyCardKey, nullptr,
     "The key that shows the key card, named as for bind."},
    {"bind", SettingType::Binding, 0, 0, nullptr, nullptr,
     "Makes a key on your keyboard give one of the game's keys; a line for each key."},
};

// A word of the file as a message shows it: bytes that would not print (a
// NUL, a control character) as \xNN, so that nothing cuts the message short
// or reaches the terminal raw.
std::string Shown(std::string_view word) {
    // Byte 0x1B becomes \x1b: the high four bits pick '1', the low four 'b'. Bytes from 0x80 up
    // pass unchanged, so UTF-8 names stay readable.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (char c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) s += std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
        else s += c;
    }
    return s;
}

// The words from `first` to `last` of one line, with the blanks between.
std::string_view Span(std::string_view first, std::string_view last) {
    // Both views must lie in the same line, with `first` not after `last`; the length is the
    // distance from one's start to the other's end.
    return {first.data(), size_t(last.data() + last.size() - first.data())};
}

// One line as read: the setting it sets and where its value stands in it.
struct LineRead {
    const SettingRow* row = nullptr;  // null: blank, a comment, or not understood
    std::string_view value;           // in the line; for bind, the game key
    int key = -1;                     // bind: the key on the keyboard
};

// Reads one line over `s`. Returns why it is not understood, "" when it is
// (or is blank or a comment); `read` says what it set.
std::string ReadLine(std::string_view line, Settings& s, LineRead& read) {
    // Cleared first, so a blank, damaged or comment line leaves row null and RewriteSettings
    // copies it as it is.
    read = {};
    std::vector<std::string_view> w = Words(line);
    // A # opens a comment only as the first character of the line's first word. Later in a line it
    // is ordinary text, since # is also a key's name: "scale 2 # big" is therefore refused as
    // having more than one value.
    if (w.empty() || w[0][0] == '#') return "";
    const std::string name = Folded(w[0]);
    const SettingRow* row = nullptr;
    for (const SettingRow& r : kRows)
        if (name == r.name) row = &r;
    if (!row) return "unknown setting '" + Shown(w[0]) + "'";
    // From the second word to the last with the blanks kept, so "key-card Left Ctrl" has the value
    // "Left Ctrl".
    const std::string_view value = w.size() > 1 ? Span(w[1], w.back()) : std::string_view();
    auto bad = [&] { return "bad value '" + Shown(value) + "' for " + name + ": expected " + SettingValues(*row); };
    // Key names may hold blanks, so those two types are exempt; for the others w.size() is 2, the
    // name and one value. This also catches a name with no value.
    if (row->type != SettingType::Key && row->type != SettingType::Binding && w.size() != 2)
        return name + " takes one value";

    // Each case stores into `s` only once its value has passed, so a refused line leaves the
    // earlier value standing.
    switch (row->type) {
        case SettingType::Scale:
            // auto is stored as 0, which lies outside the row's range of 1 and up, so no written
            // number can mean it by accident.
            if (Folded(value) == "auto") s.*row->number = 0;
            else if (auto n = Number(value, row->lo, row->hi)) s.*row->number = *n;
            else return bad();
            break;
        case SettingType::YesNo:
            if (Folded(value) == "yes") s.*row->flag = true;
            else if (Folded(value) == "no") s.*row->flag = false;
            else return bad();
            break;
        case SettingType::Number:
        case SettingType::EvenNumber: {
            // The dead zone's keys step it by 2 from an even start; an odd one
            // would pass below its least.
            auto n = Number(value, row->lo, row->hi);
            if (!n || (row->type == SettingType::EvenNumber && *n % 2 != 0)) return bad();
            s.*row->number = *n;
            break;
        }
        case SettingType::Crt:
            if (auto look = CrtLookByName(Folded(value))) s.crt = *look;
            else return bad();
            break;
        case SettingType::Key: {
            const int key = PhysicalKeyByName(value);
            if (key < 0) return "unknown key '" + Shown(value) + "'";
            s.*row->number = key;
            break;
        }
        case SettingType::Binding: {
            if (w.size() < 3) return "bind needs a key and a game key";
            // The game key is the last word and what lies between is the key: in "bind Left Ctrl
            // space" the key is "Left Ctrl" and the game key "space". This works because a game
            // key is one word.
            const std::string_view physical = Span(w[1], w[w.size() - 2]);
            const int key = PhysicalKeyByName(physical);
            if (key < 0) return "unknown key '" + Shown(physical) + "'";
            if (!s.bindings.Bind(key, w.back())) return "unknown game key '" + Shown(w.back()) + "'";
            // The value is the game key alone, so that a rewrite replaces it and leaves the
            // player's spelling of the key untouched.
            read = {row, w.back(), key};
            return "";
        }
    }
    read = {row, value, -1};
    return "";
}

// Calls `f(line, number, lineEnd)` for each line of the text: the line
// without its "\n" (a "\r" before it stays in the line), and the "\n" or ""
// for a last line without one.
template <class F>
void ForEachLine(std::string_view text, F f) {
    // Numbers start at 1, as messages show them, and RewriteSettings counts on it by taking 0 for
    // "no such line". "a\nb" gives "a" with "\n", then "b" with ""; a final "\n" adds no empty
    // line. Joining each line and its end gives back the text byte for byte.
    int number = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        const std::string_view end = nl == std::string_view::npos ? "" : text.substr(nl, 1);
        text.remove_prefix(line.size() + end.size());
        f(line, ++number, end);
    }
}

// Text wrapped into comment lines of at most 78 columns.
std::string Comment(std::string_view text) {
    std::string out, line = "#";
    for (std::string_view word : Words(text)) {
        // The 1 is the blank before the word: at 70 columns a word of 7 still fits (78), one of 8
        // starts a new line. A line holding only "#" is not broken off, so a word too long for any
        // line stands alone instead of leaving an empty comment.
        if (line.size() + 1 + word.size() > 78 && line.size() > 1) {
            out += line + "\n";
            line = "#";
        }
        line += " ";
        line += word;
    }
    return out + line + "\n";
}

constexpr char kHeader[] =
    "One setting a line: its name and its value. Lines starting with # are "
    "comments. A line the game does not understand is reported when it starts, with its line number, and "
    "ignored. This file is yours to edit: when you change something in the game's window (Alt+Enter, Alt+C, resizing "
    "the window, the mouse sensitivity keys , and . or the joystick dead zone keys [ and ]), the game rewrites "
    "only the line of that setting, or adds it at the end, and keeps every other line as you wrote it. Edits "
    "count from the next start. --scale, --fullscreen, --windowed, --aspect, --no-aspect, --vsync, "
    "--no-vsync and --crt on the command line win over this file for one run.";

// Ends in "For example:" because FormatSettings puts its sample bind lines directly after it. The
// key names repeat those of kMainKeys and kModifierKeys and must be changed along with them.
constexpr char kBindNote[] =
    "bind <key on your keyboard> <game key>. A key on your keyboard is named by its place, whatever the layout: "
    "A to Z, 0 to 9, Return, Escape, Backspace, Tab, Space, - = [ ] \\ # ; ' ` , . /, CapsLock, F1 to F12, "
    "PrintScreen, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up, "
    "Numlock, Keypad / * - + Enter . and 0 to 9, NonUSBackslash, Application, Left Ctrl, Left Shift, Left Alt, "
    "Left GUI, Right Ctrl, Right Shift, Right Alt, Right GUI (case and blanks do not count). A game key is one "
    "printable character (case counts: p, P, *, ^), or one of enter esc space backspace tab up down left right "
    "home end pgup pgdn centre ins del f1 ... f10 alt+q, or f12 (the screenshot), or none to make the key do "
    "nothing. A bound key gives its game key whatever Shift or Ctrl say; every other key keeps the game's own "
    "meaning. Alt+Enter, the key card's key and Alt with a letter (Alt+Q leaves the game) keep their own. A "
    "later bind of the same key replaces the earlier one. For example:";

// The largest settings file read. Far more than any player writes; it
// bounds what a stranger's file can make the game hold.
constexpr size_t kMostBytes = size_t(16) << 20;
// How many damaged lines are said one by one before only their count.
constexpr int kShownProblems = 5;

// SaveSettings decides by these: Missing gets a fresh file, Read is patched, Unreadable is moved
// aside first, and NotRegular and TooLarge are refused and left alone.
enum class FileState { Missing, Read, NotRegular, TooLarge, Unreadable };

struct FileRead {
    FileState state = FileState::Missing;
    std::string text;
    std::string why;  // NotRegular, TooLarge, Unreadable: the reason, for a message
};

FileRead ReadSettingsFile(const std::filesystem::path& file) {
    FileRead r;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    // Tested before `ec`, because a missing file may set the error code as well, and a first start
    // without a file is no error.
    if (st.type() == std::filesystem::file_type::not_found) return r;
    if (ec) {
        r.state = FileState::Unreadable;
        r.why = ec.message();
        return r;
    }
    // A folder, a FIFO, a device: never read (a FIFO would wait for a
    // writer) and never written over.
    if (!std::filesystem::is_regular_file(st)) {
        r.state = FileState::NotRegular;
        r.why = std::filesystem::is_directory(st) ? std::make_error_code(std::errc::is_a_directory).message()
                                                  : "not a regular file";
        return r;
    }
    std::vector<uint8_t> bytes;
    // One byte more than the limit is asked for: a file of exactly 16 MiB is accepted, and the
    // extra byte tells a larger one without reading all of it.
    if (!ReadFileBytes(file, bytes, kMostBytes + 1, &ec)) {
        // The file can vanish between the status call and the read; that counts as missing too.
        if (ec == std::errc::no_such_file_or_directory) return r;
        r.state = FileState::Unreadable;
        r.why = ec.message();
        return r;
    }
    if (bytes.size() > kMostBytes) {
        r.state = FileState::TooLarge;
        r.why = "larger than " + std::to_string(kMostBytes >> 20) + " MiB";
        return r;
    }
    r.state = FileState::Read;
    r.text.assign(bytes.begin(), bytes.end());
    return r;
}

}  // namespace

std::span<const SettingRow> SettingsTable() { return kRows; }

// The wording serves both the "expected" part of ReadLine's messages and the "Values:" line of a
// new file.
std::string SettingValues(const SettingRow& row) {
    const std::string range = std::to_string(row.lo) + " to " + std::to_string(row.hi);
    switch (row.type) {
        case SettingType::Scale: return "auto or a whole number from " + range;
        case SettingType::YesNo: return "yes or no";
        case SettingType::Number: return "a whole number from " + range;
        case SettingType::EvenNumber: return "an even number from " + range;
        case SettingType::Key: return "a key on your keyboard";
        case SettingType::Crt: return "off or vga";
        case SettingType::Binding: return "a key on your keyboard and a game key";
    }
    return "";
}

// Gives the text that stands after the setting's name in the file. RewriteSettings also compares
// these texts to find what changed. bind gives "" because it has a line for each key rather than
// one value.
std::string SettingValue(const SettingRow& row, const Settings& s) {
    switch (row.type) {
        case SettingType::Scale: return s.*row.number ? std::to_string(s.*row.number) : "auto";
        case SettingType::YesNo: return s.*row.flag ? "yes" : "no";
        case SettingType::Number:
        case SettingType::EvenNumber: return std::to_string(s.*row.number);
        case SettingType::Key: return std::string(PhysicalKeyName(s.*row.number));
        case SettingType::Crt: return std::string(CrtLookName(s.crt));
        case SettingType::Binding: return "";
    }
    return "";
}

// Taken from a fresh Settings, so the defaults named in the file follow the struct's own and need
// no second list.
std::string SettingDefault(const SettingRow& row) {
    return row.type == SettingType::Binding ? "no key bound" : SettingValue(row, Settings{});
}

// Reads over `s`: a setting the text does not name keeps the value it came with, and of several
// lines for one setting the last understood one wins. `problem` is called once for each refused
// line.
void ParseSettings(std::string_view text, Settings& s, const SettingsProblems& problem) {
    ForEachLine(text, [&](std::string_view line, int number, std::string_view) {
        LineRead read;
        const std::string why = ReadLine(line, s, read);
        if (!why.empty()) problem(number, why);
    });
}

std::string FormatSettings(const Settings& s) {
    std::string t = "# Sky Menagerie: the port's settings.\n#\n" + Comment(kHeader);
    for (const SettingRow& row : kRows) {
        t += "\n" + Comment(row.help);
        t += Comment("Values: " + SettingValues(row) + ". Default: " + SettingDefault(row) + ".");
        if (row.type != SettingType::Binding) {
            t += std::string(row.name) + " " + SettingValue(row, s) + "\n";
            continue;
        }
        t += Comment(kBindNote);
        // These samples start with #, so they bind nothing until the player removes it. The real
        // binds follow in the order of the list.
        t += "#   bind Left Ctrl space\n#   bind Right Shift enter\n#   bind W up\n";
        for (const KeyBindings::Binding& b : s.bindings.List())
            t += "bind " + std::string(PhysicalKeyName(b.key)) + " " + b.gameKey + "\n";
    }
    return t;
}

// Carries the difference between `before` and `after` into the text. What is compared is the two
// settings, not the text with `after`: a value the player edited in the file meanwhile stays,
// unless the same setting also changed in the game. It goes over the text twice, first to find the
// line that counts for each setting, then to copy it with those lines patched.
std::string RewriteSettings(std::string_view text, const Settings& before, const Settings& after) {
    constexpr size_t kCount = std::size(kRows);
    std::array<bool, kCount> changed{};
    std::array<bool, kPhysicalKeys> keyChanged{};
    bool any = false;
    for (size_t i = 0; i < kCount; ++i) {
        changed[i] =
            kRows[i].type != SettingType::Binding && SettingValue(kRows[i], before) != SettingValue(kRows[i], after);
        any = any || changed[i];
    }
    for (int k = 0; k < kPhysicalKeys; ++k) {
        keyChanged[k] = before.bindings.GameKey(k) != after.bindings.GameKey(k);
        any = any || keyChanged[k];
    }
    if (!any) return std::string(text);

    // The line each setting is read from: the last one that sets it.
    std::array<int, kCount> last{};
    // 0 means that no line sets it.
    std::array<int, kPhysicalKeys> lastBind{};
    // ReadLine needs somewhere to store values; here only its LineRead is used.
    Settings scratch;
    ForEachLine(text, [&](std::string_view line, int number, std::string_view) {
        LineRead r;
        ReadLine(line, scratch, r);
        if (!r.row) return;
        if (r.key >= 0) lastBind[r.key] = number;
        else last[r.row - kRows] = number;
    });

    std::string out;
    out.reserve(text.size() + 256);
    ForEachLine(text, [&](std::string_view line, int number, std::string_view end) {
        LineRead r;
        ReadLine(line, scratch, r);
        std::string value;
        bool replace = false;
        if (r.key >= 0 && keyChanged[r.key]) {
            // A key no longer bound loses every line that binds it, or an
            // earlier one would count again.
            if (after.bindings.GameKey(r.key).empty()) return;
            // For a key bound twice only the later line is patched; the earlier one may stay as it
            // is, since the later one overrides it when read.
            replace = number == lastBind[r.key];
            value = after.bindings.GameKey(r.key);
        } else if (r.row && r.key < 0 && changed[r.row - kRows] && number == last[r.row - kRows]) {
            replace = true;
            value = SettingValue(*r.row, after);
        }
        if (replace) {
            // The value is a view into this line, so the difference of the addresses is its
            // column. In "scale  2" that is 7: the seven characters before it are kept, the 2 is
            // replaced, and what follows it, such as a "\r", is kept too.
            const size_t from = size_t(r.value.data() - line.data());
            out.append(line.substr(0, from)).append(value).append(line.substr(from + r.value.size()));
        } else {
            out.append(line);
        }
        out.append(end);
    });

    // What the text does not have yet goes at the end, with its line ends.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    // The first line decides: if it ends in "\r", added lines get "\r\n" like the rest.
    const std::string lineEnd = !firstLine.empty() && firstLine.back() == '\r' ? "\r\n" : "\n";
    auto add = [&](const std::string& line) {
        // A last line without a line end is finished first, or the new setting would run on in it.
        if (!out.empty() && out.back() != '\n') out += lineEnd;
        out += line + lineEnd;
    };
    for (size_t i = 0; i < kCount; ++i)
        if (changed[i] && !last[i]) add(std::string(kRows[i].name) + " " + SettingValue(kRows[i], after));
    // A key that lost its binding has nothing to add; its lines were already left out above.
    for (int k = 0; k < kPhysicalKeys; ++k)
        if (keyChanged[k] && !lastBind[k] && !after.bindings.GameKey(k).empty())
            add("bind " + std::string(PhysicalKeyName(k)) + " " + std::string(after.bindings.GameKey(k)));
    return out;
}

// A missing file is silent, and one that cannot be used is reported; in both cases `s` stays as
// the caller passed it. Damaged lines do not stop the others from counting.
void LoadSettings(const std::filesystem::path& file, Settings& s, std::FILE* err) {
    const FileRead r = ReadSettingsFile(file);
    if (r.state == FileState::Missing) return;
    if (r.state != FileState::Read) {
        std::fprintf(err, "skymenagerie: cannot read the settings %s: %s (the defaults apply; %s)\n",
                     PathText(file).c_str(), r.why.c_str(),
                     r.state == FileState::Unreadable ? "the file is moved aside before the settings are written"
                                                      : "the file is never written over");
        std::fflush(err);
        return;
    }
    int count = 0;
    ParseSettings(r.text, s, [&](int line, const std::string& message) {
        // Counts beyond the limit without printing: with 8 damaged lines, five are shown and then
        // "3 more".
        if (++count <= kShownProblems)
            std::fprintf(err, "%s:%d: %s (ignored)\n", PathText(file).c_str(), line, message.c_str());
    });
    if (count > kShownProblems)
        std::fprintf(err, "%s: ... and %d more lines not understood (ignored)\n", PathText(file).c_str(),
                     count - kShownProblems);
    std::fflush(err);
}

// True when the file holds the changes or needed none; false after a message saying why not.
// `before` should be the settings as last loaded or saved, since only what differs from it is
// patched into an existing file.
bool SaveSettings(const std::filesystem::path& file, const Settings& before, const Settings& after, std::FILE* err) {
    auto fail = [&](const std::string& why) {
        std::fprintf(err, "skymenagerie: the settings were not saved: %s\n", why.c_str());
        std::fflush(err);
        return false;
    };
    // The file as it is now, so that what the player wrote in it meanwhile
    // is kept too.
    const FileRead r = ReadSettingsFile(file);
    std::string text;
    switch (r.state) {
        case FileState::Missing: text = FormatSettings(after); break;
        case FileState::Read:
            text = RewriteSettings(r.text, before, after);
            // Nothing to change: the file is not written at all.
            if (text == r.text) return true;
            break;
        case FileState::NotRegular:
        case FileState::TooLarge: return fail(PathText(file) + ": " + r.why);
        case FileState::Unreadable: {
            std::filesystem::path aside;
            std::error_code why;
            // The old file must be out of the way before a new one takes its name, or the player's
            // text would be lost. If it cannot be moved, nothing is written.
            if (!MoveAside(file, "unreadable", aside, why))
                return fail("cannot read " + PathText(file) + " (" + r.why + ") nor move it aside (" + why.message() +
                            ")");
            std::fprintf(err, "skymenagerie: cannot read the settings %s (%s); moved it aside as %s\n",
                         PathText(file).c_str(), r.why.c_str(), PathText(aside).c_str());
            std::fflush(err);
            text = FormatSettings(after);
            break;
        }
    }
    std::string problem;
    if (WriteFileAtomic(file, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &problem)) return true;
    std::fprintf(err, "skymenagerie: %s\n", problem.c_str());
    std::fflush(err);
    return false;
}

}  // namespace sky
