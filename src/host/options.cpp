/*
 * Reads the command line into an Options and works out the folders and files the program uses. One
 * table, kOptions, drives both sides: ParseOptions looks a name up there and calls the row's
 * setter, and Usage prints the same rows as help text. A setter returns null when it took the
 * value, else a phrase for the error message. FindDataDir, SaveDir and SettingsFile then take the
 * filled Options, where a path given on the command line goes before the environment and the
 * default folders.
 */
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

namespace {

// Sets a path option.
template <auto Member>
const char* Path(Options& o, const std::string& v) {
    // The member is a template argument, so each path option gets a plain function that fits the
    // table's set pointer. Whether the path exists is not checked here.
    o.*Member = PathFromText(v);
    return nullptr;
}

// Sets a flag option to Value.
template <auto Member, bool Value>
const char* Flag(Options& o, const std::string&) {
    // Pairs such as --fullscreen and --windowed write the same member, so the later one on the
    // line wins. Where the member is optional, false still differs from not given.
    o.*Member = Value;
    return nullptr;
}

const char* Scale(Options& o, const std::string& v) {
    int n = 0;
    // from_chars stops at the first character that is no digit and reports success, so "3x" is
    // caught by comparing end with the end of the text. It takes no leading blank or plus sign
    // either.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The message below spells the limit out as text, so a changed kLargestScale stops the build
    // here until the message follows.
    static_assert(kLargestScale == 16, "the message names the largest scale");
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > kLargestScale)
        return "expected a whole number from 1 to 16";
    o.scale = n;
    return nullptr;
}

const char* AdapterOption(Options& o, const std::string& v) {
    // The match is exact and in lower case: "VGA" is refused.
    if (v == "vga") o.adapter = Adapter::Vga;
    else if (v == "ega") o.adapter = Adapter::Ega;
    else if (v == "none") o.adapter = Adapter::None;
    else return "expected vga, ega or none";
    return nullptr;
}

const char* CrtOption(Options& o, const std::string& v) {
    auto look = CrtLookByName(v);
    if (!look) return "expected off or vga";
    o.crt = *look;
    return nullptr;
}

const char* Clock(Options& o, const std::string& v) {
    auto t = ParseClock(v);
    if (!t) return "expected HH:MM:SS.hh";
    o.clock = *t;
    return nullptr;
}

// The order of rows matters: a row with empty help is printed on the line of the row before it, so
// --no-vsync has to follow --vsync. An empty argument marks a flag, and ParseOptions then refuses
// a value for it.
constexpr CommandLineOption kOptions[] = {
    // Not options of the port's own: the parser hands them to the game whole.
    {"/E /V /N /S /I", "",
     "the DOS switches, in either case, anywhere; joined into the command tail:"
     "\n/E EGA, /V VGA, /N no sound, /I music only,"
     "\n/S digitised sound without detecting the card",
     nullptr},
    {"--data", "DIR", "where the data files are read", Path<&Options::dataDir>},
    {"--save-dir", "DIR",
     "where pilots.lst, scores.lst and items.dta live"
#ifdef _WIN32
     "\n(default %APPDATA%\\skymenagerie)",
#else
     "\n(default $XDG_DATA_HOME/skymenagerie, ~/.local/share/skymenagerie)",
#endif
     Path<&Options::saveDir>},
    {"--scale", "N",
     "window scale, 1 to 16 (default: the settings file's, else the largest that"
     "\nfits; a scale too large for the display is cut to the largest that fits,"
     "\nwith a line on stderr)",
     Scale},
    {"--fullscreen", "", "start in fullscreen (Alt+Enter toggles)", Flag<&Options::fullscreen, true>},
    {"--windowed", "", "start in a window", Flag<&Options::fullscreen, false>},
    {"--no-aspect", "", "square pixels instead of 4:3", Flag<&Options::aspect, false>},
    {"--aspect", "", "the picture in 4:3", Flag<&Options::aspect, true>},
    {"--adapter", "vga|ega|none", "what the video BIOS reports (default vga)", AdapterOption},
    {"--no-mouse", "", "the mouse driver reports no mouse", Flag<&Options::mouse, false>},
    {"--vsync", "",
     "show frames in step with the display's refresh where the driver can, or not"
     "\n(default: the settings file's, else in step)",
     Flag<&Options::vsync, true>},
    {"--no-vsync", "", "", Flag<&Options::vsync, false>},
    {"--crt", "off|vga", "the picture as it is, or as a VGA monitor showed it (Alt+C switches)", CrtOption},
    {"--headless", "", "no window, no audio device; virtual clock", Flag<&Options::headless, true>},
    {"--script", "FILE", "input script (headless; with the window it plays before live input)", Path<&Options::script>},
    {"--shots", "DIR", "where `shot` and F12 write PNG files (default: the save folder)", Path<&Options::shotsDir>},
    {"--trace", "FILE", "one line per presented frame: \"<n> <hh:mm:ss.hh> effect=<n> song=<n>\"",
     Path<&Options::trace>},
    {"--audio-out", "FILE", "headless: write the mixed audio as a 16-bit mono WAV file", Path<&Options::audioOut>},
    {"--clock", "HH:MM:SS.hh", "headless: the virtual clock's start (default 12:00:00.00)", Clock},
    {"--config", "FILE",
#ifdef _WIN32
     "the settings file (default %APPDATA%\\skymenagerie\\skymenagerie.cfg;"
     "\nheadless runs use one only when named)",
#else
     "the settings file (default $XDG_CONFIG_HOME/skymenagerie/skymenagerie.cfg,"
     "\n~/.config/skymenagerie/skymenagerie.cfg; headless runs use one only when named)",
#endif
     Path<&Options::config>},
    {"--record", "FILE", "record everything the machine gives the game, for --replay", Path<&Options::record>},
    {"--replay", "FILE", "play a recording back (windowed or headless), checking every frame", Path<&Options::replay>},
    {"--timedemo", "FILE", "replay without pacing; print frames, wall time, frames per second",
     Path<&Options::timedemo>},
    {"--help", "", "print the options, or the version, and exit", Flag<&Options::help, true>},
    {"--version", "", "", Flag<&Options::version, true>},
};

