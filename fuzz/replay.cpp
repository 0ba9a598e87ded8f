// A recording replayed through the whole game, unpaced, on the headless
// machine: the input with its checksums made right, so that changed answers
// reach the game; frames are not compared, so a changed answer steers the
// game on where a replay would stop at the next frame.
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "fuzz_game.h"
#include "host/recording.h"
#include "shell/shell.h"

using namespace sky;

namespace {

// The game's data: $SKYMENAGERIE_DATA, else data/ beside the target (the build's).
std::filesystem::path DataDir() {
    static const std::filesystem::path dir = [] {
        if (const char* env = std::getenv("SKYMENAGERIE_DATA"); env && *env) return std::filesystem::path(env);
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "data";
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    std::vector<uint8_t> bytes(data, data + size);
    RepairChecksums(bytes);
    Recording rec;
    std::string error;
    if (!ParseRecording(bytes.data(), bytes.size(), rec, error)) return 0;

    MachineConfig c;
    c.dataDir = DataDir();
    c.saveDir = fuzz::ScratchDir();
    c.shotsDir.clear();
    c.clock = rec.start;
    c.out = c.err = quiet;
    // The recording's career files, and none left by the input before.
    std::error_code ec;
    for (const char* name : kCareerFiles) std::filesystem::remove(c.saveDir / name, ec);
    for (const SavedFile& f : rec.files) fuzz::PutFile(f.name, f.bytes.data(), f.bytes.size());
    HeadlessMachine machine(c);
    ReplayMachine replay(machine, rec, "fuzz", false, false, quiet, false);
    auto g = std::make_unique<Game>(replay);
    std::strncpy(g->shell.CommandTail, rec.commandTail.c_str(), sizeof g->shell.CommandTail - 1);
    replay.Finish(RunProgram(*g));
    return 0;
}
