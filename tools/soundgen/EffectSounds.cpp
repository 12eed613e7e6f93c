#include "EffectSounds.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

namespace snd {

namespace {

// The engine's resampler drops about 10 ms of a tail; every effect ends in silence.
constexpr double kTailPad = 0.03;

double seconds(size_t frame) { return static_cast<double>(frame) / kSampleRate; }

// A fast attack then an exponential fall with time constant `decay`.
double pluckEnvelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A fade to zero over the last `fade` seconds, so nothing clicks at the end.
double endFade(double t, double length, double fade) {
    const double left = length - t;
    return left >= fade ? 1.0 : std::max(0.0, left / fade);
}

Signal finish(Signal s) {
    s.normalise(0.89);
    s.pad(kTailPad);
    return s;
}

} // namespace

// A dry, bright tick: a short high blip over a click of noise.
Signal EffectSounds::click() {
    const double length = 0.05;
    Signal s = Signal::mono(length);
    Noise noise(11);
    Filter tone(Filter::Kind::HighPass);
    tone.set(2500.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        phase += 1900.0 / kSampleRate;
        const double blip = osc::sine(phase) * pluckEnvelope(t, 0.001, 0.012);
        const double tick = tone.process(noise.next()) * pluckEnvelope(t, 0.0005, 0.004);
        s.left[i] = static_cast<float>((0.8 * blip + 0.6 * tick) * endFade(t, length, 0.005));
    }
    return finish(s);
}

// A soft footfall that rises in pitch. The game plays it fast for steps and
// slowed down (pitch 0.75) as the jump, where the rise reads as a "hup".
Signal EffectSounds::step() {
    const double length = 0.11;
    Signal s = Signal::mono(length);
    Noise noise(23);
    Filter body(Filter::Kind::BandPass);
    body.set(1200.0, 1.2);
    double phase = 0.0;
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        const double hz = 210.0 * std::pow(2.0, t / length * 1.2);
        phase += hz / kSampleRate;
        const double thump = (osc::sine(phase) + 0.25 * osc::triangle(phase * 2.0)) * pluckEnvelope(t, 0.003, 0.035);
        const double scuff = body.process(noise.next()) * pluckEnvelope(t, 0.001, 0.01);
        s.left[i] = static_cast<float>((0.9 * thump + 0.7 * scuff) * endFade(t, length, 0.01));
    }
    return finish(s);
}

// The death burst: a crunchy noise blast falling in pitch, over a dropping tone.
Signal EffectSounds::die() {
    const double length = 0.75;
    Signal s = Signal::mono(length);
    Noise noise(37);
    Filter blast(Filter::Kind::LowPass);
    double phase = 0.0;
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        const double u = t / length;
        blast.set(6000.0 * std::pow(0.04, u) + 120.0, 0.9);
        const double crash = blast.process(noise.next()) * pluckEnvelope(t, 0.002, 0.18);
        const double hz = 420.0 * std::pow(0.14, u);
        phase += hz / kSampleRate;
        const double drop = osc::square(phase, hz / kSampleRate) * pluckEnvelope(t, 0.004, 0.22);
        const double mixed = 1.1 * crash + 0.45 * drop;
        s.left[i] = static_cast<float>(std::tanh(1.8 * mixed) * endFade(t, length, 0.05));
    }
    return finish(s);
}

// The spawn: air rushing in with a rising shimmer, ending on a soft pop.
Signal EffectSounds::spawn() {
    const double length = 0.62;
    const double popAt = 0.52;
    Signal s = Signal::mono(length);
    Noise noise(41);
    Filter rush(Filter::Kind::BandPass);
    double phases[3] = {0.0, 0.0, 0.0};
    const double ratios[3] = {1.0, 1.5, 2.0};
    double popPhase = 0.0;
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        const double u = std::min(1.0, t / popAt);
        rush.set(400.0 + 5200.0 * u * u, 2.0);
        const double swell = u * u * (t < popAt ? 1.0 : std::exp(-(t - popAt) / 0.01));
        const double air = rush.process(noise.next()) * swell;
        double shimmer = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double hz = 330.0 * ratios[k] * std::pow(2.0, u * 1.5);
            phases[k] += hz / kSampleRate;
            shimmer += osc::sine(phases[k]) / 3.0;
        }
        shimmer *= swell * 0.6;
        double pop = 0.0;
        if (t >= popAt) {
            popPhase += 880.0 / kSampleRate;
            pop = osc::sine(popPhase) * pluckEnvelope(t - popAt, 0.002, 0.03);
        }
        s.left[i] = static_cast<float>((1.2 * air + shimmer + 0.7 * pop) * endFade(t, length, 0.02));
    }
    return finish(s);
}

// A bright two-note bell ("bl-ing"). The game raises it by 1.5x to 2x.
Signal EffectSounds::pickup() {
    const double length = 0.42;
    const double secondAt = 0.055;
    Signal s = Signal::mono(length);
    const double notes[2] = {osc::noteHz(76), osc::noteHz(83)}; // E5, B5
    double phase[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        double value = 0.0;
        for (int n = 0; n < 2; ++n) {
            const double start = n == 0 ? 0.0 : secondAt;
            if (t < start) continue;
            // A bell: the fundamental and a bright, quicker partial.
            phase[n][0] += notes[n] / kSampleRate;
            phase[n][1] += notes[n] * 2.76 / kSampleRate;
            const double local = t - start;
            value += osc::sine(phase[n][0]) * pluckEnvelope(local, 0.002, 0.12) +
                     0.35 * osc::sine(phase[n][1]) * pluckEnvelope(local, 0.001, 0.04);
        }
        s.left[i] = static_cast<float>(value * endFade(t, length, 0.03));
    }
    return finish(s);
}

// The stage-clear chord: a quick rising arpeggio that blooms into a major chord.
Signal EffectSounds::clear() {
    const double length = 1.9;
    Signal s = Signal::stereo(length);
    const int chord[5] = {60, 64, 67, 71, 74}; // C major with the seventh and ninth
    double phase[5][3] = {};
    const double detune[3] = {-0.07, 0.0, 0.07};
    Filter toneL(Filter::Kind::LowPass);
    Filter toneR(Filter::Kind::LowPass);
    for (size_t i = 0; i < s.frames(); ++i) {
        const double t = seconds(i);
        double left = 0.0;
        double right = 0.0;
        for (int n = 0; n < 5; ++n) {
            const double start = n * 0.045;
            if (t < start) continue;
            const double local = t - start;
            const double env = std::min(1.0, local / 0.01) * std::exp(-local / 0.75);
            for (int d = 0; d < 3; ++d) {
                const double hz = osc::noteHz(chord[n] + 12 + detune[d]);
                phase[n][d] += hz / kSampleRate;
                const double voice = osc::saw(phase[n][d], hz / kSampleRate) * env / 3.0;
                // Spread the detuned voices across the stereo field.
                left += voice * (d == 0 ? 0.8 : 0.5);
                right += voice * (d == 2 ? 0.8 : 0.5);
            }
        }
        const double brightness = 1800.0 + 5000.0 * std::exp(-t / 0.35);
        toneL.set(brightness, 0.8);
        toneR.set(brightness, 0.8);
        const double fade = endFade(t, length, 0.25);
        s.left[i] = static_cast<float>(toneL.process(left) * fade);
        s.right[i] = static_cast<float>(toneR.process(right) * fade);
    }
    return finish(s);
}

} // namespace snd
