// skytool: the format tool for players and modders. Each command registers
// itself with a name and a usage line; main dispatches on the first argument.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/rle.h"
#include "platform/files.h"

namespace skytool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    Command(const char* name, const char* usage, CommandFn fn);
};

// Prints "skytool: <message>" to stderr and returns 1 (for `return Fail(...)`).
int Fail(const std::string& message);

// The game palette as 8-bit RGB (256 x 3), from --palette, else dwm.pal
// beside `near`, else in the game's data folder as the game finds it
// ($SKYMENAGERIE_DATA, data/ beside the executable, the installed share folder).
bool LoadPaletteRgb(const std::filesystem::path& near, std::vector<uint8_t>& rgb);

bool ReadWhole(const std::filesystem::path& p, std::vector<uint8_t>& out);

// An argument (UTF-8 text) as a path; the paths' text for messages.
inline std::filesystem::path Path(const std::string& text) { return sky::PathFromText(text); }
using sky::PathText;

// ---- pictures of the image commands (picture.cpp) ----

// An 8-bit RGB picture, w x h x 3 bytes; drawing outside it is dropped.
struct RgbPicture {
    int w, h;
    std::vector<uint8_t> px;
    RgbPicture(int w, int h, const uint8_t* fill);
    void Put(int x, int y, const uint8_t* c);
    void Box(int x0, int y0, int bw, int bh, const uint8_t* c);
};

// Text in the game's font at 8 pixels a character, each pixel drawn as a
// `scale` x `scale` square.
void Label(RgbPicture& out, int x, int y, const std::string& text, const uint8_t* colour, int scale = 1);

// "image N does not decode inside the file".
std::string NotDecoded(int i);
// The first n images of a bank; false, with NotDecoded in `err`, at the first
// that does not decode inside it.
bool DecodeImages(const std::vector<uint8_t>& bank, int n, std::vector<sky::DecodedImage>& ims, std::string& err);

// Takes a leading "--scale N" off `args`: N clamped to 1..max, else `fallback`.
int TakeScale(std::vector<std::string>& args, int fallback, int max);

}  // namespace skytool
