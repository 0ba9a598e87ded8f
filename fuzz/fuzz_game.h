// What the fuzz targets share: a game on the headless machine whose data and
// save folders are one scratch folder of this process, and a way to put the
// input there under the name the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "host/headless/headless_machine.h"
#include "sound/kit.h"
#include "state/game.h"

namespace sky::fuzz {

inline std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("skyfuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void PutFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(ScratchDir() / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A fresh machine and game for one input, in the VGA mode, quiet.
struct FuzzGame {
    explicit FuzzGame(bool sound = false) : machine(Config(), sound ? CreateSoundKit(true) : nullptr), g(machine) {
        g.gfx.VideoMode = kModeVga;
    }
    static MachineConfig Config() {
        MachineConfig c;
        c.dataDir = c.saveDir = c.shotsDir = ScratchDir();
        return c;
    }
    HeadlessMachine machine;
    Game g;
};

}  // namespace sky::fuzz
