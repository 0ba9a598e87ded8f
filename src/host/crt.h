// The picture as a monitor of the time showed it, for the window and the
// page: a look laid over the scaled frame only, never over the game's own
// 320 x 200 picture (screenshots, traces and recordings stay as they are).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sky {

enum class CrtLook : uint8_t {
    Off,  // sharp square pixels
    Vga,  // a VGA monitor: 200 rows double-scanned to 400 lines, a soft glow, the 4:3 tube
};

// "off", "vga".
std::string_view CrtLookName(CrtLook look);
// Any case; nothing for an unknown name.
std::optional<CrtLook> CrtLookByName(std::string_view name);
// The look after this one, round to Off again: what the port key steps through.
CrtLook NextCrtLook(CrtLook look);

// The 320 x 200 picture (0x00RRGGBB) as the look shows it at w x h (rows
// `pitch` pixels apart). The scanlines follow the output's height: where it
// has too few pixels to draw them they fade towards the plain picture, so
// they never beat against the pixels as wide stripes.
void CrtScaleFrame(CrtLook look, const uint32_t* picture, int w, int h, uint32_t* out, int pitch);

}  // namespace sky