// Text for the help output alone; a status that changes elsewhere has to be changed here by hand.
constexpr ExitStatus kExitStatuses[] = {
    {"0", "the game ended: left from its menus, the window closed or the script's end"},
    {"1",
     "no folder holds the game's data (the folders tried are listed); the save folder"
     "\ncannot be written; no window could be opened or no EGA or VGA adapter is"
     "\nreported; a recording, the career files a replay starts from, the trace, the"
     "\n--audio-out file or a script's screenshot cannot be written"},
    {"2",
     "an unknown option, a bad value, a script that cannot be read or has an error,"
     "\nor a recording that is damaged or refused"},
    {"3", "a script waited for frames that never came (60 s without one)"},
    {"4", "a replay differs from its recording (the first difference is named)"},
    {"5", "a replay matched all of a recording that ends early (its run was cut short)"},
#ifdef _WIN32
    {"128+N",
     "stopped by the console: N is 2 for Ctrl-C or Ctrl-Break, 1 for the console"
     "\nclosed, 15 for logging off or shutting down"},
#else
    {"128+N", "stopped by signal N (Ctrl-C, SIGTERM, SIGHUP)"},
#endif
};

// Appends "  " + left, then the text from column `column`, its lines below
// one another.
void Columns(std::string& out, std::string_view left, std::string_view text, size_t column) {
    out += "  ";
    out += left;
    // The width used so far, with the two leading blanks. With column 22, "--scale N" ends at 11
    // and gets 11 blanks, while "--adapter vga|ega|none" ends at 24, so its text starts on the
    // next line. Ending exactly at the column also breaks the line, since no blank would part the
    // two.
    const size_t at = 2 + left.size();
    if (at < column) out.append(column - at, ' ');
    else out += '\n' + std::string(column, ' ');
    for (char c : text) {
        out += c;
        if (c == '\n') out.append(column, ' ');
    }
    out += '\n';
}

}  // namespace

// The span points into a constant table of static storage, so callers may keep it.
std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

std::span<const ExitStatus> ExitStatuses() { return kExitStatuses; }

