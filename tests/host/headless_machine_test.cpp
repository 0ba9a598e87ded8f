/*
 * Drives a HeadlessMachine as a game would and checks what it leaves behind: trace, pictures,
 * sound and messages. PlayOnce hands a scripted machine to PlayLittleGame, a loop with no exit of
 * its own, which ends when WindowClosed is thrown out of a call on the machine. Keys, mouse, stick
 * and clock feed the picture, and keys feed the song number, so a lost or late input shows up as a
 * different file. The other tests call the machine directly, to count mixed sound, read colours
 * back and make a screenshot fail. The trace and the wav are read after the machine is destroyed.
 */
#include <gtest/gtest.h>

#include "e2e/harness.h"
#include "host/dos_clock.h"
#include "host/headless/headless_machine.h"
#include "support/folders.h"
#include "support/silent_kit.h"

namespace sky {
namespace {

// A stand-in for the game: what it draws depends on every key, the clock,
// the mouse and the joystick; it paces itself on the clock like a flight.
void PlayLittleGame(MachineBase& m) {
    m.SetVideoMode(kModeVga);
    uint8_t pal[768];
    // VGA levels have six bits, hence the modulo 64; since 7 is odd, the entries run through all
    // 64 levels.
    for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(i * 7 % 64);
    m.SetVgaPalette(pal, 0, 256);
    m.MouseReset();
    static uint8_t frame[kScreenW * kScreenH];
    uint32_t state = 1;
    for (int n = 0;; ++n) {
        // Empties the key buffer before drawing; a negative result means no key is left.
        // Multiplying by 31 makes the order of the keys count as well as their values.
        for (int k; (k = m.ReadConsoleKey()) >= 0;) state = state * 31 + static_cast<uint32_t>(k);
        int16_t x, y;
        uint16_t b, jx, jy;
        m.MouseState(x, y, b);
        m.JoystickPosition(jx, jy);
        TimeOfDay t = m.GetTime();
        for (int i = 0; i < kScreenW * kScreenH; ++i)
            frame[i] = static_cast<uint8_t>((i + state + t.hundredths + x * y + b + jx) % 251);
        // The first frame has n = 0 and state = 1, which gives the effect=0 song=1 that the trace
        // test looks for.
        m.SetTraceSound(n % 3, static_cast<int>(state % 5));
        m.Present(frame);
        // A tick is about 5.5 hundredths, so two ticks (11) fall short of 12 and the third (about
        // 16.5) ends the wait. Without the Idle calls the clock would have nothing to move it on.
        TimeOfDay start = m.GetTime();
        while (ToHundredths(m.GetTime()) - ToHundredths(start) < 12) m.Idle();
    }
}

// A kit that plays a square wave and counts its ticks.
struct SquareKit : test::SilentKit {
    int ticks = 0;
    int64_t mixed = 0;
    // Adds to what is in the buffer instead of overwriting it. The wave flips every 50 samples,
    // starting at -1000, and because mixed carries over from call to call its phase doesn't depend
    // on how the machine divides the sound into calls.
    void Mix(int16_t* out, int frames, int rate) override {
        EXPECT_EQ(rate, HeadlessMachine::kAudioRate);
        for (int i = 0; i < frames; ++i, ++mixed)
            out[i] = static_cast<int16_t>(out[i] + ((mixed / 50) % 2 ? 1000 : -1000));
    }
    void Tick() override { ++ticks; }
};

struct RunFiles {
    std::string trace, shot, wav;
    // Stays -1 unless WindowClosed is caught, so a 0 can only be the status the exception carried.
    int status = -1;
};

RunFiles PlayOnce(const test::TempDir& dir, const std::string& tag, const char* script) {
    MachineConfig c;
    c.shotsDir = dir / tag;
    c.traceFile = dir / (tag + ".trace");
    c.audioOut = dir / (tag + ".wav");
    // One and a half seconds before midnight. Thirteen frames of about 16.5 hundredths take over
    // two seconds, so the script runs into the next day.
    c.clock = {23, 59, 58, 50};
    RunFiles r;
    {
        // The inner scope destroys the machine before the files are read, so that whatever it
        // writes at its end is in them.
        HeadlessMachine m(c, std::make_unique<SquareKit>());
        EXPECT_FALSE(m.LoadScript(script).has_value());
        try {
            PlayLittleGame(m);
        } catch (const WindowClosed& w) {
            r.status = w.exitStatus;
        }
    }
    r.trace = test::ReadWholeFile(c.traceFile);
    r.shot = test::ReadWholeFile(c.shotsDir / "end.png");
    r.wav = test::ReadWholeFile(c.audioOut);
    return r;
}

TEST(HeadlessMachine, TheSameScriptGivesTheSameFiles) {
    test::TempDir dir;
    const char* script = "frames 3\ntype hello\nmouse 40 50\nstick 90 3\nframes 10\nclick left\nms 700\nshot end\n";
    // Each run has its own tag and so its own files; the second can't pass by finding those of the
    // first.
    RunFiles a = PlayOnce(dir, "a", script);
    RunFiles b = PlayOnce(dir, "b", script);
    EXPECT_EQ(a.status, 0);
    ASSERT_FALSE(a.trace.empty());
    ASSERT_FALSE(a.shot.empty());
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.shot, b.shot);
    EXPECT_EQ(a.wav, b.wav);
    // The trace: one line per frame, frames three ticks apart,
    // across midnight.
    EXPECT_EQ(a.trace.substr(0, a.trace.find('\n')), "1 23:59:58.50 effect=0 song=1");
    EXPECT_NE(a.trace.find("\n2 23:59:58.66 effect=1 song=1\n"), std::string::npos) << a.trace;
    EXPECT_NE(a.trace.find(" 00:00:00."), std::string::npos);
    // A different script gives a different picture.
    RunFiles c =
        PlayOnce(dir, "c", "frames 3\ntype hellp\nmouse 40 50\nstick 90 3\nframes 10\nclick left\nms 700\nshot end\n");
    EXPECT_NE(a.shot, c.shot);
}

TEST(HeadlessMachine, SoundIsMixedTickByTickIntoTheWav) {
    test::TempDir dir;
    MachineConfig c;
    c.audioOut = dir / "out.wav";
    auto kit = std::make_unique<SquareKit>();
    // The machine takes ownership of the kit, so this plain pointer may be used only while m
    // lives.
    SquareKit* k = kit.get();
    {
        HeadlessMachine m(c, std::move(kit));
        ASSERT_EQ(m.Kit(), k);
        for (int i = 0; i < 182; ++i) m.Idle();  // ten seconds of ticks
        EXPECT_EQ(k->ticks, 182);
        // The division comes last, over the whole run: a tick is worth about 1211 samples and a
        // fraction, and dropping that fraction at every tick would leave the total short.
        EXPECT_EQ(k->mixed, 182 * 22050 * 86400ll / kTicksPerDay);
    }
    std::string wav = test::ReadWholeFile(dir / "out.wav");
    ASSERT_GE(wav.size(), 44u);
    // Reads a little-endian number. The casts to uint8_t keep a byte of 0x80 or more from being
    // sign-extended over the higher ones.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
               uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // Two bytes a sample, one channel. The RIFF size at 4 counts all but its own first 8 bytes,
    // hence 36 plus the data.
    EXPECT_EQ(u32(40), static_cast<uint32_t>(2 * (182 * 22050 * 86400ll / kTicksPerDay)));
    EXPECT_EQ(u32(4), 36 + u32(40));
    EXPECT_EQ(wav.size(), 44 + u32(40));
    // The first sample is the kit's -1000 exactly, so the buffer handed to Mix must start out as
    // zeros.
    EXPECT_EQ(static_cast<int16_t>(uint8_t(wav[44]) | uint8_t(wav[45]) << 8), -1000);
}

TEST(HeadlessMachine, ColoursFollowTheModeAndItsRegisters) {
    HeadlessMachine m{MachineConfig{}};
    uint8_t frame[kScreenW * kScreenH] = {};
    frame[0] = 0x1E;  // EGA colour 14 (only the low four bits count in an EGA frame)
    frame[1] = 13;
    frame[2] = 6;
    m.SetVideoMode(kModeEga);
    const uint8_t table[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                               0x10, 0x11, 0x12, 0x13, 0x14, 0x16, 0x16, 0x17};
    for (int r = 0; r < 16; ++r) m.SetEgaPaletteRegister(r, table[r]);
    m.Present(frame);
    uint8_t rgb[kScreenW * kScreenH * 3];
    m.CaptureRgb(rgb);
    // Refers to rgb itself, so after the second CaptureRgb it reads the new picture.
    auto px = [&](int i) { return std::array<int, 3>{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]}; };
    EXPECT_EQ(px(0), (std::array<int, 3>{255, 255, 85}));  // bright yellow
    EXPECT_EQ(px(1), px(0));                               // register 13 repeats 14
    EXPECT_EQ(px(2), (std::array<int, 3>{170, 85, 0}));    // brown
    // VGA: 6-bit levels stretched over 8 bits.
    m.SetVideoMode(kModeVga);
    uint8_t pal[6] = {63, 32, 0, 1, 2, 3};
    m.SetVgaPalette(pal, 254, 2);
    frame[0] = 254, frame[1] = 255;
    m.Present(frame);
    m.CaptureRgb(rgb);
    // Four times the level alone would give 252 and 128; adding the level's top two bits gives 63
    // * 4 + 3 = 255 and 32 * 4 + 2 = 130.
    EXPECT_EQ(px(0), (std::array<int, 3>{255, 130, 0}));
    EXPECT_EQ(px(1), (std::array<int, 3>{4, 8, 12}));
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// F12 says where each picture went; one that cannot be written (a file in
// the way of the folder, a disk that fills up halfway) leaves no file, so the
// numbering goes on from where it was.
TEST(HeadlessMachine, F12SaysWhereThePictureWentAndAFailureLeavesNoFile) {
    test::TempDir dir;
    std::FILE* err = std::tmpfile();
    MachineConfig c;
    c.shotsDir = dir / "shots";
    c.err = err;
    HeadlessMachine m(c);
    m.SetVideoMode(kModeVga);
    static uint8_t frame[kScreenW * kScreenH];
    uint32_t noise = 1;  // hard to pack: the PNG is far larger than the limit below
    // Takes the top byte of each step, as the low bits of such a generator repeat after a short
    // while and would pack well.
    for (int i = 0; i < kScreenW * kScreenH; ++i)
        frame[i] = static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 24);
    m.Present(frame);
    const auto shot = [&](int n) { return c.shotsDir / ("skymenagerie-000" + std::to_string(n) + ".png"); };

