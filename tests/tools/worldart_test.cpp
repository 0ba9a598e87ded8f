// The world's banks made by the data generator (ground, large objects,
// trains, sky, backdrop): every image decodes inside its bank, the sizes the
// world's boxes and the screens fix, the unnumbered images where the flight
// finds them, and the generator's determinism.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "support/art.h"

namespace sky {
namespace {

struct WorldBank {
    const char* name;
    uint16_t id;
    int count;
};
const WorldBank kWorldBanks[] = {{"GroundBank", kBankGround, 165},
                                 {"LargeObjectBank", kBankLargeObject, 72},
                                 {"TrainBank", kBankTrain, 38},
                                 {"SkyBank", kBankSky, 112},
                                 {"BackdropBank", kBankBackdrop, 8}};

DecodedImage Image(uint16_t bank, int index) {
    BankView v = EmbeddedBank(bank);
    DecodedImage im;
    EXPECT_TRUE(DecodeBankImage(v.data, v.size, index, im)) << "bank " << bank << " image " << index;
    return im;
}

bool Opaque(const DecodedImage& im) {
    for (uint8_t p : im.pixels)
        if (p) return true;
    return false;
}

// Every table entry decodes inside the bank; only the blanks are blank.
TEST(WorldArt, EveryImageDecodesAndOnlyBlanksAreEmpty) {
    const std::vector<std::pair<uint16_t, std::vector<int>>> blanks = {
        {kBankGround, {0, 40, 45, 46, 51}},
        {kBankLargeObject, {0, 27, 58}},
        {kBankTrain, {}},
        {kBankSky, {0, 5, 71}},
        {kBankBackdrop, {}}};
    for (const WorldBank& b : kWorldBanks) {
        BankView v = EmbeddedBank(b.id);
        ASSERT_EQ(BankCount(v.data, v.size), b.count) << b.name;
        EXPECT_LE(v.size, 65535u) << b.name;
        std::vector<int> expectBlank;
        for (auto& [id, list] : blanks)
            if (id == b.id) expectBlank = list;
        for (int i = 0; i < b.count; ++i) {
            DecodedImage im = Image(b.id, i);
            bool blank = std::find(expectBlank.begin(), expectBlank.end(), i) != expectBlank.end();
            if (blank) {
                EXPECT_EQ(im.width, 1) << b.name << " " << i;
                EXPECT_EQ(im.height, 1) << b.name << " " << i;
                EXPECT_FALSE(Opaque(im)) << b.name << " " << i;
            } else {
                EXPECT_TRUE(Opaque(im)) << b.name << " image " << i << " is empty";
            }
        }
    }
}

// Sizes fixed by the screens and by the boxes of the world and the backdrop.
TEST(WorldArt, FixedSizes) {
    struct Size {
        uint16_t bank;
        int index, w, h;
    } sizes[] = {
        // The title's clouds, the world's clouds and the backdrop's.
        {kBankSky, 6, 152, 58}, {kBankSky, 7, 183, 85}, {kBankSky, 8, 128, 66},
        {kBankSky, 1, 104, 66}, {kBankSky, 2, 104, 66}, {kBankSky, 3, 104, 66}, {kBankSky, 4, 104, 66},
        {kBankSky, 9, 48, 20}, {kBankSky, 10, 48, 14}, {kBankSky, 11, 64, 14}, {kBankSky, 12, 80, 18},
        // Sky things with boxes of their own.
        {kBankSky, 13, 32, 41}, {kBankSky, 17, 104, 30}, {kBankSky, 18, 104, 30}, {kBankSky, 19, 30, 33},
        {kBankSky, 22, 30, 31}, {kBankSky, 32, 30, 31}, {kBankSky, 41, 24, 30}, {kBankSky, 44, 24, 24},
        {kBankSky, 45, 24, 24}, {kBankSky, 46, 38, 21}, {kBankSky, 48, 24, 24}, {kBankSky, 61, 12, 12},
        {kBankSky, 68, 30, 33}, {kBankSky, 72, 16, 16}, {kBankSky, 84, 16, 16}, {kBankSky, 104, 16, 16},
        // The ground's scenery and targets.
        {kBankGround, 1, 32, 10}, {kBankGround, 2, 104, 26}, {kBankGround, 3, 104, 42},
        {kBankGround, 4, 80, 27}, {kBankGround, 5, 56, 19}, {kBankGround, 6, 40, 10},
        {kBankGround, 7, 100, 38}, {kBankGround, 8, 48, 38}, {kBankGround, 36, 72, 32},
        {kBankGround, 38, 72, 29}, {kBankGround, 41, 72, 32}, {kBankGround, 52, 50, 20},
        {kBankGround, 56, 32, 15}, {kBankGround, 62, 64, 28}, {kBankGround, 127, 56, 28},
        {kBankGround, 136, 16, 22}, {kBankGround, 146, 56, 28}, {kBankGround, 148, 56, 28},
        {kBankGround, 150, 44, 35}, {kBankGround, 156, 16, 26},
        // Buildings, the balloon and the raiders.
        {kBankLargeObject, 1, 128, 45}, {kBankLargeObject, 3, 96, 35}, {kBankLargeObject, 5, 168, 54},
        {kBankLargeObject, 12, 40, 50}, {kBankLargeObject, 13, 40, 50}, {kBankLargeObject, 17, 128, 34},
        {kBankLargeObject, 19, 80, 30}, {kBankLargeObject, 20, 32, 30}, {kBankLargeObject, 21, 16, 13},
        {kBankLargeObject, 28, 48, 16}, {kBankLargeObject, 48, 144, 34}, {kBankLargeObject, 50, 152, 43},
        {kBankLargeObject, 52, 112, 46}, {kBankLargeObject, 57, 84, 50},
        // The railway, the rock walls and tunnel mouths at both ends.
        {kBankTrain, 17, 72, 12}, {kBankTrain, 22, 32, 124}, {kBankTrain, 23, 32, 124},
        {kBankTrain, 24, 16, 200}, {kBankTrain, 25, 16, 200}, {kBankTrain, 34, 72, 75},
        {kBankTrain, 36, 72, 75},
    };
    for (const Size& s : sizes) {
        DecodedImage im = Image(s.bank, s.index);
        EXPECT_EQ(im.width, s.w) << "bank " << s.bank << " image " << s.index;
        EXPECT_EQ(im.height, s.h) << "bank " << s.bank << " image " << s.index;
    }
    // Nothing in the large objects' bank is bigger than the headquarters.
    for (int i = 0; i < 72; ++i) {
        DecodedImage im = Image(kBankLargeObject, i);
        EXPECT_LE(im.width, 168) << "large object " << i;
        EXPECT_LE(im.height, 54) << "large object " << i;
    }
    for (int i = 0; i < 8; ++i) {
        static const int kHeights[8] = {22, 22, 42, 42, 33, 33, 25, 25};
        DecodedImage im = Image(kBankBackdrop, i);
        EXPECT_EQ(im.width, 160) << "strip " << i;
        EXPECT_EQ(im.height, kHeights[i]) << "strip " << i;
    }
}

// The two images without a table entry lie right after the image they
// follow: the trench's end piece after GroundBank 164 (the bank's last
// bytes), the falling cartoon bomb after SkyBank 67 (ending where 68 starts).
TEST(WorldArt, UnnumberedImagesFollowTheirNeighbours) {
    struct Stray {
        uint16_t bank;
        int after, w, h;
    } strays[] = {{kBankGround, 164, 40, 10}, {kBankSky, 67, 12, 12}};
    for (const Stray& s : strays) {
        BankView v = EmbeddedBank(s.bank);
        DecodedImage before = Image(s.bank, s.after), stray;
        ASSERT_TRUE(DecodeImage(v.data, v.size, before.end, stray)) << "bank " << s.bank;
        EXPECT_EQ(stray.width, s.w);
        EXPECT_EQ(stray.height, s.h);
        EXPECT_TRUE(Opaque(stray));
        long next = BankEntry(v.data, v.size, s.after + 1);
        EXPECT_EQ(stray.end, next >= 0 ? size_t(next) : v.size) << "bank " << s.bank;
    }
    // Every other image ends where the next begins: no other stray bytes.
    for (const WorldBank& b : kWorldBanks) {
        BankView v = EmbeddedBank(b.id);
        for (int i = 0; i + 1 < b.count; ++i) {
            if (b.id == kBankSky && i == 67) continue;
            EXPECT_EQ(Image(b.id, i).end, size_t(BankEntry(v.data, v.size, i + 1))) << b.name << " " << i;
        }
    }
}

// Our train's lead vehicle (TrainBank 20) burns out into the enemy tank
// wagon's wreck (15), so it is a tank wagon too: centred on each other, the
// two outlines all but coincide.
TEST(WorldArt, BothTankWagonsMatchTheirSharedWreck) {
    const DecodedImage ours = Image(kBankTrain, 20), theirs = Image(kBankTrain, 14);
    auto opaque = [](const DecodedImage& im, int x, int y) {
        x += im.width / 2, y += im.height / 2;
        return x >= 0 && y >= 0 && x < im.width && y < im.height && im.pixels[size_t(y * im.width + x)] != 0;
    };
    int both = 0, either = 0;
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            const bool a = opaque(ours, x, y), b = opaque(theirs, x, y);
            both += a && b;
            either += a || b;
        }
    ASSERT_GT(either, 0);
    EXPECT_GE(double(both) / either, 0.9);
}

// Drawing the world's banks again gives the same bytes.
TEST(WorldArt, GeneratorIsDeterministic) {
    namespace fs = std::filesystem;
    fs::path again = fs::path(SKY_BINARY_DIR) / "gen" / "worldart_again";
    fs::remove_all(again);
    for (const WorldBank& b : kWorldBanks) {
        ASSERT_TRUE(test::RunDataGenerator(again, std::string("--only ") + b.name)) << b.name;
        const std::string file = std::string(b.name) + ".bin";
        const fs::path built = fs::path(SKY_BINARY_DIR) / "gen" / "banks" / file;
        EXPECT_EQ(test::ReadAll(again / "banks" / file), test::ReadAll(built)) << b.name;
    }
    fs::remove_all(again);
}

}  // namespace
}  // namespace sky
