// A frame with 200 live path followers of mixed kinds in view: a generated level of one
// chunk (bats and saws on short paths, walkers, gems, in both worlds around the character
// standing at its checkpoint pole) played through the whole game without drawing. Per
// frame update (two physics steps and the controller's frame) `median_us`, `p99_us`, and
// `steady_allocs_per_frame`, the heap allocations of a frame after the warm-up (every
// `operator new`, and the C allocators outside sanitizer builds). The run fails unless the
// fixture loaded: `actors_in_view`, the live actors inside the camera's view, at least 200.
// Targets: p99 at most 1 ms (Release), 0 allocations per steady frame.
//
// The kinds come from KINDS: a new actor kind is one more row there.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/frame_stats.h"
#include "bench/allocation_counter.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "level/map.h"
#include "level/tile.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 26, HEIGHT = 16, GROUND = 8, START = 13;  // the pole's column, row 7
constexpr int WARM_UP_FRAMES = 60, MEASURED_FRAMES = 600;
constexpr int MIN_ACTORS_IN_VIEW = 200;

// One kind of actor in the fixture: its cell names per world and the path it gets (dx
// cells to the right and back; 0: none).
struct Kind {
    const char* a;
    const char* b;
    int pathCells;
};
const Kind KINDS[] = {{"BatA", "BatB", 1}, {"SawA", "SawB", 1}, {"WalkerA", "WalkerB", 0}, {"GemA", "GemB", 0}};

// The rows that get actors: world A above the ground (clear of the character's row) and
// world B below it.
bool ActorRow(int y) { return (y >= 0 && y <= 5) || (y >= GROUND + 2 && y < HEIGHT); }

std::string FixtureChunk(int& placed) {
    std::vector<std::string> cells(size_t(WIDTH * HEIGHT), "-");
    std::string paths;
    placed = 0;
    int k = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!ActorRow(y) || x == 0 || x == WIDTH - 1) continue;
            const Kind& kind = KINDS[size_t(k++) % std::size(KINDS)];
            cells[size_t(y * WIDTH + x)] = y < GROUND ? kind.a : kind.b;
            if (kind.pathCells > 0 && x + kind.pathCells < WIDTH) {
                paths += "  <path x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" pts=\"[" +
                         std::to_string(x) + "," + std::to_string(y) + "]>[" + std::to_string(x + kind.pathCells) +
                         "," + std::to_string(y) + "]\"/>\n";
            }
            ++placed;
        }
    }
    cells[size_t((GROUND - 1) * WIDTH + START)] = "Player";
    std::string entity;
    for (size_t i = 0; i < cells.size(); ++i) entity += cells[i] + (i + 1 < cells.size() ? ", " : "");
    std::string floor;
    for (int i = 0; i < WIDTH * GROUND; ++i) floor += "-, ";
    floor += "Floor:" + std::to_string(WIDTH);
    return "<level w=\"" + std::to_string(WIDTH) + "\" h=\"" + std::to_string(HEIGHT) + "\" leftX=\"0\" leftY=\"" +
           std::to_string(GROUND) + "\" rightX=\"" + std::to_string(WIDTH - 1) + "\" rightY=\"" +
           std::to_string(GROUND) + "\">\n<floor>" + floor + "</floor>\n<entity>" + entity + "</entity>\n" + paths +
           "</level>\n";
}

int ActorsInView(const GameController& gc) {
    if (!gc.map) return 0;
    int n = 0;
    for (const Tile* t : gc.map->actors) {
        if (t && t->active && t->transform && gc.OnScreen(t->transform->LocalPosition(), 0)) ++n;
    }
    return n;
}

bool Play(std::vector<double>& out, std::string& error) {
    const fs::path dir = fs::temp_directory_path() / ("dipflux-actors-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int placed = 0;
    std::ofstream(dir / "a0.xml") << FixtureChunk(placed);
    std::ofstream(dir / "chunk-list.txt") << "a0\n";
    std::ofstream(dir / "run.replay") << "dipflux-replay 1\nseed 1\nscene Main\nend "
                                      << WARM_UP_FRAMES + MEASURED_FRAMES + 1 << "\n";
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = (dir / "run.replay").string();
    config.levelsDir = dir.string();
    config.draw = false;
    if (!game.Start(config, error)) return false;
    std::vector<double> us;
    double allocs = 0;
    int inView = 0;
    for (int frame = 0; !game.Done(); ++frame) {
        const long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const auto end = std::chrono::steady_clock::now();
        const long n = AllocationCount() - before;
        game.AfterFrame();
        if (frame < WARM_UP_FRAMES) continue;
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        allocs += double(n);
        if (const GameController* gc = GameController::In(game.GetEngine().GetScene())) {
            inView = std::max(inView, ActorsInView(*gc));
        }
    }
    fs::remove_all(dir);
    if (inView < MIN_ACTORS_IN_VIEW) {
        error = "the fixture did not load: " + std::to_string(inView) + " actors in view of " +
                std::to_string(placed) + " placed";
        return false;
    }
    const double frames = double(us.size());
    out = {frames, allocs / frames, double(inView), double(placed)};
    SummarizeFrames(us).AppendTo(out);
    return true;
}

void BM_ActorsInView(benchmark::State& state) {
    std::vector<double> f;
    for (auto _ : state) {
        std::string error;
        if (!RunInChild(Play, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["frames"] = f[0];
    ReportFrameStats(state, FrameStats::From(f, 4));
    state.counters["steady_allocs_per_frame"] = f[1];
    state.counters["actors_in_view"] = f[2];
    state.counters["actors_placed"] = f[3];
    state.counters["counts_malloc"] = CountsMalloc() ? 1 : 0;
}
BENCHMARK(BM_ActorsInView)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
