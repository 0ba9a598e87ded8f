#include <gtest/gtest.h>

#include <set>

#include "../career/front_fixture.h"
#include "gfx/gfx.h"
#include "screen/screen.h"

namespace sky {
namespace {

class DialogsTest : public FrontFixture {
protected:
    // The colours of the text in the rows of a line centred at y, inside the box.
    std::set<int> InkColours(int y) {
        std::set<int> c;
        const auto& px = m.frames.back().pixels;
        for (int row = y - 6; row <= y + 6; ++row)
            for (int x = 71; x < 240; ++x)
                if (int p = px[size_t(row) * 320 + x]; p != 16) c.insert(p);
        return c;
    }
};

// The first line sets colour 224; drawing it leaves the colour at 0, so the
// second line comes out in the glyphs' own colour (255).
TEST_F(DialogsTest, ExitQuestionLinesInTheirColours) {
    g.gfx.DrawColour = 5;
    ClearScreen(g);
    g.shell.QuitRequested = 1;
    m.PushText("n");
    ConfirmExit(g);
    EXPECT_EQ(g.shell.QuitRequested, 0);
    ASSERT_FALSE(m.frames.empty());
    EXPECT_EQ(InkColours(50), std::set<int>{224});
    EXPECT_EQ(InkColours(64), std::set<int>{255});
    EXPECT_EQ(m.frames.back().pixels[41 * 320 + 71], 16);  // the box
    EXPECT_EQ(m.frames.back().pixels[30 * 320 + 71], 5);   // and the screen around it
}

}  // namespace
}  // namespace sky
