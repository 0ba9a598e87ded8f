/*
 * Plays the machine from memory: keys and time come from fields the test sets, and output is kept
 * for it to read. SetVideoMode, Present and CaptureRgb form a chain: the last mode asked for is
 * stored with each frame and later decides how its pixels become RGB.
 */
#include "test_machine.h"

#include <algorithm>
#include <string>

#include "host/display.h"

namespace sky::test {

void TestMachine::PushText(const std::string& text) {
    for (char c : text) keys.push_back(uint8_t(c));
}

int TestMachine::ReadConsoleKey() {
    if (keys.empty()) return -1;
    int k = keys.front();
    keys.pop_front();
    return k;
}

TimeOfDay TestMachine::GetTime() {
    // Wraps at midnight (8,640,000 hundredths) without changing clock; 4,326,105 gives
    // 12:01:01.05.
    uint32_t t = clock % (24u * 360000u);
    return {uint8_t(t / 360000), uint8_t(t / 6000 % 60), uint8_t(t / 100 % 60), uint8_t(t % 100)};
}

void TestMachine::Idle() {
    // Throws before the clock moves or the hook runs: with a limit of 3, the fourth call ends the
    // run.
    if (++idles > idleLimit) throw WindowClosed{99};
    clock += idleStep;
    if (onIdle) onIdle(*this);
}

bool TestMachine::SetVideoMode(uint8_t mode) {
    modesSet.push_back(mode);
    // A refused mode has still been recorded, and text mode succeeds even when setModeWorks is
    // false.
    return setModeWorks || mode == kModeText;
}

void TestMachine::SetVgaPalette(const uint8_t* rgb, int first, int count) {
    for (int i = 0; i < count && first + i < 256; ++i)
        for (int c = 0; c < 3; ++c) vgaPalette[(first + i) * 3 + c] = rgb[i * 3 + c];
}

void TestMachine::SetEgaPaletteRegister(int reg, uint8_t value) {
    if (reg >= 0 && reg < 16) egaRegisters[reg] = value;
}

void TestMachine::Present(const uint8_t* frame) {
    Frame f;
    f.mode = modesSet.empty() ? 0 : modesSet.back();
    std::copy(frame, frame + f.pixels.size(), f.pixels.begin());
    frames.push_back(f);
}

void TestMachine::CaptureRgb(uint8_t* rgb) {
    if (frames.empty()) {
        std::fill(rgb, rgb + 320 * 200 * 3, 0);
        return;
    }
    // The colours the real machines show (platform/display.h).
    const Frame& f = frames.back();
    // Frames hold no palette, so the colours are those set now, not those at the time of Present.
    for (size_t i = 0; i < f.pixels.size(); ++i) {
        uint32_t c;
        if (f.mode == kModeEga) {
            c = EgaRegisterColour(egaRegisters[f.pixels[i] & 15]);
        } else {
            const uint8_t* p = &vgaPalette[f.pixels[i] * 3];
            c = uint32_t{VgaLevel(p[0])} << 16 | uint32_t{VgaLevel(p[1])} << 8 | VgaLevel(p[2]);
        }
        rgb[i * 3] = uint8_t(c >> 16), rgb[i * 3 + 1] = uint8_t(c >> 8), rgb[i * 3 + 2] = uint8_t(c);
    }
}

int TestMachine::MouseReset() {
    if (mouseResetStatus != 0) mouse.Reset();
    return mouseResetStatus;
}

std::pair<int, int> TestMachine::MousePosition() {
    int16_t x, y;
    uint16_t buttons;
    mouse.State(x, y, buttons);
    return {x, y};
}

}  // namespace sky::test
