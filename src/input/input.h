// Keyboard, mouse, joystick, the per-pass control state, the keyboard
// commands and the menu pointer.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace sky {

struct KeyRead {
    bool taken = false;
    uint8_t code = 0;
};

// ---- keyboard and mouse ----
KeyRead ReadKey(Game& g);
void FlushKeyboard(Game& g);
// Both return what ended the wait: the key's character code, or kExtendedKey
// plus the scan code of a key without a character (Alt+Q is kExtendedKey +
// 10h), or 0 for a button.
constexpr uint16_t kExtendedKey = 0x100;
uint16_t WaitForAnyInput(Game& g);
uint16_t PressAnyKey(Game& g);
void InitMouse(Game& g);
void ReadMouse(Game& g);
void PlaceMouse(Game& g);
void ReadMousePresses(Game& g);
void ReadMouseMotion(Game& g);
void StepMouseSensitivity(Game& g, char key);
// Returns when the current effect has ended or a key was pressed.
void WaitEffectOrKey(Game& g);

// ---- joystick ----
void ReadJoystickPosition(Game& g, int16_t& x, int16_t& y);
uint8_t ReadJoystickButtons(Game& g);
void CalibrateJoystick(Game& g);
void ReadJoystickDirection(Game& g);
void PollJoystick(Game& g);

// ---- control polling and pointer ----
bool PollKeyboard(Game& g);  // true when the key was Escape
void ApplyFunctionKey(Game& g);
void MenuPass(Game& g);
// The flight's input in its two pieces around the quit and ending tests:
// FlightInputKeys clears the buttons and polls the keyboard (returns Escape);
// FlightInputFlush discards the other keys of the frame; FlightInputDevices
// reads joystick and mouse (the frame then steers and applies the function key).
bool FlightInputKeys(Game& g);
void FlightInputFlush(Game& g);
void FlightInputDevices(Game& g);
void MovePointer(Game& g);

struct MenuHotspot {
    int16_t x1, y1, x2, y2;
};
// Hotspot number 1..count counted from the end of the table, or 0.
uint16_t HitTest(const Game& g, const MenuHotspot* table, int count);
void ShowPointer(Game& g);
void DrawPointer(Game& g);
void HidePointer(Game& g);

}  // namespace sky
