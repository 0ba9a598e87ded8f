// The port's command line, where the data and the career files live, and the
// run of the whole program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
    bool headless = false, mouse = true;
    bool help = false, version = false;
};

// False with a one-line message on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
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
