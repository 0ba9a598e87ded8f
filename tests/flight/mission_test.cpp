#include <map>
#include <vector>

#include "flight_fixture.h"
#include "platform/soundkit.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "support/silent_kit.h"

namespace sky {
namespace {

using test::FlightTest;

class EndingTestCase : public FlightTest {
protected:
    void At(int minute, int second) { g.shell.ClockSnapshot = {12, uint8_t(minute), uint8_t(second), 0}; }
};

// A destroyed aircraft ends the flight ten seconds after Health first
// reached 0; the countdown runs +3 per ending frame.
TEST_F(EndingTestCase, DeadlineTenSecondsAfterTheCrash) {
    g.flight.outcome.TargetValue = 80;
    g.flight.ScrollX = -500;
    At(4, 53);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 0);
    g.flight.Health = 0;
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 3);
    EXPECT_EQ(g.flight.EndDeadlineMinute, 5);
    EXPECT_EQ(g.flight.EndDeadlineSecond, 3);
    for (auto [minute, second] : {std::pair{4, 59}, {5, 0}, {5, 2}}) {
        At(minute, second);
        EXPECT_FALSE(EndingTest(g)) << minute << ":" << second;
    }
    EXPECT_EQ(g.flight.EndCountdown, 12);
    At(5, 3);
    EXPECT_TRUE(EndingTest(g));
}

// Targets dealt with count only on the own side; going back over the enemy
// pauses the countdown, and the old deadline still applies.
TEST_F(EndingTestCase, TargetsDoneAndBackHome) {
    g.flight.outcome.TargetValue = 200;
    g.flight.outcome.TargetDamage = 220;
    g.flight.ScrollX = -1;
    At(10, 0);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 0);
    g.flight.ScrollX = 0;
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 3);
    EXPECT_FALSE(EndingTest(g));
    g.flight.ScrollX = -300;
    At(10, 30);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 6);
    g.flight.ScrollX = 100;
    EXPECT_TRUE(EndingTest(g));
    // No orders: an intact aircraft on its own side starts at once.
    g.flight.EndCountdown = 0;
    g.flight.outcome.TargetValue = g.flight.outcome.TargetDamage = 0;
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 3);
}

// A deadline past minute 59 is met in the next hour; a countdown that wraps
// to 0 takes a fresh deadline.
TEST_F(EndingTestCase, HourBoundaryAndWrap) {
    g.flight.Health = 0;
    At(59, 55);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndDeadlineMinute, 60);
    EXPECT_EQ(g.flight.EndDeadlineSecond, 5);
    At(59, 59);
    EXPECT_FALSE(EndingTest(g));
    At(0, 4);
    EXPECT_FALSE(EndingTest(g));
    At(0, 5);
    EXPECT_TRUE(EndingTest(g));
    g.flight.EndCountdown = 253;
    At(20, 0);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 0);
    EXPECT_FALSE(EndingTest(g));
    EXPECT_EQ(g.flight.EndCountdown, 3);
    EXPECT_EQ(g.flight.EndDeadlineMinute, 20);
    EXPECT_EQ(g.flight.EndDeadlineSecond, 10);
}

// A sound kit that records what is played; an effect plays until the test
// says it has finished.
class FakeKit : public test::SilentKit {
public:
    std::vector<std::string> played;
    int32_t playing = 0;
    std::string loading;
    int32_t LibrarySoundSize(const std::string&, uint16_t) override { return 100; }
    int LoadLibrarySound(const std::string& member, int) override {
        loading = member;
        return 0;
    }
    int PlaySound(int slot, uint32_t, uint16_t) override {
        if (slot == 0) played.push_back(loading), playing = 1;
        return 0;
    }
    int32_t Status(uint16_t) override { return playing; }
};

class SoundMachine : public test::TestMachine {
public:
    FakeKit kit;
    SoundKit* Kit() override { return &kit; }
};

