// The whole game frame (input, fixed steps, frame updates, sound, deferred destruction and
// drawing into an offscreen picture) played by Replays/solution.replay on the shipped level
// with a store file, every heap allocation counted. Frames are sorted into a new game's
// (a whole new map), those that write the store, those that stream columns in or out
// (`late_column_allocs_per_frame`: those of the run's second half, the pools filled), those
// that take a gem and stream nothing (`gem_allocs_per_frame`: its key written to the store
// in memory, expected 0) and the quiet rest: `quiet_allocs_per_frame` is the figure for steady play, expected 0.
//
// BM_MechanismsFrameAllocations counts the same over bench/levels/mechanisms, where
// switches open doors that slide and springs throw the character, frame after frame.
//
// DIPFLUX_BENCH_REPLAY=FILE plays another replay (a soak's, say); DIPFLUX_BENCH_DEBUG_LINE=1
// keeps the debug line (F3) shown, laid out again whenever its figures change.
// DIPFLUX_BENCH_TRAP_FRAME=N stops (SIGTRAP) at the first allocation of quiet frame N, for
// a debugger (gdb -ex 'set follow-fork-mode child' -ex run --args build/release/bench/bench_frame);
// DIPFLUX_BENCH_TRAP_ALL=1 stops at every allocation of that frame; DIPFLUX_BENCH_LIST=1 lists
// the frames that allocated.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/allocation_counter.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "game/run_ledger.h"
#include "gfx/sprite_text.h"
#include "level/map.h"
#include "level/tile.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"

