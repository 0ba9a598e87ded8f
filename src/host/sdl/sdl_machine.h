// The windowed machine over SDL2. This header does not include SDL.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "host/machine_base.h"

namespace sky {

// Opens the audio device and the joystick at once; the window is made when
// the game enters a video mode.
std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit);

// Adds the game pad mappings of the file (SDL's format; a missing file is no
// mappings) and then those of $SDL_GAMECONTROLLERCONFIG, which win.
void LoadPadMappings(const std::filesystem::path& file, std::FILE* err);

// How many pictures an SDL machine has drawn into its window (0 for any other
// machine): what a still screen must not add to.
uint64_t SdlPicturesDrawn(const MachineBase& machine);

}  // namespace sky
