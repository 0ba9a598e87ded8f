// A song text compiled as the kit compiles it (counted first, then written
// into exactly that room), then played tick by tick.
#include <vector>

#include "sound/song.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SongCompilerState counting;
    const int32_t need = CompileSong(counting, data, size, nullptr, 0);
    if (need <= 0) return 0;
    std::vector<uint8_t> steps(static_cast<size_t>(need));
    SongCompilerState st;
    const int32_t made = CompileSong(st, data, size, steps.data(), steps.size());
    if (made <= 0) return 0;
    SongPlayer player;
    player.Start(steps.data(), uint32_t(made), 2);
    for (int i = 0; i < 20000 && player.Playing(); ++i) {
        player.Tick();
        player.Frequency();
        if (i == 100) player.Restart();
    }
    return 0;
}
