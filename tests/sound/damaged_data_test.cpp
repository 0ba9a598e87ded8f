// Sound data is outside input: random damage to voice files, song texts,
// compiled songs and the library never reads or writes outside a buffer
// (the sanitizer build watches), and every play ends or keeps its bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../support/test_machine.h"
#include "platform/soundkit.h"
#include "sound/kit.h"
#include "sound/library_write.h"
#include "sound/mixer.h"
#include "sound/song.h"
#include "sound/voc.h"

namespace sky {
namespace {

using Bytes = std::vector<uint8_t>;

// A voice file of a few blocks of every type, the material for the damage.
Bytes SampleVoc() {
    // Forty samples of value 90 come first, so even a lightly damaged file usually still has plain
    // sound to decode.
    Bytes v = BuildVoc(Bytes(40, 90), 131);
    v.pop_back();  // its end block
    // Each block is a type byte, a three-byte length with the low byte first, then that many
    // bytes: {3, 3, 0, 0, 9, 0, 156} is type 3 with a 3-byte body. A new entry must keep its
    // length in step with its body. The single {0} is the end block put back, so it has to stay
    // last.
    const Bytes more[] = {
        {2, 3, 0, 0, 1, 2, 3},          // continuation
        {3, 3, 0, 0, 9, 0, 156},        // silence
        {4, 2, 0, 0, 1, 2},             // marker
        {1, 6, 0, 0, 131, 1, 128, 0x71, 0x17, 0x44},  // 4-bit ADPCM
        {1, 5, 0, 0, 131, 2, 128, 0x5A, 0xA5},        // 2.6-bit
        {1, 5, 0, 0, 131, 3, 100, 0x1B, 0xE4},        // 2-bit
        {8, 4, 0, 0, 0, 0, 0, 0},
        {0},
    };
    for (const Bytes& b : more) v.insert(v.end(), b.begin(), b.end());
    return v;
}

// Flips, overwrites, inserts or cuts a few bytes.
void Damage(std::mt19937& rng, Bytes& b, int edits) {
    // Each edit works on the result of the one before, so the size may have changed and a cut may
    // have left nothing.
    for (int e = 0; e < edits; ++e) {
        // An empty buffer gives position 0, which avoids a remainder by zero and is still a valid
        // place to insert. The cases that index the buffer check for empty themselves.
        const size_t at = b.empty() ? 0 : rng() % b.size();
        switch (rng() % 5) {
            case 0: if (!b.empty()) b[at] ^= uint8_t(1u << (rng() % 8)); break;
            case 1: if (!b.empty()) b[at] = uint8_t(rng()); break;
            case 2: b.insert(b.begin() + long(at), uint8_t(rng())); break;
            // Since the position is below the size, a cut drops at least the last byte, and a cut
            // at 0 empties the buffer.
            case 3: b.resize(at); break;
            // All ones or all zeros push length and count bytes to their extremes, which a single
            // flipped bit seldom does.
            default: if (!b.empty()) b[at] = uint8_t(rng() % 2 ? 0xFF : 0x00); break;
        }
    }
}

TEST(DamagedSoundData, VoiceFilesStayInsideTheirMember) {
    // The fixed seed makes every run repeat the same damage, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 rng(1);
    const Bytes good = SampleVoc();
    for (int round = 0; round < 3000; ++round) {
        Bytes b = good;
        Damage(rng, b, 1 + int(rng() % 6));
        // Exactly the member's bytes on the heap, so that any read past them shows.
        std::unique_ptr<uint8_t[]> member(new uint8_t[b.size() + 1]);
        std::copy(b.begin(), b.end(), member.get());
        VocReader r;
        r.Start(member.get(), uint32_t(b.size()));
        uint8_t s;
        int n = 0;
        while (n < 2000000 && r.Next(s)) ++n;
        // The cap turns a reader that never ends into a failure instead of a hanging test.
        ASSERT_LT(n, 2000000) << round;
        // A remaining count that fell below zero would compare as a huge unsigned number and fail
        // here.
        ASSERT_LE(r.BytesAhead(), b.size());

        EffectVoice voice;
        if (!voice.Start(member.get(), uint32_t(b.size()), uint16_t(rng() % 3))) continue;
        int16_t out[512];
        // Fifty buffers of 512 samples at 11025 Hz are about 2.3 seconds, which also bounds a
        // voice that keeps repeating.
        for (int k = 0; k < 50 && voice.Active(); ++k) voice.Mix(out, 512, 11025);
    }
}

TEST(DamagedSoundData, SongTextsCompileTheSameTwiceInsideTheirBuffer) {
    std::mt19937 rng(2);
    const std::string alphabet = "CDEFGAB#+-.PNOLTMNLSFB<>0123456789 ;\r\n\x1A";
    for (int round = 0; round < 3000; ++round) {
        Bytes text(rng() % 400);
        // Seven bytes in eight come from the song alphabet, so most texts get deep into the
        // compiler; the eighth may be any byte.
        for (uint8_t& c : text) c = rng() % 8 ? uint8_t(alphabet[rng() % alphabet.size()]) : uint8_t(rng());
        SongCompilerState st;
        // Starts from any of ten octaves, bases 0 to 108 in steps of 12 notes.
        st.octaveBase = int(rng() % 10) * 12;
        const int32_t size = CompileSong(st, text.data(), text.size(), nullptr, 0);
        // A refusal is a valid outcome, for instance for a line that is too long.
        if (size < 0) continue;
        ASSERT_EQ(size % kNoteRecordSize, 0);
        std::unique_ptr<uint8_t[]> buf(new uint8_t[size_t(size) + 1]);
        // The state runs on from the sizing pass, so octave shifts can change the pitches but must
        // not change the number of records.
        ASSERT_EQ(CompileSong(st, text.data(), text.size(), buf.get(), size_t(size)), size) << round;
        // With a size of 0, taking one off would wrap to the largest size_t and claim an enormous
        // buffer.
        if (size >= kNoteRecordSize) {
            EXPECT_EQ(CompileSong(st, text.data(), text.size(), buf.get(), size_t(size) - 1), -1);
        }

        SongPlayer p;
        p.Start(buf.get(), uint32_t(size), uint16_t(rng() % 3));
        // A repeat count of 0 plays for ever, so the tick limit is what ends those rounds.
        for (int k = 0; k < 5000 && p.Playing(); ++k) p.Tick();
    }
}

TEST(DamagedSoundData, CompiledStepsOfAnyValuePlayInBounds) {
    std::mt19937 rng(3);
    for (int round = 0; round < 500; ++round) {
        // The length need not be a whole number of four-byte steps, and may be 0.
        const size_t bytes = rng() % 64;
        std::unique_ptr<uint8_t[]> steps(new uint8_t[bytes + 1]);
        // Zeros are made common so that silences and steps without duration turn up often.
        for (size_t i = 0; i < bytes; ++i) steps[i] = rng() % 3 ? uint8_t(rng()) : 0;
        SongPlayer p;
        p.Start(steps.get(), uint32_t(bytes), uint16_t(rng() % 3));
        SpeakerVoice speaker;
        int16_t out[64];
        for (int k = 0; k < 3000 && p.Playing(); ++k) {
            speaker.Mix(out, 64, 22050, p.Frequency());
            p.Tick();
            // A restart gives the current step its full time again, so a step longer than seven
            // ticks never runs out here and the loop limit ends the round. It may also come right
            // after the last step has ended.
            if (k % 7 == 0) p.Restart();
        }
    }
}

// Whole libraries, damaged in their header, directory and members, through
// every kit operation the game uses.
TEST(DamagedSoundData, LibrariesNeverPlayWhatTheyCannotLoad) {
    std::mt19937 rng(4);
    const Bytes good = BuildLibrary({{"a.voc", SampleVoc()},
                                     {"b.sng", Bytes{'T', '2', '0', '0', 'C', 'D', '\r', '\n', 'E', '4'}},
                                     {"c.voc", BuildVoc(Bytes(10, 7), 200)}});
    const std::filesystem::path path = test::ScratchPath("fuzz.snd");
    auto kit = CreateSoundKit(true);
    ASSERT_EQ(kit->OpenDevice(0), 0);
    ASSERT_EQ(kit->OpenDevice(1), 0);
    for (int round = 0; round < 500; ++round) {
        Bytes b = good;
        Damage(rng, b, 1 + int(rng() % 4));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
        // The result is ignored on purpose: the calls below must also cope with a library that
        // failed to open.
        kit->OpenLibrary(path.string());
        // "*.*" takes the first directory entry, so it can reach a member whose name was damaged.
        for (const char* name : {"a.voc", "b.sng", "c.voc", "*.*"}) {
            // Every member is tried as both kinds, so song text is also read as a voice file and
            // the other way round.
            for (uint16_t kind : {kKindEffect, kKindSong}) {
                const int slot = kind == kKindEffect ? 0 : 1;
                kit->StopChannel(kind);
                const int32_t size = kit->LibrarySoundSize(name, kind);
                // The sign is tested first, because -1 cast to unsigned would ask for a buffer of
                // almost 4 GB.
                if (size < 0 || kit->CreateSound(slot, kind, uint32_t(size)) != 0) continue;
                const bool loaded = kit->LoadLibrarySound(name, slot) == 0;
                // Play is tried even after a failed load, which is the case the next check is
                // about.
                const bool played = kit->PlaySound(slot, 0, uint16_t(rng() % 3)) == 0;
                // A loaded sound may still be refused, but one that did not load must never play.
                ASSERT_TRUE(loaded || !played) << round << " " << name;
                int16_t out[1024] = {};
                for (int k = 0; k < 20; ++k) {
                    kit->Mix(out, 1024, 22050);
                    kit->Tick();
                }
                kit->Status(kind);
                kit->FreeSound(slot);
            }
        }
    }
    // The kit goes first, as some systems refuse to remove a file that is still open.
    kit.reset();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace sky
