#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/scratch.h"

namespace sky {
namespace {

TEST(Files, AtomicWriteReplacesAndReadsBackLimited) {
    test::TempDir dir;
    auto p = dir / "sub" / "f.bin";
    const uint8_t a[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(WriteFileAtomic(p, a, sizeof a));  // creates the folder
    const uint8_t b[] = {9, 8};
    ASSERT_TRUE(WriteFileAtomic(p, b, sizeof b));
    std::vector<uint8_t> got;
    ASSERT_TRUE(ReadFileBytes(p, got, 100));
    EXPECT_EQ(got, (std::vector<uint8_t>{9, 8}));
    ASSERT_TRUE(ReadFileBytes(p, got, 1));
    EXPECT_EQ(got, (std::vector<uint8_t>{9}));
    EXPECT_FALSE(ReadFileBytes(dir / "missing", got, 10));
    EXPECT_TRUE(got.empty());
    // No temporary files are left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "sub")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace sky
