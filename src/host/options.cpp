#include "host/options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "host/dos_clock.h"
#include "platform/files.h"

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>
#endif

namespace sky {

std::string Usage() {
    return "usage: skymenagerie [options] [/E /V /N /S /I ...]\n"
           "  DOS switches        /E /V /N /S /I (either case, anywhere; joined into the command tail)\n"
           "                      /E EGA, /V VGA, /N no sound, /S digitised sound, /I music only\n"
           "  --data DIR          where the data files are read\n"
           "  --save-dir DIR      where pilots.lst, scores.lst and items.dta live\n"
           "  --scale N           window scale (default: the settings file's, else the largest that fits)\n"
           "  --fullscreen        start in fullscreen (Alt+Enter toggles)\n"
           "  --windowed          start in a window\n"
           "  --no-aspect         square pixels instead of 4:3\n"
           "  --aspect            the picture in 4:3\n"
           "  --adapter vga|ega|none   what the video BIOS reports (default vga)\n"
           "  --no-mouse          the mouse driver reports no mouse\n"
           "  --vsync, --no-vsync wait for the display's refresh to show a frame, or not (default: wait)\n"
           "  --headless          no window, no audio device; virtual clock\n"
           "  --script FILE       input script (headless; with the window it plays before live input)\n"
           "  --shots DIR         where `shot` and F12 write PNG files (default: the save folder)\n"
           "  --trace FILE        one line per presented frame: \"<n> <hh:mm:ss.hh> effect=<n> song=<n>\"\n"
           "  --audio-out FILE    headless: write the mixed audio as a 16-bit mono WAV file\n"
           "  --clock HH:MM:SS.hh headless: the virtual clock's start (default 12:00:00.00)\n"
#ifdef _WIN32
           "  --config FILE       the settings file (default %APPDATA%\\skymenagerie\\skymenagerie.cfg;\n"
#else
           "  --config FILE       the settings file (default $XDG_CONFIG_HOME/skymenagerie/skymenagerie.cfg;\n"
#endif
           "                      headless runs use it only when named)\n"
           "  --record FILE       record everything the machine gives the game, for --replay\n"
           "  --replay FILE       play a recording back (windowed or headless), checking every frame;\n"
           "                      exit status 4 at the first frame that differs\n"
           "  --timedemo FILE     replay without pacing; print frames, wall time, frames per second\n"
           "  --help, --version\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    o = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.empty() && arg[0] == '/') {
            // DOS passes the tail with the blank that followed the program name.
            std::string piece = " " + std::string(arg);
            o.commandTail += piece.substr(0, 127 - std::min<size_t>(127, o.commandTail.size()));
            continue;
        }
        if (arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string name(arg.substr(2));
        std::optional<std::string> value;
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        auto flag = [&](auto& target, bool set) {
            if (value) {
                error = "--" + name + " takes no value";
                return false;
            }
            target = set;
            return true;
        };
        if (name == "help") { if (!flag(o.help, true)) return false; continue; }
        if (name == "version") { if (!flag(o.version, true)) return false; continue; }
        if (name == "fullscreen") { if (!flag(o.fullscreen, true)) return false; continue; }
        if (name == "windowed") { if (!flag(o.fullscreen, false)) return false; continue; }
        if (name == "no-aspect") { if (!flag(o.aspect, false)) return false; continue; }
        if (name == "aspect") { if (!flag(o.aspect, true)) return false; continue; }
        if (name == "headless") { if (!flag(o.headless, true)) return false; continue; }
        if (name == "no-mouse") { if (!flag(o.mouse, false)) return false; continue; }
        if (name == "vsync") { if (!flag(o.vsync, true)) return false; continue; }
        if (name == "no-vsync") { if (!flag(o.vsync, false)) return false; continue; }

        static constexpr std::string_view kValued[] = {"data",  "save-dir",  "scale", "adapter", "script",   "shots",
                                                       "trace", "audio-out", "clock", "record",  "replay", "timedemo",
                                                       "config"};
        bool known = false;
        for (std::string_view k : kValued) known |= name == k;
        if (!known) {
            error = "unknown option '--" + name + "'";
            return false;
        }
        if (!value) {
            if (i + 1 >= argc) {
                error = "--" + name + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        const std::string& v = *value;
        auto bad = [&](const char* what) {
            error = "bad value '" + v + "' for --" + name + ": " + what;
            return false;
        };
        if (v.empty()) return bad("empty");
        if (name == "data") o.dataDir = PathFromText(v);
        else if (name == "save-dir") o.saveDir = PathFromText(v);
        else if (name == "script") o.script = PathFromText(v);
        else if (name == "shots") o.shotsDir = PathFromText(v);
        else if (name == "trace") o.trace = PathFromText(v);
        else if (name == "audio-out") o.audioOut = PathFromText(v);
        else if (name == "record") o.record = PathFromText(v);
        else if (name == "replay") o.replay = PathFromText(v);
        else if (name == "timedemo") o.timedemo = PathFromText(v);
        else if (name == "config") o.config = PathFromText(v);
        else if (name == "scale") {
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 16)
                return bad("expected a whole number from 1 to 16");
            o.scale = n;
        } else if (name == "adapter") {
            if (v == "vga") o.adapter = Adapter::Vga;
            else if (v == "ega") o.adapter = Adapter::Ega;
            else if (v == "none") o.adapter = Adapter::None;
            else return bad("expected vga, ega or none");
        } else if (name == "clock") {
            auto t = ParseClock(v);
            if (!t) return bad("expected HH:MM:SS.hh");
            o.clock = *t;
        }
    }
    // A replay's input is its recording: nothing else may steer it.
    const char* other = !o.replay && !o.timedemo  ? nullptr
                        : o.replay && o.timedemo ? "--timedemo"
                        : o.record               ? "--record"
                        : o.script               ? "--script"
                                                 : nullptr;
    if (other) {
        error = std::string(other) + " cannot be used with " + (o.replay ? "--replay" : "--timedemo");
        return false;
    }
    return true;
}

DataSearch FindDataDir(const Options& o, const std::filesystem::path& exeDir) {
    DataSearch s;
    if (o.dataDir) {
        s.tried.push_back(*o.dataDir);
    } else {
#ifdef _WIN32
        if (const wchar_t* env = ::_wgetenv(L"SKYMENAGERIE_DATA"); env && *env) s.tried.emplace_back(env);
#else
        if (const char* env = std::getenv("SKYMENAGERIE_DATA"); env && *env) s.tried.emplace_back(env);
#endif
        if (!exeDir.empty()) {
            // The build tree keeps data/ beside the program; an install keeps
            // it in the share folder beside the program's own folder, so that
            // an install into any prefix finds its data before the one it was
            // configured for.
            s.tried.push_back(exeDir / "data");
            s.tried.push_back(exeDir.parent_path() / "share" / "skymenagerie");
            s.tried.push_back(exeDir.parent_path() / "share" / "games" / "skymenagerie");
        }
        std::filesystem::path configured(SKY_INSTALL_DATADIR);
        // The Windows build has none: its data is beside the program.
        if (!configured.empty() && std::find(s.tried.begin(), s.tried.end(), configured) == s.tried.end())
            s.tried.push_back(configured);
    }
    for (const auto& dir : s.tried) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / "dwm.pal", ec)) {
            s.found = dir;
            break;
        }
    }
    return s;
}

