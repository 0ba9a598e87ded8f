// The game pad mapping file (gamecontrollerdb.txt in the settings folder):
// whatever its reader takes, every line it hands on to SDL is one line of the
// file, without a NUL, within the length limit; and the file is then loaded as
// the windowed machine loads it, SDL included.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_game.h"
#include "host/sdl/sdl_machine.h"
#include "host/window_input.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const PadMappingLine& l : ParsePadMappings(bytes, "fuzz", "Linux", quiet)) {
        if (l.text.empty() || l.text.size() > kPadMappingMaxChars || l.text.find('\0') != std::string::npos ||
            l.text.find('\n') != std::string::npos || bytes.find(l.text) == std::string_view::npos || l.line < 1)
            std::abort();
    }
    fuzz::PutFile("gamecontrollerdb.txt", data, size);
    LoadPadMappings(fuzz::ScratchDir() / "gamecontrollerdb.txt", quiet);
    return 0;
}
