// The synthesised sound effects, one function each, as float samples at
// snd::kRate (loops are already seamless).
#pragma once

#include "sound_synth.h"

namespace mk::snd {

Buffer EngineStart();
Buffer EngineRun();
Buffer EngineStop();
Buffer MachineGun();
Buffer Crash();
Buffer DiveWhistle();
Buffer Blast();
Buffer Hits();
Buffer Anvil();
Buffer Pop();
Buffer Farm();
Buffer Pigs();
Buffer Battle();
Buffer Cheer();
Buffer Poink();
Buffer Birds();

}  // namespace mk::snd
