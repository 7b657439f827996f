#pragma once
// Frame-time figures of a benchmark run: the median, the 99th percentile, the slowest
// frame and the mean of the slowest 1 % (at least one frame), so a handful of long
// frames shows even where the percentiles hide it; and the mean.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

struct FrameStats {
    static constexpr size_t FIGURES = 5;
    double median = 0, p99 = 0, max = 0, slowest1 = 0, mean = 0;

    // As plain figures (a child process's result list) and back from position at (all 0
    // when the list is too short).
    void AppendTo(std::vector<double>& out) const;
    static FrameStats From(const std::vector<double>& figures, size_t at);
};

FrameStats SummarizeFrames(std::vector<double> times);

// The figures as the counters median_us, p99_us, max_us, slowest1pct_us and mean_us (times
// given in microseconds).
void ReportFrameStats(benchmark::State& state, const FrameStats& stats);
