#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../career/front_fixture.h"
#include "../support/images.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

class PictureFiles : public FrontFixture {
protected:
    uint8_t& Px(int x, int y) { return g.gfx.BackBuffer[size_t(y) * 320 + x]; }

    // A cleared frame in colour 1, then the screen file drawn over it.
    bool DrawScreen(const std::vector<uint8_t>& file) {
        WriteData("test.scn", file);
        g.gfx.DrawColour = 1;
        ClearScreen(g);
        return DrawScreenFile(g, "test.scn");
    }
    int Count(uint8_t colour) { return int(std::count(g.gfx.BackBuffer.begin(), g.gfx.BackBuffer.end(), colour)); }

    // A picture file of 81 one-pixel images, image i in colour i + 1.
    void LoadNumberedImages() {
        std::vector<std::vector<uint8_t>> images;
        for (int i = 0; i < 81; ++i) images.push_back({1, 0, 1, 0, 0xC1, uint8_t(i + 1)});
        WriteData("numbers.dta", test::BankOf(images));
        ASSERT_TRUE(LoadPicture(g, "numbers.dta"));
    }

    // Runs one animation step on a blank frame; returns the image it drew and
    // where, or -1 when it drew nothing.
    struct Drawn {
        int image = -1, x = 0, y = 0;
        bool operator==(const Drawn&) const = default;
    };
    template <typename Step>
    Drawn StepOn(Step step) {
        g.gfx.BackBuffer.fill(0);
        step(g);
        Drawn d;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (Px(x, y)) {
                    EXPECT_EQ(d.image, -1) << "more than one pixel";
                    d = {Px(x, y) - 1, x, y};
                }
        return d;
    }
};

TEST_F(PictureFiles, LoadPictureTakesWhatFitsAndRefusesTheRest) {
    struct Case {
        const char* what;
        long size;  // -1: no file
        bool loaded;
    } cases[] = {
        {"missing", -1, false},
        {"empty", 0, true},
        {"short", 10, true},
        {"exactly the buffer", kWorkBufferSize, true},
        {"one byte too many", kWorkBufferSize + 1, false},
        {"far too large", 200000, false},
    };
    for (const Case& c : cases) {
        g.gfx.WorkBuffer.fill(0xAB);
        std::vector<uint8_t> file;
        std::filesystem::remove(dir / "data" / "pic.dta");
        if (c.size >= 0) {
            for (long i = 0; i < c.size; ++i) file.push_back(uint8_t(i * 7 + 1));
            WriteData("pic.dta", file);
        }
        EXPECT_EQ(LoadPicture(g, "pic.dta"), c.loaded) << c.what;
        const auto& w = g.gfx.WorkBuffer;
        if (c.loaded) {
            EXPECT_TRUE(std::equal(file.begin(), file.end(), w.begin())) << c.what;
            EXPECT_TRUE(std::all_of(w.begin() + long(file.size()), w.end(), [](uint8_t b) { return b == 0; })) << c.what;
        } else {
            EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](uint8_t b) { return b == 0xAB; })) << c.what;
        }
    }
}

TEST_F(PictureFiles, ScreenFileOfTransparentPixelsLeavesTheClearedFrame) {
    ASSERT_TRUE(DrawScreen(std::vector<uint8_t>(64000, 0)));
    EXPECT_EQ(Count(1), 64000);
    // The same with repeat codes.
    std::vector<uint8_t> runs;
    for (int i = 0; i < 200 * 8; ++i) runs.insert(runs.end(), {0xC0 | 40, 0});
    ASSERT_TRUE(DrawScreen(runs));
    EXPECT_EQ(Count(1), 64000);
}

TEST_F(PictureFiles, RunPastTheRowEndIsCutAndTheNextRowStartsAtTheNextByte) {
    std::vector<uint8_t> file;
    for (int i = 0; i < 5; ++i) file.insert(file.end(), {0xC0 | 63, 7});  // x 0..314
    file.insert(file.end(), {0xC0 | 10, 9});                               // x 315..324
    file.push_back(11);                                                     // row 1, x 0
    file.insert(file.end(), {0xC0 | 3, 12});                                // row 1, x 1..3
    ASSERT_TRUE(DrawScreen(file));  // ends after row 1 has begun: what was drawn stays
    EXPECT_EQ(Px(314, 0), 7);
    for (int x = 315; x < 320; ++x) EXPECT_EQ(Px(x, 0), 9);
    EXPECT_EQ(Px(0, 1), 11);
    EXPECT_EQ(Px(3, 1), 12);
    EXPECT_EQ(Px(4, 1), 1);
    EXPECT_EQ(Count(1), 64000 - 320 - 4);

    // A narrower clip cuts the run at its right edge.
    g.gfx.DrawColour = 1;
    ClearScreen(g);
    g.gfx.ClipRect.xmax = 316;
    ASSERT_TRUE(DrawScreenFile(g, "test.scn"));
    EXPECT_EQ(Px(316, 0), 9);
    EXPECT_EQ(Px(317, 0), 1);
}

