// Cost of the random stream's draws, which enemies and effects take every frame.

#include <benchmark/benchmark.h>

#include "util/rng.h"

static void BM_GetInt(benchmark::State& state) {
    Rng::Init(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rng::GetInt(100));
    }
}
BENCHMARK(BM_GetInt);

static void BM_GetWeighted(benchmark::State& state) {
    Rng::Init(12345);
    const float weights[] = {1, 2, 0, 4, 1, 1, 3, 2};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rng::GetWeighted(weights));
    }
}
BENCHMARK(BM_GetWeighted);
