// A game on the test machine with its own empty folders for data and career
// files, for the tests of the front screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../support/test_machine.h"
#include "platform/files.h"
#include "state/game.h"

namespace sky {

class FrontFixture : public ::testing::Test {
protected:
    FrontFixture() : g(m) {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "save");
        m.dataDir = dir / "data";
        m.saveDir = dir / "save";
        m.idleLimit = 20000;
    }
    std::filesystem::path SaveFile(const char* name) const { return dir / "save" / name; }
    void WriteData(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomic(dir / "data" / name, bytes.data(), bytes.size()));
    }
    // The game's own data files, as the build makes them.
    void UseBuiltData() { m.dataDir = SKY_TEST_DATA_DIR; }

    test::TempDir dir;
    test::TestMachine m;
    Game g;
};

}  // namespace sky