class EngineSound : public ::testing::Test {
protected:
    SoundMachine machine;
    Game g{machine};
    EngineSound() {
        g.sound.EffectsAvailable = 1;
        InitWorldState(g);
    }
    std::string Step() {
        machine.kit.played.clear();
        UpdateEngineSound(g);
        std::string s;
        for (const std::string& m : machine.kit.played) s += m + " ";
        return s;
    }
};

// The gun wins while the engine's channel is free; a bullet-hit request waits
// until the gun's effect has finished.
TEST_F(EngineSound, GunBeforeRequestsAndRequestsWait) {
    PlayEffect(g, 2);
    g.sound.BackgroundEffect = 2;
    g.flight.FireButton = 1;
    g.flight.HitSoundRequest = 1;
    EXPECT_EQ(Step(), "mgun.voc ");
    EXPECT_EQ(g.flight.HitSoundRequest, 1);
    EXPECT_EQ(Step(), "");  // the gun's effect plays on
    // Finished with the trigger held: the engine comes back and the gun wins again.
    machine.kit.playing = 0;
    EXPECT_EQ(Step(), "erun.voc mgun.voc ");
    EXPECT_EQ(g.flight.HitSoundRequest, 1);
    // The trigger released: the request is played.
    machine.kit.playing = 0;
    g.flight.FireButton = 0;
    EXPECT_EQ(Step(), "erun.voc bhits.voc ");
    EXPECT_EQ(g.flight.HitSoundRequest, 0);
}

TEST_F(EngineSound, ThrottleCrashAndDive) {
    PlayEffect(g, 2);
    g.sound.BackgroundEffect = 2;
    g.flight.Throttle = 256;
    EXPECT_EQ(Step(), "estop.voc ");
    EXPECT_EQ(Step(), "");
    g.flight.Throttle = 304;
    machine.kit.playing = 0;
    EXPECT_EQ(Step(), "estart.voc ");
    machine.kit.playing = 0;
    EXPECT_EQ(Step(), "erun.voc ");
    // Falling: the dive every frame, until below y 160.
    g.flight.Health = 0;
    g.flight.PlayerY = 100;
    EXPECT_EQ(Step(), "bdive.voc ");
    EXPECT_EQ(Step(), "bdive.voc ");
    g.flight.PlayerY = 170;
    EXPECT_EQ(Step(), "crash.voc ");
    EXPECT_EQ(g.sound.BackgroundEffect, 5);
    EXPECT_EQ(Step(), "");
    machine.kit.playing = 0;
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(g.sound.BackgroundEffect, 0);
}

// An anvil destroys the aircraft at once, so its clang is heard in the fall:
// first the clang, once; then the dive as soon as the clang has ended.
TEST_F(EngineSound, AnvilClangsBeforeTheDive) {
    PlayEffect(g, 2);
    g.sound.BackgroundEffect = 2;
    g.flight.Health = 0;
    g.flight.PlayerY = -40;
    g.flight.AnvilSoundRequest = 1;
    EXPECT_EQ(Step(), "anvil.voc ");
    EXPECT_EQ(g.flight.AnvilSoundRequest, 0);
    g.flight.AnvilSoundRequest = 1;  // still inside the balloon's box
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(Step(), "");
    machine.kit.playing = 0;
    EXPECT_EQ(Step(), "bdive.voc ");
    EXPECT_EQ(Step(), "bdive.voc ");
}

// Flights driven through the frame loop on the test machine, with keys typed
// at chosen frames.
class MissionRun : public FlightTest {
protected:
    MissionRun() {
        EXPECT_TRUE(SaveWorldSnapshot(g));
        g.career.orders = {1, 1, 1};  // patrol the front against the first ace
        SetUpMission(g);
        g.flight.EndCountdown = 0;
        machine.onIdle = [this](test::TestMachine& m) {
            const size_t frame = m.frames.size();
            if (frame == typedFor) return;
            typedFor = frame;
            auto k = script.find(int(frame));
            if (k != script.end())
                for (int code : k->second) m.keys.push_back(code);
        };
    }
    // Console bytes typed while the frame loop waits after `frame` frames.
    void TypeAt(int frame, std::vector<int> bytes) { script[frame] = std::move(bytes); }
    std::map<int, std::vector<int>> script;
    size_t typedFor = size_t(-1);
};

