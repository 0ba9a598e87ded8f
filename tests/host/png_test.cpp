/*
 * Checks the PNG writer and reader through small files in a temporary folder. WritePngIndexed
 * output is read back with the test support's own reader, while ReadPng is fed files made by
 * WritePngSamples, so neither side is checked only against itself. Palette pictures must come back
 * as indices and the others as four bytes a pixel. What can't be read must give an error that
 * names the file, and no pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../e2e/harness.h"
#include "host/png.h"
#include "support/png_samples.h"

namespace sky {
namespace {

// Pictures keep their palette indices and, when asked, index 0 transparent.
TEST(Png, IndexedPicturesKeepTheirIndicesAndTransparency) {
    test::TempDir dir;
    const uint8_t pixels[] = {0, 1, 2, 1, 0, 2};
    uint8_t palette[256 * 3] = {};
    // Three bytes an entry, so entry 1 starts at 3 and the blue of entry 2 is at 6 + 2. The rest
    // stay black.
    palette[3] = 255;      // 1 red
    palette[6 + 2] = 255;  // 2 blue
    ASSERT_TRUE(WritePngIndexed(dir / "clear.png", 3, 2, pixels, palette, 256, true));
    ASSERT_TRUE(WritePngIndexed(dir / "opaque.png", 3, 2, pixels, palette, 256));
    test::Shot shot;
    ASSERT_TRUE(test::ReadShot(dir / "clear.png", shot));
    EXPECT_EQ(shot.pixels, std::vector<uint8_t>(pixels, pixels + 6));
    EXPECT_EQ(shot.RgbAt(1, 0), (std::array<uint8_t, 3>{255, 0, 0}));
    // Chunk names stand uncompressed in a PNG, so a plain search of the bytes tells whether
    // transparency was written.
    EXPECT_NE(test::ReadWholeFile(dir / "clear.png").find("tRNS"), std::string::npos);
    EXPECT_EQ(test::ReadWholeFile(dir / "opaque.png").find("tRNS"), std::string::npos);
}

// Whatever another program wrote comes back as indices (palette pictures) or
// as 8-bit RGBA: a 2 x 2 picture of each kind.
TEST(Png, ReaderTakesEveryColourTypeAndDepth) {
    test::TempDir dir;
    const std::vector<std::array<uint8_t, 3>> plte = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {9, 9, 9}};
    struct Case {
        const char* what;
        int type, depth;
        // Sixteen bits wide to hold the samples of any depth, one number per channel and not yet
        // packed into bytes.
        std::vector<uint16_t> samples;
        // For a palette picture, the alphas of its first entries; for gray or RGB, the one colour
        // that is to be transparent, in the file's own depth.
        std::vector<uint16_t> trns;
        bool indexed;
        std::vector<uint8_t> expected;  // indices, or RGBA
    };
    // Gray of 4 bits is stretched by 17, so 15 becomes 255 and 3 becomes 51. The key 3 is matched
    // against the sample before stretching, and that pixel keeps its 51 with alpha 0. Samples of
    // 16 bits keep their high byte: 0x1234 becomes 18 and 0x8000 becomes 128. A palette picture's
    // alphas leave its indices as they are.
    const Case cases[] = {
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3}, {}, true, {0, 1, 2, 3}},
        {"palette 2 with alphas", PNG_COLOR_TYPE_PALETTE, 2, {3, 2, 1, 0}, {0, 255}, true, {3, 2, 1, 0}},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, {1, 0, 0, 1}, {}, true, {1, 0, 0, 1}},
        {"gray 8",
         PNG_COLOR_TYPE_GRAY,
         8,
         {0, 50, 200, 255},
         {},
         false,
         {0, 0, 0, 255, 50, 50, 50, 255, 200, 200, 200, 255, 255, 255, 255, 255}},
        {"gray 4 with a key",
         PNG_COLOR_TYPE_GRAY,
         4,
         {0, 15, 3, 15},
         {3},
         false,
         {0, 0, 0, 255, 255, 255, 255, 255, 51, 51, 51, 0, 255, 255, 255, 255}},
        {"gray alpha 8",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         {10, 0, 20, 255, 30, 128, 40, 7},
         {},
         false,
         {10, 10, 10, 0, 20, 20, 20, 255, 30, 30, 30, 128, 40, 40, 40, 7}},
        {"rgb 8 with a key",
         PNG_COLOR_TYPE_RGB,
         8,
         {1, 2, 3, 4, 5, 6, 1, 2, 3, 250, 251, 252},
         {1, 2, 3},
         false,
         {1, 2, 3, 0, 4, 5, 6, 255, 1, 2, 3, 0, 250, 251, 252, 255}},
        {"rgba 8",
         PNG_COLOR_TYPE_RGBA,
         8,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {},
         false,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"rgba 16",
         PNG_COLOR_TYPE_RGBA,
         16,
         {0xFFFF, 0, 0x1234, 0xFFFF, 0, 0xFFFF, 0, 0x8000, 0x0100, 0x0200, 0x0300, 0xFFFF, 0, 0, 0, 0},
         {},
         false,
         {255, 0, 18, 255, 0, 255, 0, 128, 1, 2, 3, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto path = dir / "pic.png";
        std::vector<std::array<uint8_t, 3>> palette;
        // The PNG format allows no more palette entries than the depth can address: two at depth
        // 1, and all four of these at depths 2 and 8.
        if (c.type == PNG_COLOR_TYPE_PALETTE)
            palette.assign(plte.begin(), plte.begin() + std::min<size_t>(plte.size(), size_t(1) << c.depth));
        ASSERT_TRUE(test::WritePngSamples(path, 2, 2, c.type, c.depth, c.samples, palette, c.trns)) << c.what;
        PngPicture pic;
        std::string error;
        ASSERT_TRUE(ReadPng(path, pic, error)) << c.what << ": " << error;
        EXPECT_EQ(pic.width, 2) << c.what;
        EXPECT_EQ(pic.height, 2) << c.what;
        EXPECT_EQ(pic.indexed, c.indexed) << c.what;
        EXPECT_EQ(pic.pixels, c.expected) << c.what;
    }
}

// A missing file, a file that is no PNG, one cut short and one too large are
// each refused with a reason, and leave nothing behind.
TEST(Png, ReaderRefusesWhatItCannotRead) {
    test::TempDir dir;
    // One pixel over the limit in width and a single row high, so the file stays small and only
    // its side is at fault.
    std::vector<uint16_t> big(size_t(kMaxPngSide + 1), 7);
    ASSERT_TRUE(test::WritePngSamples(dir / "wide.png", kMaxPngSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8, big));
    std::vector<uint16_t> noise(64 * 64 * 3);
    // Varied samples below 251, which fit into 8 bits.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint16_t((i * 7919) % 251);
    ASSERT_TRUE(test::WritePngSamples(dir / "whole.png", 64, 64, PNG_COLOR_TYPE_RGB, 8, noise));
    const std::string whole = test::ReadWholeFile(dir / "whole.png");
    // Half the file still has the signature and the header, so reading starts well and fails only
    // when the data runs out.
    test::WriteWholeFile(dir / "cut.png", whole.substr(0, whole.size() / 2));
    test::WriteWholeFile(dir / "text.png", "not a picture at all");
    for (const char* name : {"missing.png", "text.png", "cut.png", "wide.png"}) {
        PngPicture pic;
        std::string error;
        EXPECT_FALSE(ReadPng(dir / name, pic, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
        // Matters most for the cut file, where some rows may have been decoded before the error: a
        // half-read picture must not reach the caller.
        EXPECT_TRUE(pic.pixels.empty()) << name;
    }
}

}  // namespace
}  // namespace sky
