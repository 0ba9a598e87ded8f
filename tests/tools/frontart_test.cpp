// The font, the menu art and the front pictures made by the data generator:
// their image counts, the sizes that screens place by hand, size budgets, the
// font's rules and the generator's determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files.h"

namespace sky {
namespace {

struct Decoded {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    uint8_t lastRunColour = 0;
};

// Decodes image i of a bank, checking that its runs stay inside the bank and
// cover every row exactly.
bool DecodeImage(const uint8_t* data, size_t size, int i, Decoded& d) {
    if (size_t(2 * i + 1) >= size) return false;
    size_t p = data[2 * i] | (data[2 * i + 1] << 8);
    if (p + 4 > size) return false;
    d.w = data[p] | (data[p + 1] << 8);
    d.h = data[p + 2] | (data[p + 3] << 8);
    p += 4;
    if (d.w < 1 || d.w > 255 || d.h < 1 || d.h > 255) return false;
    d.px.assign(size_t(d.w) * d.h, 0);
    for (int y = 0; y < d.h; ++y) {
        int x = 0;
        while (x < d.w) {
            if (p >= size) return false;
            int n = 1;
            uint8_t c = data[p++];
            if (c >= 0xC0) {
                if (p >= size) return false;
                n = c & 0x3F;
                c = data[p++];
            }
            if (x + n > d.w) return false;  // the generator never overshoots a row
            for (int k = 0; k < n; ++k) d.px[size_t(y) * d.w + x + k] = c;
            x += n;
            d.lastRunColour = c;
        }
    }
    return true;
}

int BankCount(const uint8_t* data, size_t size) { return size < 2 ? 0 : (data[0] | (data[1] << 8)) / 2; }

TEST(FrontArt, FontRules) {
    BankView v = EmbeddedBank(kBankFont);
    ASSERT_EQ(BankCount(v.data, v.size), 95);
    auto inkColumns = [](const Decoded& d) {
        int lo = 99, hi = -1;
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if (d.px[size_t(y) * d.w + x]) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair<int, int>(lo, hi);
    };
    int widestOrdinary = 0;
    for (int i = 0; i < 95; ++i) {
        Decoded d;
        ASSERT_TRUE(DecodeImage(v.data, v.size, i, d)) << "glyph " << i;
        EXPECT_EQ(d.w, 12);
        EXPECT_EQ(d.h, 13);
        EXPECT_EQ(d.lastRunColour, 0) << "glyph " << i;
        for (uint8_t c : d.px) EXPECT_TRUE(c == 0 || c == 255) << "glyph " << i;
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
    Decoded w, m;
    ASSERT_TRUE(DecodeImage(v.data, v.size, 'W' - 0x20, w));
    ASSERT_TRUE(DecodeImage(v.data, v.size, 'm' - 0x20, m));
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
        Decoded d;
        ASSERT_TRUE(DecodeImage(v.data, v.size, i, d)) << "image " << i;
        EXPECT_EQ(d.w, sizes[i].w) << "image " << i;
        EXPECT_EQ(d.h, sizes[i].h) << "image " << i;
    }
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(p, bytes, size_t(1) << 20)) << p;
    return bytes;
}

// Picture files hold the images their screens use and fit the WorkBuffer.
TEST(FrontArt, PictureFiles) {
    struct File {
        const char* name;
        int count;
    } files[] = {{"title.dta", 10}, {"main.dta", 81}, {"hq.dta", 22}, {"medals.dta", 6}};
    for (const File& f : files) {
        std::vector<uint8_t> bytes = ReadAll(std::filesystem::path(SKY_TEST_DATA_DIR) / f.name);
        EXPECT_LE(bytes.size(), size_t(kWorkBufferSize)) << f.name;
        ASSERT_EQ(BankCount(bytes.data(), bytes.size()), f.count) << f.name;
        for (int i = 0; i < f.count; ++i) {
            Decoded d;
            EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), i, d)) << f.name << " image " << i;
        }
    }
}

// Decodes a screen file; false when its runs do not make exactly 200 rows of
// 320 pixels with no byte left over.
bool DecodeScreen(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& px) {
    px.assign(320 * 200, 0);
    size_t p = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320;) {
            if (p >= bytes.size()) return false;
            int n = 1;
            uint8_t c = bytes[p++];
            if (c >= 0xC0) {
                if (p >= bytes.size()) return false;
                n = c & 0x3F;
                c = bytes[p++];
            }
            if (n == 0 || x + n > 320) return false;
            for (int k = 0; k < n; ++k) px[size_t(y) * 320 + x + k] = c;
            x += n;
        }
    return p == bytes.size();
}

std::vector<uint8_t> Screen(const char* name) {
    std::vector<uint8_t> px;
    EXPECT_TRUE(DecodeScreen(ReadAll(std::filesystem::path(SKY_TEST_DATA_DIR) / name), px)) << name;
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
        std::vector<uint8_t> bank = ReadAll(std::filesystem::path(SKY_TEST_DATA_DIR) / s.pictures);
        Decoded d;
        ASSERT_TRUE(DecodeImage(bank.data(), bank.size(), s.lastFrame, d));
        for (int j = 0; j < d.h; ++j)
            for (int i = 0; i < d.w; ++i) {
                int x = s.x - d.w / 2 + i, y = s.y - d.h / 2 + j;
                uint8_t c = d.px[size_t(j) * d.w + i];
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
    std::string cmd = std::string("\"") + SKY_BINARY_DIR + "/mkdata\" --data \"" + (again / "data").string() +
                      "\" --banks \"" + (again / "banks").string() + "\" --assets \"" + SKY_SOURCE_DIR +
                      "/assets\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Every file of the data folder and every bank, byte for byte.
    std::pair<fs::path, fs::path> dirs[] = {{again / "data", fs::path(SKY_TEST_DATA_DIR)},
                                            {again / "banks", fs::path(SKY_BINARY_DIR) / "gen" / "banks"}};
    int compared = 0;
    for (auto& [fresh, built] : dirs)
        for (const auto& e : fs::directory_iterator(fresh)) {
            EXPECT_EQ(ReadAll(e.path()), ReadAll(built / e.path().filename())) << e.path().filename();
            ++compared;
        }
    EXPECT_GT(compared, 10);
    fs::remove_all(again);
}

}  // namespace
}  // namespace sky
