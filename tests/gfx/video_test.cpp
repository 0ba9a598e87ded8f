/*
 * These tests drive the video mode, palette and frame functions against a test machine that
 * records the modes, colour registers and frames handed to it. State is checked on both sides:
 * what the game keeps in its gfx record, and what reached the machine. The palette tests load a
 * real file from a temporary folder, so the mode must be set and the file written before
 * LoadPalette is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/test_machine.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

TEST(VideoModes, EnterModesAndEgaRegisters) {
    test::TestMachine m;
    Game g(m);
    ASSERT_TRUE(SetEgaMode(g));
    EXPECT_EQ(g.gfx.VideoMode, kModeEga);
    EXPECT_EQ(m.modesSet, std::vector<uint8_t>{kModeEga});
    const std::array<uint8_t, 16> table = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                           0x10, 0x11, 0x12, 0x13, 0x14, 0x16, 0x16, 0x17};
    EXPECT_EQ(m.egaRegisters, table);

    // A refused mode must leave VideoMode at 0, and the same game must still manage a later
    // attempt once the machine accepts it.
    test::TestMachine broken;
    broken.setModeWorks = false;
    Game b(broken);
    EXPECT_FALSE(SetVgaMode(b));
    EXPECT_FALSE(SetEgaMode(b));
    EXPECT_EQ(b.gfx.VideoMode, 0);
    broken.setModeWorks = true;
    EXPECT_TRUE(SetVgaMode(b));
    EXPECT_EQ(b.gfx.VideoMode, kModeVga);
}

class PaletteFile : public ::testing::Test {
protected:
    // The test's own name is part of the folder name, so tests of one run do not share a dwm.pal.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sky_pal_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "dwm.pal", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                std::streamsize(bytes.size()));
    }
};

TEST_F(PaletteFile, ShortFileReplacesTheStartOnly) {
    test::TestMachine m;
    m.dataDir = dir;
    Game g(m);
    SetVgaMode(g);
    // Five bytes cover indexes 0 to 4 only; index 5 must keep its earlier 0.
    Write({63, 0, 0, 0, 63});
    ASSERT_TRUE(LoadPalette(g));
    EXPECT_EQ(g.gfx.Palette[0], 63);
    EXPECT_EQ(g.gfx.Palette[4], 63);
    EXPECT_EQ(g.gfx.Palette[5], 0);
    EXPECT_EQ(m.vgaPalette, g.gfx.Palette);
}

TEST_F(PaletteFile, EgaReadsButDoesNotSetAndMissingFileFails) {
    test::TestMachine m;
    m.dataDir = dir;
    Game g(m);
    SetEgaMode(g);
    // Nothing is written yet, so this load has no file to find.
    EXPECT_FALSE(LoadPalette(g));
    // Longer than the 768 bytes of the palette; index 767 is the last one filled.
    std::vector<uint8_t> big(800, 9);
    Write(big);
    ASSERT_TRUE(LoadPalette(g));
    EXPECT_EQ(g.gfx.Palette[767], 9);
    EXPECT_EQ(m.vgaPalette[0], 0) << "the EGA mode leaves the screen's colours alone";
}

TEST(PresentFrame, ShowsTheBackBufferAndKeepsIt) {
    test::TestMachine m;
    Game g(m);
    SetEgaMode(g);
    g.gfx.DrawColour = 0xE0;
    g.gfx.BoxRect = {10, 50, 309, 80};
    FillBox(g);
    PresentFrame(g);
    PresentFrame(g);
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[0].pixels, g.gfx.BackBuffer);
    EXPECT_EQ(m.frames[1].pixels, m.frames[0].pixels);
    // Row 50, column 10 is the box's top left corner. The high four bits of E0h are 14.
    EXPECT_EQ(m.frames[0].pixels[50 * 320 + 10], 14);
}

}  // namespace
}  // namespace sky
