// The whole program: command line, folders, machine, and the game from its
// start-up to its shutdown.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "host/headless/headless_machine.h"
#include "host/options.h"
#include "host/program_args.h"
#include "host/recording.h"
#include "host/run.h"
#include "host/settings.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "sound/kit.h"

namespace sky {
namespace {

// A replay's own save folders, so that it never touches the player's career
// files: each removed with everything in it when its run is over, or at a
// later start when its run was killed.
constexpr const char* kReplayFolderPrefix = "skymenagerie-replay-";

}  // namespace

int RunMain(int argc, char** argv, const MachineFactory& windowed, std::FILE* out, std::FILE* err) {
    Options o;
    std::string error;
    if (!ParseOptions(argc, argv, o, error)) {
        std::fprintf(err, "skymenagerie: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(Usage().c_str(), out);
        return 0;
    }
    if (o.version) {
        std::fprintf(out, "skymenagerie %s\n", SKY_VERSION);
        return 0;
    }

    DataSearch data = FindDataDir(o, ExecutableDir());
    if (!data.found) {
        std::fprintf(err, "skymenagerie: the game's data (dwm.pal) is in none of these folders:\n");
        for (const auto& dir : data.tried) std::fprintf(err, "  %s\n", PathText(dir).c_str());
        std::fprintf(err, "Name the data folder with --data DIR or $SKYMENAGERIE_DATA.\n");
        return 1;
    }

    // A replay runs as its recording did: the same switches, the same start
    // of the clock, the same career files.
    const std::optional<std::filesystem::path> replayFile = o.replay ? o.replay : o.timedemo;
    Recording recording;
    if (replayFile) {
        if (!LoadRecording(*replayFile, recording, error)) {
            std::fprintf(err, "skymenagerie: %s: %s\n", PathText(*replayFile).c_str(), error.c_str());
            return 2;
        }
        o.commandTail = recording.commandTail;
        o.clock = recording.start;
    }

    Script script;
    script.name = o.script ? PathText(*o.script) : "script";
    if (o.script) {
        // Read whole, however long: a script is never cut short.
        std::vector<uint8_t> bytes;
        std::error_code why;
        if (!ReadFileBytes(*o.script, bytes, SIZE_MAX, &why)) {
            std::fprintf(err, "skymenagerie: cannot read the script %s: %s\n%s", PathText(*o.script).c_str(),
                         why.message().c_str(), Usage().c_str());
            return 2;
        }
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (auto e = ParseScript(text, script)) {
            std::fprintf(err, "%s:%d: %s\n", script.name.c_str(), e->line, e->message.c_str());
            return 2;
        }
    }

    // The settings file. A headless run uses one only when --config names it,
    // so that no player's settings can change what a script gives.
    const bool headless = o.headless || !windowed;
    Settings settings;
    std::filesystem::path settingsFile;
    if (o.config || !headless) {
        settingsFile = SettingsFile(o);
        LoadSettings(settingsFile, settings, err);
        const std::filesystem::path dir = settingsFile.parent_path();
        RemoveStaleTemporaries(dir.empty() ? "." : dir, {PathText(settingsFile.filename())});
    }

    MachineConfig c;
    c.adapter = o.adapter;
    c.dataDir = *data.found;
    c.saveDir = SaveDir(o);
    // A replay saves screenshots (its own and F12's) only where --shots says,
    // never into the player's save folder.
    c.shotsDir = o.shotsDir ? *o.shotsDir : replayFile ? std::filesystem::path() : c.saveDir;
    RemoveStaleTempFolders(kReplayFolderPrefix);
    TempFolder replaySave;
    if (replayFile && !o.saveDir) {
        if (!replaySave.Make(kReplayFolderPrefix)) {
            std::fprintf(err, "skymenagerie: cannot make a save folder for the replay\n");
            return 1;
        }
        c.saveDir = replaySave.Path();
    }
    // What a save killed halfway (power cut, kill -9) left behind.
    RemoveStaleTemporaries(c.saveDir, {"pilots.lst", "scores.lst", "items.dta"});
    if (replayFile) {
        if (!WriteCareerFiles(c.saveDir, recording.files)) {
            std::fprintf(err, "skymenagerie: cannot write the recorded career files to %s\n",
                         PathText(c.saveDir).c_str());
            return 1;
        }
    }
    if (o.trace) c.traceFile = *o.trace;
    if (o.audioOut) c.audioOut = *o.audioOut;
    c.clock = o.clock;
    c.scale = o.scale.value_or(settings.scale);
    c.fullscreen = o.fullscreen.value_or(settings.fullscreen);
    c.aspect = o.aspect.value_or(settings.aspect);
    c.mousePresent = o.mouse;
    c.vsync = o.vsync.value_or(settings.vsync);
    c.crt = o.crt.value_or(settings.crt);
    c.keyCardKey = settings.keyCardKey;
    c.padMappings = ConfigDir() / "gamecontrollerdb.txt";
    c.settings = settings;
    c.settingsFile = settingsFile;
    c.out = out;
    c.err = err;

    const SoundKitMaker makeKit = [effects = settings.effectsVolume, music = settings.musicVolume](bool output) {
        std::unique_ptr<SoundKit> kit = CreateSoundKit(output);
        kit->SetVolumes(effects, music);
        return kit;
    };
    std::unique_ptr<MachineBase> machine =
        headless ? std::make_unique<HeadlessMachine>(c, makeKit(true)) : windowed(c, makeKit);
    // Headless, the script is all the input there is: without one the run
    // ends at the first wait. A replay's input is its recording.
    if (!replayFile && (headless || o.script)) machine->SetScript(std::move(script));

    // A recording or a replay stands between the game and the machine.
    std::unique_ptr<RecordingMachine> recorder;
    std::unique_ptr<ReplayMachine> replayer;
    Machine* between = machine.get();
    if (o.record) {
        recorder = std::make_unique<RecordingMachine>(*machine, ReadCareerFiles(c.saveDir), o.commandTail);
        between = recorder.get();
        if (!recorder->Open(*o.record, error)) {
            std::fprintf(err, "skymenagerie: %s\n", error.c_str());
            return 1;
        }
    } else if (replayFile) {
        replayer = std::make_unique<ReplayMachine>(*machine, recording, PathText(*replayFile), !o.timedemo,
                                                   o.shotsDir.has_value(), err);
        between = replayer.get();
    }

    auto g = std::make_unique<Game>(*between);
    // The game's dead zone starts where the player left it; a recording starts
    // from the game's own, so that it replays the same on any machine.
    if (!o.record && !replayFile) g->input.JoystickMargin = static_cast<uint16_t>(settings.joystickDeadZone);
    std::strncpy(g->shell.CommandTail, o.commandTail.c_str(), sizeof g->shell.CommandTail - 1);
    const auto began = std::chrono::steady_clock::now();
    int status = RunProgram(*g);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (replayer) {
        status = replayer->Finish(status);
        if (o.timedemo) {
            const auto frames = static_cast<unsigned long long>(replayer->Frames());
            std::fprintf(out, "timedemo: %llu frames in %.3f s: %.1f frames per second\n", frames, seconds,
                         seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
        }
    }
    machine->FinishOutputs();
    if (machine->OutputsFailed() && status == 0) status = 1;
    if (recorder && !recorder->Finish(error)) {
        std::fprintf(err, "skymenagerie: %s\n", error.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace sky
