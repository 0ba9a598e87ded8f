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
    EXPECT_TRUE(im.runsFitRows);
    DecodedImage byIndex;
    ASSERT_TRUE(DecodeBankImage(kBank.data(), kBank.size(), 0, byIndex));
    EXPECT_EQ(byIndex.pixels, im.pixels);
    EXPECT_FALSE(DecodeBankImage(kBank.data(), kBank.size(), 1, byIndex));
}

// A run that passes its row's end is cut there, and said so.
TEST(Rle, CutsARunAtItsRowsEnd) {
    const std::vector<uint8_t> bank = {2, 0, 2, 0, 2, 0, 0xC3, 7, 0xC2, 9};
    DecodedImage im;
    ASSERT_TRUE(DecodeImage(bank.data(), bank.size(), 2, im));
    EXPECT_EQ(im.pixels, (std::vector<uint8_t>{7, 7, 9, 9}));
    EXPECT_FALSE(im.runsFitRows);
}

TEST(Rle, RefusesWhatWouldReadPastTheBank) {
    DecodedImage im;
    for (size_t cut = 0; cut < kBank.size(); ++cut)
        EXPECT_FALSE(DecodeImage(kBank.data(), cut, 2, im)) << "cut at " << cut;
    std::vector<uint8_t> zeroWidth = {2, 0, 0, 0, 1, 0};
    EXPECT_FALSE(DecodeImage(zeroWidth.data(), zeroWidth.size(), 2, im));
}

// Screen files: 200 rows of 320 pixels. A file that is not exactly whole says
// so, and what it draws stays.
TEST(Rle, DecodesScreens) {
    // Row y in runs of 40 pixels of colour y + 1; the first pixel alone, 5.
    std::vector<uint8_t> whole = {5, 0xC0 | 39, 1};
    for (int i = 1; i < 200 * 8; ++i) whole.insert(whole.end(), {0xC0 | 40, uint8_t(i / 8 + 1)});
    std::vector<uint8_t> px;
    ASSERT_TRUE(DecodeScreen(whole.data(), whole.size(), px));
    EXPECT_EQ(px[0], 5);
    EXPECT_EQ(px[1], 1);
    EXPECT_EQ(px[320 * 199 + 319], 200);

    auto changed = [&](auto change) {
        std::vector<uint8_t> b = whole;
        change(b);
        return b;
    };
    const std::pair<const char*, std::vector<uint8_t>> damaged[] = {
        {"ends early", changed([](auto& b) { b.resize(b.size() - 2); })},
        {"a byte left over", changed([](auto& b) { b.push_back(3); })},
        {"a run past its row's end", changed([](auto& b) { b[3 + 6 * 2] = 0xC0 | 41; })},
        {"a run of no pixels", changed([](auto& b) { b.insert(b.begin() + 3, {0xC0, 9}); })},
    };
    for (const auto& [what, bytes] : damaged) {
        EXPECT_FALSE(DecodeScreen(bytes.data(), bytes.size(), px)) << what;
        EXPECT_EQ(px[0], 5) << what;
        EXPECT_EQ(px[320 * 100], 101) << what;
    }
}

}  // namespace
}  // namespace sky
