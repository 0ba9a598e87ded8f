#include <gtest/gtest.h>

#include <set>

#include "../career/front_fixture.h"
#include "gfx/gfx.h"
#include "screen/screen.h"

namespace sky {
namespace {

class DialogsTest : public FrontFixture {
protected:
    // The colours in a rectangle of the first frame, but for the box's 16.
    std::set<int> InkColours(int x1, int y1, int x2, int y2) {
        std::set<int> c;
        const auto& px = m.frames.front().pixels;
        for (int row = y1; row <= y2; ++row)
            for (int x = x1; x <= x2; ++x)
                if (int p = px[size_t(row) * 320 + x]; p != 16) c.insert(p);
        return c;
    }
};

void ExitQuestion(Game& g, test::TestMachine& m) {
    g.shell.QuitRequested = 1;
    m.PushText("n");
    ConfirmExit(g);
    EXPECT_EQ(g.shell.QuitRequested, 0);
}

void DiskPromptAnswered(Game& g, test::TestMachine& m) {
    m.onIdle = [](test::TestMachine& t) {
        if (t.keys.empty()) t.PushText("x");
    };
    DiskPrompt(g);
    m.onIdle = nullptr;
}

// Each dialog's lines in their colours. The exit question's first line sets
// colour 224; drawing it leaves the colour at 0, so the second line comes out
// in the glyphs' own colour (255). Both lines of the disk prompt are in 1.
TEST_F(DialogsTest, LinesInTheirColours) {
    struct Case {
        const char* name;
        void (*show)(Game&, test::TestMachine&);
        int x1, y1, x2, y2;
        std::set<int> ink;
    } cases[] = {
        {"the exit question's first line", ExitQuestion, 71, 44, 240, 56, {224}},
        {"the exit question's second line", ExitQuestion, 71, 58, 240, 70, {255}},
        {"the disk prompt", DiskPromptAnswered, 21, 71, 299, 123, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.gfx.DrawColour = 5;
        ClearScreen(g);
        m.frames.clear();
        c.show(g, m);
        ASSERT_FALSE(m.frames.empty());
        EXPECT_EQ(InkColours(c.x1, c.y1, c.x2, c.y2), c.ink);
    }
    // The exit question's box, and the screen around it.
    g.gfx.DrawColour = 5;
    ClearScreen(g);
    ExitQuestion(g, m);
    EXPECT_EQ(m.frames.back().pixels[41 * 320 + 71], 16);
    EXPECT_EQ(m.frames.back().pixels[30 * 320 + 71], 5);
}

}  // namespace
}  // namespace sky
