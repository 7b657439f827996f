/*
 * Fills a VoiceParams from text lines and renders voices by adding them into a buffer.
 * SetVoiceParam checks each value against a range, and RenderVoice relies on some of those ranges
 * for its divisions. RenderVoice works out pitch, envelope and cutoff for each moment, then runs
 * oscillator, filter, fixed low-pass and level in that order. RenderDrum builds its own voices for
 * a hit and sends them through the same renderer. Since output is added, the caller supplies a
 * buffer that already holds silence or the other voices.
 */
#include "tools/sound/voice.h"

#include <algorithm>
#include <cmath>

namespace {

bool ParseWave(const std::string& name, VoiceParams& voice) {
    if (name == "drums") {
        // Drums are a flag rather than a wave, so the oscillator's wave stays as it was.
        voice.drums = true;
        return true;
    }
    static const std::pair<const char*, Wave> WAVES[] = {{"sine", Wave::SINE},
        {"triangle", Wave::TRIANGLE}, {"saw", Wave::SAW}, {"square", Wave::SQUARE},
        {"noise", Wave::NOISE}};
    for (const auto& [text, wave] : WAVES) {
        if (name == text) {
            voice.wave = wave;
            return true;
        }
    }
    return false;
}

bool ParseFilter(const std::string& name, FilterType& type) {
    static const std::pair<const char*, FilterType> TYPES[] = {{"none", FilterType::NONE},
        {"lowpass", FilterType::LOWPASS}, {"highpass", FilterType::HIGHPASS},
        {"bandpass", FilterType::BANDPASS}};
    for (const auto& [text, t] : TYPES) {
        if (name == text) {
            type = t;
            return true;
        }
    }
    return false;
}

// A value in range, or an error naming the key.
bool Ranged(const ParamFile& file, const ParamLine& line, size_t index, float low, float high,
            float& out, std::string& error) {
    float value = 0;
    // Both limits are allowed. NaN never reaches the comparisons, because ValueFloat accepts
    // finite numbers only.
    if (!ValueFloat(line, index, value) || value < low || value > high) {
        error = LineError(file, line, line.key + " needs a number from " + std::to_string(low) +
                                          " to " + std::to_string(high));
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Handles one line per call, so a later line with the same key replaces the earlier value. On
// failure the voice can be partly changed: a bad second pitch is found after the first has been
// stored.
bool SetVoiceParam(VoiceParams& v, const ParamFile& file, const ParamLine& line, std::string& error) {
    const std::string& key = line.key;
    auto one = [&](float low, float high, float& out) { return Ranged(file, line, 0, low, high, out, error); };
    if (key == "wave") {
        if (line.values.size() == 1 && ParseWave(line.values[0], v)) return true;
        error = LineError(file, line, "wave is sine, triangle, saw, square, noise or drums");
        return false;
    }
    if (key == "duty") return one(0.05f, 0.95f, v.duty);
    if (key == "start") return one(0, 10, v.start);
    if (key == "pitch") {
        if (!Ranged(file, line, 0, 0, 20000, v.pitchFrom, error)) return false;
        // With one value the pitch is constant: "pitch 440" gives 440 to 440, and "pitch 440 220"
        // sweeps down an octave.
        v.pitchTo = v.pitchFrom;
        return line.values.size() < 2 || Ranged(file, line, 1, 0, 20000, v.pitchTo, error);
    }
    if (key == "sweep") {
        if (line.values.size() == 1 && (line.values[0] == "exp" || line.values[0] == "lin")) {
            v.expSweep = line.values[0] == "exp";
            return true;
        }
        error = LineError(file, line, "sweep is exp or lin");
        return false;
    }
    if (key == "vibrato") {
        // Both values are required here, unlike pitch and filter, where the last one may be left
        // out.
        return Ranged(file, line, 0, 0, 40, v.vibratoRate, error) &&
               Ranged(file, line, 1, 0, 12, v.vibratoDepth, error);
    }
    if (key == "detune") return one(-100, 100, v.detune);
    if (key == "attack") return one(0, 10, v.env.attack);
    if (key == "decay") return one(0, 10, v.env.decay);
    if (key == "sustain") return one(0, 1, v.env.sustain);
    if (key == "release") return one(0, 10, v.env.release);
    if (key == "hold") return one(0, 10, v.hold);
    if (key == "filter") {
        if (line.values.empty() || !ParseFilter(line.values[0], v.filter)) {
            error = LineError(file, line, "filter is none, lowpass, highpass or bandpass, then Hz");
            return false;
        }
        // "none" needs no frequency. For the other types the lower limit of 20 Hz keeps the ratio
        // cutoffTo / cutoffFrom in RenderVoice defined.
        if (v.filter == FilterType::NONE) return true;
        if (!Ranged(file, line, 1, 20, 20000, v.cutoffFrom, error)) return false;
        v.cutoffTo = v.cutoffFrom;
        return line.values.size() < 3 || Ranged(file, line, 2, 20, 20000, v.cutoffTo, error);
    }
    if (key == "resonance") return one(0, 0.95f, v.resonance);
    if (key == "filterenv") return one(-8, 8, v.filterEnv);
    if (key == "lowpass") return one(20, 20000, v.lowpass);
    if (key == "gain") return one(-60, 12, v.gainDb);
    if (key == "steps") {
        // A new list replaces the old one; "steps" without values turns the arpeggio off.
        v.steps.clear();
        for (size_t i = 0; i < line.values.size(); ++i) {
            float s = 0;
            if (!Ranged(file, line, i, -48, 48, s, error)) return false;
            v.steps.push_back(s);
        }
        return true;
    }
    // RenderVoice divides by this time, so it must stay above 0.
    if (key == "step") return one(0.005f, 5, v.stepTime);
    if (key == "pan") return one(-1, 1, v.pan);
    if (key == "send") return one(0, 1, v.send);
    if (key == "octave") {
        float o = 0;
        if (!one(-4, 4, o)) return false;
        // Fractions are accepted and rounded to the nearest whole octave: 1.6 becomes 2.
        v.octave = int(std::lround(o));
        return true;
    }
    if (key == "gate") return one(0.05f, 1, v.gate);
    if (key == "arp") {
        float a = 0;
        if (!one(0, 16, a)) return false;
        v.arp = int(std::lround(a));
        return true;
    }
    error = LineError(file, line, "unknown setting '" + key + "'");
    return false;
}

void RenderVoice(const VoiceParams& v, float frequencyFrom, float frequencyTo, float gate,
                 uint64_t seed, std::vector<float>& out, int64_t offset, bool wrap, float gain) {
    // The release comes on top of the gate: a gate of 0.5 s and a release of 0.1 s sound for 0.6
    // s. Sweeps of pitch and cutoff run over this whole length.
    const float length = v.env.Length(gate);
    const int64_t count = int64_t(std::ceil(length * SAMPLE_RATE));
    const int64_t size = int64_t(out.size());
    // Wrapping takes the position modulo size, which must not be 0.
    if (size == 0) return;
    Oscillator osc(v.wave, v.duty, seed);
    // Another seed gives the second oscillator its own noise; with the same one, two noise voices
    // would start from equal values.
    Oscillator second(v.wave, v.duty, seed ^ 0x5bd1e995u);
    Filter filter(v.filter, v.resonance);
    Filter smooth(v.lowpass > 0 ? FilterType::LOWPASS : FilterType::NONE, 0);
    if (v.lowpass > 0) smooth.SetCutoff(v.lowpass);
    // Two oscillators in phase could reach 2, so a detuned voice is scaled down to about 1.2 at
    // most before the gains.
    const float level = DbToGain(v.gainDb) * gain * (v.detune != 0 ? 0.6f : 1.0f);
    const float detuneRatio = std::pow(2.0f, v.detune / 1200.0f);
    for (int64_t i = 0; i < count; ++i) {
        const float t = float(i) / SAMPLE_RATE;
        const float x = length > 0 ? t / length : 0;
        // Halfway from 440 to 880 Hz the exponential sweep is at about 622 Hz and the linear one
        // at 660. A frequency of 0 has no usable ratio, so it takes the linear path.
        float f = v.expSweep && frequencyFrom > 0 && frequencyTo > 0
                      ? frequencyFrom * std::pow(frequencyTo / frequencyFrom, x)
                      : frequencyFrom + (frequencyTo - frequencyFrom) * x;
        if (!v.steps.empty()) {
            // The last step is held, not repeated from the start: with steps 0 4 7 of 0.05 s, t =
            // 0.12 picks index 2, and so does every later time.
            const size_t step = std::min(size_t(t / v.stepTime), v.steps.size() - 1);
            f *= std::pow(2.0f, v.steps[step] / 12.0f);
        }
        if (v.vibratoDepth > 0) {
            f *= std::pow(2.0f, v.vibratoDepth / 12.0f * std::sin(2 * PI * v.vibratoRate * t));
        }
        const float env = v.env.Level(t, gate);
        // The cutoff costs a tangent and powers, so it is renewed every 16 samples, about 0.36 ms.
        // Sample 0 is included, which sets the coefficients before the first Process call.
        if ((i & 15) == 0 && v.filter != FilterType::NONE) {
            const float base = v.cutoffFrom * std::pow(v.cutoffTo / v.cutoffFrom, x);
            // filterEnv counts octaves at full envelope: a base of 1000 Hz with 2 opens to 4000 Hz
            // at the peak and falls back with the level.
            filter.SetCutoff(base * std::pow(2.0f, v.filterEnv * env));
        }
        float s = osc.Next(f);
        if (v.detune != 0) s += second.Next(f * detuneRatio);
        s = smooth.Process(filter.Process(s)) * env * level;
        // Placed after the sample is made, so that samples dropped before the start of out still
        // advance the oscillators and filters.
        int64_t at = offset + i;
        if (wrap) {
            at %= size;
            // The remainder keeps the sign of a negative position: in a buffer of 10, -3 stays -3
            // and becomes 7 here.
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        out[size_t(at)] += s;
    }
}

bool RenderDrum(char hit, const VoiceParams& kit, uint64_t seed, std::vector<float>& out,
                int64_t offset, float gain) {
    VoiceParams body;
    VoiceParams snap;
    // A 1 ms rise, then full level with no decay. Each hit sets its own release, which forms
    // nearly all of its sound.
    body.env = Envelope{0.001f, 0.0f, 1.0f, 0.0f};
    snap.env = body.env;
    snap.wave = Wave::NOISE;
    snap.pitchFrom = snap.pitchTo = 0;
    // Nothing else of the kit is read here. The cutoff can only darken a hit: at the default 18000
    // the hats are high-passed at 7200 Hz, at 2000 they start from 1600.
    const float tone = kit.cutoffFrom;  // the kit's brightness
    float bodyGate = 0, snapGate = 0;
    switch (hit) {
        case 'k':  // a falling sine thump and a short click
            body.wave = Wave::SINE;
            body.pitchFrom = 140, body.pitchTo = 42;
            body.env.release = 0.28f, bodyGate = 0.01f;
            snap.filter = FilterType::LOWPASS, snap.cutoffFrom = snap.cutoffTo = std::min(tone, 3000.0f);
            snap.env.release = 0.012f, snap.gainDb = -12, snapGate = 0.001f;
            break;
        case 's':  // a short tone and a band of noise
            body.wave = Wave::TRIANGLE;
            body.pitchFrom = 220, body.pitchTo = 170;
            body.env.release = 0.09f, body.gainDb = -6, bodyGate = 0.005f;
            snap.filter = FilterType::BANDPASS, snap.cutoffFrom = snap.cutoffTo = std::min(tone, 3500.0f) * 0.8f;
            snap.resonance = 0.3f, snap.env.release = 0.16f, snap.gainDb = 2, snapGate = 0.004f;
            break;
        case 'h':
        case 'o':  // high noise, short or open
            snap.filter = FilterType::HIGHPASS, snap.cutoffFrom = snap.cutoffTo = std::min(tone, 9000.0f) * 0.8f;
            snap.env.release = hit == 'h' ? 0.045f : 0.22f, snap.gainDb = -9, snapGate = 0.002f;
            break;
        default:
            return false;
    }
    // Hats leave bodyGate at 0 and have noise only.
    if (bodyGate > 0) {
        RenderVoice(body, body.pitchFrom, body.pitchTo, bodyGate, seed, out, offset, true, gain);
    }
    // Frequency 0 makes the noise draw a new value for each sample. Like the body it wraps, so a
    // hit near the end of a loop rings on at its start.
    RenderVoice(snap, 0, 0, snapGate, seed + 1, out, offset, true, gain);
    return true;
}
