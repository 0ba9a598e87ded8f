// The settings file through whole runs: which runs read and write it, the
// command line over it, and what it changes in the game.
#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

#include "e2e/harness.h"
#include "host/headless/headless_machine.h"
#include "host/settings.h"
#include "platform/files.h"

namespace sky::test {
namespace {

// To the main menu, then one step down of the mouse sensitivity (",") and one
// step up of the joystick dead zone ("]").
constexpr char kSteps[] = "frames 1\nkey n\nframes 30\nkey x\nframes 30\nkey x\nframes 5\nkey ,\nframes 3\nkey ]\nframes 3\n";
// The title for two seconds, with its music and its effects.
constexpr char kTitle[] = "frames 1\nkey n\nframes 30\nms 2000\n";

Settings Stored(const std::filesystem::path& file) {
    Settings s;
    LoadSettings(file, s, stderr);
    return s;
}

TEST(SettingsRun, HeadlessRunsUseTheFileOnlyWhenConfigNamesIt) {
    TempDir home;
    EnvGuard xdg(kConfigHomeVariable, PathText(home / "config").c_str());
    const auto file = home / "config" / "skymenagerie" / "skymenagerie.cfg";
    const std::string text = "# my own note\n\nmouse-sensitivity 20\njoystick-dead-zone 40\nbogus\n";

    // No file: none is made. A file: neither read (its bad line is not
    // reported) nor written, whatever the player does.
    GameRun r = RunGame(kSteps);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home / "config"));
    std::filesystem::create_directories(file.parent_path());
    WriteWholeFile(file, text);
    r = RunGame(kSteps);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadWholeFile(file), text);

    // Named with --config: read (the damaged line reported with its number,
    // the rest applied to the mouse driver and the game) and written, only
    // the lines of what changed. What a write killed halfway left behind is
    // cleared away.
    const auto stale = file.parent_path() / "skymenagerie.cfg.tmp999999999";
    WriteWholeFile(stale, "half");
    r = RunGame(kSteps, {"--config", file.string()});
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, file.string() + ":5: unknown setting 'bogus' (ignored)\n");
    EXPECT_EQ(ReadWholeFile(file), "# my own note\n\nmouse-sensitivity 19\njoystick-dead-zone 42\nbogus\n");

    // A run that changes nothing writes nothing, even where --config points.
    r = RunGame(kTitle, {"--config", (home / "new" / "my.cfg").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home / "new"));
}

