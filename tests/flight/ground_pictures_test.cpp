// The things on the ground stay on the ground whatever picture they take: a
// wreck, or a driver thrown out of his vehicle, lies where the object stood
// and does not float above the ground line.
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

}  // namespace
}  // namespace sky
