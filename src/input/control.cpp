// The keyboard commands, the function-key display switches, the menus' input
// pass, and the menu pointer: movement, hit test and drawing.
#include <algorithm>

#include "gfx/gfx.h"
#include "input/input.h"
#include "sound/sound.h"

namespace sky {

namespace {

// The commands of the keys with a character, after folding to upper case.
void KeyCommand(Game& g, uint8_t key) {
    ControlState& c = g.input.ctl;
    FlightState& f = g.flight;
    SoundState& s = g.sound;
    switch (key) {
        case ' ': c.Button1 = 1; break;
        case 0x0D:
            if (f.RollCounter == 0) c.Button2 = 1;
            break;
        case '*':
            if (f.RollCounter == 0) f.RollCounter = 1;
            break;
        case 'P':
            // The whole program stops until a key; that key does nothing else.
            PauseEffects(g);
            PauseMusic(g);
            g.machine.SetPaused(true);
            FlushKeyboard(g);
            for (KeyRead k; !k.taken;) {
                k = ReadKey(g);
                if (!k.taken) g.machine.Idle();
                // A key without a character is taken whole: its scan code
                // would otherwise be read next as a letter.
                else if (k.code == 0) ReadKey(g);
            }
            g.machine.SetPaused(false);
            ResumeEffects(g);
            ResumeMusic(g);
            break;
        case 'S':
            s.EffectsOn = uint8_t(~s.EffectsOn);
            s.EffectsOn ? ResumeEffects(g) : PauseEffects(g);
            break;
        case 'M':
            s.MusicOn = uint8_t(~s.MusicOn);
            s.MusicOn ? ResumeMusic(g) : PauseMusic(g);
            break;
        case '[':
            if (g.input.JoystickMargin > 2) g.input.JoystickMargin -= 2;
            g.machine.JoystickMarginChanged(g.input.JoystickMargin);
            break;
        case ']':
            if (g.input.JoystickMargin < 128) g.input.JoystickMargin += 2;
            g.machine.JoystickMarginChanged(g.input.JoystickMargin);
            break;
        case 'J': CalibrateJoystick(g); break;
        case ',':
        case '.': StepMouseSensitivity(g, char(key)); break;
        case '+': f.Throttle = int16_t(std::min(f.Throttle + 48, 1536)); break;
        case '-': f.Throttle = int16_t(std::max(f.Throttle - 48, 0)); break;
        case '^':
            f.Bombs = 8;
            f.Health = 50;
            break;
        default: break;
    }
}

bool MovesLeft(uint8_t d) { return d == kDirUpLeft || d == kDirDownLeft || d == kDirLeft; }
bool MovesRight(uint8_t d) { return d == kDirUpRight || d == kDirDownRight || d == kDirRight; }
bool MovesUp(uint8_t d) { return d == kDirUpLeft || d == kDirUpRight || d == kDirUp; }
bool MovesDown(uint8_t d) { return d == kDirDownLeft || d == kDirDownRight || d == kDirDown; }

}  // namespace

bool PollKeyboard(Game& g) {
    ControlState& c = g.input.ctl;
    c.Direction = 0;
    c.FunctionKey = 0;
    const KeyRead k = ReadKey(g);
    if (!k.taken) return false;
    if (k.code == 0) {
        // A key without a character: its scan code is the second half.
        const uint8_t scan = ReadKey(g).code;
        if (scan > 0x44)
            c.Direction = scan;
        else if (scan >= 0x3B)
            c.FunctionKey = scan;
        else if (scan == 0x10)
            g.shell.QuitRequested = 1;
        return false;
    }
    if (k.code == 0x1B) return true;
    KeyCommand(g, k.code >= 0x61 ? uint8_t(k.code & ~0x20) : k.code);
    return false;
}

void ApplyFunctionKey(Game& g) {
    InputState& in = g.input;
    switch (in.ctl.FunctionKey) {
        case 0x3B: in.StatusBarSwitch = uint8_t(~in.StatusBarSwitch); break;
        case 0x3C: in.BackdropSwitch = uint8_t(~in.BackdropSwitch); break;
        case 0x3D: in.SkyShadingSwitch = uint8_t(~in.SkyShadingSwitch); break;
        default: break;
    }
}

void MenuPass(Game& g) {
    ControlState& c = g.input.ctl;
    // The keyboard clears the direction before it reads a key: what the stick
    // registers in this pass stands unless a key gives a direction of its own.
    c.Direction = 0;
    ReadJoystickDirection(g);
    const uint8_t stick = c.Direction;
    ReadMouse(g);
    c.Button1 = 0;
    c.Button2 = 0;
    ReadMousePresses(g);
    PollKeyboard(g);
    if (c.Direction == 0) c.Direction = stick;
    MovePointer(g);
}

void MovePointer(Game& g) {
    ControlState& c = g.input.ctl;
    // The bounds are tested on the position as unsigned numbers.
    const uint16_t x = uint16_t(c.Pointer.x), y = uint16_t(c.Pointer.y);
    const uint8_t d = c.Direction;
    if (MovesLeft(d) && x > 18) c.Pointer.x = int16_t(x - 8);
    if (MovesRight(d) && x <= 302) c.Pointer.x = int16_t(x + 8);
    if (MovesUp(d) && y > 18) c.Pointer.y = int16_t(y - 8);
    if (MovesDown(d) && y <= 182) c.Pointer.y = int16_t(y + 8);
    PlaceMouse(g);
}

uint16_t HitTest(const Game& g, const MenuHotspot* table, int count) {
    const PointerPos p = g.input.ctl.Pointer;
    for (int i = 0; i < count; ++i) {
        const MenuHotspot& h = table[i];
        if (h.x1 <= p.x && p.x <= h.x2 && h.y1 <= p.y && p.y <= h.y2) return uint16_t(count - i);
    }
    return 0;
}

void ShowPointer(Game& g) {
    const PointerPos p = g.input.ctl.Pointer;
    g.gfx.BoxRect = {int16_t(p.x - 6), int16_t(p.y - 6), int16_t(p.x + 6), int16_t(p.y + 6)};
    g.input.SavedCornerX = int16_t(p.x - 6);
    g.input.SavedCornerY = int16_t(p.y - 6);
    SaveBlock(g);
}

void DrawPointer(Game& g) {
    g.gfx.Pen = {g.input.ctl.Pointer.x, g.input.ctl.Pointer.y};
    DrawSprite(g, BankImage(g, kBankMenuArt, 0));
}

void HidePointer(Game& g) {
    g.gfx.Pen = {g.input.SavedCornerX, g.input.SavedCornerY};
    RestoreBlock(g);
}

}  // namespace sky