TEST_F(PictureFiles, DamagedScreenFilesStopSafely) {
    // A repeat code without its colour byte at the very end.
    ASSERT_TRUE(DrawScreen({0xC0 | 5, 3, 0xC0 | 9}));
    EXPECT_EQ(Count(3), 5);
    EXPECT_EQ(Count(1), 64000 - 5);
    // Far more bytes than 200 rows need: decoding stops at the last row.
    std::vector<uint8_t> big;
    for (int i = 0; i < 200 * 8; ++i) big.insert(big.end(), {0xC0 | 40, 4});
    big.resize(big.size() + 100000, 0x55);
    ASSERT_TRUE(DrawScreen(big));
    EXPECT_EQ(Count(4), 64000);
    // Random bytes of any length never draw outside the frame.
    std::mt19937 rng(7);
    for (int n : {1, 333, 70000, 140000}) {
        std::vector<uint8_t> junk(static_cast<size_t>(n));
        for (uint8_t& b : junk) b = uint8_t(rng());
        EXPECT_TRUE(DrawScreen(junk)) << n;
    }
    // No file at all is a failure.
    EXPECT_FALSE(DrawScreenFile(g, "missing.scn"));
}

TEST_F(PictureFiles, MenuScriptsPlayInTurnAndKeepTheirPlace) {
    LoadNumberedImages();
    struct Script {
        int x, y;
        std::vector<int> frames;
    };
    std::vector<int> s0;
    for (int i = 25; i <= 44; ++i) s0.push_back(i);
    for (int i = 43; i >= 25; --i) s0.push_back(i);
    std::vector<int> s1, s2, s3;
    for (int i = 45; i <= 58; ++i) s1.push_back(i);
    for (int i = 0; i <= 24; ++i) s2.push_back(i);
    for (int i = 64; i <= 74; ++i) s3.push_back(i);
    const Script scripts[] = {{270, 161, s0}, {245, 146, s1}, {49, 94, s2}, {171, 157, s3}};

    g.gfx.CurrentAnimation = 0;
    for (int round = 0; round < 2; ++round) {
        for (const Script& s : scripts) {
            for (int f : s.frames) ASSERT_EQ(StepOn(StepMenuAnimation), (Drawn{f, s.x, s.y}));
            EXPECT_EQ(StepOn(StepMenuAnimation).image, -1) << "the end of a list draws nothing";
        }
    }
    // Leaving in the middle of script 0 and coming back: script 0 again, at
    // the frame where it was left.
    for (int i = 0; i < 5; ++i) StepOn(StepMenuAnimation);
    g.gfx.CurrentAnimation = 0;
    EXPECT_EQ(StepOn(StepMenuAnimation), (Drawn{s0[5], 270, 161}));
}

TEST_F(PictureFiles, HeadquartersOpensEachVisitWithTheNextOfItsSequence) {
    LoadNumberedImages();
    const std::vector<int> script1 = {0, 1};
    const std::vector<int> script2 = {6, 7, 8, 9, 10, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    std::vector<int> script3;
    for (int i = 6; i <= 21; ++i) script3.push_back(i);
    const std::vector<int>* byNumber[] = {nullptr, &script1, &script2, &script3};
    const int openings[] = {3, 1, 3, 1, 2, 3, 1, 3, 1, 3, 1};  // the sequence wraps after nine
    for (int visit = 0; visit < 11; ++visit) {
        g.gfx.CurrentAnimation = 0;
        g.gfx.HqVisitStarted = 0;
        for (int f : *byNumber[openings[visit]])
            ASSERT_EQ(StepOn(StepHqAnimation), (Drawn{f, 302, 77})) << "visit " << visit + 1;
        EXPECT_EQ(StepOn(StepHqAnimation).image, -1);
        for (int again = 0; again < 3; ++again) {  // then script 1 for ever
            EXPECT_EQ(StepOn(StepHqAnimation).image, 0);
            EXPECT_EQ(StepOn(StepHqAnimation).image, 1);
            EXPECT_EQ(StepOn(StepHqAnimation).image, -1);
        }
    }
}

TEST_F(PictureFiles, FameScriptLoopsWithOneEmptyStep) {
    LoadNumberedImages();
    const int frames[] = {75, 76, 77, 76, 75, 75, 76, 77, 76, 77, 78, 79, 80};
    for (int round = 0; round < 2; ++round) {
        for (int f : frames) ASSERT_EQ(StepOn(StepFameAnimation), (Drawn{f, 55, 14}));
        EXPECT_EQ(StepOn(StepFameAnimation).image, -1);
    }
}

// Whatever the WorkBuffer holds, the animations draw only images that lie
// wholly inside it: nothing at all before any picture file was read, and
// nothing that reads past the buffer for random contents.
TEST_F(PictureFiles, AnimationsOverAnyWorkBufferStayInside) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(StepOn(StepMenuAnimation).image, -1);
    std::mt19937 rng(3);
    for (int trial = 0; trial < 20; ++trial) {
        for (uint8_t& b : g.gfx.WorkBuffer) b = uint8_t(rng());
        // Table entries near the end of the buffer.
        for (int i = 0; i < 81; ++i) {
            uint16_t at = uint16_t(kWorkBufferSize - 1 - rng() % 600);
            g.gfx.WorkBuffer[2 * i] = uint8_t(at);
            g.gfx.WorkBuffer[2 * i + 1] = uint8_t(at >> 8);
        }
        for (int i = 0; i < 60; ++i) {
            StepMenuAnimation(g);
            StepHqAnimation(g);
            StepFameAnimation(g);
        }
    }
}

}  // namespace
}  // namespace sky