TEST_F(MissionRun, QuitDialogNoThenYes) {
    TypeAt(3, {27});
    TypeAt(4, {'x', 'n'});  // other keys are ignored; N goes on with the same frame
    TypeAt(8, {27});
    TypeAt(9, {'Y'});
    RunMission(g);
    EXPECT_GE(g.flight.outcome.FrameCount, 8);
    EXPECT_FALSE(machine.mouseCaptured);
    EXPECT_EQ(g.flight.outcome.Health, 50);
    EXPECT_EQ(g.flight.outcome.ScrollX, g.flight.ScrollX);
    // The dialog's frame: its panel in colour 16 with the question.
    bool dialog = false;
    for (const auto& f : machine.frames) dialog |= f.pixels[size_t(41 * 320 + 51)] == 16 && f.pixels[size_t(10 * 320)] != 16;
    EXPECT_TRUE(dialog);
}

TEST_F(MissionRun, LeavingTheProgramEndsTheFlight) {
    TypeAt(2, {0, 0x10});  // Alt+Q
    TypeAt(3, {'y'});
    RunMission(g);
    EXPECT_EQ(g.shell.QuitRequested, 1);
    EXPECT_LE(g.flight.outcome.FrameCount, 4);
}

// Fly, climb, turn round, dive into the ground: the flight ends ten seconds
// after the crash, with "Mission over" shown from the fourth ending frame.
TEST_F(MissionRun, CrashEndsTenSecondsLater) {
    constexpr int kUp = 0x48, kDown = 0x50, kLeft = 0x4B;
    for (int f = 2; f <= 4; ++f) TypeAt(f, {0, kDown});   // climb
    for (int f = 10; f <= 12; ++f) TypeAt(f, {0, kUp});   // level off
    TypeAt(14, {0, kLeft});                                // reversal A: now facing east
    for (int f = 22; f <= 29; ++f) TypeAt(f, {0, kUp});   // inverted after the turn: up dives
    int crashFrame = -1, crashSecond = 0, turned = 0, climbed = 0;
    machine.onIdle = [&, inner = machine.onIdle](test::TestMachine& m) {
        inner(m);
        if (g.flight.PlayerY < 100) climbed = 1;
        if (g.flight.Heading >= 14 && g.flight.Heading <= 19) turned = 1;
        if (crashFrame < 0 && g.flight.Health <= 0) {
            crashFrame = int(m.frames.size());
            crashSecond = int(m.clock / 100);
        }
    };
    RunMission(g);
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(turned);
    ASSERT_GE(crashFrame, 0);
    EXPECT_EQ(g.flight.CrashState, 200);
    EXPECT_EQ(g.flight.PlayerY, 180);
    const int seconds = int(machine.clock / 100) - crashSecond;
    EXPECT_GE(seconds, 9);
    EXPECT_LE(seconds, 11);
    EXPECT_EQ(g.flight.outcome.Health, 0);
    // The banner's panel covers the top rows from the fourth ending frame on.
    ASSERT_GT(machine.frames.size(), size_t(crashFrame + 5));
    EXPECT_NE(machine.frames[size_t(crashFrame + 1)].pixels[5 * 320 + 5], 16);
    EXPECT_EQ(machine.frames[size_t(crashFrame + 4)].pixels[5 * 320 + 5], 16);
    EXPECT_EQ(machine.frames.back().pixels[5 * 320 + 5], 16);
}

}  // namespace
}  // namespace sky
