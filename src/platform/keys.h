// Keys as the DOS console delivers them: a character code, or 0 followed by
// the key's scan code for keys without a character.
#pragma once

#include <cstdint>
#include <string_view>

namespace sky {

// Scan codes of the keys without a character.
enum : uint8_t {
    kScanAltQ = 0x10,
    kScanShiftTab = 0x0F,
    kScanF1 = 0x3B,  // F1..F10 are 3Bh..44h
    kScanHome = 0x47,
    kScanUp = 0x48,
    kScanPgUp = 0x49,
    kScanLeft = 0x4B,
    kScanCentre = 0x4C,
    kScanRight = 0x4D,
    kScanEnd = 0x4F,
    kScanDown = 0x50,
    kScanPgDn = 0x51,
    kScanIns = 0x52,
    kScanDel = 0x53,
};

// What one key puts into the console queue: one byte, or 0 and a scan code.
// `screenshot` marks F12, which the port takes for itself.
struct KeyBytes {
    uint8_t count = 0;  // 0: no such key
    uint8_t bytes[2] = {0, 0};
    bool screenshot = false;
};

// A key by its script name: one printable character (case counts) or one of
// enter esc space backspace tab up down left right home end pgup pgdn centre
// ins del f1..f10 f12 alt+q.
KeyBytes KeyByName(std::string_view name);

// Alt with a letter: 0 and the letter key's scan code; 0 for anything else.
uint8_t AltLetterScan(char letter);

}  // namespace sky