    // A plain file now has the folder's name, so the first shot fails before there is a picture to
    // write. It's then replaced by a real folder for the shots that follow.
    test::WriteWholeFile(c.shotsDir, "in the way");
    m.SaveNumberedShot();
    std::filesystem::remove(c.shotsDir);
    std::filesystem::create_directory(c.shotsDir);
    // The limit covers this one shot: the file is begun and then fails at 2000 bytes, and the
    // folder must be empty again afterwards.
    const int status = test::WithFileSizeLimit(2000, [&] {
        m.SaveNumberedShot();
        return std::filesystem::is_empty(c.shotsDir) ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "a file was left behind";
    m.SaveNumberedShot();
    m.SaveNumberedShot();
    EXPECT_GT(std::filesystem::file_size(shot(1)), 20000u);
    EXPECT_TRUE(std::filesystem::exists(shot(2)));

    std::rewind(err);
    std::string said;
    for (int ch; (ch = std::fgetc(err)) != EOF;) said += static_cast<char>(ch);
    std::fclose(err);
    // The failed write and the first success name the same path, which shows that a failure uses
    // up no number.
    EXPECT_EQ(said, "skymenagerie: the screenshot was not saved: cannot create the folder " + c.shotsDir.string() +
                        ": Not a directory\n"
                        "skymenagerie: the screenshot was not saved: cannot write " +
                        shot(1).string() +
                        ": File too large\n"
                        "skymenagerie: screenshot saved as " +
                        shot(1).string() +
                        "\n"
                        "skymenagerie: screenshot saved as " +
                        shot(2).string() + "\n");
}

}  // namespace
}  // namespace sky
