#pragma once
// The building blocks of every sound: band-limited oscillators, a seeded noise source, an
// ADSR envelope and a state-variable filter. Everything is deterministic: the same
// parameters and seed give the same samples.

#include <cstdint>

constexpr int SAMPLE_RATE = 44100;
constexpr float PI = 3.14159265358979f;

enum class Wave { SINE, TRIANGLE, SAW, SQUARE, NOISE };

// splitmix64: a small seeded stream; Uniform gives -1..1.
class NoiseSource {
public:
    explicit NoiseSource(uint64_t seed = 1) : state(seed) {}
    float Uniform();
private:
    uint64_t state;
};

// One oscillator. Saw and square are PolyBLEP band-limited, so high notes do not alias;
// noise with a frequency holds each random value for one period (a pitched crunch).
class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint64_t seed) : wave(wave), duty(duty), noise(seed) {}
    float Next(float frequency);  // Hz
private:
    Wave wave;
    float duty;
    double phase = 0;
    float held = 0;
    NoiseSource noise;
};

// Attack, decay to sustain, then release once the gate closes; times in seconds. Curved
// segments (squared) sound natural and still start and end at exactly 0.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
    float Level(float t, float gate) const;  // t and gate in seconds from the start
    float Length(float gate) const { return gate + release; }
};

enum class FilterType { NONE, LOWPASS, HIGHPASS, BANDPASS };

// Topology-preserving state-variable filter; resonance 0..0.95.
class Filter {
public:
    Filter(FilterType type, float resonance) : type(type), resonance(resonance) {}
    void SetCutoff(float hz);
    float Process(float in);
private:
    FilterType type;
    float resonance;
    float g = 1, k = 2, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
};

float DbToGain(float db);
float NoteFrequency(int midiNote);
