/*
 * Turns key names, and letters held with Alt, into the codes a DOS console read would give.
 * KeyByName takes a one-character name as it stands, looks a longer one up in lower case in a
 * table, and works out the function keys last; a name that matches nothing gives a count of 0.
 */
#include "platform/keys.h"

#include <cctype>
#include <string>

namespace sky {
namespace {

KeyBytes Char(uint8_t c) { return KeyBytes{1, {c, 0}, false}; }
KeyBytes Scan(uint8_t s) { return KeyBytes{2, {0, s}, false}; }

struct NamedKey {
    std::string_view name;
    KeyBytes key;
};

const NamedKey kNamed[] = {
    {"enter", Char(0x0D)},      {"esc", Char(0x1B)},        {"space", Char(0x20)},
    {"backspace", Char(0x08)},  {"tab", Char(0x09)},        {"up", Scan(kScanUp)},
    {"down", Scan(kScanDown)},  {"left", Scan(kScanLeft)},  {"right", Scan(kScanRight)},
    {"home", Scan(kScanHome)},  {"end", Scan(kScanEnd)},    {"pgup", Scan(kScanPgUp)},
    {"pgdn", Scan(kScanPgDn)},  {"centre", Scan(kScanCentre)}, {"ins", Scan(kScanIns)},
    {"del", Scan(kScanDel)},    {"alt+q", Scan(kScanAltQ)},
};

}  // namespace

KeyBytes KeyByName(std::string_view name) {
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        // Space and control characters fail this test, so a space must be written as "space".
        return c > 0x20 && c < 0x7F ? Char(c) : KeyBytes{};
    }
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedKey& k : kNamed)
        if (lower == k.name) return k.key;
    // F12 sends the game no bytes; only the flag tells it from an unknown name.
    if (lower == "f12") return KeyBytes{0, {0, 0}, true};
    if (lower.size() >= 2 && lower[0] == 'f') {
        std::string_view digits = std::string_view(lower).substr(1);
        if (digits == "10") return Scan(kScanF1 + 9);
        // "f3" gives 3Bh + 2 = 3Dh.
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return Scan(kScanF1 + (digits[0] - '1'));
    }
    return KeyBytes{};
}

uint8_t AltLetterScan(char letter) {
    static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    // Codes run on along a row: D, third in the second row, is 1Eh + 2 = 20h.
    static constexpr uint8_t kFirst[] = {0x10, 0x1E, 0x2C};
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (int r = 0; r < 3; ++r) {
        size_t i = kRows[r].find(c);
        if (i != std::string_view::npos) return static_cast<uint8_t>(kFirst[r] + i);
    }
    return 0;
}

}  // namespace sky
