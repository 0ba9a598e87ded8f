// One flight frame, step by step. Every row prepares a patrol flight just
// begun so that one step of the frame leaves a mark after one FlightFrame;
// where the order of two steps shows (a later drawing over an earlier one, a
// step that uses what an earlier one of the same frame left), the row checks
// the order too. Deleting a step, or moving it past one it depends on, fails
// a row.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "flight_fixture.h"
#include "support/silent_kit.h"

namespace sky {
namespace {

// None of the three lies in the sky's range of 144 to 159 or the ground's of 96 to 111, so a
// single pixel tells which of two overlapping things was drawn last.
constexpr uint8_t kEnemyColour = 250, kMarkerColour = 251, kBulletColour = 239;
// Pictures count from 0, so the opponent's are 0 to 33 and the marker, appended after them, is 34.
// The two must change together.
constexpr int kMarkerPicture = 34;  // after the opponent's 34 pictures in the WorkBuffer

// In its first frame at full throttle the aircraft flies one step west: the
// view from ScrollX 1860 to 1849, the aircraft from world x 2020 to 2009, at y
// 120, on the screen at (160, 120).
constexpr int kScrollBefore = 1860, kScrollAfter = 1849;
// A world x becomes a screen x by subtracting the scroll. The view moves with the aircraft, which
// stays at 160, while a thing left behind at world 2020 shows at 2020 - 1849 = 171.
constexpr int kPlayerBefore = kScrollBefore + 160, kPlayerAfter = kScrollAfter + 160;

bool Sky(uint8_t c) { return c >= 144 && c < 160; }
// Row 179 has colour 111 and each row below it one less, down to 96 at row 194; the rows from
// there to 199 stay at 96. Meant for rows from 179 on.
uint8_t GroundColour(int row) { return uint8_t(std::max(96, 111 - (row - 179))); }

// A patrol against the first ace as the main loop starts it, on a silent sound
// kit, with the opponent's pictures as solid squares.
struct Flight {
    // The order of these members matters: g is built on machine, and f refers into g. Since f and
    // machine.kit point into this same object, a copied Flight would still lead to the original's
    // state; use it in place.
    test::TestMachine machine;
    test::SilentKit kit;
    Game g{machine};
    FlightState& f = g.flight;
    // Filled in by the loop at the end of the test between a row's setup and its check, so a setup
    // must not rely on it.
    bool goesOn = false;  // what FlightFrame answered

    // Prepares the whole state a row starts from. The orders are in place before SetUpMission, and
    // that runs before BeginFlight; a setup therefore changes a flight that has already begun, and
    // what it sets is seen by the frame but not by these two calls.
    Flight() {
        machine.kit = &kit;
        // The rows on sound read CurrentEffect, so effects are switched on although the kit itself
        // stays silent.
        g.sound.EffectsAvailable = 1;
        g.gfx.VideoMode = kModeVga;
        InitWorldState(g);
        // The opponent's 34 pictures in the WorkBuffer, then the marker.
        std::vector<std::vector<uint8_t>> pictures(34, test::SolidImage(9, 9, kEnemyColour));
        // Must come straight after the 34 squares: its place in the list is what makes it picture
        // kMarkerPicture.
        pictures.push_back(test::SolidImage(5, 5, kMarkerColour));
        const std::vector<uint8_t> bank = test::BankOf(pictures);
        // The copy checks no bounds, so the WorkBuffer must be at least as long as the bank. More
        // or larger squares make the bank longer.
        std::copy(bank.begin(), bank.end(), g.gfx.WorkBuffer.begin());
        g.career.orders = {1, 1, 1};
        SetUpMission(g);
        BeginFlight(g);
    }

    WorldObject& Obj(int i) { return f.World[size_t(i)]; }
    ImageRef Picture(uint16_t bank, int image) const { return BankImage(g, bank, image); }
    // Compares where the picture lies, by bank and offset, not its pixels. Two pictures that look
    // alike still count as different.
    bool ObjShows(int i, uint16_t bank, int image) {
        const ImageRef r = Picture(bank, image);
        return Obj(i).Picture.bank == r.bank && Obj(i).Picture.offset == r.offset;
    }
    // Puts codes behind those already waiting, as if typed before the frame. A key without a
    // character takes two codes, 0 and then its scan code: Alt+Q is 0, 0x10 and F2 is 0, 0x3C.
    void Keys(std::initializer_list<int> codes) { machine.keys.insert(machine.keys.end(), codes); }

    // Object `i` shown as the 5 x 5 marker at world (x, y), with a w x h box
    // for hits and contacts.
    WorldObject& Marker(int i, int x, int y, uint16_t w, uint16_t h, uint8_t contact = 0) {
        // The whole record is replaced, so nothing the mission had put in this place is left. The
        // box may be larger or smaller than the 5 x 5 picture. The reference is returned so that a
        // row can change single fields, such as HitPoints or Picture, afterwards.
        WorldObject& o = Obj(i);
        o = {255, Picture(kBankWork, kMarkerPicture), int16_t(x), int16_t(y), w, h, contact, 0};
        return o;
    }

