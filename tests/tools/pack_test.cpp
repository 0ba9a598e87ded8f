// skytool pack: pictures put back into picture files, banks and screens. What
// png takes out, pack puts back byte for byte; RGB pictures take the nearest
// game colour; what the game could not hold is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "../e2e/harness.h"
#include "gfx/gfx.h"
#include "host/png.h"
#include "support/art.h"
#include "support/png_samples.h"

namespace sky {
namespace {

const std::filesystem::path kData = SKY_TEST_DATA_DIR;

struct Result {
    int status;
    std::string err;
};

// Runs skytool with its stderr kept in `dir`.
Result Skytool(const test::TempDir& dir, const std::string& args) {
    const std::string cmd = std::string(SKY_BINARY_DIR) + "/skytool " + args + " 2> \"" +
                            (dir / "stderr.txt").string() + "\"";
    const int status = std::system(cmd.c_str());
    return {status, test::ReadWholeFile(dir / "stderr.txt")};
}

std::string Q(const std::filesystem::path& p) {
    std::string s = p.string();
#ifdef _WIN32
    // Backslashes before the closing quote are doubled, or the quote is taken
    // as part of the argument.
    for (size_t n = s.size(); n > 0 && s[n - 1] == '\\'; --n) s += '\\';
#endif
    return "\"" + s + "\"";
}

// An indexed picture of colours 1 and 2 in turn: one byte a pixel once coded.
void Checkered(const std::filesystem::path& path, int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = uint8_t(1 + (x + y) % 2);
    const std::vector<uint8_t> palette(768, 0);
    ASSERT_TRUE(WritePngIndexed(path, w, h, px.data(), palette.data(), 256, true)) << path;
}

// Our picture files and banks come back byte for byte; a bank with stray bytes
// between its images comes back without them but with the same images.
TEST(SkytoolPack, GivesBackWhatPngTookOut) {
    struct Case {
        const char* source;  // a data file, or a bank's name
        uint16_t bank;       // the bank's number, 0 for a data file
        bool sameBytes;
    };
    const Case cases[] = {{"main.dta", 0, true},
                          {"hq.dta", 0, true},
                          {"plane2.dta", 0, true},
                          {"title.dta", 0, true},
                          {"MenuArtBank", kBankMenuArt, true},
                          {"FontBank", kBankFont, true},
                          {"GroundBank", kBankGround, false}};
    const std::string palette = "--palette " + Q(kData / "dwm.pal") + " ";
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string source = c.bank ? std::string(c.source) : Q(kData / c.source);
        ASSERT_EQ(Skytool(dir, palette + "png " + source + " " + Q(dir / "pics")).status, 0) << c.source;
        const auto out = dir / (c.bank ? "bank.bin" : "out.dta");
        ASSERT_EQ(Skytool(dir, "pack " + Q(out) + " " + Q(dir / "pics")).status, 0) << c.source;

        std::vector<uint8_t> original;
        if (c.bank) {
            const BankView v = EmbeddedBank(c.bank);
            original.assign(v.data, v.data + v.size);
        } else {
            original = test::DataFile(c.source);
        }
        const std::vector<uint8_t> packed = test::ReadAll(out);
        if (c.sameBytes) {
            EXPECT_EQ(packed, original) << c.source;
        }
        const auto before = test::DecodeAll(original, c.source), after = test::DecodeAll(packed, c.source);
        ASSERT_EQ(after.size(), before.size()) << c.source;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].width, before[i].width) << c.source << " image " << i;
            EXPECT_EQ(after[i].pixels, before[i].pixels) << c.source << " image " << i;
        }
    }
}

// A screen goes out as an RGB picture (what the player sees, colour 1 where
// nothing is drawn) and comes back showing the very same picture.
TEST(SkytoolPack, ScreenComesBackAsTheSamePicture) {
    const std::string palette = "--palette " + Q(kData / "dwm.pal") + " ";
    for (const char* name : {"main.scn", "fame.scn"}) {
        test::TempDir dir;
        ASSERT_EQ(Skytool(dir, palette + "png " + Q(kData / name) + " " + Q(dir / "a.png")).status, 0) << name;
        ASSERT_EQ(Skytool(dir, palette + "pack " + Q(dir / "b.scn") + " " + Q(dir / "a.png")).status, 0) << name;
        std::vector<uint8_t> px;
        const std::vector<uint8_t> packed = test::ReadAll(dir / "b.scn");
        EXPECT_TRUE(DecodeScreen(packed.data(), packed.size(), px)) << name;
        ASSERT_EQ(Skytool(dir, palette + "png " + Q(dir / "b.scn") + " " + Q(dir / "c.png")).status, 0) << name;
        EXPECT_EQ(test::ReadWholeFile(dir / "c.png"), test::ReadWholeFile(dir / "a.png")) << name;
    }
}

