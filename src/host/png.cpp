/*
 * Writes pictures as PNG files and reads them back through libpng. Both writers go through
 * WritePng, which has Encode build the whole file in memory before it is put on disk. ReadPng
 * decodes into a PngPicture, as palette indices or as RGBA. libpng reports errors by a long jump,
 * so whatever needs a destructor is kept outside the code that is jumped out of, and both
 * directions free libpng's structures after the jump as well as after success.
 */
#include "host/png.h"

#include "platform/files.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace sky {

namespace {

// The encoded bytes gather in memory; the file is written whole afterwards.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    // The pointer is the vector Encode handed to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Has to be given although it does nothing: with a null flush function libpng falls back to its
// own, which takes the io pointer for a FILE.
void NoFlush(png_structp) {}

// Encodes the picture into `bytes`; libpng jumps back here on an error.
bool Encode(png_structp png, png_infop info, std::vector<uint8_t>& bytes, int w, int h, const uint8_t* pixels,
            int bytesPerPixel, const uint8_t* palette, int colours, bool clearIndex0) {
    // The jump target lies in this frame, so it must be set before the calls below and Encode must
    // not return while they run. The byte vector belongs to the caller, and a jump does not skip
    // its destructor.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_color plte[256];
        // Three bytes an entry: colour 2 comes from bytes 6, 7 and 8.
        for (int i = 0; i < colours; ++i) plte[i] = png_color{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        png_set_PLTE(png, info, plte, colours);
        if (clearIndex0) {
            png_byte alpha = 0;
            // One entry covers index 0; the colours after it stay opaque.
            png_set_tRNS(png, info, &alpha, 1, nullptr);
        }
    }
    // Writes the header chunks, so the palette and transparency have to be set by now.
    png_write_info(png, info);
    // Rows lie without padding: 320 RGB pixels are 960 bytes.
    const size_t stride = size_t(w) * bytesPerPixel;
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(pixels + size_t(y) * stride));
    png_write_end(png, info);
    return true;
}

// One writer for both kinds: `bytesPerPixel` 3 for RGB, 1 for indexed with
// `palette` (colours entries) and, when `clearIndex0`, index 0 transparent.
// The picture is encoded first and then written atomically, so a failure
// leaves no file, not even an empty one.
bool WritePng(const std::filesystem::path& path, int w, int h, const uint8_t* pixels, int bytesPerPixel,
              const uint8_t* palette, int colours, bool clearIndex0, std::string* problem) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && Encode(png, info, bytes, w, h, pixels, bytesPerPixel, palette, colours, clearIndex0);
    // Reached after success and failure alike; a structure that was never made is passed as null.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) {
        if (problem) *problem = "cannot encode " + PathText(path) + " as a PNG";
        return false;
    }
    return WriteFileAtomic(path, bytes.data(), bytes.size(), problem);
}

}  // namespace

bool WritePngRgb(const std::filesystem::path& path, int w, int h, const uint8_t* rgb, std::string* problem) {
    return WritePng(path, w, h, rgb, 3, nullptr, 0, false, problem);
}

bool WritePngIndexed(const std::filesystem::path& path, int w, int h, const uint8_t* pixels, const uint8_t* paletteRgb,
                     int colours, bool index0Transparent, std::string* problem) {
    // A null palette would make Encode write RGB and read three bytes a pixel from one-byte data,
    // and more than 256 colours would overrun its palette array.
    if (!paletteRgb || colours < 1 || colours > 256) return false;
    return WritePng(path, w, h, pixels, 1, paletteRgb, colours, index0Transparent, problem);
}

namespace {

// What the read keeps in memory across libpng's error jump.
struct ReadState {
    // The row pointers live here, not in the reading branch, because a jump out of that branch
    // would skip their destructor.
    bool failed = false;
    std::string message;
    std::vector<png_bytep> rows;
};

void OnReadError(png_structp png, png_const_charp msg) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    state->failed = true;
    state->message = msg;
    // libpng does not allow an error handler to return, so the message is copied first and the
    // jump comes last.
    png_longjmp(png, 1);
}

// Warnings neither fail the read nor get printed.
void OnReadWarning(png_structp, png_const_charp) {}

}  // namespace

bool ReadPng(const std::filesystem::path& path, PngPicture& out, std::string& error) {
    out = PngPicture{};
    std::FILE* f = OpenFile(path, "rb");
    if (!f) {
        error = "cannot open " + PathText(path);
        return false;
    }
    ReadState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnReadError, OnReadWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        state.failed = true;
        state.message = "out of memory";
    } else if (setjmp(png_jmpbuf(png))) {
        // OnReadError has said why.
    } else {
        png_init_io(png, f);
        // Set before the header is read, so that png_read_info already refuses a larger picture
        // and no memory is taken for it.
        png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
        png_read_info(png, info);
        const int type = png_get_color_type(png, info);
        out.width = int(png_get_image_width(png, info));
        out.height = int(png_get_image_height(png, info));
        out.indexed = type == PNG_COLOR_TYPE_PALETTE;
        png_colorp plte = nullptr;
        int colours = 0;
        if (out.indexed && png_get_PLTE(png, info, &plte, &colours) == PNG_INFO_PLTE)
            for (int i = 0; i < colours; ++i)
                out.palette.insert(out.palette.end(), {plte[i].red, plte[i].green, plte[i].blue});
        // Indices one a byte; everything else as 8-bit RGBA, a tRNS chunk
        // becoming alpha.
        png_set_packing(png);
        if (!out.indexed) {
            png_set_strip_16(png);
            png_set_expand(png);
            png_set_gray_to_rgb(png);
            // Adds an opaque alpha to pictures that have none, so that each pixel has four bytes.
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        }
        png_set_interlace_handling(png);
        // The row size is asked for after this call because it then counts the conversions set
        // above.
        png_read_update_info(png, info);
        const size_t stride = png_get_rowbytes(png, info);
        // The buffer and the callers rely on this layout: a row 320 wide is 320 bytes indexed or
        // 1280 as RGBA. png_error goes through OnReadError and does not return.
        if (stride != size_t(out.width) * (out.indexed ? 1 : 4)) png_error(png, "unexpected row layout");
        out.pixels.resize(stride * out.height);
        state.rows.resize(size_t(out.height));
        // These point into out.pixels, which must not be resized until the image is read.
        for (int y = 0; y < out.height; ++y) state.rows[size_t(y)] = out.pixels.data() + stride * y;
        png_read_image(png, state.rows.data());
        png_read_end(png, nullptr);
    }
    // The jump lands before this too. png, info and f are set before setjmp and not changed after
    // it, so they still hold their values here.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    if (state.failed) {
        error = PathText(path) + ": not a readable PNG (" + state.message + ")";
        // A picture read in part is dropped, so a failed call leaves an empty one.
        out = PngPicture{};
    }
    return !state.failed;
}

}  // namespace sky
