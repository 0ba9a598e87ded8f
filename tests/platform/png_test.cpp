/*
 * Writes one tiny indexed picture twice, with and without transparency, then checks the first by
 * decoding it and both by searching their raw bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "../e2e/harness.h"
#include "platform/png.h"

namespace sky {
namespace {

// Pictures keep their palette indices and, when asked, index 0 transparent.
TEST(Png, IndexedPicturesKeepTheirIndicesAndTransparency) {
    test::TempDir dir;
    const uint8_t pixels[] = {0, 1, 2, 1, 0, 2};
    uint8_t palette[256 * 3] = {};
    // Each entry takes three bytes, so index 2 starts at byte 6 and its blue is byte 8.
    palette[3] = 255;      // 1 red
    palette[6 + 2] = 255;  // 2 blue
    ASSERT_TRUE(WritePngIndexed(dir / "clear.png", 3, 2, pixels, palette, 256, true));
    ASSERT_TRUE(WritePngIndexed(dir / "opaque.png", 3, 2, pixels, palette, 256));
    test::Shot shot;
    ASSERT_TRUE(test::ReadShot(dir / "clear.png", shot));
    EXPECT_EQ(shot.pixels, std::vector<uint8_t>(pixels, pixels + 6));
    EXPECT_EQ(shot.RgbAt(1, 0), (std::array<uint8_t, 3>{255, 0, 0}));
    // PNG stores chunk names uncompressed, so a plain search of the file finds the transparency
    // chunk.
    EXPECT_NE(test::ReadWholeFile(dir / "clear.png").find("tRNS"), std::string::npos);
    EXPECT_EQ(test::ReadWholeFile(dir / "opaque.png").find("tRNS"), std::string::npos);
}

}  // namespace
}  // namespace sky
