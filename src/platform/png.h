// PNG files of frames and pictures (screenshots, the format tool).
#pragma once

#include <cstdint>
#include <filesystem>

namespace sky {

// Writes an 8-bit RGB image (w x h x 3 bytes). False on any failure.
bool WritePngRgb(const std::filesystem::path& path, int w, int h, const uint8_t* rgb);

}  // namespace sky
