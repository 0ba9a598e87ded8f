// Waiting for the current effect to end, or for a key.
#include "input/input.h"
#include "sound/sound.h"

namespace sky {

void WaitEffectOrKey(Game& g) {
    if (!g.sound.EffectsAvailable) return;
    for (;;) {
        if (ReadKey(g).code != 0) return;
        if (EffectPlaying(g) < 1) return;
        g.machine.Idle();
    }
}

}  // namespace sky
