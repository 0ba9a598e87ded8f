#include <gtest/gtest.h>

#include "gfx/rle.h"

namespace sky {
namespace {

// A 3 x 2 image: row 0 = a run of 3 (colour 0xC5, needs the two-byte form),
// row 1 = single pixels 1, 0, 2.
const std::vector<uint8_t> kBank = {2, 0, 3, 0, 2, 0, 0xC3, 0xC5, 1, 0, 2};

TEST(Rle, DecodesRowsAndFindsTheEnd) {
    DecodedImage im;
    ASSERT_TRUE(DecodeImage(kBank.data(), kBank.size(), 2, im));
    EXPECT_EQ(im.width, 3);
    EXPECT_EQ(im.height, 2);
    EXPECT_EQ(im.pixels, (std::vector<uint8_t>{0xC5, 0xC5, 0xC5, 1, 0, 2}));
    EXPECT_EQ(im.end, kBank.size());
    EXPECT_EQ(BankCount(kBank.data(), kBank.size()), 1);
    EXPECT_EQ(BankEntry(kBank.data(), kBank.size(), 0), 2);
    EXPECT_EQ(BankEntry(kBank.data(), kBank.size(), 1), -1);
}

TEST(Rle, RefusesWhatWouldReadPastTheBank) {
    DecodedImage im;
    for (size_t cut = 0; cut < kBank.size(); ++cut)
        EXPECT_FALSE(DecodeImage(kBank.data(), cut, 2, im)) << "cut at " << cut;
    std::vector<uint8_t> zeroWidth = {2, 0, 0, 0, 1, 0};
    EXPECT_FALSE(DecodeImage(zeroWidth.data(), zeroWidth.size(), 2, im));
}

}  // namespace
}  // namespace sky
