// The synthesised effects: the rotary engine, guns, blasts, crashes, a dive
// whistle, the anvil, the farmyard and its pigs, the battle far off, a
// cheering crowd, a comic spring and birdsong.
#include "sound_effects.h"

#include <functional>

namespace mk::snd {

namespace {

// ---- building blocks -------------------------------------------------------

// A burst of filtered noise: `f` the band's centre, decaying with `decay`.
Buffer NoiseBurst(Random& r, double seconds, double f, double q, double attack, double decay) {
    Buffer b(Samples(seconds));
    Biquad bp = Biquad::BandPass(f, q);
    for (size_t i = 0; i < b.size(); ++i) b[i] = bp(r.Noise()) * Env(i / kRate, attack, decay);
    return b;
}

// A struck metal object: inharmonic partials, each with its own decay.
struct Partial {
    double ratio, level, decay;
};
Buffer Ring(double f0, const std::vector<Partial>& partials, double seconds, double detune = 0) {
    Buffer b(Samples(seconds));
    for (const Partial& p : partials) {
        for (int pair = 0; pair < (detune > 0 ? 2 : 1); ++pair) {
            double f = f0 * p.ratio * (1 + (pair ? detune : 0));
            if (f > kRate * 0.45) continue;  // past what the rate can carry
            for (size_t i = 0; i < b.size(); ++i) {
                double t = i / kRate;
                b[i] += static_cast<float>(p.level * std::sin(2 * kPi * f * t) * std::exp(-t / p.decay));
            }
        }
    }
    return b;
}

// A low thump: a sine gliding down from f1 to f2.
Buffer Thump(double seconds, double f1, double f2, double decay) {
    Buffer b(Samples(seconds));
    Phase ph;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double f = f2 + (f1 - f2) * std::exp(-t / (seconds * 0.3));
        b[i] = Sine(ph.Step(f)) * Env(t, 0.002, decay);
    }
    return b;
}

// A voiced sound: a pulse train at pitch(t) through formant filters, with
// amplitude amp(t). Used for clucks, moos, oinks and the crowd.
struct Formant {
    double f, q, level;
};
Buffer Voice(double seconds, const std::function<double(double)>& pitch,
             const std::function<double(double)>& amp, const std::vector<Formant>& formants,
             double breath, Random& r) {
    Buffer b(Samples(seconds));
    std::vector<Biquad> filters;
    for (const Formant& f : formants) filters.push_back(Biquad::BandPass(f.f, f.q));
    Phase ph;
    double prev = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double p = ph.Step(pitch(t));
        // A glottal-like pulse: a steep saw, differentiated a little.
        double src = (p < prev ? 1.0 : 0.0) * 1.5 + Saw(p) * 0.3 + r.Noise() * breath;
        prev = p;
        double y = 0;
        for (size_t k = 0; k < filters.size(); ++k) y += filters[k](static_cast<float>(src)) * formants[k].level;
        b[i] = static_cast<float>(y * amp(t));
    }
    return b;
}

// ---- the engine ------------------------------------------------------------

// A nine-cylinder rotary: 4.5 firings a revolution, each a crack of exhaust
// and a thump; the two-bladed propeller beats at twice the revolutions.
// revs(t) in revolutions a second; fires(i, t) whether firing i happens.
struct EngineSpec {
    double seconds;
    std::function<double(double)> revs;
    std::function<bool(int, double)> fires;
    uint32_t seed;
    int period = 0;  // firings after which the sound repeats exactly (0: never)
};

