/*
 * Finishes the buffers of a rendered loop in place: reverb, tone, loudness and peak control. The
 * functions keep no state between calls and work over whole buffers, with left and right the same
 * length. Whatever remembers the past, a delay line or a filter, first runs through the loop once
 * unheard; the limiter instead wraps its indexes round the ends. Loudness has to be set before
 * limiting, as its gain can lift peaks over the ceiling.
 */
#include "tools/sound/mix_bus.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/sound/synth.h"

namespace {

// Freeverb's tunings at 44.1 kHz; the right channel's lines are a little longer.
constexpr int COMB_LENGTHS[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_LENGTHS[] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
// With feedback 0.8 a comb raises a steady input 5 times (1 / (1 - 0.8)) and eight of them 40
// times; 0.015 brings that to 0.6.
constexpr float INPUT_GAIN = 0.015f;
constexpr float LIMITER_SECONDS = 0.01f;

// A delay line that feeds back through a one-pole low-pass. Damp 0 feeds back the delayed sample
// itself, damp 1 nothing, as store then stays 0.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float Process(float in, float feedback, float damp) {
        const float out = line[pos];
        store = out * (1 - damp) + store * damp;
        line[pos] = in + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};

// Half the delayed sample goes back in: a steady input of 1 settles at 2 in the line and 1 at the
// output.
struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float Process(float in) {
        const float delayed = line[pos];
        const float out = delayed - in;
        line[pos] = in + delayed * 0.5f;
        pos = (pos + 1) % line.size();
        return out;
    }
};

struct ReverbChannel {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    explicit ReverbChannel(int spread) {
        for (int length : COMB_LENGTHS) combs.push_back(Comb{std::vector<float>(size_t(length + spread)), 0, 0});
        for (int length : ALLPASS_LENGTHS) allpasses.push_back(Allpass{std::vector<float>(size_t(length + spread)), 0});
    }
    float Process(float in, float feedback, float damp) {
        float out = 0;
        for (Comb& comb : combs) out += comb.Process(in, feedback, damp);
        for (Allpass& allpass : allpasses) out = allpass.Process(out);
        return out;
    }
};

}  // namespace

void AddLoopReverb(const std::vector<float>& send, const ReverbParams& params,
                   std::vector<float>& left, std::vector<float>& right) {
    // Both channels get the same input; the 23 extra samples per line make them differ.
    ReverbChannel l(0), r(STEREO_SPREAD);
    const float feedback = std::clamp(params.room, 0.0f, 0.98f);
    const float damp = std::clamp(params.damp, 0.0f, 1.0f);
    const size_t n = send.size();
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < n; ++i) {
            const float in = send[i] * INPUT_GAIN;
            const float wl = l.Process(in, feedback, damp);
            const float wr = r.Process(in, feedback, damp);
            if (lap == 1) {
                left[i] += wl * params.wet;
                right[i] += wr * params.wet;
            }
        }
    }
}

void LowpassLoop(std::vector<float>& samples, float hz) {
    Filter filter(FilterType::LOWPASS, 0);
    filter.SetCutoff(hz);
    // The results are dropped; this pass is only for the filter's state.
    for (float s : samples) filter.Process(s);
    for (float& s : samples) s = filter.Process(s);
}

void NormaliseLoudness(std::vector<float>& left, std::vector<float>& right, float rmsDb) {
    double sum = 0;
    for (float s : left) sum += double(s) * s;
    for (float s : right) sum += double(s) * s;
    const double count = double(left.size() + right.size());
    const double rms = count > 0 ? std::sqrt(sum / count) : 0;
    if (rms <= 0) return;
    const float scale = float(DbToGain(rmsDb) / rms);
    for (float& s : left) s *= scale;
    for (float& s : right) s *= scale;
}

void LimitLoop(std::vector<float>& left, std::vector<float>& right, float ceilingDb) {
    const size_t n = left.size();
    if (n == 0) return;
    const float ceiling = DbToGain(ceilingDb);
    const size_t w = std::min(n, size_t(LIMITER_SECONDS * SAMPLE_RATE));
    // The gain each sample needs on its own.
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
        // A peak of 1.0 under a ceiling of 0.5 needs 0.5.
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    // The smallest need within w samples on either side (a sliding minimum over the loop).
    std::vector<float> held(n);
    std::deque<size_t> window;  // positions into the unrolled loop, needs increasing
    const size_t span = 2 * w + 1;
    for (size_t j = 0; j < n + span; ++j) {
        // Step j looks at sample j - w; n is added first to keep the unsigned index from wrapping
        // below zero.
        const float v = need[(j + n - w) % n];
        while (!window.empty() && need[(window.back() + n - w) % n] >= v) window.pop_back();
        window.push_back(j);
        if (window.front() + span <= j) window.pop_front();
        // Positions j - 2w to j are samples i - w to i + w, for i = j - 2w.
        if (j + 1 >= span) held[(j + 1 - span) % n] = need[(window.front() + n - w) % n];
    }
    // Averaged over w samples: smooth, and still at most the need at every sample, since
    // every held value in reach already covers it.
    double sum = 0;
    const size_t half = w / 2;
    for (size_t k = 0; k <= 2 * half; ++k) sum += held[(k + n - half) % n];
    const double width = double(2 * half + 1);
    for (size_t i = 0; i < n; ++i) {
        const float gain = float(sum / width);
        left[i] *= gain;
        right[i] *= gain;
        sum += held[(i + half + 1) % n] - held[(i + n - half) % n];
    }
}
