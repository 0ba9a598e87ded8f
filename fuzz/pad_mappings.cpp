// The game pad mapping file (gamecontrollerdb.txt in the settings folder),
// read as the windowed machine reads it.
#include <cstdio>

#include "fuzz_game.h"
#include "host/sdl/sdl_machine.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    fuzz::PutFile("gamecontrollerdb.txt", data, size);
    LoadPadMappings(fuzz::ScratchDir() / "gamecontrollerdb.txt", quiet);
    return 0;
}
