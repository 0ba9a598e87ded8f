// PNG files of frames and pictures (screenshots, the format tool). Both kinds
// are written without a time stamp or other varying chunk: the same pixels
// always give the same bytes. The reader takes any PNG back in, for modders'
// pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sky {

// The writers leave no file behind on failure; `problem`, when given, then
// names the file and the reason.
// Writes an 8-bit RGB image (w x h x 3 bytes). False on any failure.
bool WritePngRgb(const std::filesystem::path& path, int w, int h, const uint8_t* rgb, std::string* problem = nullptr);

// Writes an 8-bit indexed image (w x h bytes, each below `colours`) with a
// palette of `colours` entries (1 to 256), r, g, b each; index 0 transparent
// when asked (the pictures' own rule). False on any failure.
bool WritePngIndexed(const std::filesystem::path& path, int w, int h, const uint8_t* pixels, const uint8_t* paletteRgb,
                     int colours, bool index0Transparent = false, std::string* problem = nullptr);

// A PNG as read: an indexed picture keeps its palette indices (one byte a
// pixel); any other kind becomes 8-bit RGBA (four bytes a pixel).
struct PngPicture {
    int width = 0, height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;  // indexed: r, g, b of each colour the file holds
};

// Pictures larger than this on either side are refused rather than read.
constexpr int kMaxPngSide = 4096;

// Reads a PNG of any colour type and depth. False, with the reason in
// `error`, when the file cannot be read, is not a valid PNG or is too large.
bool ReadPng(const std::filesystem::path& path, PngPicture& out, std::string& error);

}  // namespace sky
