/*
 * Turns raw device motion and buttons into a pointer position, motion counters and press counts,
 * which the service calls read out. The Device methods write that state and the services read it,
 * and a read can change it: State ends a click, while Presses and Motion zero what they return.
 * Count does the scaling by sensitivity for both DeviceMove and DeviceCount, and outside Reset
 * each change of pointer or range ends in Clamp.
 */
#include "host/mouse_driver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace sky {

void MouseDriver::Reset() {
    xmin_ = 0, xmax_ = 319, ymin_ = 0, ymax_ = 199;
    x_ = 160, y_ = 100;
    std::fill(std::begin(presses_), std::end(presses_), 0);
    motionX_ = motionY_ = 0;
    scaleRestX_ = scaleRestY_ = pixelRestY_ = 0;
    sensH_ = sensV_ = sensDbl_ = 50;
}

void MouseDriver::State(int16_t& x, int16_t& y, uint16_t& buttons) {
    x = static_cast<int16_t>(x_);
    y = static_cast<int16_t>(y_);
    buttons = held_;
    held_ &= ~releaseAfterRead_;
    releaseAfterRead_ = 0;
}

void MouseDriver::SetPosition(int16_t x, int16_t y) { DevicePlace(x, y); }

uint16_t MouseDriver::Presses(int button) {
    if (button < 0 || button > 2) return 0;
    uint16_t n = presses_[button];
    presses_[button] = 0;
    return n;
}

void MouseDriver::HorizontalRange(int16_t min, int16_t max) {
    // Ordered here because std::clamp needs a low bound that is not above the high one: a call
    // with 300, 20 gives the range 20 to 300.
    xmin_ = std::min(min, max);
    xmax_ = std::max(min, max);
    Clamp();
}

void MouseDriver::VerticalRange(int16_t min, int16_t max) {
    ymin_ = std::min(min, max);
    ymax_ = std::max(min, max);
    Clamp();
}

void MouseDriver::Motion(int16_t& dx, int16_t& dy) {
    // Motion past 16 bits is lost: with 40000 collected the read gives 32767 and the counter still
    // goes to zero. The scaling remainders stay, so a fraction counts towards the next read.
    dx = Saturate(motionX_);
    dy = Saturate(motionY_);
    motionX_ = motionY_ = 0;
}

void MouseDriver::ForgetMotion() {
    motionX_ = motionY_ = 0;
    scaleRestX_ = scaleRestY_ = 0;
}

void MouseDriver::SetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) {
    auto keep = [](uint16_t s) { return static_cast<uint16_t>(std::clamp<int>(s, 1, 100)); };
    sensH_ = keep(h), sensV_ = keep(v), sensDbl_ = keep(dbl);
}

void MouseDriver::GetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) const {
    h = sensH_, v = sensV_, dbl = sensDbl_;
}

void MouseDriver::DeviceMove(int rawX, int rawY) {
    int32_t mx, my;
    Count(rawX, rawY, mx, my);
    x_ += mx;
    // The odd mickey is carried: 3 mickeys move 1 pixel and leave 1, and the next 3 make 4, which
    // move 2.
    int32_t vy = my + pixelRestY_;
    y_ += vy / 2;
    pixelRestY_ = vy % 2;
    Clamp();
}

void MouseDriver::DeviceCount(int rawX, int rawY) {
    int32_t mx, my;
    Count(rawX, rawY, mx, my);
}

void MouseDriver::DeviceShift(int dx, int dy) {
    x_ += std::clamp(dx, -100000, 100000);
    y_ += std::clamp(dy, -100000, 100000);
    Clamp();
}

int32_t MouseDriver::SpeedOf(uint16_t sensitivity) {
    // kSpeedOne times 2 to the power of a fifth, two fifths, ...: whole
    // numbers, so that every machine scales alike.
    static constexpr int32_t kFifths[5] = {4096, 4705, 5405, 6208, 7132};
    const int steps = static_cast<int>(std::clamp<uint16_t>(sensitivity, 1, 100)) - 50;
    // Rounds down for negative steps too, so that fifth stays within 0 to 4: sensitivity 47 is
    // step -3, whole -1 and fifth 2, and 5405 halved gives 2702.
    const int whole = steps >= 0 ? steps / 5 : -((-steps + 4) / 5), fifth = steps - whole * 5;
    int32_t speed = kFifths[fifth];
    speed = whole >= 0 ? speed << std::min(whole, 10) : speed >> std::min(-whole, 10);
    return std::clamp<int32_t>(speed, kSpeedOne / 16, kSpeedOne * 16);
}

void MouseDriver::Count(int rawX, int rawY, int32_t& mx, int32_t& my) {
    // Scale with the remainder carried, so slow motion is not lost.
    auto scale = [](int raw, uint16_t sens, int32_t& rest) {
        int64_t total = static_cast<int64_t>(raw) * SpeedOf(sens) + rest;
        // At speed 2702 one raw unit gives 0 mickeys and leaves 2702; the next makes 5404, so 1
        // mickey with 1308 left.
        rest = static_cast<int32_t>(total % kSpeedOne);
        return static_cast<int32_t>(std::clamp<int64_t>(total / kSpeedOne, -1000000, 1000000));
    };
    mx = scale(rawX, sensH_, scaleRestX_);
    my = scale(rawY, sensV_, scaleRestY_);
    motionX_ = std::clamp<int32_t>(motionX_ + mx, -1000000, 1000000);
    motionY_ = std::clamp<int32_t>(motionY_ + my, -1000000, 1000000);
}

void MouseDriver::DevicePlace(int x, int y) {
    x_ = x;
    y_ = y;
    pixelRestY_ = 0;
    Clamp();
}

void MouseDriver::DeviceButton(uint16_t button, bool down) {
    if (down) {
        if (!(held_ & button)) {
            for (int i = 0; i < 3; ++i)
                if (button & (1u << i)) ++presses_[i];
        }
        held_ |= button;
        // A real press outlasts the read that would have ended a click.
        releaseAfterRead_ &= ~button;
    } else {
        held_ &= ~button;
        releaseAfterRead_ &= ~button;
    }
}

void MouseDriver::DeviceClick(uint16_t button) {
    for (int i = 0; i < 3; ++i)
        if (button & (1u << i)) ++presses_[i];
    // A button the device already holds down stays held after the read.
    if (!(held_ & button)) releaseAfterRead_ |= button;
    held_ |= button;
}

void MouseDriver::Clamp() {
    x_ = std::clamp<int32_t>(x_, xmin_, xmax_);
    y_ = std::clamp<int32_t>(y_, ymin_, ymax_);
}

int16_t MouseDriver::Saturate(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace sky