    // Resting on the home airfield with the engine idle.
    void OnTheGroundAtHome() {
        f.PlayerY = 180;
        // The flight begins with the throttle at 1536, so both values have to be cleared for the
        // aircraft to stay where it is.
        f.Throttle = f.Momentum = 0;
    }

    // The ace flying as the player does, where the player is.
    AircraftRecord& AceWithThePlayer() {
        AircraftRecord& ace = f.Aircraft[1];
        // Starts at the player's place before the flight, not after it: flying the same step of 11
        // west, the ace ends at 2009 too, and the two overlap at (160, 120) on the screen.
        ace.X = kPlayerBefore, ace.Y = 120;
        ace.Heading = 0, ace.FlipMode = 0;
        // The same 1536 as the player's full throttle, which gives the ace the same step.
        ace.Momentum = ace.Speed = 1536;
        return ace;
    }

    // The observer's basket 60 above where the aircraft flies to.
    void BasketAbove() {
        WorldObject& basket = Obj(kObjBasket);
        basket.HitPoints = 400;
        // The x is the one after the flight because the drop is decided once the aircraft has
        // moved. In the same frame the basket falls 12, from 60 to 72.
        basket.X = kPlayerAfter, basket.Y = 60;
    }

    void ArtilleryFiring() {
        Obj(kObjArtilleryGun).HitPoints = 5;
        Obj(kObjArtilleryGun).Picture = Picture(kBankGround, 155);
    }

    // The position is the one before the frame. The bomber flies 6 east in it, so the rows expect
    // x + 6, and its rear gunner 16 behind that.
    void Bomber(int x, int y) {
        WorldObject& bomber = Obj(kObjBomber);
        bomber.HitPoints = 24;
        bomber.X = int16_t(x), bomber.Y = int16_t(y);
    }

    // Reads the last frame presented, row by row at 320 pixels a row. At least one frame must have
    // been presented, so the row in which the flight ends without a picture must not call this.
    uint8_t Shown(int x, int y) const { return machine.frames.back().pixels[size_t(y * 320 + x)]; }

    // Pixels of the shown frame in the box (inclusive) for which `is` holds.
    template <class Is>
    int Count(int x1, int y1, int x2, int y2, Is is) const {
        // The test gets the row as well as the colour, because the ground's colour changes from
        // row to row.
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += is(Shown(x, y), y) ? 1 : 0;
        return n;
    }

