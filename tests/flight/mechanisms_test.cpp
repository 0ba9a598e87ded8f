#include "flight_fixture.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace sky {
namespace {

using test::FlightTest;

// Two objects on the same animated picture share the entry's counter: each
// advances it once per step, so both go at half speed and the first in table
// order switches first.
TEST_F(FlightTest, PeriodStepSharedByTwoObjects) {
    EmptyWorld();
    const ImageRef cow = BankImage(g, kBankGround, 22), next = BankImage(g, kBankGround, 23);  // shown 5 steps
    g.flight.ScrollX = 0;
    auto place = [&](int i) {
        WorldObject& o = g.flight.World[size_t(i)];
        o.HitPoints = 5;
        o.Picture = cow;
        o.X = 100;
        return &o;
    };
    auto frameOfChange = [&](WorldObject* o, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            AnimateObjects(g);
            if (o->Picture.offset == next.offset) return frame;
        }
        return -1;
    };
    WorldObject* alone = place(40);
    EXPECT_EQ(frameOfChange(alone, 20), 5);
    alone->HitPoints = 0;
    g.flight.AnimationCounters.fill(0);
    WorldObject* a = place(50);
    WorldObject* b = place(60);
    EXPECT_EQ(frameOfChange(a, 20), 3);
    EXPECT_EQ(b->Picture.offset, cow.offset);
    EXPECT_EQ(frameOfChange(b, 20), 4);  // from frame 3 on it has the counter alone
    // Absent objects and objects far from the view are not animated.
    EmptyWorld();
    WorldObject* far = place(70);
    far->X = 401;
    WorldObject* gone = place(71);
    gone->HitPoints = 0;
    for (int i = 0; i < 10; ++i) AnimateObjects(g);
    EXPECT_EQ(far->Picture.offset, cow.offset);
    EXPECT_EQ(gone->Picture.offset, cow.offset);
}

TEST_F(FlightTest, DriftStepsLimitsAndLandings) {
    struct Case {
        uint16_t bank;
        int image;
        int16_t x, y;
        int16_t x2, y2;
        int image2;
    } cases[] = {
        {kBankSky, 22, 5499, 30, -5502, 30, 22},   // the goose re-enters at minus its new x
        {kBankSky, 22, 100, 30, 103, 30, 22},
        {kBankSky, 14, 0, 181, 0, 181, 14},        // the falling anvil stops above its limit
        {kBankSky, 14, 0, 100, 0, 108, 14},
        {kBankSky, 15, 0, 179, 0, 179, 16},        // and lands
        {kBankLargeObject, 43, -500, 180, -502, 180, 44},
        {kBankLargeObject, 40, -500, 100, -502, 105, 40},
        {kBankSky, 72, 5990, 100, -6014, 76, 72},  // a shell past the east edge
        {kBankGround, 13, -3262, 186, -3269, 181, 13},
    };
    for (const Case& c : cases) {
        EmptyWorld();  // absent objects drift too
        WorldObject& o = g.flight.World[197];
        o.Picture = BankImage(g, c.bank, c.image);
        o.X = c.x;
        o.Y = c.y;
        DriftObjects(g);
        EXPECT_EQ(o.X, c.x2) << c.image;
        EXPECT_EQ(o.Y, c.y2) << c.image;
        EXPECT_EQ(o.Picture.offset, ImageOffset(g, c.bank, c.image2)) << c.image;
    }
}

TEST_F(FlightTest, ScriptsAndTheirCounters) {
    EmptyWorld();
    WorldObject& lettering = g.flight.World[117];
    const ImageRef blank = BankImage(g, kBankLargeObject, 27), pop = BankImage(g, kBankLargeObject, 28);
    lettering.Picture = blank;
    g.flight.World[126].Picture = BankImage(g, kBankSky, 0);  // the other lettering shares the counter
    // The one-shot script changes the picture at once, then needs 256 runs.
    RunObjectScript(g, ObjectScript::Lettering);
    EXPECT_EQ(lettering.Picture.offset, pop.offset);
    lettering.Picture = blank;
    for (int i = 0; i < 255; ++i) RunObjectScript(g, ObjectScript::Lettering);
    EXPECT_EQ(lettering.Picture.offset, blank.offset);
    RunObjectScript(g, ObjectScript::Lettering);
    EXPECT_EQ(lettering.Picture.offset, pop.offset);

    // The armoured car's pictures go round, one per run; other scripts leave it alone.
    WorldObject& car = g.flight.World[110];
    car.Picture = BankImage(g, kBankGround, 52);
    RunObjectScript(g, ObjectScript::Anvil);
    EXPECT_EQ(car.Picture.offset, ImageOffset(g, kBankGround, 52));
    for (int image : {53, 54, 52}) {
        RunObjectScript(g, ObjectScript::ArmouredCar);
        EXPECT_EQ(car.Picture.offset, ImageOffset(g, kBankGround, image));
    }

    // The counters are not part of the snapshot: they carry over to the next flight.
    g.flight.ScriptCounters[0] = 9;
    ASSERT_TRUE(SaveWorldSnapshot(g));
    g.flight.ScriptCounters[0] = 7;
    ASSERT_TRUE(RestoreWorldSnapshot(g));
    EXPECT_EQ(g.flight.ScriptCounters[0], 7);
}

TEST_F(FlightTest, WreckObjectTakesWreckPicture) {
    struct Case {
        int object;
        int16_t hp;
        uint16_t bank;
        int wreckImage;  // -1: no wreck, the object keeps picture and hit points
    } cases[] = {
        {112, 0, kBankLargeObject, 18},  // barracks
        {58, -1, kBankGround, 4},        // barbed wire looks the same, no longer hittable
        {49, 0, kBankGround, -1},        // a soldier disappears
        {109, 0, kBankEnemyPlane, 32},   // the parked aircraft
        {196, 0, kBankSky, 76},          // the goose, shot
    };
    for (const Case& c : cases) {
        WorldObject& o = g.flight.World[size_t(c.object)];
        const ImageRef before = o.Picture;
        o.HitPoints = c.hp;
        WreckObject(g, c.object);
        if (c.wreckImage < 0) {
            EXPECT_EQ(o.HitPoints, c.hp);
            EXPECT_EQ(o.Picture.offset, before.offset);
        } else {
            EXPECT_EQ(o.HitPoints, -2) << c.object;
            EXPECT_EQ(o.Picture.offset, ImageOffset(g, c.bank, c.wreckImage)) << c.object;
        }
    }
}

}  // namespace
}  // namespace sky
