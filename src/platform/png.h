// PNG files of frames and pictures (screenshots, the format tool). Both kinds
// are written without a time stamp or other varying chunk: the same pixels
// always give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace sky {

// Writes an 8-bit RGB image (w x h x 3 bytes). False on any failure.
bool WritePngRgb(const std::filesystem::path& path, int w, int h, const uint8_t* rgb);

// Writes an 8-bit indexed image (w x h bytes, each below `colours`) with a
// palette of `colours` entries (1 to 256), r, g, b each; index 0 transparent
// when asked (the pictures' own rule). False on any failure.
bool WritePngIndexed(const std::filesystem::path& path, int w, int h, const uint8_t* pixels,
                     const uint8_t* paletteRgb, int colours, bool index0Transparent = false);

}  // namespace sky