    // Whether the shown frame has the picture whole, centred at (x, y).
    bool Shows(ImageRef picture, int x, int y) {
        // Draws the picture by itself in a second Game and compares what it left there with the
        // shown frame. That Game's WorkBuffer does not get the squares, so ask here for pictures
        // of the other banks and look for the squares by colour with Shown.
        auto alone = std::make_unique<Game>(machine);
        alone->gfx.Pen = {int16_t(x), int16_t(y)};
        DrawSprite(*alone, picture);
        int drawn = 0;
        for (size_t i = 0; i < alone->gfx.BackBuffer.size(); ++i) {
            const uint8_t c = alone->gfx.BackBuffer[i];
            // Colour 0 counts as not drawn: those places may show anything, and any pixels of
            // colour 0 in the picture itself are not compared either.
            if (c == 0) continue;
            // One differing pixel is enough, so a picture that something later has partly covered
            // does not count as shown. This is what makes the rows on drawing order work.
            if (machine.frames.back().pixels[i] != c) return false;
            ++drawn;
        }
        // A picture that left no pixel, for instance because it lies off the screen, would match
        // any frame; it is answered with false.
        return drawn > 0;
    }
};

TEST(FlightFrame, StepsInTheirOrder) {
    using Do = std::function<void(Flight&)>;
    // A row of the table: setup changes a flight just begun, then one frame runs, then check looks
    // at the result. An ASSERT that fails inside check leaves that function alone, so the later
    // rows still run.
    struct Step {
        const char* what;
        Do setup, check;
    };
    const Do none = [](Flight&) {};
    const Step steps[] = {
        {"the frame is counted", none, [](Flight& t) { EXPECT_EQ(t.f.outcome.FrameCount, 1); }},

        // ---- the keys, the quit questions, the ending test, the devices ----
        {"Escape, then N: the question over the last picture, then the frame goes on",
         [](Flight& t) { t.Keys({27, 'n'}); },
         [](Flight& t) {
             EXPECT_TRUE(t.goesOn);
             // The question is presented as a picture of its own, and the finished frame follows
             // it. Shown reads the second, so the question has to be taken from frames[0].
             ASSERT_EQ(t.machine.frames.size(), 2u);
             const auto& question = t.machine.frames[0].pixels;
             EXPECT_EQ(question[41 * 320 + 51], 16);
             // The sky would have put 144 here, so 0 proves that the question came before any
             // drawing of this frame.
             EXPECT_EQ(question[100 * 320 + 5], 0) << "nothing of this frame drawn yet";
             EXPECT_NE(t.Shown(51, 41), 16);
         }},
        {"Escape, then Y: the flight ends before anything moves", [](Flight& t) { t.Keys({27, 'Y'}); },
         [](Flight& t) {
             EXPECT_FALSE(t.goesOn);
             EXPECT_EQ(t.f.outcome.FrameCount, 1) << "the frame counts";
             EXPECT_EQ(t.machine.frames.size(), 1u);
             // An unchanged scroll shows that the aircraft was not flown: one step would have
             // taken it to 1849.
             EXPECT_EQ(t.f.ScrollX, kScrollBefore);
         }},
        {"Alt+Q, then Y: leaving the program ends the flight in the same frame",
         [](Flight& t) { t.Keys({0, 0x10, 'Y'}); },
         [](Flight& t) {
             EXPECT_FALSE(t.goesOn);
             EXPECT_EQ(t.g.shell.QuitRequested, 1);
             EXPECT_EQ(t.machine.frames.size(), 1u);
             EXPECT_EQ(t.f.ScrollX, kScrollBefore);
         }},
        {"one key a frame: the rest are flushed", [](Flight& t) { t.Keys({'-', '-'}); },
         [](Flight& t) {
             // Each '-' takes 48 from the throttle. One gives 1488; had the second been used too,
             // it would be 1440.
             EXPECT_EQ(t.f.Throttle, 1536 - 48);
             EXPECT_TRUE(t.machine.keys.empty());
         }},
        {"the ending's deadline has passed: the keys flushed, the flight stops before the devices are read",
         [](Flight& t) {
             t.f.outcome.TargetDamage = t.f.outcome.TargetValue;
             // The countdown goes up by 3 a frame, so 9 becomes 12 in this one.
             t.f.EndCountdown = 9;
             // Minute 0, second 0 counts as passed here; the two banner rows use minute 59 for a
             // deadline still to come.
             t.f.EndDeadlineMinute = t.f.EndDeadlineSecond = 0;
             t.Keys({'-', '-'});
             t.g.input.MousePresent = 1;
             // The same motion that turns the aircraft in the next row. It is there to be noticed
             // if the devices were read after all.
             t.machine.mouse.DeviceMove(0, -60);
         },
         [](Flight& t) {
             EXPECT_FALSE(t.goesOn);
             EXPECT_EQ(t.f.EndCountdown, 12);
             EXPECT_TRUE(t.machine.keys.empty());
             EXPECT_EQ(t.g.input.ctl.Direction, 0) << "the mouse's motion not read";
             EXPECT_TRUE(t.machine.frames.empty());
             EXPECT_EQ(t.f.ScrollX, kScrollBefore);
         }},
        {"the mouse, read after the keys: its motion steers and its button fires",
         [](Flight& t) {
             t.g.input.MousePresent = 1;
             t.machine.mouse.DeviceMove(0, -60);
             t.machine.mouse.DeviceButton(kMouseLeft, true);
         },
         [](Flight& t) {
             // Headings run from 0 to 31 and wrap, so one turn down from 0 gives 31, the same
             // result as the up key in the row below.
             EXPECT_EQ(t.f.Heading, 31);
             EXPECT_EQ(t.f.PlayerBulletCount, 1);
         }},

        // ---- the player's aircraft ----
        {"the player flies, and a turn keyed in this frame is flown in it", [](Flight& t) { t.Keys({0, kDirUp}); },
         [](Flight& t) {
             EXPECT_EQ(t.f.Heading, 31);
             EXPECT_EQ(t.f.ScrollX, kScrollAfter);
             // Level flight would have kept y at 120. The 2 lower come from heading 31, so the
             // turn was made before the flight of the same frame.
             EXPECT_EQ(t.f.PlayerY, 122);
         }},
        {"nose first into the ground: the crash in this frame's flight, its smoke and its sound",
         [](Flight& t) {
             t.f.PlayerY = 178;
             // Heading 0 is west, 8 straight up, 16 east and 24 straight down.
             t.f.Heading = 24;
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.CrashState, 200);
             EXPECT_EQ(t.f.Health, 0);
             EXPECT_EQ(t.f.Smoke[0].X, kPlayerBefore);
             // 180 is the height at which the aircraft rests on the ground, not the 178 it started
             // from.
             EXPECT_EQ(t.f.Smoke[0].Y, 180);
             EXPECT_EQ(t.g.sound.CurrentEffect, 5);
         }},
        {"a wreck does not fly; it is drawn as a wreck, and its state is put back",
         [](Flight& t) { t.f.CrashState = 200; },
         [](Flight& t) {
             // At full throttle a sound aircraft would have moved the view to 1849.
             EXPECT_EQ(t.f.ScrollX, kScrollBefore);
             EXPECT_TRUE(t.Shows(t.Picture(kBankPlayerPlane, 32), 160, 120));
             EXPECT_EQ(t.f.ContactCode, 0);
         }},
        {"F2 takes the far scenery away from this frame on", [](Flight& t) { t.Keys({0, 0x3C}); },
         [](Flight& t) {
             EXPECT_EQ(t.g.input.BackdropSwitch, 0);
             // The same box in which the row on the far scenery finds more than 100 pixels that
             // are not sky.
             EXPECT_EQ(t.Count(0, 140, 150, 178, [](uint8_t c, int) { return !Sky(c); }), 0);
         }},

        // ---- the view: sky, far scenery, ground ----
        {"the sky", none,
         [](Flight& t) { EXPECT_EQ(t.Count(0, 30, 120, 100, [](uint8_t c, int) { return c != 144; }), 0); }},
        {"the far scenery over the sky", none,
         [](Flight& t) { EXPECT_GT(t.Count(0, 140, 150, 178, [](uint8_t c, int) { return !Sky(c); }), 100); }},
        {"the ground over the far scenery", none,
         [](Flight& t) {
             // The box ends at x 150, left of the aircraft at 160, and starts at row 179, right
             // below the box used for the far scenery.
             EXPECT_EQ(t.Count(0, 179, 150, 199, [](uint8_t c, int y) { return c != GroundColour(y); }), 0);
         }},
        {"the player's aircraft over the sky, at the height stored before this frame's flight",
         [](Flight& t) { t.Keys({0, kDirUp}); },
         [](Flight& t) {
             EXPECT_EQ(t.f.PlayerY, 122);
             // Drawn at y 120 although PlayerY is already 122: the new height shows only in the
             // next frame.
             EXPECT_TRUE(t.Shows(t.Picture(kBankPlayerPlane, 0), 160, 120));
         }},
        {"the player's aircraft on the ground, over it", [](Flight& t) { t.OnTheGroundAtHome(); },
         [](Flight& t) {
             EXPECT_GT(t.Count(140, 180, 175, 199, [](uint8_t c, int y) { return c != GroundColour(y); }), 20);
         }},

        // ---- smoke, gun, bullets, bombs ----
        {"Health 24: the aircraft smokes, its puff drawn over it in the same frame",
         [](Flight& t) { t.f.Health = 24; },
         [](Flight& t) {
             const SmokePuff& puff = t.f.Smoke[0];  // before the enemies' puffs
             EXPECT_EQ(puff.Life, 5) << "6 in an odd frame, one taken by its drawing";
             EXPECT_EQ(puff.X, kPlayerBefore);
             EXPECT_EQ(puff.Y, 120);
             // The puff stays at world 2020 where the aircraft was, while the view has moved on to
             // 1849, so it shows at 171, 11 right of the aircraft's centre.
             EXPECT_TRUE(t.Shows(t.Picture(kBankSky, 35), kPlayerBefore - kScrollAfter, 120));
         }},
        {"Health 25: no smoke", [](Flight& t) { t.f.Health = 25; },
         [](Flight& t) {
             // Enemies may have puffs of their own, so the list need not be empty; it must only
             // hold none at the player's place. With the row above this fixes the limit between 24
             // and 25.
             for (int i = 0; i < t.f.SmokeCount; ++i) EXPECT_NE(t.f.Smoke[size_t(i)].X, kPlayerBefore);
         }},
        {"the gun fires from the picture drawn after the flight, its bullet moves at once, and it is heard",
         [](Flight& t) {
             // Stalling at heading 9 the nose drops to 10 in the flight: picture 3,
             // muzzle (0, -20). The bullet keeps the stored heading 9, a step of
             // (5, -31).
             t.f.Heading = 9;
             // Without momentum the aircraft stalls, which lowers the nose, and the view stays at
             // 1860. The bullet's screen place can therefore be worked out from 160.
             t.f.Momentum = 0;
             t.Keys({' '});
         },
         [](Flight& t) {
             ASSERT_EQ(t.f.PlayerBulletCount, 1);
             const Bullet& b = t.f.PlayerBullets[0];
             EXPECT_EQ(b.Life, 11);
             // The player's bullets keep an X that is 160 less than the world x, so the aircraft
             // at 2020 counts as 1860. Muzzle 0 and step 5 give 1865, on the screen 165.
             EXPECT_EQ(b.X, kScrollBefore + 0 + 5);
             EXPECT_EQ(b.Y, 120 - 20 - 31);
             EXPECT_EQ(t.Shown(160, 120 - 20), kBulletColour);
             EXPECT_EQ(t.Shown(160 + 5, 120 - 20 - 31), kBulletColour);
             EXPECT_EQ(t.g.sound.CurrentEffect, 4);
         }},
        {"bullets hit the object and the aircraft where they moved to",
         [](Flight& t) {
             // At heading 4 the bullet leaves from 8 west, 18 up, and its move
             // takes it 22 further west and up.
             t.f.Heading = 4;
             t.Keys({' '});
             // The bullet starts at 2020 - 8 = 2012, y 120 - 18 = 102, and its move ends at 1990,
             // y 80, the middle of this box. Before the move it is 22 away both ways, so a hit
             // test made too early would miss.
             t.Marker(1, kPlayerBefore - 30, 80, 6, 6).HitPoints = 2;
             AircraftRecord& escort = t.f.Aircraft[2];
             escort.X = kPlayerBefore - 30;
             escort.Y = 80;
             escort.Health = 5;
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(1).HitPoints, 1);
             EXPECT_EQ(t.f.Aircraft[2].Health, 4);
             ASSERT_EQ(t.f.PlayerBulletCount, 1);
             // A bullet that has hit stays in the list with Life 1 until the next frame's move, so
             // the count is still 1 here.
             EXPECT_EQ(t.f.PlayerBullets[0].Life, 1) << "spent, removed by the next move";
         }},
        {"Enter drops a bomb that falls in the same frame, drawn over the aircraft",
         [](Flight& t) { t.Keys({0x0D}); },
         [](Flight& t) {
             EXPECT_EQ(t.f.Bombs, 7);
             ASSERT_EQ(t.f.FallingBombCount, 1);
             const FallingBomb& b = t.f.FallingBombs[0];
             EXPECT_EQ(b.State, 5);
             // Released 6 east of the aircraft and carried 11 west, the aircraft's own step: 1860
             // + 6 - 11 = 1855. Like the player's bullets, bombs keep X 160 below the world x.
             EXPECT_EQ(b.X, kScrollBefore + 6 - 11);
             // 6 below the aircraft at release and 6 more by the first fall: 132.
             EXPECT_EQ(b.Y, 120 + 6 + 6);
             EXPECT_TRUE(t.Shows(t.Picture(kBankGround, 95), 160 + 6 - 11, 132));
         }},
        {"a bomb hits what it falls into in this frame, and the blast is heard",
         [](Flight& t) {
             t.f.FallingBombs[0] = {1, 0, 8, 0, 150};  // at world (160, 150), 9 lower after its move
             t.f.FallingBombCount = 1;
             // The bomb starts 12 above the marker's centre and is 3 above it after its move to
             // 159, so the hit depends on the move coming first.
             t.Marker(1, 160, 162, 8, 6, kContactHarmless).HitPoints = 100;
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(1).HitPoints, 0);
             ASSERT_EQ(t.f.FallingBombCount, 1);
             // The burst bomb stays in the list with State 0, so the count alone does not tell
             // whether it has gone off.
             EXPECT_EQ(t.f.FallingBombs[0].State, 0);
             EXPECT_EQ(t.g.sound.CurrentEffect, 7);
         }},

