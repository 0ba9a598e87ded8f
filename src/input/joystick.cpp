// The analogue joystick: readings, calibration of the resting range, and the
// dead zone that turns a deflection into a direction.
#include "input/input.h"

namespace sky {

namespace {
bool ButtonPressed(uint8_t s) { return s == 0xE0 || s == 0xD0 || s == 0xC0; }
}  // namespace

void ReadJoystickPosition(Game& g, int16_t& x, int16_t& y) {
    uint16_t ux, uy;
    g.machine.JoystickPosition(ux, uy);
    x = int16_t(ux);
    y = int16_t(uy);
}

uint8_t ReadJoystickButtons(Game& g) { return g.machine.JoystickSwitches(); }

void CalibrateJoystick(Game& g) {
    InputState& in = g.input;
    in.JoyXmax = -100, in.JoyYmax = -100, in.JoyXmin = 100, in.JoyYmin = 100;
    FlushKeyboard(g);
    for (;;) {
        int16_t x, y;
        ReadJoystickPosition(g, x, y);
        x &= 0xFF;
        y &= 0xFF;
        if (x >= in.JoyXmax) in.JoyXmax = x;
        if (x <= in.JoyXmin) in.JoyXmin = x;
        if (y >= in.JoyYmax) in.JoyYmax = y;
        if (y <= in.JoyYmin) in.JoyYmin = y;
        if (ButtonPressed(ReadJoystickButtons(g))) return;
        const KeyRead k = ReadKey(g);
        if (k.code) return;
        if (!k.taken) g.machine.Idle();
    }
}

void ReadJoystickDirection(Game& g) {
    InputState& in = g.input;
    // A stick the player chose not to use is not read: attached but never
    // calibrated, its resting position would steer the menu pointer.
    if (!in.JoystickEnabled) return;
    int16_t x, y;
    ReadJoystickPosition(g, x, y);
    const int m = in.JoystickMargin;
    uint8_t& d = in.ctl.Direction;
    if (x - m >= in.JoyXmax)
        d = kDirRight;
    else if (x + m <= in.JoyXmin)
        d = kDirLeft;
    if (y - m >= in.JoyYmax)
        d = d == kDirLeft ? kDirDownLeft : d == kDirRight ? kDirDownRight : kDirDown;
    else if (y + m <= in.JoyYmin)
        d = d == kDirLeft ? kDirUpLeft : d == kDirRight ? kDirUpRight : kDirUp;
}

void PollJoystick(Game& g) {
    if (!g.input.JoystickEnabled) return;
    ReadJoystickDirection(g);
    const uint8_t s = ReadJoystickButtons(g);
    FlightState& f = g.flight;
    if (s == 0xC0) {
        // Both buttons: a half roll, unless a manoeuvre is already running.
        if (f.RollCounter == 0 && f.ReversalA == 0 && f.ReversalB == 0) f.RollCounter = 1;
    } else if (s == 0xE0) {
        g.input.ctl.Button1 = 1;
    } else if (s == 0xD0) {
        g.input.ctl.Button2 = 1;
    }
}

}  // namespace sky
