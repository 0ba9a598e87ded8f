// The port's key card: the keys of the screen in use, drawn over the picture
// in the window only (the game's frames, screenshots and traces never see it),
// and the window title that tells a new player how to call it up.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/machine.h"

namespace sky {

struct KeyCardLine {
    const char* keys;  // null: a heading
    const char* meaning;
};

// The card's lines for what the player is doing, the game pad's included.
std::span<const KeyCardLine> KeyCardLines(PlayerActivity activity);

// Draws the card over a 320 x 200 picture of 0x00RRGGBB pixels: the picture
// darkened, the card's box, its lines, and how to put it away.
void DrawKeyCard(uint32_t* pixels, PlayerActivity activity, const std::string& cardKey);

// A notice of the port's (the pause, a setting changed by a key, where a
// screenshot went) along the bottom of a 320 x 200 picture of 0x00RRGGBB
// pixels: one line on a dark band; a text too long for it keeps its end.
void DrawNotice(uint32_t* pixels, const std::string& text);

// The notices of the settings the keys change.
std::string MouseSpeedNotice(uint16_t sensitivity);
std::string DeadZoneNotice(uint16_t margin);

// The name of a key by its HID number, as the card and the title write it.
std::string KeyName(int scancode);

// The window title: the pause, or on a first start the key card's key.
std::string WindowTitle(bool paused, bool firstStart, const std::string& cardKey);

// Text in the card's own small font (6 pixels a character, 9 a line) on a
// 320 x 200 picture; clipped to the picture.
void DrawSmallText(uint32_t* pixels, int x, int y, const char* text, uint32_t colour);

}  // namespace sky