namespace {

namespace fs = std::filesystem;

// Frames before this are the start-up of the run (first pool fills, first capacities).
constexpr int64_t WARM_UP_FRAMES = 30;

bool PlayCounted(bool draw, const std::string& levels, std::vector<double>& out, std::string& error) {
    const fs::path prefs = fs::temp_directory_path() / ("dipflux-frame-bench-" + std::to_string(getpid()) + ".sqlite");
    fs::remove(prefs);
    BenchGame game;
    BenchGameConfig config;
    const char* replay = std::getenv("DIPFLUX_BENCH_REPLAY");
    config.replayFile = replay ? replay : DIPFLUX_DATA_DIR "/Replays/solution.replay";
    if (!levels.empty()) {
        config.levelsDir = levels;
        config.replayFile = levels + "/mechanisms.replay";
    }
    config.prefsFile = prefs.string();
    config.draw = draw;
    if (!game.Start(config, error)) return false;
    const char* trap = std::getenv("DIPFLUX_BENCH_TRAP_FRAME");
    const int64_t trapFrame = trap ? std::atoll(trap) : -1;
    const bool list = std::getenv("DIPFLUX_BENCH_LIST") != nullptr;
    const bool debugLine = std::getenv("DIPFLUX_BENCH_DEBUG_LINE") != nullptr;
    double quietFrames = 0, quietAllocs = 0, quietWorst = 0, columnFrames = 0, columnAllocs = 0, storeFrames = 0,
           storeAllocs = 0, frames = 0, newGameFrames = 0, newGameAllocs = 0, lateColumnFrames = 0, lateColumnAllocs = 0,
           keyFrames = 0, keyAllocs = 0, keyWorst = 0;
    while (!game.Done()) {
        const GameController* gc = GameController::In(game.GetEngine().GetScene());
        if (debugLine && gc && gc->debugInfo) gc->debugInfo->Object().SetActive(true);
        const Map* map = gc ? gc->map.get() : nullptr;
        const int left = map ? map->leftX : 0, right = map ? map->rightX : 0;
        const int lives = gc ? gc->games : 0;  // a new game counts one more
        const long writes = Prefs::Store().DiskWrites();
        const int gems = gc ? gc->ledger.Tally().Of(RunEvent::GEM) : 0;
        const int64_t frame = Time::clock.frameCount;
        if (frame == trapFrame) SetAllocationTrap(true, std::getenv("DIPFLUX_BENCH_TRAP_ALL") != nullptr);
        const long before = AllocationCount();
        game.Frame();
        const double n = double(AllocationCount() - before);
        SetAllocationTrap(false);
        game.AfterFrame();  // the --stats figures of the run, not part of the game's frame
        frames += 1;
        if (frame < WARM_UP_FRAMES) continue;
        gc = GameController::In(game.GetEngine().GetScene());
        const Map* after = gc ? gc->map.get() : nullptr;
        const bool newGame = (gc ? gc->games : 0) != lives || after != map;
        const bool columns = after && (after->leftX != left || after->rightX != right);
        if (newGame) {
            newGameFrames += 1;
            newGameAllocs += n;
        } else if (Prefs::Store().DiskWrites() != writes) {
            storeFrames += 1;
            storeAllocs += n;
        } else if (columns) {
            columnFrames += 1;
            columnAllocs += n;
            if (frame >= game.FramesToRun() / 2) {
                lateColumnFrames += 1;
                lateColumnAllocs += n;
            }
            if (list && n > 0) std::fprintf(stderr, "column frame %lld: %.0f allocations\n", (long long)frame, n);
        } else if (gc && gc->ledger.Tally().Of(RunEvent::GEM) > gems) {
            // A gem taken (its key written to the store in memory), nothing streamed.
            keyFrames += 1;
            keyAllocs += n;
            keyWorst = std::max(keyWorst, n);
            if (list && n > 0) std::fprintf(stderr, "gem frame %lld: %.0f allocations\n", (long long)frame, n);
        } else {
            quietFrames += 1;
            quietAllocs += n;
            quietWorst = std::max(quietWorst, n);
            if (list && n > 0) std::fprintf(stderr, "quiet frame %lld: %.0f allocations\n", (long long)frame, n);
        }
    }
    fs::remove(prefs);
    if (quietFrames < 100 || columnFrames < 10) {
        error = "the replay did not play: too few frames of either kind";
        return false;
    }
    out = {frames,       quietFrames,      quietAllocs,      quietWorst,       columnFrames,
           columnAllocs, storeFrames,      storeAllocs,      newGameFrames,    newGameAllocs,
           lateColumnFrames, lateColumnAllocs, keyFrames,  keyAllocs,        keyWorst};
    return true;
}

void Count(benchmark::State& state, const std::string& levels) {
    std::vector<double> f;
    for (auto _ : state) {
        std::string error;
        const bool draw = state.range(0) != 0;
        if (!RunInChild([draw, &levels](std::vector<double>& out, std::string& why) {
                return PlayCounted(draw, levels, out, why);
            }, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["frames"] = f[0];
    state.counters["quiet_frames"] = f[1];
    state.counters["quiet_allocs_per_frame"] = f[2] / f[1];
    state.counters["quiet_allocs_worst"] = f[3];
    state.counters["column_frames"] = f[4];
    state.counters["column_allocs_per_frame"] = f[5] / f[4];
    state.counters["late_column_allocs_per_frame"] = f[10] > 0 ? f[11] / f[10] : 0;
    state.counters["new_game_frames"] = f[8];
    state.counters["new_game_allocs_per_frame"] = f[8] > 0 ? f[9] / f[8] : 0;
    state.counters["store_frames"] = f[6];
    state.counters["store_allocs_per_frame"] = f[6] > 0 ? f[7] / f[6] : 0;
    state.counters["gem_frames"] = f[12];
    state.counters["gem_allocs_per_frame"] = f[12] > 0 ? f[13] / f[12] : 0;
    state.counters["gem_allocs_worst"] = f[14];
    state.counters["counts_malloc"] = CountsMalloc() ? 1 : 0;
}
void BM_WholeFrameAllocations(benchmark::State& state) { Count(state, ""); }
void BM_MechanismsFrameAllocations(benchmark::State& state) { Count(state, DIPFLUX_BENCH_LEVELS "/mechanisms"); }
// Argument 1: every frame drawn offscreen (the whole frame); 0: no drawing (the update).
BENCHMARK(BM_MechanismsFrameAllocations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeFrameAllocations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
