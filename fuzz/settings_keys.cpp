// A settings file with key bindings, then keys typed through them: the input
// up to its first NUL byte is the file, every two bytes after it a key press
// in the window (the physical key, then as bits Alt, Ctrl, Shift, the
// system's repeat and whether the layout puts its letter on it). What the window makes of each press goes into
// the console queue and the game reads it as it reads keys.
#include <cstring>

#include "fuzz_game.h"
#include "host/settings.h"
#include "host/window_input.h"
#include "input/input.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textSize = nul ? static_cast<size_t>(nul - data) : size;
    Settings s;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(data), textSize), s, [](int, const std::string&) {});

    fuzz::FuzzGame f;
    // No one presses anything else: a command that waits (the joystick's
    // calibration) ends as a closed window would end it.
    f.machine.SetScript(Script{});
    try {
        for (size_t i = textSize + 1; i + 1 < size; i += 2) {
            WindowKey k;
            k.scancode = data[i];
            const uint8_t bits = data[i + 1];
            k.alt = bits & 1, k.ctrl = bits & 2, k.shift = bits & 4, k.repeat = bits & 8;
            // The letter a US layout puts on a letter key.
            if ((bits & 0x10) && k.scancode >= kHidA && k.scancode < kHidA + 26)
                k.letter = static_cast<char>('a' + k.scancode - kHidA);
            const KeyAction a = TranslateKey(k, s.keyCardKey, &s.bindings);
            if (a.action == PortAction::Console) f.machine.QueueKey(a.key, k.repeat);
            else if (a.action == PortAction::None && k.letter && !a.dropText)
                f.machine.QueueByte(TypedByte(static_cast<unsigned char>(k.shift ? k.letter - 32 : k.letter)),
                                    k.repeat);
            // The game reads the keys as its menus and the flight do.
            for (int n = 0; n < 8 && f.machine.KeysWaiting() > 0; ++n) {
                PollKeyboard(f.g);
                ApplyFunctionKey(f.g);
                ReadKey(f.g);
            }
        }
    } catch (const WindowClosed&) {
    }
    return 0;
}
