// The program's sound layer state: device flags, the player's switches, what plays.
#pragma once

#include <cstdint>

namespace sky {

struct SoundState {
    uint8_t EffectsAvailable = 0;
    uint8_t MusicAvailable = 0;
    uint8_t EffectsOn = 0xFF;
    uint8_t MusicOn = 0xFF;
    uint16_t CurrentEffect = 0;
    uint16_t EffectRepeat = 0;
    uint16_t BackgroundEffect = 0;
    uint16_t CurrentSong = 0;
    uint16_t SongRepeat = 0;
    uint8_t EffectLoaded = 0;
    uint8_t SongLoaded = 0;
};

}  // namespace sky