std::string Usage() {
    std::string out = "usage: skymenagerie [options] [/E /V /N /S /I ...]\n";
    const auto rows = CommandLineOptions();
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string left(rows[i].name);
        if (!rows[i].argument.empty()) left += " " + std::string(rows[i].argument);
        // Taken before the loop below moves i on to rows whose help is empty.
        std::string_view help = rows[i].help;
        // Each joined row adds its name and is skipped by the outer loop, which gives "--vsync,
        // --no-vsync" on one line. A joined row's argument would not be shown.
        for (; i + 1 < rows.size() && rows[i + 1].help.empty(); ++i) left += ", " + std::string(rows[i + 1].name);
        Columns(out, left, help, 22);
    }
    out += "exit status:\n";
    for (const ExitStatus& e : ExitStatuses()) Columns(out, e.status, e.meaning, 9);
    return out;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Starts from the defaults, so nothing from an earlier call remains. After a failure the
    // options read up to that point are still set.
    o = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.empty() && arg[0] == '/') {
            // DOS passes the tail with the blank that followed the program name.
            std::string piece = " " + std::string(arg);
            // The tail is held to 127 characters: "/E" and "/N" give " /E /N", a piece that
            // crosses the limit is cut, and later ones add nothing.
            o.commandTail += piece.substr(0, 127 - std::min<size_t>(127, o.commandTail.size()));
            continue;
        }
        // A single dash is refused here as well, so there are no short options.
        if (arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string name(arg);
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--data=a=b" gives the value "a=b".
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const auto rows = CommandLineOptions();
        // Rows without a setter are passed over, as there would be nothing to call for them.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const CommandLineOption& r) { return r.set && r.name == name; });
        if (row == rows.end()) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (row->argument.empty()) {
            // Even "--vsync=" is refused: its value is empty but present.
            if (value) {
                error = name + " takes no value";
                return false;
            }
            // Parsing goes on after a flag, --help and --version included, so a bad argument
            // behind them still fails.
            row->set(o, {});
            continue;
        }
        if (!value) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            // Stepping i here keeps the value from being read as an argument of its own: in
            // "--data /games/x" the path does not end up in the DOS tail.
            value = argv[++i];
        }
        // An empty value is refused before any setter sees it.
        const char* expected = value->empty() ? "empty" : row->set(o, *value);
        if (expected) {
            error = "bad value '" + *value + "' for " + name + ": " + expected;
            return false;
        }
    }
    // A replay's input is its recording: nothing else may steer it.
    const char* other = !o.replay && !o.timedemo ? nullptr
                        : o.replay && o.timedemo ? "--timedemo"
                        : o.record               ? "--record"
                        : o.script               ? "--script"
                                                 : nullptr;
    // Checked after the loop so that the order of the options does not matter. With --replay and
    // --timedemo together the message names --timedemo as the one that cannot be used; with
    // --timedemo and --script it names --script.
    if (other) {
        error = std::string(other) + " cannot be used with " + (o.replay ? "--replay" : "--timedemo");
        return false;
    }
    return true;
}

DataSearch FindDataDir(const Options& o, const std::filesystem::path& exeDir) {
    DataSearch s;
    // A folder named on the command line is the only candidate: if it lacks the data, the search
    // fails rather than silently using another.
    if (o.dataDir) {
        s.tried.push_back(*o.dataDir);
    } else {
#ifdef _WIN32
        // A variable set to nothing counts as not set.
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
            // For a program in /opt/sky/bin this is /opt/sky/share/skymenagerie.
            s.tried.push_back(exeDir.parent_path() / "share" / "skymenagerie");
            s.tried.push_back(exeDir.parent_path() / "share" / "games" / "skymenagerie");
        }
        std::filesystem::path configured(SKY_INSTALL_DATADIR);
        // The Windows build has none: its data is beside the program.
        if (!configured.empty() && std::find(s.tried.begin(), s.tried.end(), configured) == s.tried.end())
            s.tried.push_back(configured);
    }
    for (const auto& dir : s.tried) {
        // With an error code the test does not throw: a folder that cannot be examined counts as
        // one without the data and the next is tried. When none fits, found stays empty and tried
        // still lists every candidate.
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
    // The path copies the text, so the system's buffer can be freed right after.
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) p = known;
    ::CoTaskMemFree(known);
    return p / "skymenagerie";
}
#else
// A base folder of the XDG layout: $VAR when it is an absolute path, else the
// fallback under the home folder.
std::filesystem::path XdgFolder(const char* var, const char* fallback) {
    // A relative value is ignored. The result is the base folder alone; the callers add the
    // program's own folder name.
    if (const char* xdg = std::getenv(var); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    // Without a home folder the fallback lies under the current one.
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
    // The slash binds tighter than the choice, so a folder given with --save-dir is used as it
    // stands, without the program's name added.
    return o.saveDir ? *o.saveDir : XdgFolder("XDG_DATA_HOME", ".local/share") / "skymenagerie";
}

std::filesystem::path ConfigDir() { return XdgFolder("XDG_CONFIG_HOME", ".config") / "skymenagerie"; }
#endif

// ConfigDir takes no options, so --save-dir does not move the settings file.
std::filesystem::path SettingsFile(const Options& o) { return o.config ? *o.config : ConfigDir() / "skymenagerie.cfg"; }

}  // namespace sky