Buffer Engine(const EngineSpec& e) {
    Buffer b(Samples(e.seconds));
    // Firings.
    double angle = 0;  // firings so far, fractional
    int firing = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        angle += e.revs(t) * 4.5 / kRate;
        if (angle < firing + 1) continue;
        ++firing;
        if (!e.fires(firing, t)) continue;
        int key = e.period ? firing % e.period : firing;
        Random r(e.seed * 7919 + key);
        double level = 0.75 + 0.25 * r.Uniform() - 0.12 * (key % 9 == 4);
        Buffer crack = NoiseBurst(r, 0.03, 900 + 300 * r.Uniform(), 0.9, 0.0008, 0.006);
        Buffer body = NoiseBurst(r, 0.05, 260, 1.2, 0.001, 0.012);
        Buffer thump = Thump(0.05, 140, 80, 0.014);
        MixInto(b, crack, static_cast<int>(i), static_cast<float>(0.9 * level));
        MixInto(b, body, static_cast<int>(i), static_cast<float>(1.3 * level));
        MixInto(b, thump, static_cast<int>(i), static_cast<float>(0.55 * level));
    }
    // The propeller: air noise beating at the blade rate, and its hum.
    Random r(e.seed);
    Biquad air = Biquad::LowPass(500);
    Phase blade;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double rate = 2 * e.revs(t);
        double p = blade.Step(rate);
        double speed = std::min(1.0, e.revs(t) / 19.0);
        double beat = 0.5 + 0.5 * std::cos(2 * kPi * p);
        b[i] += static_cast<float>(speed * (air(r.Noise()) * (0.15 + 0.5 * beat * beat) * 0.9 +
                                            0.12 * Sine(p) + 0.06 * Sine(std::fmod(2 * p, 1.0))));
    }
    Biquad tone = Biquad::LowPass(2600);
    for (float& x : b) x = tone(x);
    return b;
}

constexpr double kRunRevs = 19.0;  // 1140 rpm: 85.5 firings a second

}  // namespace

Buffer EngineStart() {
    // Two coughs, a backfire, then it catches and runs up to speed.
    const double coughs[] = {0.12, 0.50, 0.74};
    EngineSpec e;
    e.seconds = 2.3;
    e.seed = 11;
    e.revs = [](double t) {
        if (t < 0.95) return 4.0;
        double u = std::min(1.0, (t - 0.95) / 0.9);
        return 4.0 + (kRunRevs - 4.0) * (1 - (1 - u) * (1 - u));
    };
    e.fires = [](int i, double t) {
        if (t < 0.95) return false;
        Random r(i * 31 + 5);
        double misfire = std::max(0.0, 0.55 - (t - 0.95) * 0.5);
        return r.Uniform() >= misfire;
    };
    Buffer b = Engine(e);
    Random r(12);
    for (double c : coughs) {
        Buffer cough = NoiseBurst(r, 0.25, 330, 0.8, 0.004, 0.05);
        MixInto(b, cough, Samples(c), 1.6f);
        MixInto(b, Thump(0.2, 120, 50, 0.06), Samples(c), 0.9f);
    }
    // The backfire: a sharp bang with a ring of the cowling.
    MixInto(b, NoiseBurst(r, 0.3, 1200, 0.5, 0.0005, 0.03), Samples(0.86), 2.4f);
    MixInto(b, Ring(310, {{1, 0.5, 0.08}, {2.7, 0.3, 0.05}}, 0.3), Samples(0.86), 0.5f);
    Normalise(b, 0.9f);
    FadeEnds(b, 0.003, 0.002);
    return b;
}

Buffer EngineRun() {
    // Two seconds hold exactly 171 firings and 76 propeller beats, and every
    // firing's noise repeats with that period, so the loop closes cleanly.
    EngineSpec e;
    e.seconds = 2.15;
    e.seed = 21;
    e.period = 171;
    e.revs = [](double) { return kRunRevs; };
    e.fires = [](int, double) { return true; };
    Buffer raw = Engine(e);
    Buffer b = MakeLoop(raw, Samples(2.0), Samples(0.1));
    Normalise(b, 0.8f);
    return b;
}

