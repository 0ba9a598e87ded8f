// The windowed machine over SDL2. This header does not include SDL.
#pragma once

#include <memory>

#include "platform/machine_base.h"

namespace sky {

// Opens the audio device and the joystick at once; the window is made when
// the game enters a video mode.
std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit);

}  // namespace sky
