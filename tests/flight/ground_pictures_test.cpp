// The things on the ground stay on the ground whatever picture they take: a
// wreck, or a driver thrown out of his vehicle, lies where the object stood
// and does not float above the ground line; the trains ride on their rails,
// coupled up.
#include <algorithm>

#include "flight_fixture.h"
#include "gfx/rle.h"

namespace sky {
namespace {

using test::FlightTest;

// The world row of the lowest opaque pixel of an object's picture, drawn
// centred on its y; -9999 for a blank picture.
int LowestRow(const WorldObject& o) {
    const BankView v = EmbeddedBank(o.Picture.bank);
    DecodedImage im;
    if (!DecodeImage(v.data, v.size, o.Picture.offset, im)) return -9999;
    for (int row = im.height - 1; row >= 0; --row)
        for (int x = 0; x < im.width; ++x)
            if (im.pixels[size_t(row * im.width + x)]) return o.Y - im.height / 2 + row;
    return -9999;
}

constexpr int kGroundLine = 179;  // the first row of the ground bands

// Every object of the whole world (all kinds ordered) that stands on the
// ground and has a wreck picture lies as low as it stood, give or take three
// rows, and never above the ground line.
TEST_F(FlightTest, WrecksLieWhereTheObjectsStood) {
    g.career.orders = {6, 0xFF, 1};
    SetUpMission(g);
    const auto intact = g.flight.World;
    for (int i = 0; i < kWorldObjectCount; ++i) {
        const WorldObject& before = intact[size_t(i)];
        if (before.HitPoints == 0 || LowestRow(before) < kGroundLine) continue;
        WorldObject& o = g.flight.World[size_t(i)];
        WreckObject(g, i);
        if (o.HitPoints != -2) continue;  // no wreck picture: it disappears
        const int wreck = LowestRow(o);
        if (wreck == -9999) continue;     // a blank wreck
        EXPECT_GE(wreck, LowestRow(before) - 3) << "object " << i;
        EXPECT_GE(wreck, kGroundLine) << "object " << i;
    }
}

// The convoy's drivers fall out when their vehicle is destroyed, onto the
// ground beside it.
TEST_F(FlightTest, FallenDriversLieOnTheGround) {
    g.career.orders = {1, 4, 1};  // the convoy
    SetUpMission(g);
    for (int vehicle : {189, 191, 193}) {
        g.flight.World[size_t(vehicle)].HitPoints = -2;
        RunConvoy(g);
        const WorldObject& driver = g.flight.World[size_t(vehicle + 1)];
        EXPECT_GE(LowestRow(driver), kGroundLine) << "driver of " << vehicle;
    }
}

constexpr int kRailTop = 188;  // the rails' top row, on which every wheel runs

// Draws only the given objects, as they are now, with the view's centre
// column at world x; the rest of the back buffer stays 0.
void DrawOnly(Game& g, std::initializer_list<int> objects, int16_t x) {
    const auto all = g.flight.World;
    for (int i = 0; i < kWorldObjectCount; ++i)
        if (std::find(objects.begin(), objects.end(), i) == objects.end()) g.flight.World[size_t(i)].HitPoints = 0;
    g.flight.ScrollX = int16_t(x - 160);
    g.flight.PlayerY = 120;
    g.gfx.BackBuffer.fill(0);
    DrawWorldObjects(g);
    g.flight.World = all;
}

// Both trains read as trains: every engine, tender and wagon, whole or
// wrecked, runs with its wheels on the rails' top row, and meets its
// neighbour at the table's spacing buffer to buffer, with no gap between.
TEST_F(FlightTest, TrainsRideTheirRailsCoupledUp) {
    g.career.orders = {6, 0xFF, 1};  // the enemy train ordered
    SetUpMission(g);
    const auto intact = g.flight.World;
    for (int rail : {134, 162}) {
        const WorldObject& o = intact[size_t(rail)];
        DrawOnly(g, {rail}, o.X);
        for (int x = 160 - o.Width / 2; x < 160 + o.Width / 2; ++x)
            EXPECT_NE(g.gfx.BackBuffer[size_t(kRailTop * 320 + x)], 0) << "rail " << rail << " column " << x;
        EXPECT_EQ(g.gfx.BackBuffer[size_t((kRailTop - 1) * 320 + 160)], 0) << "rail " << rail;
    }
    struct Train {
        int first, last;
    } trains[] = {{127, 133}, {157, 161}};
    for (const Train& t : trains) {
        for (int i = t.first; i <= t.last; ++i)
            for (bool wrecked : {false, true}) {
                g.flight.World = intact;
                if (wrecked) WreckObject(g, i);
                if (wrecked && g.flight.World[size_t(i)].HitPoints != -2) continue;  // no wreck: it disappears
                EXPECT_EQ(LowestRow(g.flight.World[size_t(i)]), kRailTop) << "object " << i << (wrecked ? " wrecked" : "");
            }
        for (int west = t.first; west < t.last; ++west) {
            const int east = west + 1;
            const int16_t joint = int16_t(intact[size_t(east)].X - intact[size_t(east)].Width / 2);
            for (int wrecks = 0; wrecks < 4; ++wrecks) {
                g.flight.World = intact;
                bool noWreck = false;
                for (int k = 0; k < 2; ++k)
                    if (wrecks & (1 << k)) {
                        WreckObject(g, west + k);
                        noWreck |= g.flight.World[size_t(west + k)].HitPoints != -2;
                    }
                if (noWreck) continue;  // a tender has no wreck: it disappears
                DrawOnly(g, {west, east}, joint);
                // The buffers' middle rows, three columns either side of the joint.
                for (int row : {kRailTop - 11, kRailTop - 10})
                    for (int x = 157; x <= 162; ++x)
                        EXPECT_NE(g.gfx.BackBuffer[size_t(row * 320 + x)], 0)
                            << "objects " << west << " and " << east << " (wrecks " << wrecks << ") row " << row
                            << " column " << x - 160;
            }
        }
    }
}

}  // namespace
}  // namespace sky
