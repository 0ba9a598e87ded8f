// The desktop icons the data generator draws: PNG files that a full PNG
// reader takes back, at every size of the icon theme, a tile of sky with the
// aircraft over it, the largest the 128 picture doubled, and the same bytes
// from every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/png.h"
#include "platform/files.h"
#include "support/scratch.h"

namespace sky {
namespace {

std::filesystem::path IconPath(const std::filesystem::path& root, int size) {
    std::string s = std::to_string(size);
    return root / "hicolor" / (s + "x" + s) / "apps" / "skymenagerie.png";
}

TEST(Icons, EverySizeReadsBackAndIsTheSameEveryRun) {
    test::TempDir dir;
    const std::string cmd =
        std::string("\"") + SKY_BINARY_DIR + "/mkdata\" --icons \"" + dir.path().string() +
                            "\" --assets \"" + SKY_SOURCE_DIR + "/assets\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::vector<PngPicture> pics;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        PngPicture pic;
        std::string error;
        ASSERT_TRUE(ReadPng(IconPath(dir.path(), size), pic, error)) << size << ": " << error;
        ASSERT_TRUE(pic.indexed) << size;
        ASSERT_EQ(pic.width, size);
        ASSERT_EQ(pic.height, size);
        auto at = [&](int x, int y) { return pic.pixels[size_t(y) * size + x]; };
        // The rounded tile leaves the corners clear; the middle is painted,
        // and most of the picture is the tile.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(at(x, y), 0) << size << " corner " << x << "," << y;
        EXPECT_NE(at(size / 2, size / 2), 0) << size;
        size_t opaque = 0;
        for (uint8_t c : pic.pixels) opaque += c != 0;
        EXPECT_GT(opaque, pic.pixels.size() * 3 / 4) << size;
        pics.push_back(std::move(pic));

        // The build's own icons (those installed) are these bytes.
        std::vector<uint8_t> made, built;
        ASSERT_TRUE(ReadFileBytes(IconPath(dir.path(), size), made, 1 << 20));
        ASSERT_TRUE(ReadFileBytes(IconPath(std::filesystem::path(SKY_BINARY_DIR) / "gen" / "icons", size), built,
                                  1 << 20))
            << "the build has no icons: build the icons target";
        EXPECT_EQ(made, built) << size;
    }
    const PngPicture &p128 = pics[6], &p256 = pics[7];
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(p256.pixels[size_t(y) * 256 + x], p128.pixels[size_t(y / 2) * 128 + x / 2]) << x << "," << y;
}

}  // namespace
}  // namespace sky
