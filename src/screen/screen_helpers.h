// Small drawing and input shorthands of the menu screens: each sets the
// drawing state an operation needs, then calls it.
#pragma once

#include <cstdint>

#include "gfx/gfx.h"
#include "input/input.h"
#include "state/game.h"

namespace sky {

inline void BoxAt(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    g.gfx.DrawColour = colour;
    g.gfx.BoxRect = {x1, y1, x2, y2};
    FillBox(g);
}

inline void HLineAt(Game& g, int16_t x1, int16_t x2, int16_t y, uint8_t colour) {
    g.gfx.DrawColour = colour;
    g.gfx.BoxRect.x1 = x1;
    g.gfx.BoxRect.x2 = x2;
    g.gfx.Pen.y = y;
    DrawHLine(g);
}

inline void TextAt(Game& g, int16_t x, int16_t y, const char* text, uint8_t colour = 1) {
    g.gfx.DrawColour = colour;
    g.gfx.Pen = {x, y};
    DrawText(g, text);
}

inline void TextCentredAt(Game& g, int16_t x, int16_t y, const char* text, uint8_t colour = 1) {
    g.gfx.DrawColour = colour;
    g.gfx.Pen = {x, y};
    DrawTextCentred(g, text);
}

inline void ImageAt(Game& g, int16_t x, int16_t y, uint16_t bank, int image) {
    g.gfx.Pen = {x, y};
    DrawSprite(g, BankImage(g, bank, image));
}

// A press of a pointer-driven screen: Space, Enter or either mouse button.
inline bool AnyPress(const Game& g) {
    const ControlState& c = g.input.ctl;
    return c.Button1 || c.Button2 || c.LeftPresses || c.RightPresses;
}

inline void ClearButtons(Game& g) {
    g.input.ctl.Button1 = 0;
    g.input.ctl.Button2 = 0;
}

// The pace of the screens the original drew as fast as it could: one frame per
// tick of the DOS clock (18.2 a second). Idle alone is not enough, because a
// window event (a moving mouse) ends it before the tick.
inline void WaitNextTick(Game& g) {
    const TimeOfDay t = g.machine.GetTime();
    for (;;) {
        g.machine.Idle();
        const TimeOfDay u = g.machine.GetTime();
        if (u.hour != t.hour || u.minute != t.minute || u.second != t.second || u.hundredths != t.hundredths) return;
    }
}

// The input poll that ends a frame of an animated scene: true when the player
// cut the scene short.
inline bool ScenePressed(Game& g) {
    PollKeyboard(g);
    ReadJoystickDirection(g);
    ReadMouse(g);
    return g.input.ctl.Button1 || g.input.ctl.Button2;
}

}  // namespace sky
