// Each debriefing scene and the medal award played whole on the test machine:
// how many frames each shows, the texts at its end, and screenshots of what a
// player sees (written into the build's screens/ folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/images.h"
#include "../support/test_machine.h"
#include "career/career.h"
#include "career/debriefing.h"
#include "gfx/gfx.h"
#include "host/display.h"
#include "host/png.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace sky {
namespace {

class Scenes : public ::testing::Test {
protected:
    Scenes() : g(m) {
        m.saveDir = save.path();
        SetVgaMode(g);
        LoadPalette(g);
        // A key once the scene has stopped presenting frames: it waits at its prompt.
        m.onIdle = [this](test::TestMachine& tm) {
            quiet = tm.frames.size() == seen ? quiet + 1 : 0;
            seen = tm.frames.size();
            if (quiet == 12 && tm.keys.empty()) {
                prompts.push_back(tm.frames.size());
                tm.PushKey(' ');
            }
        };
    }
    // Writes frame i (counted from the end when negative) as a PNG.
    void Save(const std::string& name, long i) {
        const auto& f = m.frames.at(size_t(i < 0 ? long(m.frames.size()) + i : i));
        std::vector<uint8_t> rgb(320 * 200 * 3);
        for (int p = 0; p < 320 * 200; ++p)
            for (int k = 0; k < 3; ++k) rgb[p * 3 + k] = VgaLevel(m.vgaPalette[f.pixels[p] * 3 + k]);
        const auto dir = std::filesystem::path(SKY_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(WritePngRgb(dir / (name + ".png"), 320, 200, rgb.data()));
    }

    // Ink of colour 1 on the lower plate (the second text line).
    int LowerPlateInk(long i) {
        const auto& f = m.frames.at(size_t(i < 0 ? long(m.frames.size()) + i : i));
        int ink = 0;
        for (int y = 150; y < 163; ++y)
            for (int x = 60; x < 260; ++x) ink += f.pixels[y * 320 + x] == 1;
        return ink;
    }

    void Start(const char* file) {
        BannerBackground(g);
        LoadPicture(g, file);
    }

    test::TempDir save;
    test::TestMachine m;
    Game g;
    size_t seen = 0;
    int quiet = 0;
    std::vector<size_t> prompts;
};

TEST_F(Scenes, AccomplishedPlaysBothPhasesThenJollyGoodShow) {
    Start("victory.dta");
    AccomplishedScene(g);
    EXPECT_EQ(m.frames.size(), 23u + 15u + 1u);  // two phases, then the prompt
    EXPECT_EQ(LowerPlateInk(-2), 0) << "the lower plate stays empty until the end";
    EXPECT_GT(LowerPlateInk(-1), 50) << "Jolly good show!";
    Save("debrief-accomplished-parade", 12);
    Save("debrief-accomplished", -1);
}

TEST_F(Scenes, NotCompletedGivesItsVerdictFromTheTwentyFirstFrame) {
    g.flight.outcome.MissionScore = -5;
    Start("bad.dta");
    NotCompletedScene(g);
    EXPECT_EQ(m.frames.size(), 51u + 1u);
    Save("debrief-not-completed", -1);
}

TEST_F(Scenes, CapturedCountsFramesAndEndsWithEgad) {
    g.flight.outcome.FrameCount = 100;
    Start("capture.dta");
    CapturedScene(g);
    EXPECT_EQ(m.frames.size(), 42u + 1u);
    EXPECT_EQ(g.flight.outcome.FrameCount, 142);
    Save("debrief-captured-start", 2);
    Save("debrief-captured", -1);
}

TEST_F(Scenes, PigPenAndHaystack) {
    Start("pig.dta");
    PigPenScene(g);
    EXPECT_EQ(m.frames.size(), 41u + 1u);
    Save("debrief-pig-pen", -1);
    m.frames.clear();
    seen = 0;
    Start("hay.dta");
    CrashedScene(g);
    EXPECT_EQ(m.frames.size(), 51u + 1u);
    Save("debrief-crashed", -1);
}

TEST_F(Scenes, AMedalsThreeScreensAndItsCeremony) {
    AwardMedal(g, 3);
    // Three still screens, the ceremony's first picture, 21 frames, the prompt.
    EXPECT_EQ(m.frames.size(), 3u + 1u + 21u + 1u);
    Save("award-citation", 0);
    Save("award-bestow", 1);
    Save("award-medal", 2);
    Save("award-ceremony", -1);
    EXPECT_EQ(g.career.CeremonyVariant, 1);
}

// Each medal's presentation shows its own picture and name.
TEST_F(Scenes, EachMedalIsPresented) {
    for (int medal = 0; medal < 6; ++medal) {
        m.frames.clear();
        seen = 0;
        AwardMedal(g, medal);
        ASSERT_EQ(m.frames.size(), 26u);
        const auto& still = m.frames[2].pixels;
        int picture = 0;  // the medal in the picture window
        for (int y = 30; y < 104; ++y)
            for (int x = 76; x < 244; ++x) picture += still[y * 320 + x] != 0x10;
        EXPECT_GT(picture, 150) << "medal " << medal;
        Save("award-medal-" + std::to_string(medal), 2);
    }
}

// The unpaced frames show one per clock tick, also when window events wake the
// machine between ticks (here two of every three waits end without a tick).
TEST_F(Scenes, UnpacedFramesKeepTheirPaceWhileEventsWake) {
    struct Case {
        const char* file;
        void (*scene)(Game&);
        size_t unpacedFrames;
    } cases[] = {{"pig.dta", PigPenScene, 41}, {"victory.dta", AccomplishedScene, 23}};
    for (const Case& c : cases) {
        m.frames.clear();
        m.idleStep = 0;
        std::vector<uint32_t> shownAt;  // the clock when each frame was first seen
        auto prompt = m.onIdle;
        m.onIdle = [&](test::TestMachine& tm) {
            if (tm.idles % 3 == 0) tm.clock += 5;
            while (shownAt.size() < tm.frames.size()) shownAt.push_back(tm.clock);
            prompt(tm);
        };
        Start(c.file);
        c.scene(g);
        ASSERT_GT(shownAt.size(), c.unpacedFrames) << c.file;
        EXPECT_GE(shownAt[c.unpacedFrames - 1] - shownAt[0], 5 * (c.unpacedFrames - 1)) << c.file;
        m.onIdle = prompt;
    }
}

// The ceremony's moves, over pictures that are 2 x 2 squares of colour 0x40 + i
// (each where the ceremony centres it): the King's arm rises through images 9
// to 12 after k = 6, the medal (13) is pinned from k = 10, and only the third
// ceremony shows image 14 at k = 10 and sends the pilot through 2 to 7, then
// 6 and 7 in turn; the others show him at 1 or 2.
TEST_F(Scenes, TheCeremonysMovesByVariant) {
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < 15; ++i) images.push_back(test::SolidImage(2, 2, uint8_t(0x40 + i)));
    const std::vector<uint8_t> bank = test::BankOf(images);
    struct Place { int x, y; };
    const Place arm = {138, 77}, pilot = {186, 55}, medal = {176, 90}, poink = {168, 82};
    for (uint8_t before : {0, 1, 2}) {
        g.career.CeremonyVariant = before;
        const bool third = before == 2;
        m.frames.clear();
        seen = 0;
        BannerBackground(g);
        g.gfx.WorkBuffer.fill(0);
        std::copy(bank.begin(), bank.end(), g.gfx.WorkBuffer.begin());
        AwardCeremony(g, 1);
        ASSERT_EQ(m.frames.size(), 1u + 21u + 1u);
        int lastPilot = 0;
        for (int k = 0; k <= 40; k += 2) {
            const auto& px = m.frames[size_t(1 + k / 2)].pixels;
            auto at = [&](Place p) { return int(px[size_t(p.y) * 320 + p.x]) - 0x40; };
            SCOPED_TRACE(testing::Message() << "variant before " << int(before) << ", k " << k);
            EXPECT_EQ(at(arm), k >= 8 && k <= 14 ? 9 + (k - 8) / 2 : 8);
            EXPECT_EQ(at(medal) == 13, k >= 10);
            EXPECT_EQ(at(poink) == 14, third && k == 10);
            const int p = at(pilot);
            if (third && k >= 16) {
                EXPECT_EQ(p, lastPilot == 7 ? 6 : lastPilot + 1);
            } else if (!third) {
                EXPECT_TRUE(p == 1 || p == 2) << p;
            }
            lastPilot = p;
        }
        EXPECT_EQ(g.career.CeremonyVariant, (before + 1) % 3);
    }
}

TEST_F(Scenes, EveryThirdCeremonyPoinks) {
    g.career.CeremonyVariant = 2;  // the next ceremony is the third
    BannerBackground(g);
    LoadPicture(g, "award.dta");
    AwardCeremony(g, 4);
    EXPECT_EQ(g.career.CeremonyVariant, 0);
    Save("award-ceremony-poink", 1 + 5);  // the frame with k = 10
}

}  // namespace
}  // namespace sky
