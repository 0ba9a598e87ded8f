#include "host/key_card.h"

#include <algorithm>
#include <cstdio>

#include "host/mouse_driver.h"
#include "host/window_input.h"

namespace sky {
namespace {

// A 5 x 8 font for 20h..7Eh: five columns a character, bit 0 the top row.
constexpr uint8_t kFont[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x09, 0x01},
    {0x3E, 0x41, 0x49, 0x49, 0x7A}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x0C, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x3F, 0x40, 0x38, 0x40, 0x3F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x07, 0x08, 0x70, 0x08, 0x07}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x7F, 0x41, 0x41, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x80, 0x80, 0x80, 0x80, 0x80}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x18, 0xA4, 0xA4, 0xA4, 0x7C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x40, 0x80, 0x84, 0x7D, 0x00},
    {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0xFC, 0x24, 0x24, 0x24, 0x18},
    {0x18, 0x24, 0x24, 0x24, 0xFC}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x1C, 0xA0, 0xA0, 0xA0, 0x7C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x08, 0x04, 0x08, 0x10, 0x08},
};

constexpr int kAdvance = 6, kLineHeight = 9;

constexpr KeyCardLine kJoystickQuestion[] = {
    {nullptr, "Do you wish to use joystick?"},
    {"y", "yes: centre it, press a button"},
    {"n", "no: keys and the mouse fly"},
    {"Alt+Enter  F12", "fullscreen; save a picture"},
    {"Alt+C", "the CRT look on and off"},
    {nullptr, "Game pad"},
    {"A", "yes: centre the stick, press A;"},
    {"", "in flight stick, d-pad, A, B fly"},
    {"B", "no: in flight only Start (bomb),"},
    {"", "Back, shoulders (throttle) work"},
    {"Guide", "this card"},
};

constexpr KeyCardLine kQuestion[] = {
    {nullptr, "Are you sure?"},
    {"y / n", "yes / no"},
    {"Alt+Enter  F12", "fullscreen; save a picture"},
    {"Alt+C", "the CRT look on and off"},
    {nullptr, "Game pad"},
    {"A / B", "yes / no"},
    {"Guide", "this card"},
};

constexpr KeyCardLine kMenus[] = {
    {nullptr, "Keys in the menus"},
    {"Mouse, arrows", "move the pointer (keypad too)"},
    {"Space, Enter", "choose what is under the pointer"},
    {"mouse button", "choose, as Space and Enter do"},
    {"Alt+Q", "leave the game (asks first)"},
    {"P", "pause until a key is pressed"},
    {"S / M", "sound effects / music on and off"},
    {", / .", "mouse steering slower / faster"},
    {"[ / ]  J", "stick dead zone; calibrate stick"},
    {"Alt+Enter  F12", "fullscreen; save a picture"},
    {"Alt+C", "the CRT look on and off"},
    {nullptr, "Game pad"},
    {"d-pad", "move the pointer"},
    {"A, Start", "choose, as Enter does"},
    {"A / B", "go on at \"Press any key\""},
    {"stick", "the pointer (if chosen at start)"},
    {"Guide", "this card"},
};

constexpr KeyCardLine kNameEntry[] = {
    {nullptr, "Entering a pilot's name"},
    {"letters", "type the name"},
    {"Backspace", "rub out the last letter"},
    {"Enter", "the name is done"},
    {"Alt+Enter  F12", "fullscreen; save a picture"},
    {"Alt+C", "the CRT look on and off"},
    {nullptr, "Game pad"},
    {"A, Start", "Enter: the name is done"},
    {"Guide", "this card"},
};

constexpr KeyCardLine kFlight[] = {
    {nullptr, "Keys in a flight"},
    {"Up / Down", "nose down / up (keypad 8 / 2)"},
    {"Left / Right", "reversal, roll (keypad 741/963)"},
    {"keypad 5, *", "half roll (both mouse buttons)"},
    {"Space / Enter", "fire / bomb (left / right mouse)"},
    {"mouse  , / .", "steer; steering slower / faster"},
    {"+ / -", "throttle up / down"},
    {"Esc  Alt+Q", "quit the mission / the game"},
    {"F1 F2 F3", "status bar, scenery, shaded sky"},
    {"P  S  M", "pause; sound effects; music"},
    {"[ / ]  J", "stick dead zone; calibrate stick"},
    {"^  Alt+C", "8 bombs, full health; CRT look"},
    {"Alt+Enter  F12", "fullscreen; save a picture"},
    {nullptr, "Game pad (stick, d-pad, A, B: if chosen)"},
    {"stick, d-pad", "fly, as the arrow keys do"},
    {"A / B / A+B", "fire / bomb / half roll"},
    {"Back / Start", "quit the mission / a bomb"},
    {"shoulders", "throttle down / up"},
    {"Guide", "this card"},
};

