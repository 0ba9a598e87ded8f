#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "flight/flight.h"
#include "flight_fixture.h"
#include "gfx/gfx.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace sky {
namespace {

using test::FlightTest;

uint16_t Word(const std::vector<uint8_t>& b, int at) { return uint16_t(b[size_t(at)] | (b[size_t(at) + 1] << 8)); }

// Objects whose every field the layout fixes.
TEST_F(FlightTest, WorldLayoutFixedObjects) {
    struct Case {
        int object;
        int16_t hp;
        uint16_t bank;
        int image;
        int16_t x, y;
        uint16_t w, h;
        uint8_t kind;
        int8_t score;
    } cases[] = {
        {0, 50, kBankGround, 5, -40, 183, 56, 19, 0, 0},
        {29, 2, kBankGround, 8, -3380, 179, 48, 38, 208, 10},
        {31, 255, kBankGround, 40, -3200, 175, 72, 32, 1, 0},
        {41, 40, kBankLargeObject, 3, -700, 172, 96, 35, 250, 50},
        {48, 0, kBankGround, 123, -454, 182, 32, 25, 99, 80},
        {81, 30, kBankLargeObject, 50, 2100, 176, 152, 43, 99, -100},
        {82, 30, kBankLargeObject, 5, 2300, 170, 168, 54, 208, -100},
        {89, 6, kBankGround, 148, 3344, 184, 56, 28, 208, -30},
        {109, 0, kBankEnemyPlane, 1, -4000, 180, 48, 30, 208, 30},
        {113, 20, kBankLargeObject, 17, -1500, 175, 96, 34, 208, 40},
        {114, 0, kBankLargeObject, 19, -560, 0, 80, 30, 99, 100},
        {118, 0, kBankLargeObject, 52, -5500, -100, 112, 46, 99, 120},
        {122, 0, kBankLargeObject, 57, -1500, -160, 84, 50, 99, 110},
        {150, 690, kBankTrain, 17, -5946, 194, 72, 12, 99, 0},
        {151, 100, kBankTrain, 34, -6000, 162, 72, 75, 250, 0},
        {156, 900, kBankTrain, 24, -6028, -698, 32, 200, 250, 0},
        {177, 690, kBankTrain, 17, 5946, 194, 72, 12, 250, -5},
        {179, 900, kBankTrain, 23, 6020, 64, 32, 124, 250, 0},
        {184, 100, kBankGround, 62, -3000, 177, 64, 28, 208, 60},
        {196, 1, kBankSky, 22, -2250, 30, 30, 31, 99, 0},
        {198, 0, kBankSky, 13, -10, -40, 32, 41, 209, 5},
        {224, 0, kBankGround, 150, -900, 170, 44, 35, 208, 80},
        {226, 0, kBankGround, 156, -920, 170, 16, 26, 99, 5},
        {227, 0, kBankSky, 0, 0, 0, 16, 26, 210, 0},
        {261, 0, kBankSky, 17, -10, 20, 104, 30, 0, 0},
    };
    for (const Case& c : cases) {
        const WorldObject& o = g.flight.World[size_t(c.object)];
        SCOPED_TRACE(c.object);
        EXPECT_EQ(o.HitPoints, c.hp);
        EXPECT_EQ(o.Picture.bank, c.bank);
        EXPECT_EQ(o.Picture.offset, ImageOffset(g, c.bank, c.image));
        EXPECT_EQ(o.X, c.x);
        EXPECT_EQ(o.Y, c.y);
        EXPECT_EQ(o.Width, c.w);
        EXPECT_EQ(o.Height, c.h);
        EXPECT_EQ(o.ContactKind, c.kind);
        EXPECT_EQ(o.ScoreValue, c.score);
    }
}

// The groups the layout gives as ranges: spacing, and the ends of the world
// closed from y -798 down to the ground.
TEST_F(FlightTest, WorldLayoutRangesAndEnds) {
    const auto& w = g.flight.World;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(w[size_t(49 + k)].X, -180 - 20 * k);
    for (int k = 0; k < 17; ++k) EXPECT_EQ(w[size_t(134 + k)].X, -4810 - 71 * k);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(w[size_t(162 + k)].X, 4881 + 71 * k);
    for (int k = 0; k < 10; ++k) {
        const WorldObject& balloon = w[size_t(198 + 2 * k)];
        const WorldObject& cloud = w[size_t(199 + 2 * k)];
        EXPECT_EQ(balloon.X, cloud.X);
        EXPECT_EQ(balloon.Y, cloud.Y);
        EXPECT_LE(balloon.X, -10);
        EXPECT_GE(balloon.X, -2240);
        EXPECT_GE(balloon.Y, -340);
        EXPECT_LE(balloon.Y, -40);
        EXPECT_EQ(cloud.HitPoints, 255);
    }
    // Both trains stand on their rails.
    for (int i : {127, 128, 129, 130, 131, 132, 133, 157, 158, 159, 160, 161}) {
        EXPECT_GE(w[size_t(i)].Y, 163) << i;
        EXPECT_LE(w[size_t(i)].Y, 182) << i;
    }
    // The convoy keeps to its stretch of road, each driver beside his vehicle
    // (within its picture), the vehicles one behind the other, not overlapping.
    for (int i = 189; i <= 195; ++i) {
        EXPECT_GE(w[size_t(i)].X, -2144) << i;
        EXPECT_LE(w[size_t(i)].X, -1900) << i;
    }
    int lastLeft = 9999;
    for (int vehicle : {189, 191, 193, 195}) {
        const WorldObject& v = w[size_t(vehicle)];
        int vw = 0, vh = 0;
        ASSERT_TRUE(ImageSize(g, v.Picture, vw, vh));
        if (vehicle != 195) {
            EXPECT_LE(std::abs(w[size_t(vehicle + 1)].X - v.X), vw / 2) << "driver of " << vehicle;
        }
        EXPECT_LE(v.X + vw / 2, lastLeft) << vehicle;
        lastLeft = v.X - vw / 2;
    }
    EXPECT_EQ(w[235].X, -6010);
    EXPECT_EQ(w[259].X, 5940);
    // The own trench line is the enemy's, further east.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(w[size_t(66 + k)].Picture.offset, w[size_t(42 + k)].Picture.offset);
        EXPECT_EQ(w[size_t(66 + k)].X, w[size_t(42 + k)].X + 1393);
    }
    EXPECT_EQ(w[42].X, -500);
    EXPECT_EQ(w[47].X, -93);
    EXPECT_EQ(w[43].HitPoints, 4);
    EXPECT_EQ(w[67].HitPoints, 5);
    EXPECT_EQ(w[43].ContactKind, 250);
    // The trench end piece lies right after the data of GroundBank image 164.
    EXPECT_EQ(w[42].Picture.bank, kBankGround);
    EXPECT_EQ(w[42].Picture.offset, ImageEnd(g, BankImage(g, kBankGround, 164)));
    EXPECT_EQ(ImageEnd(g, BankImage(g, kBankGround, 5)), ImageOffset(g, kBankGround, 6));
    int width = 0, height = 0;
    ASSERT_TRUE(ImageSize(g, w[42].Picture, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 10);
    // So is the cartoon bomb's falling picture after SkyBank image 67.
    EXPECT_TRUE(ImageSize(g, {kBankSky, ImageEnd(g, BankImage(g, kBankSky, 67))}, width, height));
    for (int end : {151, 178}) {
        // Cliff and tunnel mouth cover every height from y -798 to the ground.
        int top = 9999, bottom = -9999;
        for (int i = end; i <= end + 5; ++i) {
            const WorldObject& o = w[size_t(i)];
            EXPECT_EQ(o.ContactKind, 250);
            top = std::min(top, o.Y - o.Height / 2);
            bottom = std::max(bottom, o.Y + o.Height / 2);
        }
        EXPECT_LE(top, -798);
        EXPECT_GE(bottom, 180);
        for (int i = end + 1; i <= end + 4; ++i) {  // no gap between the pieces
            const WorldObject& a = w[size_t(i)];
            const WorldObject& b = w[size_t(i + 1)];
            EXPECT_LE(b.Y + b.Height / 2, a.Y - a.Height / 2 + 1);
        }
    }
}

TEST_F(FlightTest, AircraftTableAtStart) {
    const auto& a = g.flight.Aircraft;
    EXPECT_EQ(a[0].Health, 16);
    EXPECT_EQ(a[0].X, -5100);
    EXPECT_EQ(a[0].Y, 100);
    EXPECT_EQ(a[0].Momentum, 1280);
    EXPECT_EQ(a[0].Speed, 768);
    EXPECT_EQ(a[0].Skill, 90);
    EXPECT_EQ(a[1].Bank, kBankWork);
    EXPECT_EQ(a[1].Y, 70);
    EXPECT_EQ(a[1].Momentum, 1792);
    EXPECT_EQ(a[2].X, -7200);
    EXPECT_EQ(a[2].Skill, 100);
    for (int r = 3; r < 8; ++r) {
        EXPECT_EQ(a[size_t(r)].Health, 0);
        EXPECT_EQ(a[size_t(r)].X, -7220);
        EXPECT_EQ(a[size_t(r)].Y, 80);
        EXPECT_EQ(a[size_t(r)].Skill, 120);
    }
    for (const AircraftRecord& r : a) {
        EXPECT_EQ(r.Heading, 16);
        EXPECT_EQ(r.FlipMode, 1);
    }
}

// The saved block, byte by byte at the places its layout fixes.
TEST_F(FlightTest, SnapshotBytes) {
    ASSERT_TRUE(SaveWorldSnapshot(g));
    std::ifstream in(machine.SavePath("items.dta"), std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 4476u);
    // Object 81, the home hangar: hit points, bank, picture, x, y, size, kind, score.
    const int at = 81 * 16;
    EXPECT_EQ(Word(b, at), 30);
    EXPECT_EQ(Word(b, at + 2), kBankLargeObject);
    EXPECT_EQ(Word(b, at + 4), ImageOffset(g, kBankLargeObject, 50));
    EXPECT_EQ(Word(b, at + 6), 2100);
    EXPECT_EQ(Word(b, at + 8), 176);
    EXPECT_EQ(Word(b, at + 10), 152);
    EXPECT_EQ(Word(b, at + 12), 43);
    EXPECT_EQ(b[at + 14], 99);
    EXPECT_EQ(b[at + 15], uint8_t(-100));
    EXPECT_EQ(Word(b, 4208), 0xFFFF);
    EXPECT_EQ(Word(b, 4210), 0xFFFF);
    EXPECT_EQ(Word(b, 4212), 0xFFFF);
    // Aircraft record 1.
    EXPECT_EQ(b[4214], 0);
    EXPECT_EQ(b[4215], 16);
    EXPECT_EQ(Word(b, 4216), kBankEnemyPlane);
    EXPECT_EQ(Word(b, 4218), uint16_t(-5100));
    EXPECT_EQ(Word(b, 4220), 100);
    EXPECT_EQ(Word(b, 4222), 1280);
    EXPECT_EQ(Word(b, 4226), 768);
    EXPECT_EQ(Word(b, 4228), 90);
    EXPECT_EQ(b[4230], 16);
    EXPECT_EQ(b[4231], 1);
    EXPECT_EQ(Word(b, 4406), 0xFFFF);
    // The trailer.
    EXPECT_EQ(Word(b, 4408), 8);     // bombs
    EXPECT_EQ(b[4412], 1);           // attitude
    EXPECT_EQ(Word(b, 4413), 1536);  // throttle
    EXPECT_EQ(b[4415], 0);           // heading
    EXPECT_EQ(Word(b, 4417), 1536);  // momentum
    EXPECT_EQ(Word(b, 4419), 0);     // fall speed
    EXPECT_EQ(Word(b, 4443), 3);     // tank direction
    EXPECT_EQ(Word(b, 4445), 0);     // train speed
    EXPECT_EQ(Word(b, 4456), 2000);  // bomber target
    EXPECT_EQ(Word(b, 4458), 3950);  // zeppelin target
    for (int i = 4468; i < 4476; ++i) EXPECT_EQ(b[size_t(i)], 0);
}

// Restoring brings back what a flight changed; a file that is short, missing
// or holds impossible list counts leaves the world as it is.
TEST_F(FlightTest, SnapshotRestore) {
    ASSERT_TRUE(SaveWorldSnapshot(g));
    const FlightState start = g.flight;
    g.flight.World[81].HitPoints = -2;
    g.flight.World[196].X = 4000;
    g.flight.Aircraft[0].Y = 180;
    g.flight.Bombs = 0;
    g.flight.Heading = 24;
    g.flight.SmokeCount = 5;
    ASSERT_TRUE(RestoreWorldSnapshot(g));
    uint8_t a[kWorldSnapshotSize], b[kWorldSnapshotSize];
    EncodeWorldSnapshot(start, a);
    EncodeWorldSnapshot(g.flight, b);
    EXPECT_EQ(0, memcmp(a, b, sizeof a));
    EXPECT_EQ(g.flight.World[81].HitPoints, 30);
    EXPECT_EQ(g.flight.SmokeCount, 0);

    const auto path = machine.SavePath("items.dta");
    auto damaged = [&](auto edit) {
        std::vector<uint8_t> bytes(b, b + sizeof b);
        edit(bytes);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        g.flight.World[81].HitPoints = -2;
        EXPECT_FALSE(RestoreWorldSnapshot(g));
        EXPECT_EQ(g.flight.World[81].HitPoints, -2);
    };
    damaged([](std::vector<uint8_t>& v) { v.resize(4475); });
    damaged([](std::vector<uint8_t>& v) { v.clear(); });
    damaged([](std::vector<uint8_t>& v) { v[4472] = 17; });  // 17 player bullets
    std::filesystem::remove(path);
    g.flight.World[81].HitPoints = -2;
    EXPECT_FALSE(RestoreWorldSnapshot(g));
    EXPECT_EQ(g.flight.World[81].HitPoints, -2);
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Start-up writes the snapshot first; when it cannot, the program ends at
// once, before any video mode, with nothing shown.
TEST_F(FlightTest, StartupEndsWithoutSnapshot) {
    std::ofstream(machine.saveDir / "blocker") << "x";
    machine.saveDir /= "blocker";  // a file where the folder should be
    EXPECT_NE(RunProgram(g), 0);
    EXPECT_TRUE(machine.frames.empty());
    EXPECT_TRUE(machine.console.empty());
    for (uint8_t mode : machine.modesSet) EXPECT_EQ(mode, kModeText);
    machine.saveDir = machine.saveDir.parent_path();
}

}  // namespace
}  // namespace sky
