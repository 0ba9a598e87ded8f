// PNG files of any colour type and bit depth written straight with libpng,
// for the tests of what reads pictures from other programs.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/files.h"

namespace sky::test {

// Writes w x h pixels from one value per sample, row after row (gray 1,
// gray-alpha 2, RGB 3, RGBA 4 or palette 1 samples a pixel), packed as
// `depth` asks (1, 2, 4, 8 or 16 bits). `palette` and `trns` are the PLTE and
// tRNS chunks (left out when empty; tRNS as palette alphas, or one gray or RGB
// key of 16-bit values).
inline bool WritePngSamples(const std::filesystem::path& path, int w, int h, int type, int depth,
                            const std::vector<uint16_t>& samples,
                            const std::vector<std::array<uint8_t, 3>>& palette = {},
                            const std::vector<uint16_t>& trns = {}) {
    const int channels = type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                         : type == PNG_COLOR_TYPE_RGB      ? 3
                         : type == PNG_COLOR_TYPE_RGBA     ? 4
                                                           : 1;
    const size_t perRow = size_t(w) * channels;
    std::vector<std::vector<uint8_t>> rows(size_t(h), std::vector<uint8_t>((perRow * depth + 7) / 8, 0));
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < perRow; ++i) {
            const uint16_t v = samples[size_t(y) * perRow + i];
            std::vector<uint8_t>& row = rows[size_t(y)];
            if (depth == 16) {
                row[2 * i] = uint8_t(v >> 8);
                row[2 * i + 1] = uint8_t(v);
            } else {
                const size_t bit = i * depth;
                row[bit / 8] |= uint8_t(v << (8 - depth - bit % 8));
            }
        }
    std::FILE* f = sky::OpenFile(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    volatile bool ok = true;  // read after libpng's error jump
    if (setjmp(png_jmpbuf(png))) {
        ok = false;
    } else {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> plte;
        for (auto& c : palette) plte.push_back(png_color{c[0], c[1], c[2]});
        if (!plte.empty()) png_set_PLTE(png, info, plte.data(), int(plte.size()));
        std::vector<png_byte> alphas(trns.begin(), trns.end());
        png_color_16 key{};
        key.gray = key.red = trns.empty() ? 0 : trns[0];
        key.green = trns.size() > 1 ? trns[1] : 0;
        key.blue = trns.size() > 2 ? trns[2] : 0;
        if (!trns.empty())
            png_set_tRNS(png, info, type == PNG_COLOR_TYPE_PALETTE ? alphas.data() : nullptr, int(alphas.size()),
                         type == PNG_COLOR_TYPE_PALETTE ? nullptr : &key);
        png_write_info(png, info);
        for (auto& row : rows) png_write_row(png, row.data());
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

}  // namespace sky::test