// A windowed run: the factory hands back a headless machine and keeps the
// configuration the program gave it.
TEST(SettingsRun, TheCommandLineWinsOverTheFileForOneRun) {
    TempDir home;
    EnvGuard xdg(kConfigHomeVariable, PathText(home / "config").c_str());
    const auto file = home / "config" / "skymenagerie" / "skymenagerie.cfg";
    std::filesystem::create_directories(file.parent_path());
    WriteWholeFile(file, "scale 3\nfullscreen yes\naspect no\ncrt vga\njoystick-dead-zone 2\n");
    MachineConfig seen;
    MachineFactory windowed = [&seen](const MachineConfig& c, const SoundKitMaker& makeKit) {
        seen = c;
        return std::make_unique<HeadlessMachine>(c, makeKit(true));
    };

    GameRun r = RunWindowed(windowed, kTitle);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(seen.scale, 3);
    EXPECT_TRUE(seen.fullscreen);
    EXPECT_FALSE(seen.aspect);
    EXPECT_EQ(seen.crt, CrtLook::Vga);
    EXPECT_EQ(seen.settingsFile, file);

    r = RunWindowed(windowed, kSteps, {"--scale", "2", "--windowed", "--aspect", "--crt", "off"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(seen.scale, 2);
    EXPECT_FALSE(seen.fullscreen);
    EXPECT_TRUE(seen.aspect);
    EXPECT_EQ(seen.crt, CrtLook::Off);
    // What the player changed is written; the command line's choices are not.
    Settings s = Stored(file);
    EXPECT_EQ(s.scale, 3);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.aspect);
    EXPECT_EQ(s.crt, CrtLook::Vga);
    EXPECT_EQ(s.joystickDeadZone, 4);  // the game started from the stored 2
    EXPECT_EQ(s.mouseSensitivity, 49);

    // --config names another file for a windowed run too.
    r = RunWindowed(windowed, kTitle, {"--config", (home / "other.cfg").string()});
    EXPECT_EQ(seen.settingsFile, home / "other.cfg");
    EXPECT_EQ(seen.scale, 0);  // that file does not exist: the defaults
}

// A recording starts from the game's own dead zone, so that it replays the
// same anywhere; its replay leaves the viewer's settings alone, though the
// recorded player pressed the keys that change them.
TEST(SettingsRun, RecordingsStartFromTheGamesDeadZoneAndReplaysWriteNothing) {
    TempDir dir;
    const auto file = dir / "my.cfg", rec = dir / "steps.rec";
    const std::string text = "joystick-dead-zone 40\nmouse-sensitivity 20\n";
    WriteWholeFile(file, text);
    GameRun r = RunGame(kSteps, {"--config", file.string(), "--record", rec.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Settings s = Stored(file);
    EXPECT_EQ(s.joystickDeadZone, 26);
    EXPECT_EQ(s.mouseSensitivity, 19);  // the driver's own start is the player's

    WriteWholeFile(file, text);
    r = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--config", file.string(), "--replay", rec.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadWholeFile(file), text);
}

#ifndef _WIN32  // FIFOs and /proc
// A settings file the game cannot read outlives a run that changes
// settings: a FIFO is left as it is (and the run never waits on it), a file
// that cannot be read (/proc/self/mem's first bytes, by anyone) is moved
// aside and the changes saved afresh.
TEST(SettingsRun, AFileTheGameCannotReadOutlivesTheRun) {
    TempDir dir;
    const auto fifo = dir / "fifo.cfg", unreadable = dir / "unreadable.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    GameRun r = RunGame(kSteps, {"--config", fifo.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(r.err.rfind("skymenagerie: cannot read the settings " + fifo.string() + ": not a regular file", 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find("skymenagerie: the settings were not saved: " + fifo.string() + ": not a regular file\n"),
              std::string::npos)
        << r.err;

    std::filesystem::create_symlink("/proc/self/mem", unreadable);
    r = RunGame(kSteps, {"--config", unreadable.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::filesystem::read_symlink(unreadable.string() + ".unreadable"), "/proc/self/mem");
    const Settings s = Stored(unreadable);
    EXPECT_EQ(s.mouseSensitivity, 49);
    EXPECT_EQ(s.joystickDeadZone, 26);
}
#endif

std::vector<int16_t> Samples(const GameRun& r) {
    std::string wav = ReadWholeFile(r.audio);
    std::vector<int16_t> s(wav.size() > 44 ? (wav.size() - 44) / 2 : 0);
    if (!s.empty()) std::memcpy(s.data(), wav.data() + 44, s.size() * 2);
    return s;
}

TEST(SettingsRun, TheVolumesScaleEffectsAndMusicApart) {
    TempDir dir;
    auto withVolumes = [&](int effects, int music) {
        const auto file = dir / ("v" + std::to_string(effects) + "_" + std::to_string(music) + ".cfg");
        WriteWholeFile(file, "effects-volume " + std::to_string(effects) + "\nmusic-volume " + std::to_string(music) + "\n");
        GameRun r = RunGame(kTitle, {"--config", file.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return Samples(r);
    };
    const std::vector<int16_t> full = Samples(RunGame(kTitle)), effects = withVolumes(100, 0),
                               music = withVolumes(0, 100), half = withVolumes(50, 50), none = withVolumes(0, 0);
    ASSERT_GT(full.size(), 22050u);
    ASSERT_EQ(effects.size(), full.size());
    ASSERT_EQ(music.size(), full.size());
    ASSERT_EQ(half.size(), full.size());
    int effectSamples = 0, musicSamples = 0, peak = 0, halfPeak = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(full[i], effects[i] + music[i]) << i;  // nothing here is loud enough to clip
        ASSERT_LE(std::abs(2 * half[i] - full[i]), 3) << i;
        ASSERT_EQ(none[i], 0) << i;
        effectSamples += effects[i] != 0;
        musicSamples += music[i] != 0;
        peak = std::max(peak, std::abs(int(full[i])));
        halfPeak = std::max(halfPeak, std::abs(int(half[i])));
    }
    EXPECT_GT(effectSamples, 1000);
    EXPECT_GT(musicSamples, 1000);
    EXPECT_GT(peak, 2000);
    EXPECT_NEAR(halfPeak, peak / 2, 2);
}

}  // namespace
}  // namespace sky::test
