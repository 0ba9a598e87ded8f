/*
 * Turns window keys, typed characters, mouse moves and pad buttons into console bytes or port
 * actions, and screens text files of pad mappings. Key presses and pad buttons come back as small
 * value records that the caller carries out, so nothing here touches a window or a queue.
 * WindowPointer holds the only state kept between calls, the last cursor position. The mapping
 * half runs as a chain: the file is read up to a size limit, split into lines, and each line is
 * tested for form and then for platform. Bad lines are reported and skipped without stopping the
 * rest.
 */
#include "host/window_input.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/mouse_driver.h"
#include "host/settings.h"
#include "platform/files.h"

namespace sky {
namespace {

// One console byte. The text of the same press is kept unless the caller asks to drop it, as the
// Ctrl letters do.
KeyAction Console(uint8_t byte, bool dropText = false) {
    return {PortAction::Console, {1, {byte, 0}, false}, dropText};
}
// An extended key in DOS form: a zero byte, then the scan code. The text is dropped, or keypad 8
// would move the cursor and also type a digit.
KeyAction Scan(uint8_t scan) { return {PortAction::Console, {2, {0, scan}, false}, true}; }
// A repeat turns into None, so holding Alt+Enter switches the screen once, yet its text is still
// dropped.
KeyAction Port(PortAction a, bool repeat) { return {repeat ? PortAction::None : a, {}, true}; }

// Keypad 1..9, 0 and the period as the cursor pad.
constexpr uint8_t kKeypadScans[] = {kScanEnd,  kScanDown, kScanPgDn, kScanLeft, kScanCentre, kScanRight,
                                    kScanHome, kScanUp,   kScanPgUp, kScanIns,  kScanDel};

}  // namespace

// The order of the tests is the precedence: the first match wins. The port's own combinations come
// first, then the player's bindings, then the fixed meanings.
KeyAction TranslateKey(const WindowKey& k, int keyCardScancode, const KeyBindings* bindings) {
    const int s = k.scancode;
    if ((s == kHidReturn || s == kHidKpEnter) && k.alt) return Port(PortAction::Fullscreen, k.repeat);
    // Tested before the bindings and before F12, so a key card set to either kind of key takes
    // that key over.
    if (s == keyCardScancode) return Port(PortAction::KeyCard, k.repeat);
    if (k.alt && k.letter == 'c') return Port(PortAction::CrtLook, k.repeat);
    // Alt with a letter keeps its meaning, bound or not: Alt+Q always leaves.
    if (const KeyBytes* bound = bindings && !(k.alt && k.letter) ? bindings->Find(s) : nullptr)
        return bound->screenshot ? Port(PortAction::Screenshot, k.repeat)
                                 : KeyAction{PortAction::Console, *bound, true};
    // Reached only when F12 is not bound; a binding for it has already returned its own bytes.
    if (s == kHidF12) return Port(PortAction::Screenshot, k.repeat);
    // A letter without Alt or Ctrl matches nothing here and falls through to the empty action, so
    // it arrives as text in the case the system gives it.
    if (k.letter >= 'a' && k.letter <= 'z') {
        // Alt is tested before Ctrl, so with both held the letter counts as an Alt key.
        if (k.alt) return Scan(AltLetterScan(k.letter));
        if (k.ctrl) return Console(uint8_t(k.letter - 'a' + 1), true);  // the control characters 01h..1Ah
    }
    // The table follows HID order, where 0 and the period come after 9. Keypad 8 is 96, and 96 -
    // 89 = 7 picks kScanUp. Keypad Enter, 88, lies just below the range and is handled in the
    // switch.
    if (s >= kHidKp1 && s <= kHidKpPeriod) return Scan(kKeypadScans[s - kHidKp1]);
    switch (s) {
        case kHidReturn:
        case kHidKpEnter: return Console(0x0D);
        case kHidEscape: return Console(0x1B);
        case kHidBackspace: return Console(0x08);
        case kHidTab: return k.shift ? Scan(kScanShiftTab) : Console(0x09);
        case kHidUp: return Scan(kScanUp);
        case kHidDown: return Scan(kScanDown);
        case kHidLeft: return Scan(kScanLeft);
        case kHidRight: return Scan(kScanRight);
        case kHidHome: return Scan(kScanHome);
        case kHidEnd: return Scan(kScanEnd);
        case kHidPageUp: return Scan(kScanPgUp);
        case kHidPageDown: return Scan(kScanPgDn);
        case kHidInsert: return Scan(kScanIns);
        case kHidDelete: return Scan(kScanDel);
        default: break;
    }
    // Relies on F1..F10 being consecutive in both numberings: F3 is 60, giving kScanF1 + 2. F11 is
    // outside the range and does nothing unless it is bound or is the key card.
    if (s >= kHidF1 && s <= kHidF10) return Scan(uint8_t(kScanF1 + (s - kHidF1)));
    // No action, with dropText false: the text of a printable key must still get through.
    return {};
}

int HidOfKeyCode(std::string_view code) {
    // The length check keeps longer names that start with "Key" out. "KeyC" gives 4 + 2 = 6.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return kHidA + (code[3] - 'A');
    // Digits 1 to 9 only: HID puts keypad 0 after 9, so "Numpad0" is in the table below.
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '1' && code[6] <= '9')
        return kHidKp1 + (code[6] - '1');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        // A character that is no digit sets 99, and any digit after it only makes the number
        // larger, so the range test below refuses the name. "F12" runs 1, 12 and gives 69.
        for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
        if (n >= 1 && n <= 12) return kHidF1 + n - 1;
    }
    struct Named {
        std::string_view code;
        int hid;
    };
    static constexpr Named kNamed[] = {
        {"Enter", kHidReturn},
        {"Escape", kHidEscape},
        {"Backspace", kHidBackspace},
        {"Tab", kHidTab},
        {"Insert", kHidInsert},
        {"Home", kHidHome},
        {"PageUp", kHidPageUp},
        {"Delete", kHidDelete},
        {"End", kHidEnd},
        {"PageDown", kHidPageDown},
        {"ArrowRight", kHidRight},
        {"ArrowLeft", kHidLeft},
        {"ArrowDown", kHidDown},
        {"ArrowUp", kHidUp},
        {"NumpadEnter", kHidKpEnter},
        {"Numpad0", kHidKp0},
        {"NumpadDecimal", kHidKpPeriod},
    };
    for (const Named& n : kNamed)
        if (code == n.code) return n.hid;
    return 0;
}

