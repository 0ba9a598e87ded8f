// The sound kit of our own, on the mixer's two voices.
#pragma once

#include <memory>

#include "platform/soundkit.h"

namespace sky {

// Without an output device, card detection and every device open fail, so the
// game runs silently as with /N.
std::unique_ptr<SoundKit> CreateSoundKit(bool outputDevice = true);

}  // namespace sky
