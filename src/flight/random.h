// The program's one random-number generator.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace sky {

// Steps RandomSeed: add 37448, rotate right by 3 within 16 bits; returns it.
inline uint16_t NextRandom(Game& g) {
    uint16_t s = uint16_t(g.shell.RandomSeed + 37448);
    s = uint16_t((s >> 3) | (s << 13));
    g.shell.RandomSeed = s;
    return s;
}

}  // namespace sky
