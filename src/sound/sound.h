// The program's layer over the sound kit: two channels, the effect and song
// tables, the player's switches.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace sky {

void DetectEffectsDevice(Game& g);
void OpenEffectsDevice(Game& g);
void CloseEffectsDevice(Game& g);
void OpenMusicDevice(Game& g);
void CloseMusicDevice(Game& g);
void OpenSoundLibrary(Game& g);
void CloseSoundLibrary(Game& g);

void PlayEffect(Game& g, int n);
void StopEffect(Game& g);
int16_t EffectPlaying(Game& g);
void PauseEffects(Game& g);
void ResumeEffects(Game& g);

void PlaySong(Game& g, int n);
void StopSong(Game& g);
void PauseMusic(Game& g);
void ResumeMusic(Game& g);
void StartFlightMusic(Game& g);

}  // namespace sky
