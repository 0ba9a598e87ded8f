// Effect and speaker voices.
#include "sound/mixer.h"

#include <cmath>

namespace sky {

namespace {

constexpr int kEffectGain = 160;     // 8-bit sample steps to 16-bit output
constexpr double kSpeakerLevel = 5000;

}  // namespace

bool EffectVoice::Start(const uint8_t* member, uint32_t size, uint16_t repeat) {
    reader_.Start(member, size);
    forever_ = repeat == 0;
    repeatLeft_ = repeat;
    playedSample_ = false;
    phase_ = 0;
    ending_ = false;
    active_ = Fetch(s0_);
    if (active_ && !Fetch(s1_)) {
        ending_ = true;  // a single sample: still heard
        s1_ = s0_;
    }
    return active_;
}

// The next sample; at the end of a play the repeats apply. False when the
// sound has ended.
bool EffectVoice::Fetch(uint8_t& s) {
    if (reader_.Next(s)) {
        playedSample_ = true;
        return true;
    }
    if (!forever_ && --repeatLeft_ == 0) return false;
    if (!playedSample_) return false;
    reader_.Rewind();
    playedSample_ = false;
    if (!reader_.Next(s)) return false;
    playedSample_ = true;
    return true;
}

void EffectVoice::Mix(int16_t* out, int frames, int rate, int volume) {
    if (rate <= 0) return;
    const uint32_t devRate = static_cast<uint32_t>(rate);
    for (int i = 0; i < frames && active_; ++i) {
        int v = s0_ + (static_cast<int>(s1_) - s0_) * static_cast<int>(phase_) / rate;
        out[i] = AddSample(out[i], (v - 128) * kEffectGain * volume / 100);
        phase_ += reader_.Rate();
        while (phase_ >= devRate) {
            phase_ -= devRate;
            if (ending_) {
                active_ = false;
                break;
            }
            s0_ = s1_;
            if (!Fetch(s1_)) {
                ending_ = true;  // the last sample is still to be heard
                s1_ = s0_;
            }
        }
    }
}

// A square wave, each output sample the average of the wave over its own
// interval, so that high notes do not alias into noise.
void SpeakerVoice::Mix(int16_t* out, int frames, int rate, uint16_t frequency, int volume) {
    if (frequency == 0 || rate <= 0) return;
    const double level = kSpeakerLevel * volume / 100;
    double step = static_cast<double>(frequency) / rate;
    if (step >= 0.5) return;  // above what the device can carry
    // Integral of the square wave (+1 then -1 over a period) from 0 to x.
    auto integral = [](double x) {
        double r = x - std::floor(x);
        return r < 0.5 ? r : 1.0 - r;
    };
    for (int i = 0; i < frames; ++i) {
        double next = phase_ + step;
        double avg = (integral(next) - integral(phase_)) / step;
        out[i] = AddSample(out[i], static_cast<int>(std::lround(avg * level)));
        phase_ = next - std::floor(next);
    }
}

}  // namespace sky
