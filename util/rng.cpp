/*
 * Draws random values from one shared state: the int, float, vector and weighted draws all come
 * down to Unit, Step moves the state on without giving a value, and Transform works from a number
 * of its own. Init has to run before the first draw, because NextState maps 0 to 0 and a zero
 * state would give 0 forever.
 */
#include "util/rng.h"

#include <chrono>
#include <random>

Rng::Stream Rng::stream;

void Rng::Init(uint32_t newSeed) {
    if (newSeed == 0) {
        newSeed = SeedFromDate();
    }
    stream.r = newSeed;
    stream.seed = newSeed;
}

uint32_t Rng::SeedFromDate() {
    // 100 ns ticks between 1 January of year 1 and the Unix epoch.
    constexpr uint64_t EPOCH_TICKS = 621355968000000000ULL;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t ticks =
        EPOCH_TICKS +
        uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100);
    const uint32_t low = uint32_t(ticks);
    if (low != 0) {
        return low;
    }
    std::random_device device;
    const double d = std::uniform_real_distribution<double>(0.0, 1.0)(device);
    return uint32_t(d / MAX_RATIO);
}

double Rng::Unit() {
    stream.r = NextState(stream.r);
    return double(stream.r) * MAX_RATIO;
}

int Rng::GetInt(int n) {
    // Steps the stream even for n = 0, so a Pick from an empty list still uses up a draw.
    const int value = int(Unit() * double(n));
    return n > 0 ? ClampIndex(value, n) : value;
}

float Rng::GetFloat(float n) { return float(Unit() * double(n)); }

float Rng::GetFloat(float min, float max) {
    const float range = max - min;
    return float(Unit() * double(range)) + min;
}

void Rng::Step(int n) {
    for (int i = 0; i < n; ++i) {
        stream.r = NextState(stream.r);
    }
}

int Rng::Transform(uint32_t source, int range) {
    const int value = int(double(NextState(source)) * MAX_RATIO * double(range));
    return range > 0 ? ClampIndex(value, range) : value;
}

Vec3 Rng::Displace(Vec3 v, float dist) {
    v.x = v.x + (GetFloat(dist + dist) - dist);
    v.y = v.y + (GetFloat(dist + dist) - dist);
    return v;
}

int Rng::GetWeighted(std::span<const float> weights) {
    float sum = 0;
    for (const float weight : weights) {
        sum += weight;
    }
    const float a = GetFloat(sum);
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Entry i owns the values above total up to and including total + weight: with weights 1
        // and 3, 1.0 gives 0 and 1.5 gives 1. A draw of 0 matches no entry and falls through to
        // the last.
        if (total < a && a <= total + weights[i]) {
            return int(i);
        }
        total += weights[i];
    }
    return int(weights.size()) - 1;
}

void Rng::Reset() { stream = Stream{}; }