// Printable ASCII only. Control characters are refused because Enter, Tab and the like come
// through TranslateKey, and bytes from 80h up, such as the parts of a UTF-8 character, give 0.
uint8_t TypedByte(unsigned char c) { return c >= 0x20 && c < 0x7F ? c : 0; }

// Other buttons have no bit, so combining their 0 into a button state changes nothing.
uint16_t MouseButtonBit(int button) {
    switch (button) {
        case 1: return kMouseLeft;
        case 2: return kMouseMiddle;
        case 3: return kMouseRight;
        default: return 0;
    }
}

// Converts both end points to game pixels and subtracts, instead of scaling the window distance.
// Over a run of small moves in one view the steps then add up to last minus first, with no
// rounding lost on the way. Both points use the current view, which is why the position must be
// forgotten when the view changes.
void WindowPointer::Moved(const ViewRect& view, int wx, int wy, int& dx, int& dy) {
    dx = dy = 0;
    // With no known position the step stays 0, so a cursor coming back into the window does not
    // make the pointer jump.
    if (known_) {
        int ox, oy, nx, ny;
        WindowToGame(view, wx_, wy_, ox, oy);
        WindowToGame(view, wx, wy, nx, ny);
        dx = nx - ox;
        dy = ny - oy;
    }
    Placed(wx, wy);
}

// Recording the port's own placement makes a motion report for that same spot come out as a step
// of 0.
void WindowPointer::Placed(int wx, int wy) {
    known_ = true;
    wx_ = wx;
    wy_ = wy;
}

