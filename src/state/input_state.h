// The control state and the devices' own state: keyboard, mouse, joystick,
// the flight's display switches.
#pragma once

#include <cstdint>

namespace sky {

// Direction codes: the keypad scan codes.
enum : uint8_t {
    kDirUpLeft = 0x47, kDirUp = 0x48, kDirUpRight = 0x49,
    kDirLeft = 0x4B, kDirCentre = 0x4C, kDirRight = 0x4D,
    kDirDownLeft = 0x4F, kDirDown = 0x50, kDirDownRight = 0x51,
};

struct PointerPos {
    int16_t x = 160, y = 100;
};

struct ControlState {
    uint8_t Direction = 0;
    uint8_t Button1 = 0;
    uint8_t Button2 = 0;
    uint8_t FunctionKey = 0;
    uint8_t LeftPresses = 0;
    uint8_t RightPresses = 0;
    PointerPos Pointer;
};

struct InputState {
    ControlState ctl;
    uint8_t MousePresent = 0;
    int16_t MotionThresholdX = 100;
    int16_t MotionThresholdY = 25;

    uint8_t JoystickEnabled = 0;
    int16_t JoyXmin = 0, JoyXmax = 0, JoyYmin = 0, JoyYmax = 0;  // JoystickRange
    uint16_t JoystickMargin = 24;

    uint8_t StatusBarSwitch = 0xFF;
    uint8_t BackdropSwitch = 0xFF;
    uint8_t SkyShadingSwitch = 0xFF;

    int16_t SavedCornerX = 0, SavedCornerY = 0;  // where HidePointer restores
};

}  // namespace sky