uint32_t Darken(uint32_t c) { return (c >> 2) & 0x3F3F3F; }

void Fill(uint32_t* px, int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int y = std::max(y1, 0); y <= std::min(y2, kScreenH - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, kScreenW - 1); ++x) px[y * kScreenW + x] = colour;
}

}  // namespace

std::span<const KeyCardLine> KeyCardLines(PlayerActivity activity) {
    switch (activity) {
        case PlayerActivity::JoystickQuestion: return kJoystickQuestion;
        case PlayerActivity::Question: return kQuestion;
        case PlayerActivity::NameEntry: return kNameEntry;
        case PlayerActivity::Flight: return kFlight;
        default: return kMenus;
    }
}

void DrawSmallText(uint32_t* px, int x, int y, const char* text, uint32_t colour) {
    for (const char* p = text; *p; ++p, x += kAdvance) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c > 0x7E) continue;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 8; ++row) {
                const int gx = x + col, gy = y + row;
                if ((kFont[c - 0x20][col] >> row & 1) && gx >= 0 && gx < kScreenW && gy >= 0 && gy < kScreenH)
                    px[gy * kScreenW + gx] = colour;
            }
    }
}

void DrawKeyCard(uint32_t* px, PlayerActivity activity, const std::string& cardKey) {
    constexpr uint32_t kPaper = 0x1C1A14, kEdge = 0xC8B078, kKeys = 0xF0D060, kText = 0xE8E8E0, kHead = 0x90C8F0;
    for (int i = 0; i < kScreenW * kScreenH; ++i) px[i] = Darken(px[i]);
    const auto lines = KeyCardLines(activity);
    const int h = static_cast<int>(lines.size() + 2) * kLineHeight + 8;
    const int top = std::max(0, (kScreenH - h) / 2), bottom = std::min(kScreenH - 1, top + h);
    Fill(px, 6, top, 313, bottom, kEdge);
    Fill(px, 7, top + 1, 312, bottom - 1, kPaper);
    int y = top + 5;
    for (const KeyCardLine& l : lines) {
        if (!l.keys) {
            if (y > top + 5) y += 2;
            DrawSmallText(px, 12, y, l.meaning, kHead);
        } else {
            DrawSmallText(px, 16, y, l.keys, kKeys);
            DrawSmallText(px, 112, y, l.meaning, kText);
        }
        y += kLineHeight;
    }
    const std::string away = "Any key or button puts it away (" + cardKey + " shows it)";
    DrawSmallText(px, 160 - static_cast<int>(away.size()) * kAdvance / 2, bottom - kLineHeight - 1, away.c_str(),
                  kEdge);
}

void DrawNotice(uint32_t* px, const std::string& text) {
    constexpr int kTop = kScreenH - kLineHeight - 5, kMaxChars = (kScreenW - 12) / kAdvance;
    const std::string shown = text.size() > kMaxChars ? "..." + text.substr(text.size() - (kMaxChars - 3)) : text;
    for (int y = kTop; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) px[y * kScreenW + x] = Darken(px[y * kScreenW + x]);
    Fill(px, 0, kTop, kScreenW - 1, kTop, 0xC8B078);
    DrawSmallText(px, 160 - static_cast<int>(shown.size()) * kAdvance / 2, kTop + 3, shown.c_str(), 0xF0D060);
}

std::string MouseSpeedNotice(uint16_t sensitivity) {
    const int32_t speed = MouseDriver::SpeedOf(sensitivity);
    char text[80];
    std::snprintf(text, sizeof text, "mouse steering %d.%02d times (sensitivity %d of 100)",
                  speed / MouseDriver::kSpeedOne, speed % MouseDriver::kSpeedOne * 100 / MouseDriver::kSpeedOne,
                  sensitivity);
    return text;
}

std::string DeadZoneNotice(uint16_t margin) { return "stick dead zone " + std::to_string(margin) + " (2 to 128)"; }

std::string KeyName(int scancode) {
    if (scancode >= kHidF1 && scancode <= kHidF12) return "F" + std::to_string(scancode - kHidF1 + 1);
    if (scancode >= kHidA && scancode < kHidA + 26) return std::string(1, static_cast<char>('A' + scancode - kHidA));
    return "key " + std::to_string(scancode);
}

std::string WindowTitle(bool paused, bool firstStart, const std::string& cardKey) {
    if (paused) return "Sky Menagerie - paused: press a key to go on";
    if (firstStart) return "Sky Menagerie - " + cardKey + " shows the keys";
    return "Sky Menagerie";
}

}  // namespace sky