Buffer EngineStop() {
    // The revolutions fall away with misfires, one last backfire, and the
    // propeller windmills to a stop.
    EngineSpec e;
    e.seconds = 2.2;
    e.seed = 31;
    e.revs = [](double t) { return kRunRevs * std::exp(-t / 0.55) + (t < 1.9 ? 0.4 : 0.0); };
    e.fires = [](int i, double t) {
        Random r(i * 17 + 3);
        return t < 1.1 && r.Uniform() > t * 0.6;
    };
    Buffer b = Engine(e);
    Random r(32);
    MixInto(b, NoiseBurst(r, 0.3, 900, 0.6, 0.0005, 0.035), Samples(1.15), 1.8f);
    MixInto(b, Thump(0.2, 110, 50, 0.05), Samples(1.15), 0.7f);
    Normalise(b, 0.85f);
    FadeEnds(b, 0.002, 0.2);
    return b;
}

Buffer MachineGun() {
    // A burst of eight rounds from a Vickers: crack, body, thump, and the
    // clack of the mechanism between rounds.
    Buffer b(Samples(1.0));
    Random r(41);
    for (int k = 0; k < 8; ++k) {
        int at = Samples(k / 9.5 + r.Between(0, 0.006));
        float level = static_cast<float>(0.85 + 0.15 * r.Uniform());
        MixInto(b, NoiseBurst(r, 0.05, 2600, 0.7, 0.0003, 0.005), at, 1.6f * level);
        MixInto(b, NoiseBurst(r, 0.12, 700, 0.8, 0.0005, 0.025), at, 1.4f * level);
        MixInto(b, Thump(0.08, 180, 70, 0.02), at, 0.8f * level);
        MixInto(b, NoiseBurst(r, 0.02, 3400, 6, 0.0003, 0.003), at + Samples(0.045), 0.5f);
    }
    Normalise(b, 0.95f);
    FadeEnds(b, 0.001, 0.05);
    return b;
}

Buffer Crash() {
    // The impact, splintering struts, metal clattering down, and a hubcap
    // wobbling to rest.
    Buffer b(Samples(2.6));
    Random r(51);
    // Impact: noise whose band closes down, and a deep boom.
    {
        Buffer imp(Samples(1.4));
        Biquad lp = Biquad::LowPass(3500);
        for (size_t i = 0; i < imp.size(); ++i) {
            double t = i / kRate;
            lp.Tune(3500 * std::exp(-t / 0.25) + 200, 0.9, 0);
            imp[i] = lp(r.Noise()) * Env(t, 0.002, 0.22);
        }
        MixInto(b, imp, 0, 1.6f);
        MixInto(b, Thump(0.8, 90, 38, 0.25), 0, 1.1f);
    }
    // Wood cracking: short bright bursts, thinning out.
    for (int k = 0; k < 40; ++k) {
        double t = 0.02 + 1.1 * std::pow(r.Uniform(), 2);
        MixInto(b, NoiseBurst(r, 0.03, r.Between(1500, 3500), 2, 0.0003, 0.004), Samples(t),
                static_cast<float>(0.6 * (1.2 - t)));
    }
    // Metal clatter.
    for (int k = 0; k < 18; ++k) {
        double t = 0.1 + 1.5 * std::pow(r.Uniform(), 1.5);
        double f = r.Between(700, 2600);
        Buffer ping = Ring(f, {{1, 1, 0.06}, {2.41, 0.6, 0.04}, {3.9, 0.4, 0.03}}, 0.25);
        MixInto(b, ping, Samples(t), static_cast<float>(0.35 * (1.7 - t)));
    }
    // The hubcap: rings that come faster and softer as it settles.
    double t = 1.75;
    for (int k = 0; k < 10 && t < 2.5; ++k) {
        double gap = 0.16 * std::pow(0.78, k);
        MixInto(b, Ring(1320, {{1, 1, 0.05}, {2.1, 0.5, 0.03}}, 0.15), Samples(t),
                static_cast<float>(0.35 * std::pow(0.85, k)));
        t += gap;
    }
    Normalise(b, 0.95f);
    FadeEnds(b, 0.001, 0.05);
    return b;
}

