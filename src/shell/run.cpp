// The whole program: command line, folders, machine, and the game from its
// start-up to its shutdown.
#include <cstring>
#include <system_error>

#include "platform/files.h"
#include "platform/headless/headless_machine.h"
#include "platform/options.h"
#include "shell/shell.h"
#include "sound/kit.h"

namespace sky {
namespace {

// Resolves the link Linux keeps to the running binary. The error_code overload reports failure
// without throwing, and the result is then an empty path.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// Returns 2 for bad options or a bad script, 1 when the data folder is missing, and otherwise the
// status of RunProgram. Help and version return before the data search, so they work without the
// game's data.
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
        for (const auto& dir : data.tried) std::fprintf(err, "  %s\n", dir.c_str());
        std::fprintf(err, "Name the data folder with --data DIR or $SKYMENAGERIE_DATA.\n");
        return 1;
    }

    Script script;
    script.name = o.script ? o.script->string() : "script";
    if (o.script) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(*o.script, bytes, 16u << 20)) {
            std::fprintf(err, "skymenagerie: cannot read the script %s\n%s", o.script->c_str(), Usage().c_str());
            return 2;
        }
        // The view borrows from bytes, which is destroyed at the end of this block.
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (auto e = ParseScript(text, script)) {
            std::fprintf(err, "%s:%d: %s\n", script.name.c_str(), e->line, e->message.c_str());
            return 2;
        }
    }

    MachineConfig c;
    c.adapter = o.adapter;
    c.dataDir = *data.found;
    c.saveDir = SaveDir(o);
    // Falls back on c.saveDir, so that field must be filled first.
    c.shotsDir = o.shotsDir ? *o.shotsDir : c.saveDir;
    if (o.trace) c.traceFile = *o.trace;
    if (o.audioOut) c.audioOut = *o.audioOut;
    c.clock = o.clock;
    c.scale = o.scale;
    c.fullscreen = o.fullscreen;
    c.aspect = o.aspect;
    c.mousePresent = o.mouse;
    c.vsync = o.vsync;
    c.padMappings = ConfigDir() / "gamecontrollerdb.txt";
    c.out = out;
    c.err = err;

    // An empty windowed factory forces a headless run even when the option is off.
    const bool headless = o.headless || !windowed;
    // The headless machine is handed a finished kit, while the windowed factory gets a callable
    // that builds one when called.
    std::unique_ptr<MachineBase> machine =
        headless ? std::make_unique<HeadlessMachine>(c, CreateSoundKit(true)) : windowed(c, [](bool output) { return CreateSoundKit(output); });
    // Headless, the script is all the input there is: without one the run
    // ends at the first wait.
    if (headless || o.script) machine->SetScript(std::move(script));

    // Game keeps a reference to the machine, so the machine is declared first and destroyed last.
    auto g = std::make_unique<Game>(*machine);
    // Must precede RunProgram, whose Startup begins by parsing this tail. Text beyond the array's
    // size less one is cut off.
    std::strncpy(g->shell.CommandTail, o.commandTail.c_str(), sizeof g->shell.CommandTail - 1);
    return RunProgram(*g);
}

}  // namespace sky
