// The aircraft pictures made by the data generator: the two banks and the six
// opponents' picture files, their counts, sizes and byte budgets, the third
// opponent's damage stages, and the generator's determinism.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "support/art.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

struct Source {
    const char* name;  // a bank, or a picture file of the data folder
    int bank;          // the bank id, or -1 for a file
    int count, maxW, maxH;
    size_t maxBytes;
};

const Source kSources[] = {
    {"PlayerPlaneBank", kBankPlayerPlane, 34, 56, 45, 65535},
    {"EnemyPlaneBank", kBankEnemyPlane, 34, 56, 49, 65535},
    {"plane2.dta", -1, 34, 56, 49, 45312},
    {"plane3.dta", -1, 34, 56, 49, 45312},
    {"fall.dta", -1, 127, 56, 49, 45312},
    {"plane5.dta", -1, 34, 56, 49, 45312},
    {"plane6.dta", -1, 34, 56, 49, 45312},
    {"planedw.dta", -1, 34, 56, 49, 45312},
};

std::vector<uint8_t> BytesOf(const Source& s) {
    if (s.bank >= 0) {
        BankView v = EmbeddedBank(uint16_t(s.bank));
        return {v.data, v.data + v.size};
    }
    return test::DataFile(s.name);
}

int Opaque(const DecodedImage& im) {
    int n = 0;
    for (uint8_t c : im.pixels) n += c != 0;
    return n;
}

// Every bank and file has its number of pictures, fits its budget, and every
// picture decodes inside it, within the largest size, and shows an aircraft
// (no blank or tiny stand-in).
TEST(PlaneArt, CountsSizesAndBudgets) {
    for (const Source& s : kSources) {
        std::vector<uint8_t> b = BytesOf(s);
        EXPECT_LE(b.size(), s.maxBytes) << s.name;
        ASSERT_EQ(BankCount(b.data(), b.size()), s.count) << s.name;
        std::vector<DecodedImage> ims = test::DecodeAll(b, s.name);
        for (size_t i = 0; i < ims.size(); ++i) {
            EXPECT_LE(ims[i].width, s.maxW) << s.name << " image " << i;
            EXPECT_LE(ims[i].height, s.maxH) << s.name << " image " << i;
            EXPECT_GE(Opaque(ims[i]), 150) << s.name << " image " << i;
        }
    }
}

// The third opponent's machine comes apart stage by stage: the level profile
// of each stage (and the extra last picture) differs from the one before and
// never gains pixels.
TEST(PlaneArt, FallStagesLosePieces) {
    std::vector<DecodedImage> ims = test::DecodeAll(test::DataFile("fall.dta"), "fall.dta");
    ASSERT_EQ(ims.size(), 127u);
    for (int stage = 1; stage <= 7; ++stage) {
        const DecodedImage& before = ims[size_t(18 * (stage - 1))];
        const DecodedImage& now = ims[size_t(18 * stage)];
        EXPECT_TRUE(before.width != now.width || before.height != now.height || before.pixels != now.pixels)
            << "stage " << stage;
        EXPECT_LE(Opaque(now), Opaque(before)) << "stage " << stage;
    }
}

// Running the aircraft generators again gives the same bytes.
TEST(PlaneArt, GeneratorIsDeterministic) {
    fs::path again = fs::path(SKY_BINARY_DIR) / "gen" / "planeart_again";
    fs::remove_all(again);
    for (const Source& s : kSources) {
        ASSERT_TRUE(test::RunDataGenerator(again, std::string("--only ") + s.name)) << s.name;
        fs::path made = s.bank >= 0 ? again / "banks" / (std::string(s.name) + ".bin") : again / "data" / s.name;
        EXPECT_EQ(test::ReadAll(made), BytesOf(s)) << s.name;
    }
    fs::remove_all(again);
}

}  // namespace
}  // namespace sky
