// The program from its command line to its exit status: options, folders, the
// machine, then the game from its start-up to its shutdown.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include "host/kit_stream.h"
#include "host/machine_base.h"

namespace sky {

// Builds the windowed machine; null means the SDL backend is not linked in.
using MachineFactory = std::function<std::unique_ptr<MachineBase>(const MachineConfig&, const SoundKitMaker&)>;

// The whole program: options, folders, the machine, then the game from its
// start-up to its shutdown. Returns the exit status. Without a factory (or
// with --headless) it runs on the headless machine.
int RunMain(int argc, char** argv, const MachineFactory& windowed, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace sky
