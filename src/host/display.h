// Turning the game's frames into display colours, shared by both machines:
// the VGA colour registers (6-bit levels), the EGA palette registers, the one
// frame conversion, screenshots, and the window's scaling arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/crt.h"

namespace sky {

// Display colours as 0x00RRGGBB.
using DisplayPalette = std::array<uint32_t, 256>;

// A 6-bit VGA level as an 8-bit display level.
constexpr uint8_t VgaLevel(uint8_t v) {
    v &= 63;
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}
// An EGA palette register value of the 200-line modes (bit 0 blue, 1 green,
// 2 red, 4 intensity) as the colour an RGBI monitor shows, dark yellow
// turned brown as those monitors did.
uint32_t EgaRegisterColour(uint8_t value);
// The 256 colours a VGA holds after mode 13h is set, as 6-bit levels.
std::array<uint8_t, 768> VgaDefaultRegisters();

// Mode 13h frames are palette indices, mode 0Dh frames EGA colours (only the
// low four bits count): both look up `palette`. This is the whole per-frame
// cost of presenting besides handing the pixels to the display.
void ConvertFrame(const uint8_t* frame, const DisplayPalette& palette, bool ega, uint32_t* out);

// The frame as an indexed PNG: the pixel values as they are (EGA colours for
// mode 0Dh) with their display colours as its palette. Byte-identical for
// identical frames. False, with the reason in `problem` when given, when the
// file cannot be written; no file is left then.
bool WriteFramePng(const std::filesystem::path& path, const uint8_t* frame, const DisplayPalette& palette, bool ega,
                   std::string* problem = nullptr);

// The rectangle of the window that shows the game: the largest integer scale
// of 320 x 200 (4:3 corrected to 320 x 240 when `aspect`), centred. When even
// scale 1 does not fit it shrinks to fit, keeping the shape. With a CRT look
// the tube is always 4:3 and fills the window as far as it goes.
struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
};
ViewRect FitView(int windowW, int windowH, bool aspect, CrtLook look = CrtLook::Off);
// The largest window scale that fits within an area (at least 1).
int LargestScale(int areaW, int areaH, bool aspect);
// A window position as a game pixel (may lie outside 0..319, 0..199).
void WindowToGame(const ViewRect& view, int wx, int wy, int& gx, int& gy);
// The 320 x 200 picture scaled to w x h (rows `pitch` pixels apart): columns
// by the nearest pixel, rows by how much of each game row an output row
// covers, so that whole-number scales stay sharp and the 4:3 stretch blends
// only the rows where two game rows meet. With a CRT look (and room for all
// 200 rows) it is the look's picture instead.
void ScaleFrame(const uint32_t* picture, int w, int h, uint32_t* out, int pitch, CrtLook look = CrtLook::Off);
// The window position at the middle of a game pixel.
void GameToWindow(const ViewRect& view, int gx, int gy, int& wx, int& wy);
// The window scale to open with: the one asked for (0: the largest that fits)
// cut to the largest that fits the area. `cut` tells whether it was cut.
int FitScale(int asked, int areaW, int areaH, bool aspect, bool& cut);

}  // namespace sky
