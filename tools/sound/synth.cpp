/*
 * Makes sound one sample at a time: an oscillator gives the raw wave, an envelope gives the level
 * at a time, and a filter shapes the result. Oscillator and Filter keep state between calls, so
 * their samples must be asked for in order and without gaps. Envelope depends only on its
 * arguments.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>

float NoiseSource::Uniform() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(double(z >> 11) / double(1ull << 53) * 2.0 - 1.0);
}

namespace {
// The correction that removes the aliasing of a jump in the waveform at phase 0.
float PolyBlep(double t, double dt) {
    // dt is the phase step per sample, so just the samples beside the jump change. A saw at phase
    // 0 is -1 and the correction is -1, giving 0; right before the wrap 1 - 1 gives 0 too.
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}
}  // namespace

float Oscillator::Next(float frequency) {
    // The limit of half a cycle per sample also lets the single subtraction below bring phase back
    // under 1.
    const double dt = std::clamp(double(frequency) / SAMPLE_RATE, 0.0, 0.5);
    float out = 0;
    switch (wave) {
        case Wave::SINE: out = std::sin(float(2.0 * PI * phase)); break;
        case Wave::TRIANGLE: out = float(4.0 * std::fabs(phase - 0.5) - 1.0); break;
        case Wave::SAW: out = float(2.0 * phase - 1.0) - PolyBlep(phase, dt); break;
        case Wave::SQUARE: {
            out = phase < duty ? 1.0f : -1.0f;
            out += PolyBlep(phase, dt);
            out -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            break;
        }
        case Wave::NOISE:
            // At 4410 Hz dt is 0.1, so a value lasts ten samples; at 0 Hz each sample draws a new
            // one.
            if (frequency <= 0 || phase + dt >= 1.0) held = noise.Uniform();
            out = held;
            break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return out;
}

float Envelope::Level(float t, float gate) const {
    auto held = [this](float at) {
        if (at < attack) return attack > 0 ? at / attack : 1.0f;
        const float d = at - attack;
        if (d < decay) {
            const float x = 1.0f - d / decay;
            return sustain + (1.0f - sustain) * x * x;
        }
        return sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    if (release <= 0) return 0;
    const float r = (t - gate) / release;
    if (r >= 1) return 0;
    const float x = 1.0f - r;
    // Release starts from the level reached at the gate, so a note cut off in its attack does not
    // jump: from 0.5, halfway through the release gives 0.5 * 0.25 = 0.125.
    return held(gate) * x * x;
}

void Filter::SetCutoff(float hz) {
    // Staying below half the sample rate keeps the tangent finite. Until this has run the
    // coefficients are 0 and a low-pass gives silence.
    hz = std::clamp(hz, 20.0f, 0.45f * SAMPLE_RATE);
    g = std::tan(PI * hz / SAMPLE_RATE);
    k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float Filter::Process(float in) {
    if (type == FilterType::NONE) return in;
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
        case FilterType::LOWPASS: return v2;
        case FilterType::HIGHPASS: return in - k * v1 - v2;
        case FilterType::BANDPASS: return v1;
        case FilterType::NONE: break;
    }
    return in;
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, float(midiNote - 69) / 12.0f); }
