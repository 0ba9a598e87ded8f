// The DOS console keys, the waits for any input, and the mouse driver.
#include <algorithm>

#include "gfx/gfx.h"
#include "input/input.h"

namespace sky {

// Direction is cleared even when no key is waiting, so a direction has to be set after this call
// to last. A result with taken true and code 0 is the first half of a key without a character; its
// scan code comes from the next call.
KeyRead ReadKey(Game& g) {
    g.input.ctl.Direction = 0;
    const int k = g.machine.ReadConsoleKey();
    if (k < 0) return {};
    return {true, uint8_t(k)};
}

void FlushKeyboard(Game& g) {
    g.machine.FlushConsole();
    g.machine.ReadConsoleKey();
}

// Alt+Q takes two passes: the 0 byte sets extended, then 10h returns as 110h. A joystick or mouse
// button leaves ended at 0.
uint16_t WaitForAnyInput(Game& g) {
    ControlState& c = g.input.ctl;
    FlushKeyboard(g);
    uint16_t ended = 0;
    bool extended = false;  // the byte before was the 0 of a key without a character
    for (;;) {
        if (g.input.JoystickEnabled) {
            const uint8_t s = ReadJoystickButtons(g);
            if (s == 0xE0 || s == 0xD0 || s == 0xC0) break;
        }
        // Button flags left set by an earlier poll end the wait at once.
        if (g.input.MousePresent) {
            ReadMouse(g);
            if (c.Button1 || c.Button2) break;
        }
        const KeyRead k = ReadKey(g);
        if (k.code) {
            ended = uint16_t(extended ? kExtendedKey + k.code : k.code);
            break;
        }
        // Idle is skipped after the 0 byte, so the scan code is fetched at once.
        if (k.taken) extended = true;
        else g.machine.Idle();
    }
    // Clearing both flags keeps the press that ended the wait from also counting as a button in
    // later code.
    c.Button1 = 0;
    c.Button2 = 0;
    return ended;
}

uint16_t PressAnyKey(Game& g) {
    g.gfx.DrawColour = 1;
    g.gfx.Pen.x = 164;
    DrawTextCentred(g, "Press any key to continue.");
    PresentFrame(g);
    // Keys typed before the prompt was presented are thrown away, so they cannot dismiss it
    // unseen.
    FlushKeyboard(g);
    return WaitForAnyInput(g);
}

void InitMouse(Game& g) {
    // The flag stays 0 until the driver has answered the reset, and the other mouse routines here
    // do nothing while it is 0.
    g.input.MousePresent = 0;
    if (!g.machine.MouseDriverInstalled()) return;
    if (g.machine.MouseReset() == 0) return;
    g.machine.MouseHorizontalRange(10, 310);
    g.machine.MouseVerticalRange(10, 190);
    g.input.MousePresent = 1;
}

// Button flags are only ever set here, never cleared, so the caller must zero them between polls
// as FlightInputKeys does.
void ReadMouse(Game& g) {
    if (!g.input.MousePresent) return;
    ControlState& c = g.input.ctl;
    int16_t x, y;
    uint16_t buttons;
    g.machine.MouseState(x, y, buttons);
    c.Pointer = {x, y};
    const bool left = buttons & 1, other = buttons & 6;  // right or middle
    if (left) {
        // Both buttons start the half roll instead of firing.
        if (other && g.flight.RollCounter == 0) {
            g.flight.RollCounter = 1;
            return;
        }
        c.Button1 = 1;
    }
    if (other && g.flight.RollCounter == 0) c.Button2 = 1;
}

void PlaceMouse(Game& g) {
    if (g.input.MousePresent) g.machine.MouseSetPosition(g.input.ctl.Pointer.x, g.input.ctl.Pointer.y);
}

void ReadMousePresses(Game& g) {
    ControlState& c = g.input.ctl;
    c.LeftPresses = 0;
    c.RightPresses = 0;
    if (!g.input.MousePresent) return;
    c.LeftPresses = uint8_t(g.machine.MousePresses(0));
    c.RightPresses = uint8_t(g.machine.MousePresses(1));
}

void ReadMouseMotion(Game& g) {
    if (!g.input.MousePresent) return;
    int16_t dx, dy;
    g.machine.MouseMotion(dx, dy);
    // Motion below the thresholds leaves the direction found by the keyboard or stick. A vertical
    // move joins a plain left or right already there, so left plus down gives kDirDownLeft;
    // otherwise it replaces the direction.
    uint8_t& d = g.input.ctl.Direction;
    if (dx >= g.input.MotionThresholdX) d = kDirRight;
    if (-dx >= g.input.MotionThresholdX) d = kDirLeft;
    if (dy >= g.input.MotionThresholdY)
        d = d == kDirLeft ? kDirDownLeft : d == kDirRight ? kDirDownRight : kDirDown;
    else if (-dy >= g.input.MotionThresholdY)
        d = d == kDirLeft ? kDirUpLeft : d == kDirRight ? kDirUpRight : kDirUp;
}

void StepMouseSensitivity(Game& g, char key) {
    if (!g.input.MousePresent) return;
    const int delta = key == ',' ? -1 : 1;
    uint16_t v[3];
    g.machine.MouseGetSensitivity(v[0], v[1], v[2]);
    // Each value is clamped on its own: with a comma, 1, 50, 100 becomes 1, 49, 99.
    for (uint16_t& s : v) s = uint16_t(std::clamp(int(s) + delta, 1, 100));
    g.machine.MouseSetSensitivity(v[0], v[1], v[2]);
}

}  // namespace sky
