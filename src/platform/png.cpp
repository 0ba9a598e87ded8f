/*
 * Writes an RGB picture to a PNG file through libpng, row by row from the top, and reports a
 * failure at opening, encoding or closing as one false.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>

namespace sky {

bool WritePngRgb(const std::filesystem::path& path, int w, int h, const uint8_t* rgb) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // An error inside libpng jumps back here with a non-zero value, so the writing branch is
    // skipped and the clean-up below still runs.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // No time stamp or other varying chunk: the same pixels give the same bytes.
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rgb + size_t(y) * w * 3));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace sky
