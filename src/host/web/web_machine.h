// The machine in a web page, on the browser's own interfaces: a canvas, the
// keyboard, the mouse with pointer lock, the Gamepad API, WebAudio and the
// browser's clock. Its browser side is web/skyweb.js. The game's waits yield
// to the browser (Asyncify), so the game code keeps its shape.
#pragma once

#include <memory>

#include "host/machine_base.h"

namespace sky {

// With `virtualClock` the clock moves one tick each time the game idles, as
// on the headless machine, and the sound is mixed on that clock without being
// heard: a script then gives the same frames in the page as headless.
std::unique_ptr<MachineBase> CreateWebMachine(const MachineConfig& config, const SoundKitMaker& makeKit,
                                              bool virtualClock);

}  // namespace sky