Buffer DiveWhistle() {
    // The wind screaming in the wires: a whistle with a slow waver over a
    // roar of air and the engine racing. Starts at full cry, as the flight
    // starts it again and again while the aircraft falls.
    const double seconds = 1.6, fade = 0.1;
    Buffer raw(Samples(seconds + fade));
    Random r(61);
    Biquad band = Biquad::BandPass(1400, 8), roar = Biquad::LowPass(700);
    Phase whistle, whistle2;
    for (size_t i = 0; i < raw.size(); ++i) {
        double t = i / kRate;
        // The waver repeats four times in the loop's 1.6 seconds.
        double f = 1400 + 60 * std::sin(2 * kPi * 2.5 * t);
        double hiss = band(r.Noise());
        double rush = roar(r.Noise());
        raw[i] = static_cast<float>(0.55 * Sine(whistle.Step(f)) + 0.18 * Sine(whistle2.Step(f * 1.5)) +
                                    1.2 * hiss + 0.35 * rush);
    }
    EngineSpec e;
    e.seconds = seconds + fade;
    e.seed = 62;
    e.period = 0;
    e.revs = [](double) { return 26.25; };  // 1575 rpm: 189 firings in 1.6 s
    e.fires = [](int, double) { return true; };
    MixInto(raw, Engine(e), 0, 0.35f);
    Buffer b = MakeLoop(raw, Samples(seconds), Samples(fade));
    Normalise(b, 0.8f);
    for (int i = 0; i < Samples(0.004); ++i) b[i] *= static_cast<float>(i) / Samples(0.004);
    return b;
}

Buffer Blast() {
    // A bomb: the crack, the boom, the rumble and falling earth.
    Buffer b(Samples(1.7));
    Random r(71);
    Biquad lp = Biquad::LowPass(4000), rumble = Biquad::LowPass(160);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        lp.Tune(200 + 3800 * std::exp(-t / 0.12), 0.8, 0);
        double crack = lp(r.Noise());
        double boom = rumble(r.Noise());
        b[i] = static_cast<float>(crack * Env(t, 0.002, 0.3) * 1.4 + boom * Env(t, 0.03, 0.6) * 2.5);
    }
    MixInto(b, Thump(1.0, 75, 32, 0.3), 0, 1.2f);
    for (int k = 0; k < 30; ++k) {
        double t = 0.25 + 1.0 * r.Uniform();
        MixInto(b, NoiseBurst(r, 0.04, r.Between(600, 1800), 1.5, 0.001, 0.008), Samples(t),
                static_cast<float>(0.25 * (1.4 - t)));
    }
    Normalise(b, 0.97f);
    FadeEnds(b, 0.001, 0.1);
    return b;
}

Buffer Hits() {
    // Rounds through canvas and off the engine cowling: tak, tak-tink, tak.
    Buffer b(Samples(0.55));
    Random r(81);
    const double times[] = {0.0, 0.11, 0.19, 0.33};
    for (int k = 0; k < 4; ++k) {
        int at = Samples(times[k]);
        MixInto(b, NoiseBurst(r, 0.04, 2200, 1.2, 0.0002, 0.004), at, 1.4f);
        MixInto(b, NoiseBurst(r, 0.06, 420, 1.5, 0.0005, 0.018), at, 1.5f);
        if (k == 1 || k == 3) {
            double f = k == 1 ? 1850 : 2300;
            MixInto(b, Ring(f, {{1, 1, 0.05}, {1.57, 0.5, 0.035}, {2.21, 0.3, 0.025}}, 0.2), at, 0.45f);
        }
    }
    Normalise(b, 0.95f);
    FadeEnds(b, 0.001, 0.03);
    return b;
}

Buffer Anvil() {
    // CLANG: a heavy steel block struck hard, ringing with beats.
    Buffer b = Ring(440, {{1, 1, 0.9}, {2.32, 0.55, 0.6}, {4.25, 0.4, 0.35}, {6.63, 0.22, 0.2},
                          {9.38, 0.12, 0.12}},
                    2.0, 0.004);
    Random r(91);
    MixInto(b, NoiseBurst(r, 0.05, 2500, 0.7, 0.0002, 0.006), 0, 3.0f);
    MixInto(b, Thump(0.25, 160, 70, 0.06), 0, 1.4f);
    Normalise(b, 0.95f);
    FadeEnds(b, 0.001, 0.15);
    return b;
}

