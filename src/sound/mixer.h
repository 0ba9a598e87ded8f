// The kit's two voices: the digitised effect (VOC samples resampled to the
// device rate) and the speaker (a square wave at the song's current step).
// Not locked: the kit holds its mutex around every call.
#pragma once

#include <cstdint>

#include "sound/song.h"
#include "sound/voc.h"

namespace sky {

class EffectVoice {
public:
    // repeat: 0 = until stopped, n = n plays. False when the member has no
    // sample to play.
    bool Start(const uint8_t* member, uint32_t size, uint16_t repeat);
    void Stop() { active_ = false; }
    bool Active() const { return active_; }
    uint32_t BytesAhead() const { return reader_.BytesAhead(); }
    // Adds `frames` samples at `rate` Hz and `volume` percent; the voice ends
    // itself after its plays.
    void Mix(int16_t* out, int frames, int rate, int volume = 100);

private:
    bool Fetch(uint8_t& s);

    VocReader reader_;
    bool active_ = false;
    bool forever_ = false;
    uint16_t repeatLeft_ = 0;
    bool ending_ = false;        // s0_ is the last sample of the sound
    bool playedSample_ = false;  // in this play: a play without one is not repeated
    uint8_t s0_ = 128, s1_ = 128;  // the sample sounding and the next
    uint32_t phase_ = 0;         // position between them, in device-rate units
};

class SpeakerVoice {
public:
    // Adds a square wave at `frequency` (0 = silent) and `volume` percent.
    void Mix(int16_t* out, int frames, int rate, uint16_t frequency, int volume = 100);

private:
    double phase_ = 0;  // in periods
};

// out + v, held inside the 16-bit range.
inline int16_t AddSample(int16_t out, int v) {
    v += out;
    return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

}  // namespace sky
