// An audio device's stream fed by the sound kit, at the pace of the stream itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/soundkit.h"

namespace sky {

// An audio device's stream fed by the kit: the samples mixed in, and the
// speaker stepped at every 55 ms DOS tick of the stream's own time.
class KitStream {
public:
    // Adds `frames` samples at `rate` Hz into out.
    void Mix(SoundKit& kit, int16_t* out, int frames, int rate);

private:
    uint64_t samples_ = 0, ticks_ = 0;
};

// Makes the kit a machine plays. A machine whose audio device cannot be opened
// asks for one without an output device, which the game hears as no card.
using SoundKitMaker = std::function<std::unique_ptr<SoundKit>(bool outputDevice)>;

}  // namespace sky
