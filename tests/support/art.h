// The build's art, for the tests of the data generator: its files read whole,
// every image of a bank decoded, and the generator run once more.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/rle.h"
#include "platform/files.h"

namespace sky::test {

// A file read whole (up to 1 MiB); a file that cannot be read fails the test.
inline std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(p, bytes, size_t(1) << 20)) << p;
    return bytes;
}

// A file of the build's data folder.
inline std::vector<uint8_t> DataFile(const std::string& name) {
    return ReadAll(std::filesystem::path(SKY_TEST_DATA_DIR) / name);
}

// Every image of a bank's table; each one must decode inside the bank.
inline std::vector<DecodedImage> DecodeAll(const std::vector<uint8_t>& bank, const std::string& what) {
    std::vector<DecodedImage> out(size_t(BankCount(bank.data(), bank.size())));
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(DecodeBankImage(bank.data(), bank.size(), int(i), out[i])) << what << " image " << i;
    return out;
}

// Runs the data generator again into out/data and out/banks, with `extra`
// arguments (such as "--only GroundBank"); true when it succeeds.
inline bool RunDataGenerator(const std::filesystem::path& out, const std::string& extra = "") {
    const std::string cmd = std::string("\"") + SKY_BINARY_DIR + "/mkdata\" --data \"" + (out / "data").string() +
                            "\" --banks \"" + (out / "banks").string() + "\" --assets \"" + SKY_SOURCE_DIR +
                            "/assets\" " + extra + " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace sky::test
