// The environment the game reads and the command line together: the input
// split at NUL bytes, its first five pieces the values of SKYMENAGERIE_DATA,
// XDG_DATA_HOME, XDG_CONFIG_HOME, HOME and SDL_GAMECONTROLLERCONFIG (an empty
// piece unsets it), the rest the arguments. The folders the game would use
// are worked out from them, and the game pad mappings read from the last
// variable.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/sdl/sdl_machine.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    static const char* const kVariables[] = {"SKYMENAGERIE_DATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME",
                                             "SDL_GAMECONTROLLERCONFIG"};
    std::vector<std::string> pieces{""};
    for (size_t i = 0; i < size && pieces.size() < 64; ++i) {
        if (data[i] == 0) pieces.emplace_back();
        else pieces.back() += char(data[i]);
    }
    std::vector<std::string> args{"skymenagerie"};
    // Every variable is set or unset for each input, so that none carries over.
    pieces.resize(std::max(pieces.size(), std::size(kVariables)));
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i < std::size(kVariables))
            pieces[i].empty() ? ::unsetenv(kVariables[i]) : ::setenv(kVariables[i], pieces[i].c_str(), 1);
        else args.push_back(pieces[i]);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Options o;
    std::string error;
    if (ParseOptions(int(args.size()), argv.data(), o, error)) {
        FindDataDir(o, "/nonexistent");
        SaveDir(o);
        ConfigDir();
        SettingsFile(o);
    }
    LoadPadMappings({}, quiet);
    return 0;
}