// Empty KeyBytes mean the button types nothing. Buttons whose meaning holds in a flight too are
// settled in the first switch; the d-pad waits until flight has been ruled out.
KeyBytes PadKey(PadButton b, PlayerActivity activity, bool buttonsRead) {
    auto scan = [](uint8_t s) { return KeyBytes{2, {0, s}, false}; };
    auto chr = [](uint8_t c) { return KeyBytes{1, {c, 0}, false}; };
    const bool question = activity == PlayerActivity::JoystickQuestion || activity == PlayerActivity::Question;
    switch (b) {
        case PadButton::Start: return chr(0x0D);
        case PadButton::Back: return chr(0x1B);
        // The throttle keys; in a pilot's name they would be typed.
        case PadButton::RightShoulder: return activity == PlayerActivity::NameEntry ? KeyBytes{} : chr('+');
        case PadButton::LeftShoulder: return activity == PlayerActivity::NameEntry ? KeyBytes{} : chr('-');
        case PadButton::A:
            // Where the game reads the stick's buttons itself, typing a key as well would make one
            // press act twice.
            if (buttonsRead || activity == PlayerActivity::Flight) return {};
            return chr(question ? 'y' : 0x0D);
        case PadButton::B:
            if (buttonsRead || activity == PlayerActivity::Flight) return {};
            return chr(question ? 'n' : 0x1B);
        default: break;
    }
    // In a flight the d-pad goes through DpadStick instead, so it must not also type cursor keys.
    if (activity == PlayerActivity::Flight) return {};
    switch (b) {
        case PadButton::DpadUp: return scan(kScanUp);
        case PadButton::DpadDown: return scan(kScanDown);
        case PadButton::DpadLeft: return scan(kScanLeft);
        case PadButton::DpadRight: return scan(kScanRight);
        default: return {};
    }
}

// Start, Back, A and B are left out, so a held button cannot answer one prompt after another.
bool PadRepeats(PadButton b) {
    return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
           b == PadButton::DpadRight || b == PadButton::LeftShoulder || b == PadButton::RightShoulder;
}

// Opposite directions held together cancel and leave the stick's own reading, as does an axis with
// nothing pressed. Up with right gives x = 255, y = 0.
void DpadStick(bool up, bool down, bool left, bool right, uint16_t& x, uint16_t& y) {
    if (left != right) x = left ? 0 : 255;
    if (up != down) y = up ? 0 : 255;
}

