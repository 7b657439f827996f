#pragma once
// The frame-time figures every frame benchmark reports, so a few slow frames always show:
// the median, the 99th percentile, the slowest 1 % (the mean of the slowest hundredth of the
// frames, at least one) and the slowest frame, with the mean.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

struct FrameStats {
    static constexpr size_t FIGURES = 5;
    double median = 0, p99 = 0, slowest1 = 0, max = 0, mean = 0;

    // From frame times in any unit (sorted in place); all 0 for none.
    static FrameStats Of(std::vector<double>& times) {
        FrameStats s;
        if (times.empty()) return s;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        s.median = times[n / 2];
        s.p99 = times[std::min(n - 1, n * 99 / 100)];
        s.max = times.back();
        const size_t slow = std::max<size_t>(1, n / 100);
        double sum = 0, slowSum = 0;
        for (size_t i = 0; i < n; ++i) {
            sum += times[i];
            if (i >= n - slow) slowSum += times[i];
        }
        s.mean = sum / double(n);
        s.slowest1 = slowSum / double(slow);
        return s;
    }
    // As plain figures (a child process's result list) and back from position at.
    void AppendTo(std::vector<double>& out) const { out.insert(out.end(), {median, p99, slowest1, max, mean}); }
    static FrameStats From(const std::vector<double>& figures, size_t at) {
        FrameStats s;
        if (figures.size() < at + FIGURES) return s;
        s.median = figures[at], s.p99 = figures[at + 1], s.slowest1 = figures[at + 2];
        s.max = figures[at + 3], s.mean = figures[at + 4];
        return s;
    }
    // The counters median_us, p99_us, slowest_1pct_us, max_us and mean_us (times in µs).
    void Report(benchmark::State& state) const {
        state.counters["median_us"] = median;
        state.counters["p99_us"] = p99;
        state.counters["slowest_1pct_us"] = slowest1;
        state.counters["max_us"] = max;
        state.counters["mean_us"] = mean;
    }
};
