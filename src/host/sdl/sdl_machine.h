// The windowed machine over SDL2. This header does not include SDL.
#pragma once

#include <cstdint>
#include <memory>

#include "host/machine_base.h"

namespace sky {

// Opens the audio device and the joystick at once; the window is made when
// the game enters a video mode.
std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit);

// How many pictures an SDL machine has drawn into its window (0 for any other
// machine): what a still screen must not add to.
uint64_t SdlPicturesDrawn(const MachineBase& machine);

}  // namespace sky
