#include <gtest/gtest.h>

#include <vector>

#include "career/career.h"
#include "../support/images.h"
#include "front_fixture.h"
#include "gfx/gfx.h"

namespace sky {
namespace {

class MedalDisplay : public FrontFixture {
protected:
    void SetUp() override {
        // medals.dta: medal m is one pixel of colour 0x31 + m.
        std::vector<std::vector<uint8_t>> images;
        for (int i = 0; i < 6; ++i) images.push_back({1, 0, 1, 0, 0xC1, uint8_t(0x31 + i)});
        WriteData("medals.dta", test::BankOf(images));
        m.onIdle = [](test::TestMachine& t) { t.PushKey('k'); };
    }
    // The medal pictures in a frame, left to right: (x, medal).
    std::vector<std::pair<int, int>> Medals(const test::TestMachine::Frame& f) {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 320; ++x) {
            uint8_t v = f.pixels[85 * 320 + x];
            if (v >= 0x31 && v <= 0x36) out.push_back({x, v - 0x31});
        }
        return out;
    }
};

// Three medals fill the panel: a prompt, a cleared panel, and the rest.
TEST_F(MedalDisplay, ThreeToAPanel) {
    using Row = std::vector<std::pair<int, int>>;
    struct Case {
        uint8_t medals;
        std::vector<Row> panels;  // what each prompt shows
    } cases[] = {
        {0x00, {{}}},
        {0x25, {{{60, 0}, {160, 2}, {260, 5}}, {}}},  // medals 0, 2 and 5
        {0x3F, {{{60, 0}, {160, 1}, {260, 2}}, {{60, 3}, {160, 4}, {260, 5}}, {}}},
        {0x12, {{{60, 1}, {160, 4}}}},
        {0xC1, {{{60, 0}}}},  // the two bits that are no medal
    };
    for (const Case& c : cases) {
        m.frames.clear();
        g.gfx.BackBuffer.fill(0x68);
        ShowMedals(g, c.medals);
        ASSERT_EQ(m.frames.size(), c.panels.size()) << int(c.medals);
        for (size_t i = 0; i < c.panels.size(); ++i) EXPECT_EQ(Medals(m.frames[i]), c.panels[i]) << int(c.medals);
        // The names under the medals, in colour 0xFF.
        if (!c.panels[0].empty()) {
            int x = c.panels[0][0].first, ink = 0;
            for (int y = 119; y <= 147; ++y)
                for (int dx = -40; dx <= 56; ++dx) ink += m.frames[0].pixels[y * 320 + x + dx] == 0xFF;
            EXPECT_GT(ink, 20);
        }
    }
}

}  // namespace
}  // namespace sky
