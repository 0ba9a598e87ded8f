// A small synthesiser for the sound effects: deterministic noise,
// oscillators, envelopes and filters on float buffers at the effects' rate,
// and the conversion to 8-bit unsigned samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mk::snd {

// The effects' time constant and the rate it gives: 1,000,000 / (256 - 165).
constexpr uint8_t kTimeConstant = 165;
constexpr double kRate = 1000000.0 / (256 - kTimeConstant);
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// A fixed-seed generator: the same effect always gets the same bytes. Take at
// most one number per argument list or expression (name the others first):
// C++ leaves the order of operands open, so compilers would differ.
class Random {
public:
    explicit Random(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Uniform() { return (Next() >> 8) / 16777216.0; }     // 0..1
    double Between(double a, double b) { return a + (b - a) * Uniform(); }
    float Noise() { return static_cast<float>(Uniform() * 2 - 1); }  // -1..1

private:
    uint32_t s_;
};

// Second-order filter (the usual biquad forms).
class Biquad {
public:
    static Biquad LowPass(double f, double q = 0.707) { return Make(f, q, 0); }
    static Biquad HighPass(double f, double q = 0.707) { return Make(f, q, 1); }
    static Biquad BandPass(double f, double q) { return Make(f, q, 2); }
    // Retunes keeping the state (for sweeps).
    void Tune(double f, double q, int type) { *this = Make(f, q, type, z1_, z2_); }
    float operator()(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    static Biquad Make(double f, double q, int type, double z1 = 0, double z2 = 0) {
        f = std::clamp(f, 10.0, kRate * 0.45);
        double w = 2 * kPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
        Biquad b;
        double a0 = 1 + a;
        if (type == 0) b.b0_ = b.b2_ = (1 - c) / 2 / a0, b.b1_ = (1 - c) / a0;
        else if (type == 1) b.b0_ = b.b2_ = (1 + c) / 2 / a0, b.b1_ = -(1 + c) / a0;
        else b.b0_ = a / a0, b.b1_ = 0, b.b2_ = -a / a0;
        b.a1_ = -2 * c / a0;
        b.a2_ = (1 - a) / a0;
        b.z1_ = z1;
        b.z2_ = z2;
        return b;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Phase accumulator for oscillators whose frequency moves.
struct Phase {
    double p = 0;  // in periods
    double Step(double hz) {
        double now = p;
        p += hz / kRate;
        p -= std::floor(p);
        return now;
    }
};
inline float Sine(double phase) { return static_cast<float>(std::sin(2 * kPi * phase)); }
inline float Saw(double phase) { return static_cast<float>(2 * phase - 1); }

// Attack-decay envelope: rises over `attack` seconds, then decays
// exponentially with the time constant `decay`; t in seconds from its start.
inline float Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

// Adds `src` into `dst` from sample `at`, times `gain`.
inline void MixInto(Buffer& dst, const Buffer& src, int at, float gain = 1) {
    for (size_t i = 0; i < src.size(); ++i) {
        int j = at + static_cast<int>(i);
        if (j >= 0 && j < static_cast<int>(dst.size())) dst[j] += src[i] * gain;
    }
}

// Scales so that the loudest sample reaches `peak`.
inline void Normalise(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : b) x *= peak / m;
}

// Short fades at both ends so that a one-shot effect starts and stops
// without a click.
inline void FadeEnds(Buffer& b, double in = 0.003, double out = 0.02) {
    int ni = std::min<int>(Samples(in), static_cast<int>(b.size()));
    int no = std::min<int>(Samples(out), static_cast<int>(b.size()));
    for (int i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
    for (int i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

// A seamless loop of `length` samples from a rendering of length + fade:
// the head is cross-faded (equal power) with what followed the end.
inline Buffer MakeLoop(const Buffer& raw, int length, int fade) {
    Buffer out(raw.begin(), raw.begin() + length);
    for (int i = 0; i < fade; ++i) {
        double w = static_cast<double>(i) / fade;
        out[i] = static_cast<float>(raw[i] * std::sin(w * kPi / 2) + raw[length + i] * std::cos(w * kPi / 2));
    }
    return out;
}

// 8-bit unsigned samples, with a little fixed-seed dither.
inline std::vector<uint8_t> ToUnsigned8(const Buffer& b, uint32_t seed) {
    Random r(seed);
    std::vector<uint8_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double u = r.Uniform();
        double d = (u - r.Uniform()) * 0.5;
        double v = 128 + std::clamp(b[i], -1.0f, 1.0f) * 127.0 + d;
        out[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    return out;
}

}  // namespace mk::snd
