// The font, the menu art and the front pictures made by the data generator:
// their image counts, the sizes that screens place by hand, size budgets, the
// font's rules and the generator's determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "support/art.h"

namespace sky {
namespace {

// Image i of a bank, decoded inside the bank with every run inside its row
// (the generator never overshoots one).
bool Decode(const uint8_t* data, size_t size, int i, DecodedImage& d) {
    return DecodeBankImage(data, size, i, d) && d.runsFitRows;
}

TEST(FrontArt, FontRules) {
    BankView v = EmbeddedBank(kBankFont);
    ASSERT_EQ(BankCount(v.data, v.size), 95);
    auto inkColumns = [](const DecodedImage& d) {
        int lo = 99, hi = -1;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                if (d.pixels[size_t(y) * d.width + x]) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair<int, int>(lo, hi);
    };
    int widestOrdinary = 0;
    for (int i = 0; i < 95; ++i) {
        DecodedImage d;
        ASSERT_TRUE(Decode(v.data, v.size, i, d)) << "glyph " << i;
        EXPECT_EQ(d.width, 12);
        EXPECT_EQ(d.height, 13);
        EXPECT_EQ(d.pixels.back(), 0) << "glyph " << i;  // the last run is transparent
        for (uint8_t c : d.pixels) EXPECT_TRUE(c == 0 || c == 255) << "glyph " << i;
        auto [lo, hi] = inkColumns(d);
        char ch = char(0x20 + i);
        if (ch == ' ') {
            EXPECT_EQ(hi, -1);
            continue;
        }
        EXPECT_GE(lo, 0) << ch;
        EXPECT_LE(hi, 10) << ch;
        if (ch != 'W' && ch != 'm') widestOrdinary = std::max(widestOrdinary, hi - lo + 1);
    }
    // "W" and "m" advance 3 and 2 pixels more than the rest, and are drawn as
    // much wider.
    DecodedImage w, m;
    ASSERT_TRUE(Decode(v.data, v.size, 'W' - 0x20, w));
    ASSERT_TRUE(Decode(v.data, v.size, 'm' - 0x20, m));
    EXPECT_EQ(inkColumns(w).second - inkColumns(w).first + 1, widestOrdinary + 3);
    EXPECT_EQ(inkColumns(m).second - inkColumns(m).first + 1, widestOrdinary + 2);
}

// Every image of the menu art bank decodes inside the bank, and the images the
// screens place by hand have their fixed sizes.
TEST(FrontArt, MenuArtSizes) {
    BankView v = EmbeddedBank(kBankMenuArt);
    ASSERT_EQ(BankCount(v.data, v.size), 7);
    EXPECT_LE(v.size, 65535u);
    struct Size {
        int w, h;
    } sizes[] = {{12, 11}, {160, 20}, {160, 20}, {8, 15}, {232, 142}, {208, 114}, {232, 16}};
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        DecodedImage d;
        ASSERT_TRUE(Decode(v.data, v.size, i, d)) << "image " << i;
        EXPECT_EQ(d.width, sizes[i].w) << "image " << i;
        EXPECT_EQ(d.height, sizes[i].h) << "image " << i;
    }
}

// Picture files hold the images their screens use and fit the WorkBuffer.
TEST(FrontArt, PictureFiles) {
    struct File {
        const char* name;
        int count;
    } files[] = {{"title.dta", 10}, {"main.dta", 81}, {"hq.dta", 22}, {"medals.dta", 6}};
    for (const File& f : files) {
        std::vector<uint8_t> bytes = test::DataFile(f.name);
        EXPECT_LE(bytes.size(), size_t(kWorkBufferSize)) << f.name;
        ASSERT_EQ(BankCount(bytes.data(), bytes.size()), f.count) << f.name;
        for (int i = 0; i < f.count; ++i) {
            DecodedImage d;
            EXPECT_TRUE(Decode(bytes.data(), bytes.size(), i, d)) << f.name << " image " << i;
        }
    }
}

std::vector<uint8_t> Screen(const char* name) {
    std::vector<uint8_t> px;
    const std::vector<uint8_t> bytes = test::DataFile(name);
    EXPECT_TRUE(DecodeScreen(bytes.data(), bytes.size(), px)) << name;  // whole, no byte left over
    return px;
}

// Screen files are whole, and opaque: the screens are drawn over a cleared
// frame and must cover it.
TEST(FrontArt, ScreenFiles) {
    for (const char* name : {"main.scn", "fame.scn", "pilotpic.scn"}) {
        std::vector<uint8_t> px = Screen(name);
        EXPECT_EQ(std::count(px.begin(), px.end(), 0), 0) << name;
    }
}

// Faces read as skin in the EGA mode too: the main flesh shades 199..201 have
// twins 241..243 of the very same VGA colour in the white row, and on the
// headquarters wall the faces are a checkerboard of shade and twin, so the
// EGA shows a pink dither of light red and white where the VGA shows skin.
TEST(FrontArt, EgaSkinIsADitherOfLightRedAndWhite) {
    const std::vector<uint8_t> pal = test::DataFile("dwm.pal");
    ASSERT_EQ(pal.size(), 768u);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pal[(241 + k) * 3 + i], pal[(199 + k) * 3 + i]) << "twin " << k;
    const std::vector<uint8_t> px = Screen("pilotpic.scn");
    int flesh = 0, twins = 0, clashes = 0;
    for (int y = 18; y <= 152; ++y)
        for (int x = 15; x < 240; ++x) {
            const uint8_t c = px[size_t(y) * 320 + x], right = px[size_t(y) * 320 + x + 1];
            const bool twin = c >= 241 && c <= 243, shade = c >= 199 && c <= 201;
            flesh += shade, twins += twin;
            // Side by side, a shade and its twin alternate.
            if ((twin && right >= 241 && right <= 243) || (shade && right >= 199 && right <= 201)) ++clashes;
        }
    EXPECT_GT(flesh, 1000);
    EXPECT_NEAR(twins, flesh, flesh / 4);
    EXPECT_EQ(clashes, 0);
}