// RGB pixels take the nearest colour of the palette beside the output (never
// 0, which is transparency; the lowest of equal colours); pixels less than
// half opaque become 0. Indexed pictures beside them keep their indices.
TEST(SkytoolPack, MapsRgbToTheNearestColourAndAlphaToTransparency) {
    test::TempDir dir;
    std::vector<uint8_t> pal(768, 63);  // 5..255 all white
    const uint8_t first[] = {0, 0, 0, 63, 0, 0, 0, 63, 0, 0, 0, 63, 32, 32, 32};  // black, red, green, blue, grey
    std::copy(std::begin(first), std::end(first), pal.begin());
    test::WriteWholeFile(dir / "dwm.pal", std::string(pal.begin(), pal.end()));
    std::filesystem::create_directories(dir / "pics");
    struct Pixel {
        const char* what;
        uint16_t r, g, b, a;
        uint8_t index;
    };
    const Pixel pixels[] = {
        {"red", 255, 0, 0, 255, 1},          {"reddish", 200, 30, 20, 255, 1},
        {"greenish", 10, 240, 10, 255, 2},   {"opaque black", 0, 0, 0, 255, 4},
        {"white", 255, 255, 255, 255, 5},    {"clear", 0, 0, 255, 0, 0},
        {"mostly clear", 0, 0, 255, 127, 0}, {"half opaque", 0, 0, 255, 128, 3},
    };
    std::vector<uint16_t> samples;
    for (const Pixel& p : pixels) samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
    ASSERT_TRUE(test::WritePngSamples(dir / "pics" / "000.png", 4, 2, PNG_COLOR_TYPE_RGBA, 8, samples));
    const uint8_t indexed[] = {0, 200, 7};
    ASSERT_TRUE(WritePngIndexed(dir / "pics" / "001.png", 3, 1, indexed, pal.data(), 256));

    ASSERT_EQ(Skytool(dir, "pack " + Q(dir / "out.dta") + " " + Q(dir / "pics")).status, 0);
    const std::vector<uint8_t> bank = test::ReadAll(dir / "out.dta");
    const auto ims = test::DecodeAll(bank, "out.dta");
    ASSERT_EQ(ims.size(), 2u);
    ASSERT_EQ(ims[0].width, 4);
    for (size_t i = 0; i < std::size(pixels); ++i) EXPECT_EQ(ims[0].pixels[i], pixels[i].index) << pixels[i].what;
    EXPECT_EQ(ims[1].pixels, std::vector<uint8_t>(std::begin(indexed), std::end(indexed)));
}

// Up to the limits a picture file or a bank is written; past them, or with a
// picture the game cannot hold, pack refuses in one line and writes nothing.
TEST(SkytoolPack, KeepsToTheLimitsAndRefusesTheRest) {
    using Setup = std::function<void(const std::filesystem::path& pics)>;
    auto two = [](int w1, int h1, int w2, int h2) {
        return [=](const std::filesystem::path& pics) {
            Checkered(pics / "000.png", w1, h1);
            Checkered(pics / "001.png", w2, h2);
        };
    };
    struct Case {
        const char* what;
        const char* out;
        Setup setup;
        const char* refusal;  // nullptr: written, of `size` bytes
        size_t size;
    };
    const Case cases[] = {
        {"a picture file filling the work buffer", "out.dta", two(150, 151, 150, 151), nullptr, 45312},
        {"a bank of 65,535 bytes", "out.bin", two(255, 255, 249, 2), nullptr, 65535},
        {"a picture file past the work buffer", "out.dta", two(150, 151, 150, 152), "45312 bytes", 0},
        {"a bank past 65,535 bytes", "out.bin", two(255, 255, 250, 2), "65535 bytes", 0},
        {"a picture 256 wide", "out.dta", [](auto& p) { Checkered(p / "000.png", 256, 1); }, "256 x 1", 0},
        {"a picture 256 tall", "out.dta", [](auto& p) { Checkered(p / "000.png", 1, 256); }, "1 x 256", 0},
        {"a number missing", "out.dta",
         [](auto& p) {
             for (const char* n : {"000.png", "001.png", "003.png"}) Checkered(p / n, 2, 2);
         },
         "002.png is missing", 0},
        {"no pictures", "out.dta", [](auto&) {}, "no 000.png", 0},
        {"a number not in three digits", "out.dta",
         [](auto& p) {
             Checkered(p / "000.png", 2, 2);
             Checkered(p / "01.png", 2, 2);
         },
         "name it 001.png", 0},
        {"not a PNG", "out.dta", [](auto& p) { test::WriteWholeFile(p / "000.png", "GIF89a"); },
         "not a readable PNG", 0},
        {"a screen not 320 x 200", "out.scn", [](auto& p) { Checkered(p / "screen.png", 320, 199); },
         "320 x 199", 0},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::filesystem::create_directories(dir / "pics");
        c.setup(dir / "pics");
        const bool screen = std::filesystem::path(c.out).extension() == ".scn";
        const Result r = Skytool(dir, "pack " + Q(dir / c.out) + " " + Q(dir / "pics" / (screen ? "screen.png" : "")));
        if (!c.refusal) {
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
            const std::vector<uint8_t> bytes = test::ReadAll(dir / c.out);
            EXPECT_EQ(bytes.size(), c.size) << c.what;
            EXPECT_EQ(test::DecodeAll(bytes, c.what).size(), 2u) << c.what;
            continue;
        }
        EXPECT_NE(r.status, 0) << c.what;
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / c.out)) << c.what;
    }
}

}  // namespace
}  // namespace sky
