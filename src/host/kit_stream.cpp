// An audio device's stream, fed by the kit at the pace of the stream itself.
#include "host/kit_stream.h"

#include <algorithm>

#include "host/dos_clock.h"

namespace sky {

void KitStream::Mix(SoundKit& kit, int16_t* out, int frames, int rate) {
    while (frames > 0) {
        const uint64_t nextTick = (ticks_ + 1) * static_cast<uint64_t>(rate) * 86400 / kTicksPerDay;
        const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), nextTick - samples_));
        kit.Mix(out, n, rate);
        out += n;
        frames -= n;
        samples_ += static_cast<uint64_t>(n);
        if (samples_ == nextTick) {
            ++ticks_;
            kit.Tick();
        }
    }
}

}  // namespace sky