// Every animation rests in the pose its screen shows: the last frame of a menu
// script (and the first of the hall of fame's loop), drawn where the game
// draws it, leaves the screen as the screen file made it, so a script that
// hands over to the next one leaves nothing behind.
TEST(FrontArt, AnimationsEndAtRest) {
    struct Script {
        const char* screen;
        const char* pictures;
        int x, y, lastFrame;
    } scripts[] = {{"main.scn", "main.dta", 270, 161, 25}, {"main.scn", "main.dta", 245, 146, 58},
                   {"main.scn", "main.dta", 49, 94, 24},   {"main.scn", "main.dta", 171, 157, 74},
                   {"fame.scn", "main.dta", 55, 14, 75},   {"pilotpic.scn", "hq.dta", 302, 77, 1},
                   {"pilotpic.scn", "hq.dta", 302, 77, 21}};
    for (const Script& s : scripts) {
        std::vector<uint8_t> screen = Screen(s.screen), drawn = screen;
        std::vector<uint8_t> bank = test::DataFile(s.pictures);
        DecodedImage d;
        ASSERT_TRUE(Decode(bank.data(), bank.size(), s.lastFrame, d));
        for (int j = 0; j < d.height; ++j)
            for (int i = 0; i < d.width; ++i) {
                int x = s.x - d.width / 2 + i, y = s.y - d.height / 2 + j;
                uint8_t c = d.pixels[size_t(j) * d.width + i];
                if (c && x >= 0 && x < 320 && y >= 0 && y < 200) drawn[size_t(y) * 320 + x] = c;
            }
        EXPECT_TRUE(drawn == screen) << s.pictures << " frame " << s.lastFrame;
    }
}

// Running the generator again gives the same bytes for every file it writes.
TEST(FrontArt, GeneratorIsDeterministic) {
    namespace fs = std::filesystem;
    fs::path again = fs::path(SKY_BINARY_DIR) / "gen" / "frontart_again";
    fs::remove_all(again);
    ASSERT_TRUE(test::RunDataGenerator(again));
    // Every file of the data folder and every bank, byte for byte.
    std::pair<fs::path, fs::path> dirs[] = {{again / "data", fs::path(SKY_TEST_DATA_DIR)},
                                            {again / "banks", fs::path(SKY_BINARY_DIR) / "gen" / "banks"}};
    int compared = 0;
    for (auto& [fresh, built] : dirs)
        for (const auto& e : fs::directory_iterator(fresh)) {
            EXPECT_EQ(test::ReadAll(e.path()), test::ReadAll(built / e.path().filename())) << e.path().filename();
            ++compared;
        }
    EXPECT_GT(compared, 10);
    fs::remove_all(again);
}

}  // namespace
}  // namespace sky
