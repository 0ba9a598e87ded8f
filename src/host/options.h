// The port's command line, where the data and the career files live, and the
// run of the whole program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/machine_base.h"

namespace sky {

struct Options {
    std::string commandTail;  // the DOS switches, as DOS would pass them
    std::optional<std::filesystem::path> dataDir, saveDir, shotsDir, script, trace, audioOut, config;
    std::optional<std::filesystem::path> record, replay, timedemo;
    Adapter adapter = Adapter::Vga;
    TimeOfDay clock{12, 0, 0, 0};
    // The window: given on the command line, these win over the settings file.
    std::optional<int> scale;
    std::optional<bool> fullscreen, aspect, vsync;
    std::optional<CrtLook> crt;
    bool headless = false, mouse = true;
    bool help = false, version = false;
};

// One row per option: the parser and --help both read this table, and a test
// holds the README and the manual page to what --help prints.
struct CommandLineOption {
    std::string_view name;      // "--data"; the first row is the DOS switches
    std::string_view argument;  // "DIR", empty for a flag
    // Lines after the first start with '\n'; an empty help joins the option
    // to the line of the row before ("--vsync, --no-vsync").
    std::string_view help;
    // Sets the option and returns null, or returns what a good value looks
    // like. Null for the DOS switches, which are no option to look up.
    const char* (*set)(Options&, const std::string& value);
};
std::span<const CommandLineOption> CommandLineOptions();

// Every exit status the program gives, for --help and the manual page.
struct ExitStatus {
    std::string_view status, meaning;  // lines of the meaning start with '\n'
};
std::span<const ExitStatus> ExitStatuses();

// False with a one-line message on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// What --help prints: the options, then the exit statuses.
std::string Usage();

// The data folder: --data alone when given, else $SKYMENAGERIE_DATA, data/
// beside the executable, ../share/skymenagerie and ../share/games/skymenagerie
// from the executable's folder, and the share folder the build was configured
// to install into, in that order. A folder holds the data when it has dwm.pal.
struct DataSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;
};
DataSearch FindDataDir(const Options& o, const std::filesystem::path& exeDir);
// --save-dir, else $XDG_DATA_HOME/skymenagerie, else ~/.local/share/skymenagerie;
// on Windows %APPDATA%\skymenagerie (the roaming application data folder).
std::filesystem::path SaveDir(const Options& o);
// $XDG_CONFIG_HOME/skymenagerie, else ~/.config/skymenagerie; on Windows the
// save folder.
std::filesystem::path ConfigDir();
// --config, else $XDG_CONFIG_HOME/skymenagerie/skymenagerie.cfg, else
// ~/.config/skymenagerie/skymenagerie.cfg; on Windows
// %APPDATA%\skymenagerie\skymenagerie.cfg.
std::filesystem::path SettingsFile(const Options& o);

}  // namespace sky