Buffer Pop() {
    // A balloon bursting: the bang and a short fizz of escaping gas.
    Buffer b(Samples(0.4));
    Random r(101);
    MixInto(b, NoiseBurst(r, 0.1, 1300, 0.5, 0.0003, 0.012), 0, 2.5f);
    Buffer plop(Samples(0.09));
    Phase ph;
    for (size_t i = 0; i < plop.size(); ++i) {
        double t = i / kRate;
        plop[i] = Sine(ph.Step(300 + 700 * std::exp(-t / 0.02))) * Env(t, 0.001, 0.03);
    }
    MixInto(b, plop, 0, 0.9f);
    Buffer fizz(Samples(0.3));
    Biquad hp = Biquad::HighPass(2500);
    for (size_t i = 0; i < fizz.size(); ++i) fizz[i] = hp(r.Noise()) * Env(i / kRate, 0.01, 0.08);
    MixInto(b, fizz, Samples(0.03), 0.35f);
    Normalise(b, 0.95f);
    FadeEnds(b, 0.0005, 0.05);
    return b;
}

namespace {

// Hens: "buk buk buk-BAAK".
void Cluck(Buffer& b, Random& r, double at, double pitch, double level, bool final) {
    double len = final ? 0.28 : 0.06;
    Buffer c = Voice(
        len, [&](double t) { return pitch * (final ? 1 + 0.4 * std::min(1.0, t / 0.05) : 1.0); },
        [&](double t) { return Env(t, 0.004, final ? 0.12 : 0.02); },
        {{1100, 5, 1.0}, {2500, 6, 0.6}}, 0.15, r);
    MixInto(b, c, Samples(at), static_cast<float>(level));
}

// One bird's phrase: `notes` quick chirps sweeping between f1 and f2.
void Chirps(Buffer& b, Random& r, double at, int notes, double f1, double f2, double noteLen,
            double gap, double level) {
    for (int n = 0; n < notes; ++n) {
        Buffer c(Samples(noteLen));
        Phase ph;
        double a = f1 * r.Between(0.95, 1.05), z = f2 * r.Between(0.95, 1.05);
        for (size_t i = 0; i < c.size(); ++i) {
            double u = i / static_cast<double>(c.size());
            double f = a + (z - a) * u + 120 * std::sin(2 * kPi * 60 * u * noteLen);
            c[i] = Sine(ph.Step(f)) * static_cast<float>(std::sin(kPi * u));
        }
        MixInto(b, c, Samples(at + n * (noteLen + gap)), static_cast<float>(level));
    }
}

// A loop of `seconds` from a scene rendered by `draw` into seconds + fade.
Buffer SceneLoop(double seconds, const std::function<void(Buffer&)>& draw, float peak) {
    const double fade = 0.15;
    Buffer raw(Samples(seconds + fade));
    draw(raw);
    Buffer b = MakeLoop(raw, Samples(seconds), Samples(fade));
    Normalise(b, peak);
    return b;
}

}  // namespace

Buffer Farm() {
    // A farmyard: hens about, a cow lowing over the hedge, a sparrow.
    return SceneLoop(2.6, [](Buffer& b) {
        Random r(111);
        double t = 0.05;
        for (int g = 0; g < 3; ++g) {
            double pitch = r.Between(380, 470);
            int n = 3 + static_cast<int>(r.Uniform() * 3);
            for (int k = 0; k < n; ++k) Cluck(b, r, t + k * 0.13, pitch, 0.8, false);
            Cluck(b, r, t + n * 0.13, pitch, 0.9, true);
            t += n * 0.13 + 0.45;
        }
        // The cow: "mmmOOOO" falling in pitch.
        Buffer moo = Voice(
            1.1, [](double t) { return 118 - 16 * t; },
            [](double t) { return std::min(1.0, t / 0.2) * std::min(1.0, (1.1 - t) / 0.25); },
            {{330, 4, 1.0}, {750, 5, 0.55}, {2300, 8, 0.12}}, 0.05, r);
        MixInto(b, moo, Samples(1.1), 1.3f);
        Chirps(b, r, 0.7, 4, 3600, 4200, 0.045, 0.03, 0.12);
        // A breath of wind in the straw.
        Biquad lp = Biquad::LowPass(600);
        for (float& x : b) x += lp(r.Noise()) * 0.05f;
    }, 0.85f);
}