namespace {

#ifdef _WIN32
// The user's own roaming application data folder: %APPDATA% when it is an
// absolute path, else the system's known folder of it.
std::filesystem::path UserFolder() {
    if (const wchar_t* env = ::_wgetenv(L"APPDATA"); env && *env) {
        std::filesystem::path p(env);
        if (p.is_absolute()) return p / "skymenagerie";
    }
    std::filesystem::path p(".");
    PWSTR known = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) p = known;
    ::CoTaskMemFree(known);
    return p / "skymenagerie";
}
#else
// A base folder of the XDG layout: $VAR when it is an absolute path, else the
// fallback under the home folder.
std::filesystem::path XdgFolder(const char* var, const char* fallback) {
    if (const char* xdg = std::getenv(var); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback;
}
#endif

}  // namespace

#ifdef _WIN32
// Careers and settings share the one folder, as Windows games keep them.
std::filesystem::path SaveDir(const Options& o) { return o.saveDir ? *o.saveDir : UserFolder(); }

std::filesystem::path ConfigDir() { return UserFolder(); }
#else
std::filesystem::path SaveDir(const Options& o) {
    return o.saveDir ? *o.saveDir : XdgFolder("XDG_DATA_HOME", ".local/share") / "skymenagerie";
}

std::filesystem::path ConfigDir() { return XdgFolder("XDG_CONFIG_HOME", ".config") / "skymenagerie"; }
#endif

std::filesystem::path SettingsFile(const Options& o) { return o.config ? *o.config : ConfigDir() / "skymenagerie.cfg"; }

}  // namespace sky
