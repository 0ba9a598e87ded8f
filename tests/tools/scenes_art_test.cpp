// The debriefing and ceremony pictures: every image the scenes draw exists and
// decodes inside its file, and every file fits the work buffer.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/rle.h"
#include "state/gfx_state.h"
#include "support/art.h"

namespace sky {
namespace {

TEST(ScenePictures, CountsBudgetsAndWindowCover) {
    struct Case {
        const char* file;
        int images;
        int background;  // an image that must cover the picture window, or -1
        int minW, minH;
    } cases[] = {
        {"victory.dta", 21, -1, 0, 0}, {"bad.dta", 9, 0, 174, 83},    {"capture.dta", 15, 0, 174, 80},
        {"pig.dta", 15, 14, 174, 83},  {"hay.dta", 6, -1, 0, 0},      {"award.dta", 15, 0, 174, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> bytes = test::DataFile(c.file);
        EXPECT_LE(bytes.size(), size_t(kWorkBufferSize));
        ASSERT_EQ(BankCount(bytes.data(), bytes.size()), c.images);
        for (int i = 0; i < c.images; ++i) {
            DecodedImage im;
            ASSERT_TRUE(DecodeBankImage(bytes.data(), bytes.size(), i, im)) << "image " << i;
            if (i == c.background) {
                EXPECT_GE(im.width, c.minW);
                EXPECT_GE(im.height, c.minH);
                // No hole in the part that stands for the room or the landscape.
                int holes = 0;
                for (int y = im.height / 2; y < im.height; ++y)
                    for (int x = 0; x < im.width; ++x) holes += im.pixels[size_t(y) * im.width + x] == 0;
                EXPECT_EQ(holes, 0);
            }
        }
    }
}

}  // namespace
}  // namespace sky