Buffer Pigs() {
    // A pen full of pigs: oinks of three voices, and one indignant squeal.
    return SceneLoop(2.6, [](Buffer& b) {
        Random r(121);
        const struct {
            double at, pitch, len;
        } oinks[] = {{0.0, 105, 0.22}, {0.35, 140, 0.18}, {0.58, 110, 0.2}, {1.05, 95, 0.3},
                     {1.45, 135, 0.17}, {1.7, 120, 0.2}, {2.25, 100, 0.22}};
        for (auto o : oinks) {
            Buffer oink = Voice(
                o.len, [&](double t) { return o.pitch * (1 + 0.35 * std::sin(kPi * t / o.len)); },
                [&](double t) { return std::sin(kPi * std::min(1.0, t / o.len)); },
                {{480, 3, 1.0}, {1350, 4, 0.7}, {2700, 6, 0.25}}, 0.6, r);
            MixInto(b, oink, Samples(o.at), 1.0f);
        }
        Buffer squeal = Voice(
            0.45, [](double t) { return 900 + 500 * std::sin(kPi * t / 0.45); },
            [](double t) { return std::sin(kPi * t / 0.45); }, {{1800, 3, 1.0}, {3200, 4, 0.6}}, 0.4, r);
        MixInto(b, squeal, Samples(1.95), 0.4f);
        // Mud.
        Biquad lp = Biquad::LowPass(300);
        for (float& x : b) x += lp(r.Noise()) * 0.08f;
    }, 0.85f);
}

Buffer Battle() {
    // The Front beyond the hills: guns thudding, machine guns chattering,
    // the odd rifle shot, and the ground's never-ending rumble.
    return SceneLoop(2.7, [](Buffer& b) {
        Random r(131);
        Biquad rumble = Biquad::LowPass(90);
        for (float& x : b) x += rumble(r.Noise()) * 1.4f;
        const std::pair<double, double> booms[] = {{0.1, 1.0}, {0.9, 0.6}, {1.5, 0.85}, {2.2, 0.5}};
        for (auto [t, level] : booms) {
            Buffer boom(Samples(0.9));
            Biquad lp = Biquad::LowPass(260);
            for (size_t i = 0; i < boom.size(); ++i) boom[i] = lp(r.Noise()) * Env(i / kRate, 0.02, 0.25);
            MixInto(b, boom, Samples(t), static_cast<float>(3.0 * level));
        }
        for (double start : {0.45, 1.8}) {
            for (int k = 0; k < 9; ++k)
                MixInto(b, NoiseBurst(r, 0.04, 1100, 1.0, 0.0005, 0.01), Samples(start + k * 0.09),
                        0.3f);
        }
        for (double t : {0.7, 1.25, 2.45})
            MixInto(b, NoiseBurst(r, 0.08, 1700, 0.8, 0.0003, 0.012), Samples(t), 0.45f);
    }, 0.85f);
}

