// skytool: the format tool for players and modders. Each command registers
// itself with a name and a usage line; main dispatches on the first argument.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace skytool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    Command(const char* name, const char* usage, CommandFn fn);
};

// Prints "skytool: <message>" to stderr and returns 1 (for `return Fail(...)`).
int Fail(const std::string& message);

// The game palette as 8-bit RGB (256 x 3), from --palette, dwm.pal beside
// `near`, the data folder beside the executable, or $SKYMENAGERIE_DATA.
bool LoadPaletteRgb(const std::filesystem::path& near, std::vector<uint8_t>& rgb);

bool ReadWhole(const std::filesystem::path& p, std::vector<uint8_t>& out);

}  // namespace skytool
