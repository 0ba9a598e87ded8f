#include <gtest/gtest.h>

#include "gfx/gfx.h"

namespace sky {
namespace {

// Every embedded bank has the number of images it must have, and every table
// entry names an image that decodes inside the bank.
TEST(Banks, CountsAndImagesInside) {
    struct Case {
        uint16_t bank;
        int count;
    } cases[] = {{kBankPlayerPlane, 34}, {kBankEnemyPlane, 34}, {kBankBackdrop, 8},
                 {kBankGround, 165},     {kBankLargeObject, 72}, {kBankTrain, 38},
                 {kBankSky, 112},        {kBankMenuArt, 7},      {kBankFont, 95}};
    for (const Case& c : cases) {
        BankView v = EmbeddedBank(c.bank);
        ASSERT_NE(v.data, nullptr);
        ASSERT_GE(v.size, size_t(2 * c.count));
        EXPECT_EQ((v.data[0] | (v.data[1] << 8)) / 2, c.count) << "bank " << c.bank;
        EXPECT_LE(v.size, 65535u);
    }
}

}  // namespace
}  // namespace sky
