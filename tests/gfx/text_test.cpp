/*
 * Checks text drawing by comparing whole back buffers: one Game runs the function under test, a
 * second builds the expected frame by a simpler route. For DrawText that route is a list of glyphs
 * drawn one by one; for DrawTextCentred it is DrawText from a start worked out by hand, so the
 * centring test leans on the placement test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/test_machine.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

struct Glyph {
    char code;
    int x;
};

// What DrawText must produce: each glyph drawn run by run in the text colour,
// centred at its own x.
void DrawGlyphs(Game& g, const std::vector<Glyph>& glyphs, int y, uint8_t colour) {
    for (const Glyph& gl : glyphs) {
        g.gfx.SolidColour = colour;
        // Set anew for each glyph, because DrawSpriteRuns moves the pen.
        g.gfx.Pen = {int16_t(gl.x), int16_t(y)};
        // The font bank starts at the space, so 'W' (0x57) is image 55.
        DrawSpriteRuns(g, BankImage(g, kBankFont, (gl.code & 0x7F) - 0x20));
    }
    g.gfx.SolidColour = 0;
}

TEST(DrawText, AdvanceAndPlacement) {
    // W advances the pen by 11, m by 10, the rest by 8. A glyph left out of the list still
    // advances it: "AB" from 5 draws only B, at 13, and ends at 21.
    struct Case {
        const char* text;
        int startX;
        std::vector<Glyph> drawn;
        int endX;
    } cases[] = {
        {"Wm", 100, {{'W', 100}, {'m', 111}}, 121},
        {"AB", 5, {{'B', 13}}, 21},
        {"a W", 40, {{'a', 40}, {' ', 48}, {'W', 56}}, 67},
        {"mmm", 300, {{'m', 300}, {'m', 310}}, 330},
        {"XY", 312, {{'X', 312}}, 328},
        {"\xD7\xED", 100, {{'W', 100}, {'m', 108}}, 116},  // high codes: the glyph of the low seven bits, no extra width
        {"AB", -20, {}, -4},
        {"", 50, {}, 50},
    };
    for (const Case& c : cases) {
        for (uint8_t mode : {kModeVga, kModeEga}) {
            test::TestMachine m;
            Game g(m), want(m);
            g.gfx.VideoMode = want.gfx.VideoMode = mode;
            g.gfx.Pen = {int16_t(c.startX), 50};
            g.gfx.DrawColour = 0xE0;
            DrawText(g, c.text);
            DrawGlyphs(want, c.drawn, 50, 0xE0);
            EXPECT_EQ(g.gfx.Pen.x, c.endX) << c.text;
            EXPECT_EQ(g.gfx.Pen.y, 50);
            EXPECT_EQ(g.gfx.SolidColour, 0);
            EXPECT_EQ(g.gfx.DrawColour, c.drawn.empty() ? 0xE0 : 0) << c.text << ": the glyphs end transparent";
            EXPECT_TRUE(g.gfx.BackBuffer == want.gfx.BackBuffer) << c.text << " mode " << int(mode);
        }
    }
}

// Centring counts at most 39 characters and draws the whole string.
TEST(DrawText, Centred) {
    const std::string s45(45, 'x'), s40(40, 'x'), s39(39, 'x');
    // The start is penX - 4 * min(length, 39): 45 characters centred on 200 start at 44.
    struct Case {
        std::string text;
        int penX, startX;
    } cases[] = {
        {"Center joystick", 160, 100},
        {"Do you wish to use joystick? [y/n]", 164, 164 - 4 * 34},
        {s39, 200, 200 - 156},
        {s40, 200, 200 - 156},
        {s45, 200, 200 - 156},
        {"", 77, 77},
    };
    for (const Case& c : cases) {
        test::TestMachine m;
        Game g(m), want(m);
        g.gfx.Pen = {int16_t(c.penX), 100};
        g.gfx.DrawColour = 0xFF;
        DrawTextCentred(g, c.text.c_str());
        want.gfx.Pen = {int16_t(c.startX), 100};
        want.gfx.DrawColour = 0xFF;
        DrawText(want, c.text.c_str());
        EXPECT_EQ(g.gfx.Pen.x, want.gfx.Pen.x) << c.text;
        // Eight per character holds only because no text here contains W or m.
        EXPECT_EQ(g.gfx.Pen.x, c.startX + 8 * int(c.text.size())) << c.text;
        EXPECT_TRUE(g.gfx.BackBuffer == want.gfx.BackBuffer) << c.text;
    }
}

}  // namespace
}  // namespace sky
