/*
 * Holds the table of commands, the dispatcher and the helpers the commands share. Command objects
 * fill the table while static objects are being built, before main runs. Run then takes off a
 * leading --palette, looks up the next word and hands the remaining arguments to that command's
 * function, whose result becomes the exit code. The --palette path is kept in a global that
 * LoadPaletteRgb reads later, so it has to be set before the command is called.
 */
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "host/display.h"
#include "host/options.h"
#include "host/program_args.h"
#include "skytool.h"

namespace skytool {

namespace {
struct Entry {
    std::string usage;
    CommandFn fn;
};
// The map is built on the first call, so Command objects in other source files can register in
// whatever order they are constructed. A plain global map might not exist yet.
std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> c;
    return c;
}
std::string g_palette;
}  // namespace

Command::Command(const char* name, const char* usage, CommandFn fn) { Commands()[name] = {usage, fn}; }

int Fail(const std::string& message) {
    std::fprintf(stderr, "skytool: %s\n", message.c_str());
    return 1;
}

bool ReadWhole(const std::filesystem::path& p, std::vector<uint8_t>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), {});
    return !f.bad();
}

bool LoadPaletteRgb(const std::filesystem::path& near, std::vector<uint8_t>& rgb) {
    std::vector<std::filesystem::path> tries;
    if (!g_palette.empty()) tries.push_back(Path(g_palette));
    else {
        if (!near.empty()) tries.push_back(near.parent_path() / "dwm.pal");
        // Then the game's own data, found as the game finds it (an installed
        // skytool reads the installed palette).
        if (auto data = sky::FindDataDir(sky::Options{}, sky::ExecutableDir()).found)
            tries.push_back(*data / "dwm.pal");
    }
    for (auto& p : tries) {
        std::vector<uint8_t> pal;
        // An unreadable or short candidate is passed over for the next one. With --palette there
        // is a single candidate, so a bad file there fails instead of falling back.
        if (!ReadWhole(p, pal) || pal.size() < 768) continue;
        rgb.resize(768);
        for (int i = 0; i < 768; ++i) rgb[i] = sky::VgaLevel(pal[i]);
        return true;
    }
    return false;
}

void Usage(std::FILE* to) {
    std::fprintf(to, "usage: skytool [--palette dwm.pal] COMMAND ...\n");
    for (auto& [name, e] : Commands()) std::fprintf(to, "  skytool %s\n", e.usage.c_str());
}

int Run(std::vector<std::string> args) {
    if (args.size() >= 2 && args[0] == "--palette") {
        g_palette = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        Usage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    auto it = Commands().find(args[0]);
    if (it == Commands().end()) {
        std::fprintf(stderr, "skytool: unknown command '%s'\n", args[0].c_str());
        Usage(stderr);
        return 2;
    }
    args.erase(args.begin());
    return it->second.fn(args);
}

}  // namespace skytool

int main(int argc, char** argv) {
    sky::ProgramArgs args(argc, argv);
    return skytool::Run(std::vector<std::string>(args.Values() + 1, args.Values() + args.Count()));
}
