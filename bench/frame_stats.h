#pragma once
// Frame-time figures of a benchmark run: the median, the 99th percentile, the slowest
// frame and the mean of the slowest 1 % (at least one frame), so a handful of long
// frames shows even where the percentiles hide it.

#include <benchmark/benchmark.h>

#include <vector>

struct FrameStats {
    double median = 0, p99 = 0, max = 0, slowest1 = 0;
};

FrameStats SummarizeFrames(std::vector<double> times);

// The figures as the counters median_us, p99_us, max_us and slowest1pct_us (times given
// in microseconds).
void ReportFrameStats(benchmark::State& state, const FrameStats& stats);
