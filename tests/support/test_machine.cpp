#include "test_machine.h"

#include <algorithm>
#include <string>

#include "platform/display.h"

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
    uint32_t t = clock % (24u * 360000u);
    return {uint8_t(t / 360000), uint8_t(t / 6000 % 60), uint8_t(t / 100 % 60), uint8_t(t % 100)};
}

void TestMachine::Idle() {
    if (++idles > idleLimit) throw WindowClosed{99};
    clock += idleStep;
    if (onIdle) onIdle(*this);
}

bool TestMachine::SetVideoMode(uint8_t mode) {
    modesSet.push_back(mode);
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

void TestMachine::MouseState(int16_t& x, int16_t& y, uint16_t& buttons) {
    mouseX = std::clamp(mouseX, rangeX[0], rangeX[1]);
    mouseY = std::clamp(mouseY, rangeY[0], rangeY[1]);
    x = mouseX;
    y = mouseY;
    buttons = mouseButtons;
}

void TestMachine::MouseSetPosition(int16_t x, int16_t y) {
    mouseX = std::clamp(x, rangeX[0], rangeX[1]);
    mouseY = std::clamp(y, rangeY[0], rangeY[1]);
}

uint16_t TestMachine::MousePresses(int button) {
    if (button < 0 || button > 2) return 0;
    uint16_t n = mousePresses[button];
    mousePresses[button] = 0;
    return n;
}

void TestMachine::MouseHorizontalRange(int16_t min, int16_t max) {
    rangeX[0] = std::min(min, max);
    rangeX[1] = std::max(min, max);
}

void TestMachine::MouseVerticalRange(int16_t min, int16_t max) {
    rangeY[0] = std::min(min, max);
    rangeY[1] = std::max(min, max);
}

void TestMachine::MouseMotion(int16_t& dx, int16_t& dy) {
    dx = motionX;
    dy = motionY;
    motionX = motionY = 0;
}

void TestMachine::MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) {
    sensitivity[0] = h, sensitivity[1] = v, sensitivity[2] = dbl;
}

void TestMachine::MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) {
    h = sensitivity[0], v = sensitivity[1], dbl = sensitivity[2];
}

}  // namespace sky::test
