// Picture files are outside input, and the drawing state is whatever callers
// left in it: random images at random places, under any clip, in both modes,
// never write outside the back buffer or change anything they only read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "../support/test_machine.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

int16_t Coord(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0: return int16_t(int(rng() % 700) - 200);
        case 1: return int16_t(rng());  // anything a 16-bit word can hold
        default: return int16_t(int(rng() % 340) - 10);
    }
}

TEST(DamagedImages, DrawingStaysInsideTheBackBuffer) {
    std::mt19937 rng(5);
    test::TestMachine m;
    auto game = std::make_unique<Game>(m);
    Game& g = *game;
    for (uint8_t& b : g.gfx.WorkBuffer) b = uint8_t(rng() % 4 ? rng() % 0xC0 : rng());
    for (uint8_t& b : g.gfx.Palette) b = uint8_t(rng());
    const auto work = g.gfx.WorkBuffer;
    const auto palette = g.gfx.Palette;
    for (int round = 0; round < 20000; ++round) {
        GfxState& s = g.gfx;
        const uint8_t mode = rng() % 2 ? kModeEga : kModeVga;
        if (mode != s.VideoMode) s.BackBuffer.fill(0);  // a mode starts with a clear screen
        s.VideoMode = mode;
        s.Pen = {Coord(rng), Coord(rng)};
        s.ClipRect = rng() % 3 ? Clip{} : Clip{Coord(rng), Coord(rng), Coord(rng), Coord(rng)};
        s.BoxRect = {Coord(rng), Coord(rng), Coord(rng), Coord(rng)};
        s.DrawColour = uint8_t(rng());
        // An image anywhere in the work buffer, often with a plausible header.
        const uint16_t offset = uint16_t(rng() % (kWorkBufferSize + 8));
        if (offset + 4u <= kWorkBufferSize && rng() % 2) {
            s.WorkBuffer[offset] = uint8_t(1 + rng() % 255);
            s.WorkBuffer[offset + 1] = 0;
            s.WorkBuffer[offset + 2] = uint8_t(1 + rng() % 255);
            s.WorkBuffer[offset + 3] = 0;
        }
        const ImageRef ref{uint16_t(rng() % 4 ? uint16_t(kBankWork) : rng() % 12), offset};
        switch (rng() % 10) {
            case 0: DrawSprite(g, ref); break;
            case 1: DrawSpriteRuns(g, ref); break;
            case 2: DrawSpriteFlipped(g, ref); break;
            case 3: DrawSpriteMirrored(g, ref); break;
            case 4: DrawSpriteTurned(g, ref); break;
            case 5: DrawHLine(g); break;
            case 6: FillBox(g); break;
            case 7:
                SaveBlock(g);
                s.Pen = {Coord(rng), Coord(rng)};
                RestoreBlock(g);
                break;
            case 8: {
                char text[48];
                for (char& c : text) c = char(rng());
                text[rng() % sizeof text] = 0;
                (rng() % 2 ? DrawText : DrawTextCentred)(g, text);
                break;
            }
            default: ReadPixel(g); break;
        }
        ImageEnd(g, ref);
        // Undo the header written above; nothing else may have changed.
        if (offset + 4u <= kWorkBufferSize)
            std::copy(work.begin() + offset, work.begin() + offset + 4, s.WorkBuffer.begin() + offset);
        ASSERT_TRUE(s.WorkBuffer == work) << round;
        ASSERT_TRUE(s.Palette == palette) << round;
        ASSERT_EQ(s.SolidColour, 0) << round;
        if (s.VideoMode == kModeEga && round % 16 == 0) {
            ASSERT_LT(*std::max_element(s.BackBuffer.begin(), s.BackBuffer.end()), 16) << round;
        }
    }
}

}  // namespace
}  // namespace sky
