/*
 * Sorts a private copy of the frame times once, reads the figures off that order and hands them to
 * the benchmark as counters.
 */
#include "bench/frame_stats.h"

#include <algorithm>
#include <numeric>

FrameStats SummarizeFrames(std::vector<double> times) {
    FrameStats stats;
    if (times.empty()) return stats;
    std::sort(times.begin(), times.end());
    // Of 200 times, 0.99 picks index 198, the second slowest; the cap keeps a fraction of 1 inside
    // the list.
    const auto at = [&](double fraction) { return times[std::min(times.size() - 1, size_t(fraction * double(times.size())))]; };
    stats.median = at(0.5);
    stats.p99 = at(0.99);
    stats.max = times.back();
    const size_t slowest = std::max<size_t>(1, times.size() / 100);
    stats.slowest1 = std::accumulate(times.end() - long(slowest), times.end(), 0.0) / double(slowest);
    return stats;
}

void ReportFrameStats(benchmark::State& state, const FrameStats& stats) {
    state.counters["median_us"] = stats.median;
    state.counters["p99_us"] = stats.p99;
    state.counters["max_us"] = stats.max;
    state.counters["slowest1pct_us"] = stats.slowest1;
}
