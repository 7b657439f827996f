/*
 * High-pass filtering and exact mean removal for sample buffers, all in place. One-shot clips get
 * a single filter pass, loops a warm-up pass first, and RemoveMean clears the remainder under a
 * caller's envelope.
 */
#include "tools/sound/dc_remove.h"

#include <cmath>

#include "tools/sound/synth.h"

namespace {
constexpr float CUTOFF_HZ = 10;

struct DcBlocker {
    float r = 1 - 2 * PI * CUTOFF_HZ / SAMPLE_RATE;
    float lastIn = 0, lastOut = 0;
    // On the right-hand side lastOut is still the previous output. A constant input has no
    // difference, so the output shrinks by r each sample towards 0.
    float Process(float in) {
        lastOut = in - lastIn + r * lastOut;
        lastIn = in;
        return lastOut;
    }
};

double Mean(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += s;
    return samples.empty() ? 0 : sum / double(samples.size());
}
}  // namespace

void BlockDc(std::vector<float>& samples) {
    DcBlocker blocker;
    for (float& s : samples) s = blocker.Process(s);
}

void BlockDcLoop(std::vector<float>& samples) {
    DcBlocker blocker;
    for (float s : samples) blocker.Process(s);
    for (float& s : samples) s = blocker.Process(s);
    const float mean = float(Mean(samples));
    for (float& s : samples) s -= mean;
}

// Subtracting k * shape lowers the sum by exactly k * weight: 0,3,1,0 with shape 0,1,1,0 gives k =
// 2 and leaves 0,1,-1,0. Mismatched lengths or a weight not above 0 leave the samples untouched.
void RemoveMean(std::vector<float>& samples, const std::vector<float>& shape) {
    if (samples.size() != shape.size()) return;
    double sum = 0, weight = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i];
        weight += shape[i];
    }
    if (weight <= 0) return;
    const double k = sum / weight;
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = float(samples[i] - k * shape[i]);
}
