// The game's own dwsm.snd, and a voice file from another program packed with
// skytool: both play through the kit as they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/art.h"
#include "../support/test_machine.h"
#include "input/input.h"
#include "platform/soundkit.h"
#include "sound/kit.h"
#include "sound/sound.h"

namespace sky {
namespace {

const std::filesystem::path kData = SKY_TEST_DATA_DIR;

struct GameLibrary : ::testing::Test {
    std::unique_ptr<SoundKit> kit = CreateSoundKit(true);
    test::TestMachine machine;
    Game g{machine};
    GameLibrary() {
        machine.kit = kit.get();
        machine.dataDir = kData;
        // Every idle is one 55 ms tick: the kit plays on.
        machine.onIdle = [](test::TestMachine& m) {
            if (!m.kit) return;
            int16_t buf[1213] = {};
            m.kit->Mix(buf, 1213, 22050);
            m.kit->Tick();
        };
        DetectEffectsDevice(g);
        OpenEffectsDevice(g);
        OpenMusicDevice(g);
        OpenSoundLibrary(g);
    }
    ~GameLibrary() override {
        CloseSoundLibrary(g);
        CloseEffectsDevice(g);
        CloseMusicDevice(g);
    }
    // Mixes `seconds` of sound with the clock ticking; returns the loudest sample.
    int Run(double seconds) {
        int loudest = 0;
        std::vector<int16_t> buf(1225);  // one 55 ms tick at 22050 Hz
        for (int t = 0; t < seconds * 18.2; ++t) {
            std::fill(buf.begin(), buf.end(), 0);
            kit->Mix(buf.data(), static_cast<int>(buf.size()), 22050);
            kit->Tick();
            for (int16_t s : buf) loudest = std::max(loudest, std::abs(int{s}));
        }
        return loudest;
    }
};

TEST_F(GameLibrary, EveryEffectPlaysAndOneShotsEnd) {
    ASSERT_EQ(g.sound.EffectsAvailable, 1);
    for (int n = 1; n <= 23; ++n) {
        PlayEffect(g, n);
        ASSERT_EQ(g.sound.EffectLoaded, 1) << n;
        int16_t status = EffectPlaying(g);
        EXPECT_GT(status, 0) << n;  // every member stays below 32 KB
        EXPECT_GT(Run(0.3), 2000) << n;
        if (g.sound.EffectRepeat == 1) {
            Run(5);
            EXPECT_LT(EffectPlaying(g), 0) << n;
            EXPECT_EQ(g.sound.EffectLoaded, 1) << n;  // until the next stop frees it
        } else {
            Run(5);
            EXPECT_GT(EffectPlaying(g), 0) << n;
        }
    }
    StopEffect(g);
    EXPECT_EQ(g.sound.EffectLoaded, 0);
}

TEST_F(GameLibrary, EverySongPlaysOnTheSpeaker) {
    ASSERT_EQ(g.sound.MusicAvailable, 1);
    for (int n = 1; n <= 7; ++n) {
        PlaySong(g, n);
        ASSERT_EQ(g.sound.SongLoaded, 1) << n;
        EXPECT_GT(kit->Status(kKindSong), 0) << n;
        EXPECT_GT(Run(2), 3000) << n;
    }
    // Paused, the speaker is silent and keeps its place; resumed, it sounds.
    PauseMusic(g);
    int32_t place = kit->Status(kKindSong);
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(kit->Status(kKindSong), place);
    ResumeMusic(g);
    EXPECT_GT(Run(1), 0);
    // Rule, Britannia! plays once and ends by itself.
    PlaySong(g, 3);
    Run(60);
    EXPECT_LT(kit->Status(kKindSong), 0);
    EXPECT_EQ(Run(1), 0);
}

TEST_F(GameLibrary, SwitchedOffEffectsWaitPausedAndTheLayerStaysSilent) {
    g.sound.EffectsOn = 0;
    PlayEffect(g, 17);
    EXPECT_GT(EffectPlaying(g), 0);
    EXPECT_EQ(Run(5), 0);
    EXPECT_GT(EffectPlaying(g), 0);  // held, so a wait for it waits for a key
    g.sound.EffectsOn = 0xFF;
    ResumeEffects(g);
    EXPECT_GT(Run(1), 0);
}

TEST_F(GameLibrary, WaitEffectOrKey) {
    PlayEffect(g, 10);  // pop.voc, well under a second
    machine.keys.clear();
    WaitEffectOrKey(g);
    EXPECT_LT(EffectPlaying(g), 1);
    EXPECT_GT(machine.idles, 3);
    EXPECT_LT(machine.idles, 20);

    // A key cuts it short and is taken.
    PlayEffect(g, 2);  // the engine, repeating
    machine.PushText("xy");
    WaitEffectOrKey(g);
    EXPECT_EQ(machine.keys, std::deque<int>{'y'});

    // Held paused by the effects switch, an effect is waited on until a key.
    g.sound.EffectsOn = 0;
    PlayEffect(g, 10);
    machine.keys.clear();
    machine.idles = 0;
    machine.idleLimit = 500;
    EXPECT_THROW(WaitEffectOrKey(g), WindowClosed);

    // Without the effects device it returns at once, and leaves the keys alone.
    g.sound.EffectsAvailable = 0;
    machine.PushText("z");
    machine.idles = 0;
    WaitEffectOrKey(g);
    EXPECT_EQ(machine.keys, std::deque<int>{'z'});
    EXPECT_EQ(machine.idles, 0);
}

// sox writes a voice file; skytool packs it; the kit plays exactly its samples.
TEST(ForeignVoc, SoxFilePackedWithSkytoolDecodesExactly) {
    if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const test::TempDir scratch;
    const std::filesystem::path& dir = scratch.path();
    const std::string sox = "sox -D -n -r 8000 -c 1 -b 8 -e unsigned-integer ";
    const std::string synth = " synth 0.25 sine 300 sine 1234 remix 1,2 vol 0.8";
    ASSERT_EQ(std::system((sox + (dir / "zap.voc").string() + synth + " 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((sox + "-t raw " + (dir / "zap.raw").string() + synth + " 2>/dev/null").c_str()), 0);
    const std::string skytool = std::string(SKY_BINARY_DIR) + "/skytool";
    ASSERT_EQ(std::system((skytool + " lib pack " + (dir / "lib.snd").string() + " " + (dir / "zap.voc").string())
                              .c_str()),
              0);
    std::vector<uint8_t> raw = test::ReadAll(dir / "zap.raw");
    ASSERT_EQ(raw.size(), 2000u);

    auto kit = CreateSoundKit(true);
    ASSERT_EQ(kit->OpenDevice(1), 0);
    ASSERT_EQ(kit->OpenLibrary((dir / "lib.snd").string()), 0);
    int32_t size = kit->LibrarySoundSize("ZAP.VOC", kKindEffect);
    ASSERT_GT(size, 2000);
    ASSERT_EQ(kit->CreateSound(0, kKindEffect, static_cast<uint32_t>(size)), 0);
    ASSERT_EQ(kit->LoadLibrarySound("zap.voc", 0), 0);
    ASSERT_EQ(kit->PlaySound(0, 0, 1), 0);
    // At the file's own rate every output sample is one of its samples.
    std::vector<int16_t> out(2100, 0);
    kit->Mix(out.data(), static_cast<int>(out.size()), 8000);
    for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(out[i], (raw[i] - 128) * 160) << i;
    for (size_t i = raw.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_LT(kit->Status(kKindEffect), 0);
}

}  // namespace
}  // namespace sky
