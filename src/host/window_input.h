// The window's keyboard, mouse and game pad in the machine's terms, kept apart
// from SDL so that every rule can be tested: the SDL machine describes what
// happened in the types below and carries out what comes back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/display.h"
#include "platform/keys.h"
#include "platform/machine.h"

namespace sky {

// Physical keys by their USB HID usage numbers, which SDL uses as its
// scancodes (the SDL machine checks that they agree).
constexpr int kHidA = 4;  // A..Z are 4..29
constexpr int kHidReturn = 40, kHidEscape = 41, kHidBackspace = 42, kHidTab = 43;
constexpr int kHidF1 = 58, kHidF10 = 67, kHidF11 = 68, kHidF12 = 69;  // F1..F12 are 58..69
constexpr int kHidInsert = 73, kHidHome = 74, kHidPageUp = 75, kHidDelete = 76, kHidEnd = 77, kHidPageDown = 78;
constexpr int kHidRight = 79, kHidLeft = 80, kHidDown = 81, kHidUp = 82;
constexpr int kHidKpEnter = 88;
constexpr int kHidKp1 = 89;  // keypad 1..9 are 89..97
constexpr int kHidKp0 = 98, kHidKpPeriod = 99;

// One key press in the window.
struct WindowKey {
    int scancode = 0;  // the physical key (HID number)
    char letter = 0;   // the letter the keyboard layout puts on it, 'a'..'z', else 0
    bool alt = false, ctrl = false, shift = false;
    bool repeat = false;  // the system's key repeat, not a press
};

enum class PortAction : uint8_t {
    None,        // nothing here: a printable key arrives as text
    Console,     // `key` goes into the console queue
    Fullscreen,  // Alt+Enter
    Screenshot,  // F12
    KeyCard,     // the key card (F11 unless set otherwise)
    CrtLook,     // Alt+C: the next look of the picture
};

struct KeyAction {
    PortAction action = PortAction::None;
    KeyBytes key;
    // The system also sends this press as text (the keypad's digit, Alt's or
    // Ctrl's letter): that text is not typed.
    bool dropText = false;
};

class KeyBindings;

// What a key press does. The keypad is the cursor pad whatever NumLock says.
// A key the player bound gives its game key whatever Shift and Ctrl say;
// Alt+Enter, Alt+C, the key card's key and Alt with a letter (Alt+Q) keep
// their own.
KeyAction TranslateKey(const WindowKey& k, int keyCardScancode = kHidF11, const KeyBindings* bindings = nullptr);

// The physical key a browser names by its KeyboardEvent.code ("KeyA",
// "Numpad8", "ArrowUp", ...), as its HID number; 0 for a key the console's
// translation does not know (it may still type a character).
int HidOfKeyCode(std::string_view code);

// A character of the system's text input as the console byte it types; 0 for
// what a DOS keyboard could not type.
uint8_t TypedByte(unsigned char c);

// SDL's mouse button numbers (1 left, 2 middle, 3 right) as the driver's bits.
uint16_t MouseButtonBit(int button);

// The menu pointer follows the mouse by its motion, from wherever the game
// last put it, so keys, the stick and the game's own placing are never undone.
class WindowPointer {
public:
    // The system cursor is now at window position (wx, wy): the game pixels it
    // moved since the last position known, or nothing after Forget.
    void Moved(const ViewRect& view, int wx, int wy, int& dx, int& dy);
    // The cursor was put at (wx, wy) by the port itself.
    void Placed(int wx, int wy);
    // The last position no longer counts (the cursor left the window, the view
    // changed, the mouse was captured or freed).
    void Forget() { known_ = false; }

private:
    bool known_ = false;
    int wx_ = 0, wy_ = 0;
};

// ---- game pads ----

enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

// The console key a pad button types while the player does `activity`:
// Start Enter, Back Esc, the shoulders the throttle keys (not in a pilot's
// name, which would take them as letters); the d-pad the cursor keys (not in
// a flight, where it is the stick). A and B are the stick's buttons; where
// the game does not read those (`buttonsRead` false: not since it last
// showed a frame) A answers y at a question and B n, and elsewhere outside a
// flight A chooses as Enter does and B is Esc.
KeyBytes PadKey(PadButton b, PlayerActivity activity, bool buttonsRead);
// The pad buttons that repeat while held, as keys do.
bool PadRepeats(PadButton b);

// The stick's readings (0..255, 128 at rest) with the d-pad pressed in a
// flight: a pressed direction is the stick pushed all the way.
void DpadStick(bool up, bool down, bool left, bool right, uint16_t& x, uint16_t& y);

// ---- pad mappings ----

// One line of a pad mapping file worth handing to SDL, and where it stood.
struct PadMappingLine {
    int line = 0;
    std::string text;
};

// The file's bytes are read no further than this, its lines no longer than
// the other.
constexpr size_t kPadMappingsMaxBytes = 8u << 20, kPadMappingMaxChars = 4096;

// Reads a file of pad mappings in SDL's format, one "GUID,name,binding,..."
// a line (blank lines and lines starting with "#" are comments), as a
// stranger's file: each line that cannot be a mapping is reported on `err`
// as "FILE:LINE: why (ignored)", and a line for another system than
// `platform` (its "platform:" field) is passed over. The rest comes back for
// SDL to judge. A file that cannot be read is reported and gives nothing.
std::vector<PadMappingLine> ReadPadMappings(const std::filesystem::path& file, std::string_view platform,
                                            std::FILE* err);
// The same for the file's bytes, reported under the file's `name`.
std::vector<PadMappingLine> ParsePadMappings(std::string_view bytes, const std::string& name, std::string_view platform,
                                             std::FILE* err);

}  // namespace sky
