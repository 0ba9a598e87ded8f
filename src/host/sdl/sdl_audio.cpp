// The SDL machine's sound: one audio device whose callback mixes the kit.
#include <cstring>

#include "host/sdl/sdl_machine_impl.h"

namespace sky {

bool SdlMachine::OpenAudio() {
    if (!kit_) return true;  // nothing to play
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = kSdlAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &SdlMachine::AudioCallback;
        want.userdata = this;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (audio_) {
            audioRate_ = have.freq;
            SDL_PauseAudioDevice(audio_, 0);
            return true;
        }
    }
    return false;
}

void SdlMachine::AudioCallback(void* self, Uint8* stream, int len) {
    static_cast<SdlMachine*>(self)->MixAudio(reinterpret_cast<int16_t*>(stream), len / 2);
}

// Runs on the audio thread; the kit guards itself.
void SdlMachine::MixAudio(int16_t* out, int frames) {
    std::memset(out, 0, static_cast<size_t>(frames) * 2);
    stream_.Mix(*kit_, out, frames, audioRate_);
}

}  // namespace sky
