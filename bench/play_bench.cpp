// The shipped level played by its solution replay without drawing: per frame update (two
// physics steps, then the game controller's frame) the median, p99 and mean time, and the
// updates per second. Targets: 15,000 updates per second or more, p99 at most 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/game_controller.h"
#include "game/process_state.h"
#include "game/replay_file.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_setup.h"
#include "level/map.h"
#include "level/space.h"
#include "level/tile.h"
#include "platform/camera.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "util/rng.h"
#include "world/chunk_tables.h"

static void BM_SolutionReplay(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    LogOutput::SetSink([](std::string_view) {});
    DataFolder::Set(DIPFLUX_DATA_DIR);
    Replay replay;
    std::string error;
    const auto text = ReadTextFile(DataFolder::PathOf("Replays/solution.replay"));
    if (!text || !ParseReplay(*text, replay, error)) {
        state.SkipWithError("no solution replay");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        ResetProcessState();
        Rng::Init(replay.seed);
        CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
        SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
        auto scene = std::make_unique<Scene>();
        SetUpLevelScene(*scene);
        ChunkTables::PreprocessChunks();
        Camera camera;
        int64_t frame = 0;
        GameController* gc = scene->Create("gameController")->Add<GameController>();
        gc->cam = &camera;
        gc->readInput = [&] { return replay.InputAt(frame); };
        state.ResumeTiming();
        for (frame = 0; frame < replay.end; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 2; ++i) {
                scene->RunFixedUpdates();
                scene->Physics().Step(Time::FIXED_STEP);
            }
            scene->RunUpdates();
            scene->FlushDestroyed();
            times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        gc->map.reset();
        gc->player = nullptr;
        scene.reset();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["mean_us"] = sum / double(times.size());
    state.counters["updates_per_s"] = 1e6 * double(times.size()) / sum;
}
BENCHMARK(BM_SolutionReplay)->Unit(benchmark::kMillisecond)->Iterations(3);
