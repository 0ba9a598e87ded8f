// The mouse driver as the game used it (interrupt 33h services 0, 3, 4, 5, 7,
// 8, 0Bh, 1Ah, 1Bh), kept apart from where the motion comes from: the SDL
// window or a script feeds the device side, the game calls the services.
#pragma once

#include <cstdint>

namespace sky {

enum : uint16_t { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };

class MouseDriver {
public:
    // ---- driver services ----
    // Service 0: ranges to the whole screen, pointer to its centre, counters
    // and press counts cleared, sensitivity back to 50, 50, 50.
    void Reset();
    // Service 3. A button pressed by a click is reported held by this one read
    // and released afterwards.
    void State(int16_t& x, int16_t& y, uint16_t& buttons);
    void SetPosition(int16_t x, int16_t y);                              // service 4, clamped to the ranges
    uint16_t Presses(int button);                                        // service 5: 0 left, 1 right, 2 middle
    void HorizontalRange(int16_t min, int16_t max);                      // service 7
    void VerticalRange(int16_t min, int16_t max);                        // service 8
    void Motion(int16_t& dx, int16_t& dy);                               // service 0Bh: since the last read
    void SetSensitivity(uint16_t h, uint16_t v, uint16_t dbl);           // 1Ah, each kept in 1..100
    void GetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) const;  // 1Bh

    // How fast a sensitivity makes the mouse, in 4096ths: 4096 (one mickey a
    // unit) at 50, and every step of the "," and "." keys 15 % slower or
    // faster (five steps halve or double it), from a sixteenth to 16 times.
    static constexpr int32_t kSpeedOne = 4096;
    static int32_t SpeedOf(uint16_t sensitivity);

    // ---- the device side ----
    // Relative motion in raw device units. The sensitivity scales it into
    // mickeys by SpeedOf; the motion counters collect the mickeys and the
    // pointer moves one pixel per mickey horizontally and one per two mickeys
    // vertically, as DOS drivers do by default.
    void DeviceMove(int rawX, int rawY);
    // The motion counters alone, and the pointer alone by screen pixels: the
    // window's pointer follows the system cursor in the menus.
    void DeviceCount(int rawX, int rawY);
    void DeviceShift(int dx, int dy);
    void Position(int& x, int& y) const { x = x_, y = y_; }
    // The pointer put at a screen position (clamped), without motion.
    void DevicePlace(int x, int y);
    void DeviceButton(uint16_t button, bool down);
    // Down and up as one press: the next State read still sees it held.
    void DeviceClick(uint16_t button);

    // The motion counters start again from nothing: motion made while the
    // mouse pointed in the menus is no steering command for the flight.
    void ForgetMotion();

    // A click whose press the game has not read yet.
    bool ClickPending() const { return releaseAfterRead_ != 0; }

private:
    void Clamp();
    // Raw units into mickeys (by the sensitivity) onto the motion counters.
    void Count(int rawX, int rawY, int32_t& mx, int32_t& my);
    static int16_t Saturate(int32_t v);
    int32_t x_ = 160, y_ = 100;
    int16_t xmin_ = 0, xmax_ = 319, ymin_ = 0, ymax_ = 199;
    uint16_t held_ = 0, releaseAfterRead_ = 0;
    uint16_t presses_[3] = {0, 0, 0};
    int32_t motionX_ = 0, motionY_ = 0;
    int32_t scaleRestX_ = 0, scaleRestY_ = 0, pixelRestY_ = 0;
    uint16_t sensH_ = 50, sensV_ = 50, sensDbl_ = 50;
};

}  // namespace sky
