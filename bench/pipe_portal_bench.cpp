// Pipe journeys and camera pans on the pipe and portal demo level (the character walks it
// on its own, back and forth), the whole game frame by frame with every heap allocation
// counted. Frames are sorted by what the game was doing all through them: travelling a
// pipe (`pipe_allocs_per_frame`) or panning the camera after a portal
// (`pan_allocs_per_frame`); frames that stream columns in or out are left out, and so is
// the first lap of the level (the pools and capacities fill). Both figures are expected 0.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "actors/player.h"
#include "bench/allocation_counter.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "level/map.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t FRAMES = 3000;
// The first lap (through the pipe and the portal, back through both) fills the pools.
constexpr int64_t WARM_UP_FRAMES = 600;

enum class Doing { PIPE, PAN, OTHER };

Doing What(const GameController* gc) {
    if (!gc || !gc->player) return Doing::OTHER;
    if (gc->state == GameController::State::CAMERA_PAN) return Doing::PAN;
    if (gc->player->state == Player::State::PIPE) return Doing::PIPE;
    return Doing::OTHER;
}

bool PlayCounted(std::vector<double>& out, std::string& error) {
    const fs::path replay = fs::temp_directory_path() / ("dipflux-pipe-bench-" + std::to_string(getpid()) + ".replay");
    {
        std::ofstream file(replay);
        file << "dipflux-replay 1\nseed 3\nscene Main\nend " << FRAMES << "\n";
    }
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = replay.string();
    config.levelsDir = DIPFLUX_PIPES_PORTALS_DIR;
    config.draw = false;
    const bool started = game.Start(config, error);
    fs::remove(replay);
    if (!started) return false;
    double pipeFrames = 0, pipeAllocs = 0, panFrames = 0, panAllocs = 0;
    while (!game.Done()) {
        const GameController* gc = GameController::In(game.GetEngine().GetScene());
        const Map* map = gc ? gc->map.get() : nullptr;
        const int left = map ? map->leftX : 0, right = map ? map->rightX : 0;
        const Doing before = What(gc);
        const int64_t frame = Time::clock.frameCount;
        const long count = AllocationCount();
        game.Frame();
        const double n = double(AllocationCount() - count);
        game.AfterFrame();
        gc = GameController::In(game.GetEngine().GetScene());
        const Map* after = gc ? gc->map.get() : nullptr;
        if (frame < WARM_UP_FRAMES || after != map || !after || after->leftX != left || after->rightX != right) continue;
        if (What(gc) != before) continue;  // a journey or a pan begins or ends
        if (before == Doing::PIPE) {
            pipeFrames += 1;
            pipeAllocs += n;
        } else if (before == Doing::PAN) {
            panFrames += 1;
            panAllocs += n;
        }
    }
    if (pipeFrames < 20 || panFrames < 20) {
        error = "the demo level did not play: too few pipe or pan frames";
        return false;
    }
    out = {pipeFrames, pipeAllocs, panFrames, panAllocs};
    return true;
}

void BM_PipeAndPanAllocations(benchmark::State& state) {
    std::vector<double> f;
    for (auto _ : state) {
        std::string error;
        if (!RunInChild(PlayCounted, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["pipe_frames"] = f[0];
    state.counters["pipe_allocs_per_frame"] = f[1] / f[0];
    state.counters["pan_frames"] = f[2];
    state.counters["pan_allocs_per_frame"] = f[3] / f[2];
    state.counters["counts_malloc"] = CountsMalloc() ? 1 : 0;
}
BENCHMARK(BM_PipeAndPanAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
