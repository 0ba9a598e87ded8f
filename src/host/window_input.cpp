#include "host/window_input.h"

#include "host/mouse_driver.h"
#include "host/settings.h"

namespace sky {
namespace {

KeyAction Console(uint8_t byte, bool dropText = false) { return {PortAction::Console, {1, {byte, 0}, false}, dropText}; }
KeyAction Scan(uint8_t scan) { return {PortAction::Console, {2, {0, scan}, false}, true}; }
KeyAction Port(PortAction a, bool repeat) { return {repeat ? PortAction::None : a, {}, true}; }

// Keypad 1..9, 0 and the period as the cursor pad.
constexpr uint8_t kKeypadScans[] = {kScanEnd,  kScanDown, kScanPgDn,  kScanLeft, kScanCentre,
                                    kScanRight, kScanHome, kScanUp,   kScanPgUp, kScanIns, kScanDel};

}  // namespace

KeyAction TranslateKey(const WindowKey& k, int keyCardScancode, const KeyBindings* bindings) {
    const int s = k.scancode;
    if ((s == kHidReturn || s == kHidKpEnter) && k.alt) return Port(PortAction::Fullscreen, k.repeat);
    if (s == keyCardScancode) return Port(PortAction::KeyCard, k.repeat);
    if (k.alt && k.letter == 'c') return Port(PortAction::CrtLook, k.repeat);
    // Alt with a letter keeps its meaning, bound or not: Alt+Q always leaves.
    if (const KeyBytes* bound = bindings && !(k.alt && k.letter) ? bindings->Find(s) : nullptr)
        return bound->screenshot ? Port(PortAction::Screenshot, k.repeat) : KeyAction{PortAction::Console, *bound, true};
    if (s == kHidF12) return Port(PortAction::Screenshot, k.repeat);
    if (k.letter >= 'a' && k.letter <= 'z') {
        if (k.alt) return Scan(AltLetterScan(k.letter));
        if (k.ctrl) return Console(uint8_t(k.letter - 'a' + 1), true);  // the control characters 01h..1Ah
    }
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
    if (s >= kHidF1 && s <= kHidF10) return Scan(uint8_t(kScanF1 + (s - kHidF1)));
    return {};
}

int HidOfKeyCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return kHidA + (code[3] - 'A');
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '1' && code[6] <= '9')
        return kHidKp1 + (code[6] - '1');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
        if (n >= 1 && n <= 12) return kHidF1 + n - 1;
    }
    struct Named {
        std::string_view code;
        int hid;
    };
    static constexpr Named kNamed[] = {
        {"Enter", kHidReturn},     {"Escape", kHidEscape},       {"Backspace", kHidBackspace}, {"Tab", kHidTab},
        {"Insert", kHidInsert},    {"Home", kHidHome},           {"PageUp", kHidPageUp},       {"Delete", kHidDelete},
        {"End", kHidEnd},          {"PageDown", kHidPageDown},   {"ArrowRight", kHidRight},    {"ArrowLeft", kHidLeft},
        {"ArrowDown", kHidDown},   {"ArrowUp", kHidUp},          {"NumpadEnter", kHidKpEnter}, {"Numpad0", kHidKp0},
        {"NumpadDecimal", kHidKpPeriod},
    };
    for (const Named& n : kNamed)
        if (code == n.code) return n.hid;
    return 0;
}

uint8_t TypedByte(unsigned char c) { return c >= 0x20 && c < 0x7F ? c : 0; }

uint16_t MouseButtonBit(int button) {
    switch (button) {
        case 1: return kMouseLeft;
        case 2: return kMouseMiddle;
        case 3: return kMouseRight;
        default: return 0;
    }
}

void WindowPointer::Moved(const ViewRect& view, int wx, int wy, int& dx, int& dy) {
    dx = dy = 0;
    if (known_) {
        int ox, oy, nx, ny;
        WindowToGame(view, wx_, wy_, ox, oy);
        WindowToGame(view, wx, wy, nx, ny);
        dx = nx - ox;
        dy = ny - oy;
    }
    Placed(wx, wy);
}

void WindowPointer::Placed(int wx, int wy) {
    known_ = true;
    wx_ = wx;
    wy_ = wy;
}

KeyBytes PadKey(PadButton b, bool flight) {
    auto scan = [](uint8_t s) { return KeyBytes{2, {0, s}, false}; };
    auto chr = [](uint8_t c) { return KeyBytes{1, {c, 0}, false}; };
    switch (b) {
        case PadButton::Start: return chr(0x0D);
        case PadButton::Back: return chr(0x1B);
        case PadButton::RightShoulder: return chr('+');
        case PadButton::LeftShoulder: return chr('-');
        default: break;
    }
    if (flight) return {};
    switch (b) {
        case PadButton::DpadUp: return scan(kScanUp);
        case PadButton::DpadDown: return scan(kScanDown);
        case PadButton::DpadLeft: return scan(kScanLeft);
        case PadButton::DpadRight: return scan(kScanRight);
        default: return {};
    }
}

bool PadRepeats(PadButton b) {
    return b == PadButton::DpadUp || b == PadButton::DpadDown || b == PadButton::DpadLeft ||
           b == PadButton::DpadRight || b == PadButton::LeftShoulder || b == PadButton::RightShoulder;
}

void DpadStick(bool up, bool down, bool left, bool right, uint16_t& x, uint16_t& y) {
    if (left != right) x = left ? 0 : 255;
    if (up != down) y = up ? 0 : 255;
}

}  // namespace sky
