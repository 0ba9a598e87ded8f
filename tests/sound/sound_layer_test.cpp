// The program's sound layer over a kit that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/test_machine.h"
#include "platform/soundkit.h"
#include "sound/sound.h"

namespace sky {
namespace {

// Most calls append a line to the list and then answer with a field the test can set, so one
// comparison checks both the order and the arguments. Status, Mix and Tick leave no line, so
// asking for the status does not disturb an expected list.
class RecordingKit : public SoundKit {
public:
    std::vector<std::string> calls;
    // The defaults let a start succeed: zero means success for the calls, while a size is a byte
    // count that fails when negative.
    int detect = 0, open = 0, size = 100, create = 0, load = 0, play = 0, freeResult = 0;
    int32_t status = -1;

    int DetectDigitisedCard() override { return Log("detect", detect); }
    int OpenDevice(int d) override { return Log("open " + std::to_string(d), open); }
    int CloseDevice(int d) override { return Log("close " + std::to_string(d), 0); }
    int OpenLibrary(const std::string& p) override { return Log("library", 0); }
    int CloseLibrary() override { return Log("close library", 0); }
    int32_t LibrarySoundSize(const std::string& m, uint16_t) override { return Log("size " + m, size); }
    int CreateSound(int slot, uint16_t, uint32_t) override {
        return Log("create " + std::to_string(slot), create);
    }
    int LoadLibrarySound(const std::string& m, int) override { return Log("load " + m, load); }
    int PlaySound(int slot, uint32_t, uint16_t r) override {
        return Log("play " + std::to_string(slot) + " x" + std::to_string(r), play);
    }
    int PauseChannel(uint16_t k) override { return Log("pause " + std::to_string(k), 0); }
    int ResumeChannel(uint16_t k) override { return Log("resume " + std::to_string(k), 0); }
    int StopChannel(uint16_t k) override { return Log("stop " + std::to_string(k), 0); }
    int32_t Status(uint16_t) override { return status; }
    int FreeSound(int slot) override { return Log("free " + std::to_string(slot), freeResult); }
    void Mix(int16_t*, int, int) override {}
    void Tick() override {}

private:
    int Log(std::string s, int r) {
        calls.push_back(std::move(s));
        return r;
    }
};

// Both devices begin as available, so a test can play at once without detecting or opening
// anything. The machine is declared before the game because the game is built from it.
struct SoundLayer : ::testing::Test {
    RecordingKit kit;
    test::TestMachine machine;
    Game g{machine};
    SoundLayer() {
        machine.kit = &kit;
        g.sound.EffectsAvailable = 1;
        g.sound.MusicAvailable = 1;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(SoundLayer, EffectStartsStopsAndRestarts) {
    PlayEffect(g, 2);
    EXPECT_EQ(kit.calls, (Calls{"size erun.voc", "create 0", "load erun.voc", "play 0 x0"}));
    EXPECT_EQ(g.sound.CurrentEffect, 2);
    EXPECT_EQ(g.sound.EffectLoaded, 1);
    kit.calls.clear();
    PlayEffect(g, 2);  // the same effect again restarts it from its beginning
    // Slot 0 is used again, so the old sound is stopped and freed before the new one is created
    // there.
    EXPECT_EQ(kit.calls, (Calls{"stop 257", "free 0", "size erun.voc", "create 0", "load erun.voc",
                                "play 0 x0"}));
    for (int n : {0, 24, -1}) {
        kit.calls.clear();
        // Starting effect 2 anew in each pass gives the call under test something to stop; the
        // list is then cleared so that just the stop and free remain.
        PlayEffect(g, 2);
        kit.calls.clear();
        PlayEffect(g, n);  // outside the table: only silences the channel
        EXPECT_EQ(kit.calls, (Calls{"stop 257", "free 0"})) << n;
        // The number of the last effect survives the silencing; EffectLoaded is what tells that
        // the slot is empty.
        EXPECT_EQ(g.sound.CurrentEffect, 2) << n;
        EXPECT_EQ(g.sound.EffectLoaded, 0) << n;
    }
}

TEST_F(SoundLayer, EffectSwitchedOffStartsPaused) {
    g.sound.EffectsOn = 0;
    PlayEffect(g, 14);
    // The switch does not skip the work: the effect is loaded and played as usual, and its channel
    // is paused straight afterwards.
    EXPECT_EQ(kit.calls, (Calls{"size cheer.voc", "create 0", "load cheer.voc", "play 0 x1",
                                "pause 257"}));
    kit.status = 5000;
    EXPECT_EQ(EffectPlaying(g), 5000);
}

TEST_F(SoundLayer, FailuresAreSilent) {
    struct Case {
        // A pointer to member lets each row choose which of the kit's answers fails.
        int RecordingKit::*field;
        int value;
        Calls expected;
        // EffectLoaded follows the creation of the slot, not the success of the start: a failed
        // size or create leaves 0, a failed load or play leaves 1.
        uint8_t loaded;
    };
    const Case cases[] = {
        {&RecordingKit::size, -1, {"size pop.voc"}, 0},
        {&RecordingKit::create, 1, {"size pop.voc", "create 0"}, 0},
        {&RecordingKit::load, 1, {"size pop.voc", "create 0", "load pop.voc"}, 1},
        {&RecordingKit::play, 1, {"size pop.voc", "create 0", "load pop.voc", "play 0 x1"}, 1},
    };
    g.sound.EffectsOn = 0;  // a failed start is not paused either
    for (const Case& c : cases) {
        RecordingKit k;
        k.*c.field = c.value;
        machine.kit = &k;
        // The load and play rows leave EffectLoaded at 1, which would put a stop and a free at the
        // front of the next row's calls.
        g.sound.CurrentEffect = 0;
        g.sound.EffectLoaded = 0;
        PlayEffect(g, 10);
        EXPECT_EQ(k.calls, c.expected);
        EXPECT_EQ(g.sound.EffectLoaded, c.loaded);
    }
}

TEST_F(SoundLayer, StatusPassesLow16BitsSigned) {
    // The cast to 16 bits wraps: 40000 - 65536 = -25536, 0x10005 keeps its low word 5, and 65536
    // becomes 0, the same answer as for an unavailable device.
    const std::pair<int32_t, int16_t> cases[] = {
        {-1, -1}, {1, 1}, {40000, -25536}, {0x10005, 5}, {65536, 0}};
    for (auto [status, expected] : cases) {
        kit.status = status;
        EXPECT_EQ(EffectPlaying(g), expected) << status;
    }
    g.sound.EffectsAvailable = 0;
    EXPECT_EQ(EffectPlaying(g), 0);
}

TEST_F(SoundLayer, UnavailableDevicesTouchNothing) {
    g.sound.EffectsAvailable = 0;
    g.sound.MusicAvailable = 0;
    PlayEffect(g, 1);
    StopEffect(g);
    PauseEffects(g);
    ResumeEffects(g);
    PlaySong(g, 5);
    StopSong(g);
    PauseMusic(g);
    ResumeMusic(g);
    StartFlightMusic(g);
    CloseEffectsDevice(g);
    CloseMusicDevice(g);
    EXPECT_TRUE(kit.calls.empty());
    EXPECT_EQ(g.sound.CurrentEffect, 0);
    EXPECT_EQ(g.sound.CurrentSong, 0);

    // Without a kit at all nothing is available, whatever the switches say.
    machine.kit = nullptr;
    // Set to 1 again so that detection has something to clear.
    g.sound.EffectsAvailable = 1;
    DetectEffectsDevice(g);
    OpenMusicDevice(g);
    EXPECT_EQ(g.sound.EffectsAvailable, 0);
    EXPECT_EQ(g.sound.MusicAvailable, 0);
    // Nothing is expected afterwards: these two pass by returning normally with a null kit.
    OpenSoundLibrary(g);
    CloseSoundLibrary(g);
}

TEST_F(SoundLayer, DevicesOpenAndClose) {
    // Clears the availability that the fixture switched on, so that detection has to set it.
    g.sound = {};
    kit.detect = 1;
    DetectEffectsDevice(g);
    EXPECT_EQ(g.sound.EffectsAvailable, 0);
    kit.detect = 0;
    DetectEffectsDevice(g);
    EXPECT_EQ(g.sound.EffectsAvailable, 1);
    // A failed open withdraws the effects device that detection had just found.
    kit.open = 1;
    OpenEffectsDevice(g);
    OpenMusicDevice(g);
    EXPECT_EQ(g.sound.EffectsAvailable, 0);
    EXPECT_EQ(g.sound.MusicAvailable, 0);
    kit.open = 0;
    // The failed open cleared this flag, so it is set by hand before the next try; the music flag
    // is raised by its own open.
    g.sound.EffectsAvailable = 1;
    OpenEffectsDevice(g);
    OpenMusicDevice(g);
    EXPECT_EQ(g.sound.EffectsAvailable, 1);
    EXPECT_EQ(g.sound.MusicAvailable, 1);
    kit.calls.clear();
    CloseEffectsDevice(g);
    CloseMusicDevice(g);
    // Device 1 carries the effects and device 0 the music.
    EXPECT_EQ(kit.calls, (Calls{"close 1", "close 0"}));
    EXPECT_EQ(g.sound.EffectsAvailable, 0);
    EXPECT_EQ(g.sound.MusicAvailable, 0);
}

TEST_F(SoundLayer, SongsStopTheOldOneAndHonourTheMusicSwitch) {
    PlaySong(g, 2);
    // Songs live in slot 1, apart from the effects in slot 0, and the repeat count depends on the
    // song: 2 here, 0 for the medley below.
    EXPECT_EQ(kit.calls, (Calls{"size pomp.sng", "create 1", "load pomp.sng", "play 1 x2"}));
    kit.calls.clear();
    g.sound.MusicOn = 0;
    StartFlightMusic(g);
    EXPECT_EQ(kit.calls, (Calls{"stop 1", "free 1", "size medley.sng", "create 1",
                                "load medley.sng", "play 1 x0", "pause 1"}));
    EXPECT_EQ(g.sound.CurrentSong, 1);
    EXPECT_EQ(machine.traceSong, 1);
    kit.calls.clear();
    // Song 0 stops and frees the old song and starts no other, even with the music switched off.
    PlaySong(g, 0);
    EXPECT_EQ(kit.calls, (Calls{"stop 1", "free 1"}));
    EXPECT_EQ(g.sound.SongLoaded, 0);
}

}  // namespace
}  // namespace sky