Buffer Cheer() {
    // "Hurrah!": a crowd of fourteen voices with clapping.
    Buffer b(Samples(2.0));
    Random r(141);
    for (int v = 0; v < 14; ++v) {
        double start = r.Between(0, 0.22), f0 = r.Between(140, 270), len = r.Between(1.3, 1.7);
        double vib = r.Between(4.5, 6.5), phase = r.Uniform();
        double a1 = r.Between(650, 800), a2 = r.Between(1050, 1300);
        Buffer voice(Samples(len));
        Random vr(r.Next());
        // "hu-RAAH": from an "oo" into a wide "ah", the pitch rising on the stress.
        Biquad f1 = Biquad::BandPass(350, 5), f2 = Biquad::BandPass(800, 6), f3 = Biquad::BandPass(2600, 8);
        Phase ph;
        double prev = 0;
        for (size_t i = 0; i < voice.size(); ++i) {
            double t = i / kRate;
            double u = std::min(1.0, t / 0.25);
            f1.Tune(350 + (a1 - 350) * u, 5, 2);
            f2.Tune(800 + (a2 - 800) * u, 6, 2);
            double pitch = f0 * (1 + 0.25 * u - 0.15 * std::max(0.0, t - 0.9)) *
                           (1 + 0.02 * std::sin(2 * kPi * (vib * t + phase)));
            double p = ph.Step(pitch);
            double src = (p < prev ? 1.5 : 0.0) + Saw(p) * 0.3 + vr.Noise() * 0.25;
            prev = p;
            float s = static_cast<float>(src);
            double y = f1(s) + 0.7 * f2(s) + 0.2 * f3(s);
            double env = std::min(1.0, t / 0.08) * std::min(1.0, (len - t) / 0.4);
            voice[i] = static_cast<float>(y * env);
        }
        MixInto(b, voice, Samples(start), 1.0f);
    }
    for (int k = 0; k < 60; ++k) {
        int at = Samples(r.Between(0.3, 1.9));
        double f = r.Between(1200, 2200);
        MixInto(b, NoiseBurst(r, 0.03, f, 1.0, 0.0005, 0.006), at, 0.35f);
    }
    Normalise(b, 0.9f);
    FadeEnds(b, 0.005, 0.2);
    return b;
}

Buffer Poink() {
    // A comic spring: "poi-oi-oink", the pitch bouncing up and wobbling.
    Buffer b(Samples(0.65));
    Phase ph;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = i / kRate;
        double rise = 220 + 330 * (1 - std::exp(-t / 0.03));
        double wobble = 1 + 0.22 * std::exp(-t / 0.2) * std::sin(2 * kPi * 13 * t);
        double p = ph.Step(rise * wobble);
        b[i] = static_cast<float>((Sine(p) + 0.35 * Sine(std::fmod(2 * p, 1.0)) +
                                   0.15 * Sine(std::fmod(3 * p, 1.0))) *
                                  Env(t, 0.004, 0.2));
    }
    Random r(151);
    MixInto(b, NoiseBurst(r, 0.02, 1500, 1, 0.0003, 0.003), 0, 0.8f);
    Normalise(b, 0.9f);
    FadeEnds(b, 0.001, 0.08);
    return b;
}

Buffer Birds() {
    // Birdsong in the park: a warbler, sparrows and a wood pigeon far off.
    return SceneLoop(2.6, [](Buffer& b) {
        Random r(161);
        Chirps(b, r, 0.05, 6, 3100, 3900, 0.04, 0.025, 0.5);
        Chirps(b, r, 0.75, 3, 4300, 3300, 0.06, 0.05, 0.35);
        Chirps(b, r, 1.25, 8, 2800, 3500, 0.03, 0.02, 0.4);
        Chirps(b, r, 1.95, 2, 3800, 4400, 0.08, 0.06, 0.3);
        // The pigeon: "coo-COO-coo".
        const double coos[] = {0.3, 0.62, 0.84};
        for (int k = 0; k < 3; ++k) {
            Buffer coo(Samples(k == 1 ? 0.3 : 0.18));
            Phase ph;
            for (size_t i = 0; i < coo.size(); ++i) {
                double u = i / static_cast<double>(coo.size());
                coo[i] = Sine(ph.Step(520 - 40 * u)) * static_cast<float>(std::sin(kPi * u));
            }
            MixInto(b, coo, Samples(1.2 + coos[k]), 0.25f);
        }
        Biquad hp = Biquad::HighPass(1500);
        for (float& x : b) x += hp(r.Noise()) * 0.015f;
    }, 0.8f);
}

}  // namespace mk::snd
