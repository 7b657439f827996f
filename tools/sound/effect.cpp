/*
 * Parses an effect's text settings and renders them to a mono clip. Voices are summed into one
 * buffer, which is then echoed, filtered, faded, centred and scaled, in that order. Scaling comes
 * last because a plain gain keeps both the zero mean and the silent ends.
 */
#include "tools/sound/effect.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/dc_remove.h"

namespace {
constexpr float FADE_IN_SECONDS = 0.001f;
constexpr float FADE_OUT_SECONDS = 0.008f;
}  // namespace

bool ReadEffect(const std::string& path, EffectParams& effect, std::string& error) {
    ParamFile file;
    if (!ReadParamFile(path, file, error)) return false;
    // Reset only after the file has been read, so a failed read leaves the caller's effect alone;
    // a bad line further on leaves it partly filled.
    effect = EffectParams{};
    for (const ParamLine& line : file.lines) {
        if (line.key == "voice") {
            effect.voices.emplace_back();
            continue;
        }
        // Once a voice has begun, each line up to the next "voice" belongs to it, so the effect's
        // own settings must come before the first voice.
        if (!effect.voices.empty()) {
            if (!SetVoiceParam(effect.voices.back(), file, line, error)) return false;
            continue;
        }
        float value = 0;
        if (line.key == "length" && ValueFloat(line, 0, value) && value > 0.01f && value <= 10) {
            effect.length = value;
        } else if (line.key == "peak" && ValueFloat(line, 0, value) && value <= 0 && value >= -40) {
            effect.peakDb = value;
        } else if (line.key == "seed" && ValueFloat(line, 0, value) && value >= 0) {
            effect.seed = uint64_t(value);
        } else if (line.key == "echo" && ValueFloat(line, 0, effect.echoDelay) &&
                   ValueFloat(line, 1, effect.echoFeedback) && effect.echoDelay > 0.005f &&
                   effect.echoDelay < 2 && effect.echoFeedback >= 0 && effect.echoFeedback < 0.9f) {
        } else {
            // An unknown key and a known one with a value out of range both end here.
            error = LineError(file, line, "expected length (s), peak (dB, 0 or less), seed, "
                                          "echo (s, feedback) or voice");
            return false;
        }
    }
    if (effect.voices.empty()) {
        error = path + ": an effect needs at least one voice";
        return false;
    }
    return true;
}

std::vector<float> RenderEffect(const EffectParams& effect) {
    std::vector<float> out(size_t(std::lround(effect.length * SAMPLE_RATE)), 0.0f);
    uint64_t seed = effect.seed * 7919u + 17u;
    for (const VoiceParams& voice : effect.voices) {
        // hold counts from the end of the decay: attack 0.01, decay 0.05 and hold 0.1 give a gate
        // of 0.16 s.
        const float gate = voice.env.attack + voice.env.decay + voice.hold;
        RenderVoice(voice, voice.pitchFrom, voice.pitchTo, gate, seed++, out,
                    std::lround(voice.start * SAMPLE_RATE), false);
    }
    if (effect.echoDelay > 0) {
        const size_t delay = size_t(std::lround(effect.echoDelay * SAMPLE_RATE));
        // Running forwards in place reads samples that already carry echo, so repeats feed back:
        // feedback 0.3 gives 0.3, 0.09, 0.027. The buffer does not grow, so repeats past the end
        // are lost.
        for (size_t i = delay; i < out.size(); ++i) out[i] += out[i - delay] * effect.echoFeedback;
    }
    BlockDc(out);
    // The edge fades, as one shape: 0 at both ends, 1 between.
    const size_t fadeIn = size_t(FADE_IN_SECONDS * SAMPLE_RATE);
    const size_t fadeOut = std::min(out.size(), size_t(FADE_OUT_SECONDS * SAMPLE_RATE));
    std::vector<float> edges(out.size(), 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        if (i < fadeIn) edges[i] *= float(i) / float(fadeIn);
        const size_t fromEnd = out.size() - 1 - i;
        if (fromEnd < fadeOut) edges[i] *= float(fromEnd) / float(fadeOut);
        out[i] *= edges[i];
    }
    // What the filter left (a tail cut short keeps a little) comes off in the same shape.
    RemoveMean(out, edges);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // An all-silent buffer has peak 0 and gets scale 0, which avoids the division.
    const float scale = peak > 0 ? DbToGain(effect.peakDb) / peak : 0.0f;
    for (float& s : out) s *= scale;
    return out;
}
