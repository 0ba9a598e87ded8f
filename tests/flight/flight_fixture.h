// A game on the test machine for the flight's tests, saving into a folder of
// its own, in the VGA mode with the world as the program starts with it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <algorithm>

#include <unistd.h>

#include "../support/images.h"
#include "../support/test_machine.h"
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "state/game.h"

namespace sky::test {

class FlightTest : public ::testing::Test {
protected:
    FlightTest() {
        machine.saveDir = std::filesystem::temp_directory_path() /
                          ("sky_flight_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(machine.saveDir);
        g.gfx.VideoMode = kModeVga;
        InitWorldState(g);
    }
    ~FlightTest() override { std::filesystem::remove_all(machine.saveDir); }

    // Every world object absent, for tests of one object at a time.
    void EmptyWorld() {
        for (WorldObject& o : g.flight.World) o.HitPoints = 0;
    }

    // A solid 5 x 5 image in the WorkBuffer (picture 0 of that bank).
    ImageRef Marker(uint8_t colour = 7) { return PutWorkImage(g, SolidImage(5, 5, colour)); }

    // The centre of the pixels of one colour in the back buffer, or (-999, -999).
    std::pair<int, int> Centre(uint8_t colour = 7) const {
        int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (g.gfx.BackBuffer[size_t(y * 320 + x)] == colour) {
                    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
                }
        if (x2 < 0) return {-999, -999};
        return {(x1 + x2) / 2, (y1 + y2) / 2};
    }

    TestMachine machine;
    Game g{machine};
};

}  // namespace sky::test
