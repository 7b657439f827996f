// The shipped level played by its solution replay without drawing, through the game's own
// start-up (bench/game_harness.h): per whole frame update the median, p99 and mean time,
// and the updates per second. Targets: 15,000 updates per second or more, p99 at most 1 ms.
// A run that did not play the level (no character, or not to the end cannon) reports an
// error instead of a figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/frame_stats.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "game/run_ledger.h"
#include "platform/frame_loop.h"

static void BM_SolutionReplay(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        std::vector<double> out;
        std::string error;
        const bool ok = RunInChild(
            [](std::vector<double>& figures, std::string& why) {
                BenchGame game;
                BenchGameConfig config;
                config.replayFile = std::string(DIPFLUX_DATA_DIR) + "/Replays/solution.replay";
                config.draw = false;
                if (!game.Start(config, why)) return false;
                bool sawCharacter = false;
                RunTotals totals;  // the run goes on to the ending's scene
                while (!game.Done()) {
                    const auto start = std::chrono::steady_clock::now();
                    game.Frame();
                    game.AfterFrame();
                    figures.push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                    const GameController* gc = GameController::In(game.GetEngine().GetScene());
                    sawCharacter = sawCharacter || (gc && gc->player);
                    totals.Follow(game.GetEngine().GetScene());
                }
                if (!sawCharacter || !totals.Now().Ended()) {
                    why = "the solution replay did not play the level to the end cannon";
                    return false;
                }
                return true;
            },
            out, error);
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
        times.insert(times.end(), out.begin(), out.end());
    }
    const FrameStats stats = SummarizeFrames(times);
    ReportFrameStats(state, stats);
    state.counters["updates_per_s"] = stats.mean > 0 ? 1e6 / stats.mean : 0;
}
BENCHMARK(BM_SolutionReplay)->Unit(benchmark::kMillisecond)->Iterations(3);