namespace {

// Whether a binding's value names a joystick button (b0), axis (a0, +a0,
// a0~) or hat (h0.1), or nothing (the element is not bound).
bool JoystickElement(std::string_view v) {
    if (v.empty()) return true;
    if (v[0] == '+' || v[0] == '-') v.remove_prefix(1);
    if (!v.empty() && v.back() == '~') v.remove_suffix(1);
    // The size test comes first: stripping the sign and the tilde may have left nothing, and v[0]
    // needs a character.
    if (v.size() < 2 || (v[0] != 'a' && v[0] != 'b' && v[0] != 'h')) return false;
    const std::string_view n = v.substr(1);
    const size_t dot = n.find('.');
    // A dot must be there for a hat and must be absent otherwise, so "h0" and "b0.1" both fail.
    if ((v[0] == 'h') != (dot != std::string_view::npos)) return false;
    auto digits = [](std::string_view d) {
        if (d.empty() || d.size() > 5) return false;
        for (char c : d)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // A hat needs digits on both sides of its first dot; "h0.1.2" fails because "1.2" is not all
    // digits.
    return dot == std::string_view::npos ? digits(n) : digits(n.substr(0, dot)) && digits(n.substr(dot + 1));
}

// The pad's buttons and axes as SDL names them in a mapping.
bool PadElementName(std::string_view k) {
    // Half axes such as "+leftx" are checked under the name of the whole axis.
    if (!k.empty() && (k[0] == '+' || k[0] == '-')) k.remove_prefix(1);
    static constexpr std::string_view kNames[] = {"a",
                                                  "b",
                                                  "x",
                                                  "y",
                                                  "back",
                                                  "guide",
                                                  "start",
                                                  "leftstick",
                                                  "rightstick",
                                                  "leftshoulder",
                                                  "rightshoulder",
                                                  "dpup",
                                                  "dpdown",
                                                  "dpleft",
                                                  "dpright",
                                                  "misc1",
                                                  "paddle1",
                                                  "paddle2",
                                                  "paddle3",
                                                  "paddle4",
                                                  "touchpad",
                                                  "leftx",
                                                  "lefty",
                                                  "rightx",
                                                  "righty",
                                                  "lefttrigger",
                                                  "righttrigger"};
    for (std::string_view n : kNames)
        if (k == n) return true;
    return false;
}

// Why a line of a mapping file cannot be a mapping; empty when it can.
std::string MappingFault(std::string_view l) {
    // Tested first because a C string ends at a NUL: whatever followed it would be lost without a
    // word.
    if (l.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (l.size() > kPadMappingMaxChars) return "longer than " + std::to_string(kPadMappingMaxChars) + " characters";
    const size_t comma = l.find(',');
    // Without a comma this is the whole line, so a bare GUID passes the next test and is caught by
    // the missing name.
    const std::string_view guid = l.substr(0, comma);
    bool hex = guid.size() == 32;
    for (char c : guid) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex && guid != "xinput") return "does not start with a pad's GUID (32 hex digits) and a comma";
    // The npos case is kept apart because npos + 1 wraps to 0 and would search from the start of
    // the line.
    const size_t comma2 = comma == std::string_view::npos ? comma : l.find(',', comma + 1);
    // Three ways to have no name: no comma at all, two commas in a row, or a line that ends at the
    // first comma.
    if (comma == std::string_view::npos || comma + 1 == comma2 || comma + 1 == l.size())
        return "has no name after the GUID";
    // The colon is looked for after the second comma, so one inside the pad's name does not pass
    // for a binding.
    if (comma2 == std::string_view::npos || l.find(':', comma2) == std::string_view::npos)
        return "has no bindings (\"a:b0\" and the like) after the name";
    // A binding of a button or axis SDL knows must name one of the stick's
    // (other fields, such as platform:, are SDL's business).
    for (size_t at = comma2 + 1; at < l.size();) {
        size_t end = l.find(',', at);
        if (end == std::string_view::npos) end = l.size();
        // A field without a colon is its own key, equal in size, and is skipped below. "leftx:a0"
        // splits into "leftx" and "a0".
        const std::string_view field = l.substr(at, end - at), key = field.substr(0, field.find(':'));
        if (key.size() < field.size() && PadElementName(key) && !JoystickElement(field.substr(key.size() + 1)))
            return "binding \"" + std::string(field) + "\" is not a button (b0), an axis (a0) or a hat (h0.1)";
        at = end + 1;
    }
    return {};
}

// The value of the line's "platform:" field, if it has one.
std::string_view PlatformOf(std::string_view l) {
    // The leading comma makes the match start at a field's beginning; the whole pattern is 10
    // characters, the offset added below.
    const size_t at = l.find(",platform:");
    if (at == std::string_view::npos) return {};
    const std::string_view rest = l.substr(at + 10);
    return rest.substr(0, rest.find(','));
}

}  // namespace

std::vector<PadMappingLine> ReadPadMappings(const std::filesystem::path& file, std::string_view platform,
                                            std::FILE* err) {
    const std::string name = PathText(file);
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Some systems open a folder as a stream without complaint, so that is asked separately. The
    // error_code form keeps the check from throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        std::fprintf(err, "skymenagerie: cannot read the pad mappings %s: %s\n", name.c_str(),
                     std::filesystem::is_directory(file, ec) ? "it is a folder" : std::strerror(errno));
        return {};
    }
    // One byte more than the limit is asked for, which tells a file of exactly the limit from a
    // longer one.
    std::string bytes(kPadMappingsMaxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kPadMappingsMaxBytes) {
        std::fprintf(err, "skymenagerie: %s: longer than %zu bytes; the rest is not read\n", name.c_str(),
                     kPadMappingsMaxBytes);
        bytes.resize(kPadMappingsMaxBytes);
    }
    return ParsePadMappings(bytes, name, platform, err);
}

std::vector<PadMappingLine> ParsePadMappings(std::string_view bytes, const std::string& name, std::string_view platform,
                                             std::FILE* err) {
    std::vector<PadMappingLine> out;
    // Counts blank and comment lines too, so a reported number matches what an editor shows.
    int number = 0;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view l = bytes.substr(start, end - start);
        // Moved on before any of the skips below, so each `continue` goes to the next line. A
        // newline at the end of the file adds no empty line.
        start = end + 1;
        ++number;
        // The carriage return goes before the blanks, so spaces in front of a Windows line ending
        // are trimmed as well.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
        if (l.empty() || l.front() == '#') continue;
        // Form is judged before platform, so a malformed line is reported even when it is meant
        // for another system.
        if (const std::string why = MappingFault(l); !why.empty()) {
            std::fprintf(err, "%s:%d: %s (ignored)\n", name.c_str(), number, why.c_str());
            continue;
        }
        const std::string_view p = PlatformOf(l);
        // A line without a platform field is kept for every system; otherwise the names must match
        // exactly, case included.
        if (!p.empty() && p != platform) continue;  // for another system
        // The text is copied because `l` only points into the caller's bytes.
        out.push_back({number, std::string(l)});
    }
    std::fflush(err);
    return out;
}

}  // namespace sky