        // ---- enemy aircraft, smoke, enemy bullets ----
        {"enemy aircraft fly after the player, drawn over its aircraft",
         [](Flight& t) { t.AceWithThePlayer(); },
         [](Flight& t) {
             EXPECT_EQ(t.f.Aircraft[1].X, kPlayerAfter);
             // Both aircraft are centred here, so the square's colour shows that the enemy was
             // drawn later.
             EXPECT_EQ(t.Shown(160, 120), kEnemyColour);
         }},
        {"a damaged enemy smokes, its puff drawn over it",
         [](Flight& t) { t.AceWithThePlayer().Health = 8; },
         [](Flight& t) {
             const SmokePuff& puff = t.f.Smoke[0];  // the first record's health is above 8
             EXPECT_EQ(puff.Life, 5);
             EXPECT_EQ(puff.X, kPlayerAfter);
             EXPECT_TRUE(t.Shows(t.Picture(kBankSky, 35), 160, 120));
         }},
        {"enemy bullets move, then hit the aircraft where it flew to; drawn over the smoke; the hit heard",
         [](Flight& t) {
             // Health 24 still makes smoke, and the puff stays at world 2020. The bullet ends
             // there too, 1989 + 31, so both fall on screen x 171 and the pixel tells which was
             // drawn later.
             t.f.Health = 24;
             t.f.EnemyBullets[0] = {9, 16, int16_t(kPlayerBefore - 31), 120};  // 31 east by its move
             t.f.EnemyBulletCount = 1;
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.Health, 23);
             EXPECT_EQ(t.f.EnemyBullets[0].Life, 1);
             EXPECT_EQ(t.Shown(kPlayerBefore - kScrollAfter, 120), kBulletColour);
             EXPECT_EQ(t.g.sound.CurrentEffect, 8);
         }},

        // ---- world objects, contacts, animation, drift ----
        {"world objects over the enemy bullets, with the contact test where the aircraft flew to",
         [](Flight& t) {
             t.f.Health = 30;
             t.f.EnemyBullets[0] = {9, 16, int16_t(kPlayerAfter - 31), 120};
             t.f.EnemyBulletCount = 1;
             // The bullet ends at 1978 + 31 = 2009, the marker's own place, so the pixel at (160,
             // 120) settles the drawing order. The 38 damage exceeds the Health of 30, which ends
             // at 0 rather than below it.
             t.Marker(1, kPlayerAfter, 120, 4, 4, kContactBuilding);  // 38 damage
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.Health, 0);
             EXPECT_EQ(t.f.EnemyBullets[0].Life, 1) << "it hit before the contact ended the aircraft";
             EXPECT_EQ(t.Shown(160, 120), kMarkerColour);
         }},
        {"animation: the object is drawn, then its picture changes",
         [](Flight& t) {
             WorldObject& o = t.Marker(1, kScrollAfter + 60, 60, 10, 10);
             o.Picture = t.Picture(kBankGround, 97);  // a burst, one frame a picture
         },
         [](Flight& t) {
             EXPECT_TRUE(t.ObjShows(1, kBankGround, 98));
             // The record already holds picture 98 while the screen still shows 97, so the drawing
             // came before the change.
             EXPECT_TRUE(t.Shows(t.Picture(kBankGround, 97), 60, 60));
         }},
        {"drift: the object is drawn, then it moves by the picture this frame's animation gave it",
         [](Flight& t) {
             WorldObject& anchor = t.Marker(1, kScrollAfter + 60, 60, 10, 10);
             anchor.Picture = t.Picture(kBankSky, 41);  // 9 down a frame
             // A cartoon bomb: picture 62 changes to 63 in one frame, and 63
             // lands (on picture 68) below y 190, where 62 does not.
             WorldObject& bomb = t.Marker(2, kScrollAfter + 100, 185, 12, 12);
             bomb.Picture = t.Picture(kBankSky, 62);
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(1).Y, 69);
             // The record has moved to y 69, but the picture is on the screen at 60, where it was
             // before the drift.
             EXPECT_TRUE(t.Shows(t.Picture(kBankSky, 41), 60, 60));
             // Had the drift come before the animation it would have used picture 62, which does
             // not land, and 68 would not appear in this frame.
             EXPECT_TRUE(t.ObjShows(2, kBankSky, 68));
         }},

        // ---- the target scripts ----
        {"ShedPieces: opponent 3's aircraft sheds a piece where it flew to",
         [](Flight& t) {
             t.g.career.orders.Opponent = 3;
             t.f.Aircraft[1].Health = 20;
             t.f.Aircraft[1].X = 500;
         },
         [](Flight& t) {
             const WorldObject& piece = t.Obj(kObjFirstShedPiece + 1);
             EXPECT_EQ(piece.HitPoints, 400);
             // Without this the next check could pass with an aircraft that had not moved, and
             // would not show that the piece leaves from the new place.
             EXPECT_NE(t.f.Aircraft[1].X, 500);
             EXPECT_EQ(piece.X, t.f.Aircraft[1].X);
             EXPECT_EQ(piece.Y, t.f.Aircraft[1].Y);
         }},
        {"RunBasketDrops: the observer drops something on the aircraft below, before the basket falls",
         [](Flight& t) { t.BasketAbove(); },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjBasketDrop).HitPoints, 255);
             // The drop starts at the basket's old height of 60 while the basket ends at 72, which
             // gives the order of the two steps.
             EXPECT_EQ(t.Obj(kObjBasketDrop).Y, 60);
             EXPECT_EQ(t.f.BasketDropTimer, 40);
             EXPECT_EQ(t.Obj(kObjBasket).Y, 72);
         }},
        {"RunBalloon: the shot balloon pops, heard in its frame, and its basket falls",
         [](Flight& t) {
             // The row on the lorry uses the same -2 for a thing already wrecked; the frame's
             // scripts act on it without any bullet having to hit.
             t.Obj(kObjBalloon).HitPoints = -2;
             t.Obj(kObjBasket).HitPoints = 400;
             t.f.BalloonPopped = 0;
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjLettering).HitPoints, 255);
             EXPECT_EQ(t.Obj(kObjBasket).Y, 20 + 12);
             EXPECT_EQ(t.g.sound.CurrentEffect, 10);
         }},
        {"RunConvoy: a wrecked lorry's driver falls",
         [](Flight& t) {
             t.Obj(189).HitPoints = -2;
             t.Obj(190).HitPoints = 4;
         },
         [](Flight& t) {
             // The driver starts with 4 and is not shot at: the -2 comes from the wrecked lorry at
             // 189.
             EXPECT_EQ(t.Obj(190).HitPoints, -2);
             EXPECT_TRUE(t.ObjShows(190, kBankGround, 130));
         }},
        {"RunArtillery: a gun that fires puts up its shell",
         [](Flight& t) { t.ArtilleryFiring(); },
         [](Flight& t) {
             const WorldObject& gun = t.Obj(kObjArtilleryGun);
             const WorldObject& shell = t.Obj(kObjArtilleryGun + 1);
             EXPECT_EQ(shell.HitPoints, 255);
             EXPECT_EQ(shell.X, gun.X + 24);
             EXPECT_EQ(shell.Y, gun.Y - 24);
         }},
        {"RunFrontGun: the post fires, after the enemy bullets moved",
         [](Flight& t) { t.Obj(kObjFrontGun).Picture = t.Picture(kBankGround, 124); },
         [](Flight& t) {
             const WorldObject& gun = t.Obj(kObjFrontGun);
             ASSERT_EQ(t.f.EnemyBulletCount, 1);
             const Bullet& b = t.f.EnemyBullets[0];
             EXPECT_EQ(b.Life, 9);
             EXPECT_EQ(b.Heading, 12);
             // Still at the muzzle, 8 east and 8 up of the gun. A bullet put up before the move of
             // the enemy bullets would already have left it.
             EXPECT_EQ(b.X, gun.X + 8);
             EXPECT_EQ(b.Y, gun.Y - 8);
         }},
        {"RunArmouredCar: the car drives on, its gun with it", none,
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjArmouredCar).X, -2500 + 5);
             EXPECT_EQ(t.Obj(kObjCarGun).X, -2500 + 5 + 5);
         }},
        {"RunCarGun: the car's gun fires from where the car took it",
         [](Flight& t) { t.Obj(kObjCarGun).Picture = t.Picture(kBankGround, 61); },
         [](Flight& t) {
             ASSERT_EQ(t.f.EnemyBulletCount, 1);
             // The car starts at -2500 and drives 5, the gun sits 5 further and its muzzle 8
             // beyond that: -2482. Firing before the drive would give -2487.
             EXPECT_EQ(t.f.EnemyBullets[0].X, -2500 + 5 + 5 + 8);
             EXPECT_EQ(t.f.EnemyBullets[0].Y, t.Obj(kObjCarGun).Y - 8);
         }},
        {"RunTank: the tank drives on, its parts with it", none,
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjTank).X, -3000 + 3);
             EXPECT_EQ(t.Obj(kObjTankGun).X, -3000 + 3 + 35);
         }},
        {"RunTankGun: the tank's gun fires its shell from where the tank took it",
         [](Flight& t) { t.Obj(kObjTankGun).Picture = t.Picture(kBankGround, 77); },
         [](Flight& t) {
             const WorldObject& shell = t.Obj(kObjTankShell);
             EXPECT_EQ(shell.HitPoints, 255);
             // From -3000 the tank drives 3; the gun is 35 ahead of it and the shell starts 21
             // further: -2941. Firing before the drive would give -2944.
             EXPECT_EQ(shell.X, -3000 + 3 + 35 + 21);
             EXPECT_EQ(shell.Y, t.Obj(kObjTankGun).Y - 24);
         }},
        {"DebrisSound: a shell bursting near the aircraft in this frame's animation is heard",
         [](Flight& t) {
             WorldObject& shell = t.Obj(kObjArtilleryGun + 1);
             shell.HitPoints = 255;
             shell.Picture = t.Picture(kBankSky, 74);  // its last picture before the burst
             // Close to the aircraft, 40 east and 20 above where it started, so that the burst can
             // be heard.
             shell.X = kPlayerBefore + 40, shell.Y = 100;
             // This call uses up the picture's first frame, so the animation in the frame under
             // test goes on to the burst.
             AnimateObjects(t.g);  // shown for one frame already
         },
         [](Flight& t) {
             EXPECT_TRUE(t.ObjShows(kObjArtilleryGun + 1, kBankSky, 68));
             EXPECT_EQ(t.g.sound.CurrentEffect, 7);
         }},
        {"RunTrain: the train runs while the aircraft is in the far west",
         [](Flight& t) {
             t.f.ScrollX = -5000;
             t.Obj(kObjTrainEngine).HitPoints = 20;
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.TrainSpeed, -3);
             EXPECT_EQ(t.Obj(kObjTrainEngine).X, -5498 - 3);
         }},
        {"RunBomber: the bomber flies on and bombs its target",
         [](Flight& t) { t.Bomber(t.f.BomberTarget, -100); },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjBomber).X, t.f.BomberTarget + 6);
             ASSERT_EQ(t.f.FallingBombCount, 1);
             const FallingBomb& b = t.f.FallingBombs[0];
             EXPECT_EQ(b.State, 1) << "not moved in the frame it was added";
             // Dropped after the bomber's step of 6, and stored 160 below the world x as the
             // player's bombs are.
             EXPECT_EQ(b.X, t.f.BomberTarget + 6 - 160);
             EXPECT_EQ(b.Dy, 6);
         }},
        {"RunBomberGunners: the rear gunner fires from where the bomber took it",
         [](Flight& t) { t.Bomber(kPlayerAfter + 110, 120); },
         [](Flight& t) {
             const WorldObject& gunner = t.Obj(kObjBomber + 2);
             EXPECT_EQ(gunner.X, kPlayerAfter + 110 + 6 - 16);  // 100 ahead of the aircraft, in its arc
             ASSERT_EQ(t.f.EnemyBulletCount, 1);
             EXPECT_EQ(t.f.EnemyBullets[0].X, gunner.X);
             EXPECT_EQ(t.f.EnemyBullets[0].Y, gunner.Y);
         }},
        {"RunZeppelin: the zeppelin flies on, and holds its bomb while the bomber's falls",
         [](Flight& t) {
             WorldObject& zeppelin = t.Obj(kObjZeppelin);
             zeppelin.HitPoints = 20;
             // Zeppelin and bomber are both put over their targets, so either could drop in this
             // frame. One bomb in the list, with the bomber's Dy of 6, shows that the zeppelin
             // waited.
             zeppelin.X = t.f.ZeppelinTarget, zeppelin.Y = 0;
             t.Bomber(t.f.BomberTarget, -100);
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjZeppelin).X, t.f.ZeppelinTarget + 4);
             ASSERT_EQ(t.f.FallingBombCount, 1);
             EXPECT_EQ(t.f.FallingBombs[0].Dy, 6) << "the bomber's";
         }},
        {"RunGoose: the hunting goose keeps above the aircraft, after it was drawn and drifted",
         [](Flight& t) {
             WorldObject& goose = t.Obj(kObjGoose);
             goose.HitPoints = 400;
             goose.Picture = t.Picture(kBankSky, 80);
             goose.X = kPlayerAfter + 100, goose.Y = 50;
         },
         [](Flight& t) {
             EXPECT_EQ(t.Obj(kObjGoose).Y, 120 - 40);
             EXPECT_EQ(t.Obj(kObjGooseWeight).X, kPlayerAfter + 100 + 3);
             EXPECT_EQ(t.Obj(kObjGooseWeight).Y, 120 - 26);
             // The goose is recorded at y 80 but shown at 50, so its script ran after the drawing.
             EXPECT_TRUE(t.Shows(t.Picture(kBankSky, 80), kPlayerAfter + 100 - kScrollAfter, 50));
         }},
        {"the scripts draw random numbers in their order: the basket's drop, the artillery's shell, the tank's",
         [](Flight& t) {
             t.BasketAbove();
             t.ArtilleryFiring();
             t.Obj(kObjTankGun).Picture = t.Picture(kBankGround, 77);
             t.g.shell.RandomSeed = 0;  // any other order of the three draws shows other pictures
         },
         [](Flight& t) {
             EXPECT_TRUE(t.ObjShows(kObjBasketDrop, kBankSky, 48));
             EXPECT_TRUE(t.ObjShows(kObjArtilleryGun + 1, kBankSky, 74));
             EXPECT_TRUE(t.ObjShows(kObjTankShell, kBankSky, 72));
         }},
        {"the guns fire in the frame's order: the post, the car's gun, the bomber's gunner",
         [](Flight& t) {
             t.Obj(kObjFrontGun).Picture = t.Picture(kBankGround, 124);
             t.Obj(kObjCarGun).Picture = t.Picture(kBankGround, 61);
             t.Bomber(kPlayerAfter + 110, 120);
         },
         [](Flight& t) {
             // New bullets go to the end of the list, so their places in it give the order in
             // which the guns fired.
             ASSERT_EQ(t.f.EnemyBulletCount, 3);
             EXPECT_EQ(t.f.EnemyBullets[0].X, t.Obj(kObjFrontGun).X + 8);
             EXPECT_EQ(t.f.EnemyBullets[1].X, t.Obj(kObjCarGun).X + 8);
             EXPECT_EQ(t.f.EnemyBullets[2].X, t.Obj(kObjBomber + 2).X);
         }},

        // ---- status bar, home, sound, banner, presentation ----
        {"the status bar over the world objects, with the score kept in range",
         [](Flight& t) {
             // Put at screen (135, 10), under the damage bar, so that the pixel there tells which
             // was drawn later.
             t.Marker(1, kScrollAfter + 135, 10, 5, 5);
             t.f.outcome.MissionScore = 12000;
         },
         [](Flight& t) {
             EXPECT_EQ(t.Shown(135, 10), 64) << "the damage bar";
             EXPECT_EQ(t.f.outcome.MissionScore, 9999);
         }},
        {"serviced at home, after the status bar showed the damage",
         [](Flight& t) {
             t.OnTheGroundAtHome();
             t.f.Health = 30;
             t.f.Bombs = 5;
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.Health, 31);
             EXPECT_EQ(t.f.Bombs, 6);
             // The bar ends at x 186 less the Health: 156 at 30, but 155 at 31. The pixel at 156
             // belongs to it only if the bar was drawn before the repair.
             EXPECT_EQ(t.Shown(186 - 30, 10), 64) << "the damage bar's end at Health 30";
         }},
        {"the sound of the frame: closing the throttle stops the engine",
         [](Flight& t) {
             t.f.Throttle = 300;
             // One press takes 48, leaving 252, and the engine stops in this same frame, so the
             // sound is chosen after the keys are read.
             t.Keys({'-'});
         },
         [](Flight& t) { EXPECT_EQ(t.g.sound.CurrentEffect, 3); }},
        {"Mission over: the banner over the status bar from the ending's fourth frame",
         [](Flight& t) {
             t.f.outcome.TargetDamage = t.f.outcome.TargetValue;
             // At 3 a frame the countdown reaches 12 in this frame, the ending's fourth. The row
             // below starts from 6, reaches 9 and must still show the bar.
             t.f.EndCountdown = 9;
             t.f.EndDeadlineMinute = 59;
         },
         [](Flight& t) {
             EXPECT_TRUE(t.goesOn);
             EXPECT_EQ(t.f.EndCountdown, 12);
             // The damage bar would show 64 at this place, so 16 means that the banner covers it.
             EXPECT_EQ(t.Shown(135, 10), 16);
             EXPECT_GT(t.Count(0, 0, 319, 20, [](uint8_t c, int) { return c == 224; }), 30);
         }},
        {"no banner in the ending's third frame",
         [](Flight& t) {
             t.f.outcome.TargetDamage = t.f.outcome.TargetValue;
             t.f.EndCountdown = 6;
             t.f.EndDeadlineMinute = 59;
         },
         [](Flight& t) {
             EXPECT_EQ(t.f.EndCountdown, 9);
             EXPECT_EQ(t.Shown(135, 10), 64) << "the damage bar";
         }},
        {"the frame is presented once, as it was drawn", none,
         [](Flight& t) {
             ASSERT_EQ(t.machine.frames.size(), 1u);
             // The BackBuffer still equals the presented picture, so nothing was drawn into it
             // after the presentation.
             EXPECT_TRUE(t.machine.frames[0].pixels == t.g.gfx.BackBuffer);
         }},
    };
    for (const Step& step : steps) {
        // Adds the row's text to each failure message, since the checks themselves do not say
        // which row they belong to.
        SCOPED_TRACE(step.what);
        // A new Flight for each row keeps what one row changed, including waiting keys and
        // presented frames, away from the next. It is made on the heap because it holds a whole
        // game state with its buffers.
        auto t = std::make_unique<Flight>();
        step.setup(*t);
        t->goesOn = FlightFrame(t->g);
        step.check(*t);
    }
}

}  // namespace
}  // namespace sky
