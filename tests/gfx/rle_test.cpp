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

// The encoder's choices, row by row: a run ends at 63 pixels and at the
// row's end; a lone pixel takes one byte unless its colour looks like a
// repeat code.
TEST(Rle, EncodesTheShortestRunsAndDecodesBack) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> pixels, rows;
    };
    const Case cases[] = {
        {"lone pixels", 3, 1, {0, 1, 0xBF}, {0, 1, 0xBF}},
        {"lone repeat-code colours", 2, 1, {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        {"a pair", 2, 1, {4, 4}, {0xC2, 4}},
        {"runs stop at each row's end", 2, 2, {4, 4, 4, 4}, {0xC2, 4, 0xC2, 4}},
        {"64 of a colour", 64, 1, std::vector<uint8_t>(64, 9), {0xFF, 9, 9}},
        {"126 of a colour", 126, 1, std::vector<uint8_t>(126, 0xD0), {0xFF, 0xD0, 0xFF, 0xD0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> expected = c.rows;
        expected.insert(expected.begin(), {uint8_t(c.w), 0, uint8_t(c.h), 0});
        const std::vector<uint8_t> bytes = EncodeImage(c.w, c.h, c.pixels.data());
        EXPECT_EQ(bytes, expected) << c.what;
        DecodedImage im;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), 0, im)) << c.what;
        EXPECT_EQ(im.pixels, c.pixels) << c.what;
        EXPECT_EQ(im.end, bytes.size()) << c.what;
    }
    const std::vector<uint8_t> row(256, 1);
    EXPECT_TRUE(EncodeImage(256, 1, row.data()).empty());
    EXPECT_TRUE(EncodeImage(1, 256, row.data()).empty());
    EXPECT_TRUE(EncodeImage(0, 1, row.data()).empty());
    EXPECT_EQ(EncodeImage(255, 1, row.data()).size(), 4u + 2 * 5);
}

// A bank's table names the parts in it; stray parts take room but no entry.
TEST(Rle, BuildsBanksWithStrayParts) {
    const uint8_t one = 7, two[2] = {0xC8, 3};
    const std::vector<uint8_t> a = EncodeImage(1, 1, &one), b = EncodeImage(2, 1, two);
    const std::vector<uint8_t> bank = BuildBank({{a}, {b, false}, {b}});
    ASSERT_EQ(BankCount(bank.data(), bank.size()), 2);
    EXPECT_EQ(BankEntry(bank.data(), bank.size(), 0), 4);
    EXPECT_EQ(BankEntry(bank.data(), bank.size(), 1), long(4 + a.size() + b.size()));
    EXPECT_EQ(bank.size(), 4 + a.size() + 2 * b.size());
    DecodedImage im;
    ASSERT_TRUE(DecodeBankImage(bank.data(), bank.size(), 1, im));
    EXPECT_EQ(im.pixels, (std::vector<uint8_t>{0xC8, 3}));
    EXPECT_TRUE(BuildBank({}).empty());
}

// Screens are coded as 200 rows of 320 and read back whole.
TEST(Rle, EncodesScreens) {
    std::vector<uint8_t> px(320 * 200);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i / 100 % 3 == 0 ? 0xE0 : i % 7);
    const std::vector<uint8_t> bytes = EncodeScreen(px.data());
    std::vector<uint8_t> back;
    ASSERT_TRUE(DecodeScreen(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, px);
}

}  // namespace
}  // namespace sky
