// Voice files: the header test, the walk over the data blocks, the card's
// packings, and the effect voice's repeats, status and pause in the kit.
#include <gtest/gtest.h>

#include "../support/test_machine.h"

#include <filesystem>
#include <fstream>

#include "platform/soundkit.h"
#include "sound/kit.h"
#include "sound/library_write.h"
#include "sound/voc.h"

namespace sky {
namespace {

// A voice file assembled block by block.
struct VocBytes {
    std::vector<uint8_t> b;
    explicit VocBytes(uint16_t firstBlock = 26) {
        const char* id = "Creative Voice File\x1A";
        b.assign(id, id + 20);
        Put16(firstBlock);
        Put16(0x1129);
        Put16(0x010A);
        b.resize(firstBlock, 0xEE);  // anything between the header and the first block
    }
    void Put16(uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    VocBytes& Block(uint8_t type, std::vector<uint8_t> body) {
        b.push_back(type);
        for (int i = 0; i < 3; ++i) b.push_back(static_cast<uint8_t>(body.size() >> (8 * i)));
        b.insert(b.end(), body.begin(), body.end());
        return *this;
    }
    VocBytes& End() {
        b.push_back(0);
        return *this;
    }
};

struct Played {
    std::vector<int> samples;
    std::vector<uint32_t> rates;
};

Played PlayAll(const std::vector<uint8_t>& voc) {
    VocReader r;
    r.Start(voc.data(), static_cast<uint32_t>(voc.size()));
    Played p;
    uint8_t s;
    while (p.samples.size() < 1000 && r.Next(s)) {
        p.samples.push_back(s);
        p.rates.push_back(r.Rate());
    }
    return p;
}

TEST(Voc, CheckWord) {
    const struct {
        uint16_t version, check;
        size_t size;
        bool valid;
    } cases[] = {
        {0x010A, 0x1129, 26, true}, {0x0114, 0x111F, 26, true}, {0x010A, 0x1128, 26, false},
        {0x0000, 0x1233, 26, true}, {0x010A, 0x1129, 25, false},
    };
    for (auto c : cases) {
        std::vector<uint8_t> h(26, 0);
        h[22] = c.check & 0xFF, h[23] = c.check >> 8, h[24] = c.version & 0xFF, h[25] = c.version >> 8;
        EXPECT_EQ(VocHeaderValid(h.data(), c.size), c.valid) << std::hex << c.version << " " << c.check;
    }
}

TEST(Voc, BlocksAreWalkedInOrder) {
    VocBytes v(30);  // the first block is not right after the header
    v.Block(1, {131, 0, 10, 20, 30})      // 8000 Hz
        .Block(4, {0x34, 0x12})           // marker
        .Block(2, {40, 50})               // continuation at the same rate
        .Block(5, {'h', 'i', 0})          // text: skipped
        .Block(8, {0, 0, 0, 0})           // extended: skipped
        .Block(3, {2, 0, 156})            // silence: 3 samples at 10000 Hz
        .Block(6, {3, 0})                 // repeat blocks are skipped too
        .Block(7, {})
        .Block(1, {206, 0, 60})           // 20000 Hz
        .Block(1, {131, 9, 1, 2, 3})      // an unknown packing: skipped
        .End()
        .Block(1, {131, 0, 99});          // after the end: never played
    Played p = PlayAll(v.b);
    EXPECT_EQ(p.samples, (std::vector<int>{10, 20, 30, 40, 50, 128, 128, 128, 60}));
    EXPECT_EQ(p.rates, (std::vector<uint32_t>{8000, 8000, 8000, 8000, 8000, 10000, 10000, 10000,
                                              20000}));
    VocReader r;
    r.Start(v.b.data(), static_cast<uint32_t>(v.b.size()));
    uint8_t s;
    while (r.Next(s)) {}
    EXPECT_EQ(r.Marker(), 0x1234);
}

TEST(Voc, DamagedDataStopsAtTheEndOfTheMember) {
    VocBytes cut;
    cut.Block(1, {131, 0, 1, 2, 3, 4});
    cut.b[27] = 0xFF;  // claims a body far longer than the member
    VocBytes noRate;
    noRate.Block(2, {7, 7}).Block(1, {131, 0, 5}).End();  // a continuation with nothing before it
    VocBytes shortHeader;
    shortHeader.Block(1, {131, 0, 6});
    shortHeader.b.push_back(1);  // a block header of one byte
    VocBytes firstPastEnd(400);
    firstPastEnd.b.resize(60);
    const std::pair<std::vector<uint8_t>, std::vector<int>> cases[] = {
        {cut.b, {1, 2, 3, 4}}, {noRate.b, {5}}, {shortHeader.b, {6}}, {firstPastEnd.b, {}},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(PlayAll(bytes).samples, expected);
}

TEST(Voc, AdpcmPackings) {
    // Each case: pack byte, reference byte, data bytes, the samples they give.
    const struct {
        uint8_t pack;
        std::vector<uint8_t> data;
        std::vector<int> samples;
    } cases[] = {
        // 4 bits: +7 (level up), +1 at level 1 (0 brings it down), -2 at level 0...
        {1, {128, 0x70, 0xA0}, {135, 136, 134, 134}},
        // the sample stays inside 0..255
        {1, {250, 0x77, 0x77}, {255, 255, 255, 255}},
        // 2.6 bits: 3 + 3 + 2 (shifted up): +3, +7 at level 1, +10 at level 2
        {2, {100, 0b01101101}, {103, 110, 120}},
        // 2 bits: +1 (up), -3, +6, +12
        {3, {128, 0b01110101}, {129, 126, 132, 144}},
    };
    for (const auto& c : cases) {
        VocBytes v;
        std::vector<uint8_t> body{131, c.pack};
        body.insert(body.end(), c.data.begin(), c.data.end());
        v.Block(1, body).End();
        EXPECT_EQ(PlayAll(v.b).samples, c.samples) << int(c.pack);
    }
    // A continuation goes on from the decoder's state.
    VocBytes v;
    v.Block(1, {131, 1, 128, 0x70}).Block(2, {0x00}).End();
    EXPECT_EQ(PlayAll(v.b).samples, (std::vector<int>{135, 136, 136, 136}));
}

// The kit's effect voice over a one-member library.
class EffectVoiceKit : public ::testing::Test {
protected:
    std::unique_ptr<SoundKit> kit = CreateSoundKit(true);
    std::vector<uint8_t> member;
    std::vector<int16_t> out;
    const std::filesystem::path path = test::ScratchPath("voice.snd");

    ~EffectVoiceKit() override {
        kit.reset();
        std::filesystem::remove(path);
    }
    void Open(const std::vector<uint8_t>& voc) {
        member = voc;
        std::vector<uint8_t> lib = BuildLibrary({{"fx.voc", voc}});
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(lib.data()), static_cast<std::streamsize>(lib.size()));
        ASSERT_EQ(kit->OpenDevice(1), 0);
        ASSERT_EQ(kit->OpenLibrary(path.string()), 0);
    }
    void Start(uint16_t repeat) {
        ASSERT_EQ(kit->CreateSound(0, kKindEffect, static_cast<uint32_t>(member.size())), 0);
        ASSERT_EQ(kit->LoadLibrarySound("FX.VOC", 0), 0);
        ASSERT_EQ(kit->PlaySound(0, 0, repeat), 0);
    }
    // Mixes n samples at 8000 Hz (the members' rate below).
    void Mix(int n) {
        out.assign(n, 0);
        kit->Mix(out.data(), n, 8000);
    }
};

TEST_F(EffectVoiceKit, StatusCountsDownAndRepeatsEnd) {
    Open(BuildVoc(std::vector<uint8_t>(1000, 200), 131));
    EXPECT_LT(kit->Status(kKindEffect), 0);  // nothing started yet
    Start(2);
    int32_t first = kit->Status(kKindEffect);
    EXPECT_GT(first, 990);
    EXPECT_LE(first, 1001);
    Mix(300);
    EXPECT_EQ(kit->Status(kKindEffect), first - 300);
    EXPECT_EQ(out[299], (200 - 128) * 160);
    Mix(800);  // into the second play: the count starts again
    EXPECT_EQ(kit->Status(kKindEffect), first - 100);
    Mix(950);  // the second play ends: the sound is detached
    EXPECT_LT(kit->Status(kKindEffect), 0);
    EXPECT_EQ(out[949], 0);
    EXPECT_NE(out[800], 0);
    // A new play works on the ended sound.
    ASSERT_EQ(kit->PlaySound(0, 0, 1), 0);
    // And a second play while one is attached does not.
    EXPECT_NE(kit->PlaySound(0, 0, 1), 0);
}

TEST_F(EffectVoiceKit, RepeatZeroLoopsAndPauseHolds) {
    Open(BuildVoc(std::vector<uint8_t>(100, 60), 131));
    Start(0);
    Mix(1000);
    EXPECT_GT(kit->Status(kKindEffect), 0);
    kit->PauseChannel(kKindEffect);
    int32_t held = kit->Status(kKindEffect);
    Mix(500);
    EXPECT_EQ(kit->Status(kKindEffect), held);
    EXPECT_EQ(out[0], 0);  // silent while paused
    kit->ResumeChannel(kKindEffect);
    Mix(10);
    EXPECT_EQ(out[0], (60 - 128) * 160);
    EXPECT_EQ(kit->Status(kKindEffect), held - 10);
    kit->StopChannel(kKindEffect);
    EXPECT_LT(kit->Status(kKindEffect), 0);
}

TEST_F(EffectVoiceKit, ResamplesToTheDeviceRate) {
    Open(BuildVoc(std::vector<uint8_t>(4000, 228), 131));  // half a second at 8000 Hz
    Start(1);
    std::vector<int16_t> buf(44100, 0);
    kit->Mix(buf.data(), 44100, 44100);
    int sounding = 0;
    for (int16_t s : buf) sounding += s != 0;
    EXPECT_NEAR(sounding, 22050, 10);
    EXPECT_LT(kit->Status(kKindEffect), 0);
}

TEST(SoundKitDevices, WithoutAnOutputDeviceNothingOpens) {
    auto kit = CreateSoundKit(false);
    EXPECT_NE(kit->DetectDigitisedCard(), 0);
    EXPECT_NE(kit->OpenDevice(0), 0);
    EXPECT_NE(kit->OpenDevice(1), 0);
    auto real = CreateSoundKit(true);
    EXPECT_EQ(real->DetectDigitisedCard(), 0);
    EXPECT_EQ(real->OpenDevice(1), 0);
}

}  // namespace
}  // namespace sky
