// A crowd of enemies and hazards in view: a generated chunk holding 201 runners, shooters
// and birds (and 33 mines) of both worlds around the character, who stands at its pole. One shooter
// sees the character and fires every 46 frames into a flap that bursts its bullets, so
// bullets are made and killed throughout. Per frame update (the whole game frame, without
// drawing): `median_us`, `p99_us`, the live actors (`actors_min`, `actors_max`) and
// `allocs_per_frame` after the warm-up (expected 0). Target: p99 at most 1 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/frame_stats.h"
#include "bench/allocation_counter.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "level/map.h"
#include "platform/frame_loop.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 30, HEIGHT = 16, GROUND = 8;
constexpr int64_t FRAMES = 900, WARM_UP = 100;

// The crowd chunk: per column from 3 to 27 a world B runner, two shooters of each world out
// of the character's sight, two world A birds and a world B one, a small mine and every
// third column a large one; the seeing shooter and its flap on the character's row.
std::string CrowdChunk(int& count) {
    std::map<int, std::string> floor, tiles, entity;
    for (int x = 0; x < WIDTH; ++x) floor[GROUND * WIDTH + x] = "Floor";
    const auto put = [&](std::map<int, std::string>& layer, int x, int y, const std::string& name) {
        layer[y * WIDTH + x] = name;
    };
    count = 0;
    for (int x = 3; x < 28; ++x) {
        for (const auto& [y, name] : std::map<int, std::string>{{GROUND + 1, "RunnerB"},
                                                                {1, x % 2 ? "ShooterA" : "ShooterA%"},
                                                                {3, x % 2 ? "ShooterA%" : "ShooterA"},
                                                                {13, "ShooterB%"},
                                                                {14, "ShooterB"},
                                                                {0, "BirdA"},
                                                                {2, "BirdA"},
                                                                {12, "BirdB"},
                                                                {5, "MineSmall"},
                                                                {10, "MineB"}}) {
            if (name == "MineB" && x % 3) continue;
            put(entity, x, y, name);
            ++count;
        }
    }
    put(entity, 2, GROUND - 1, "Player");
    put(entity, 14, GROUND - 1, "ShooterA");  // 192 units from the character
    put(tiles, 9, GROUND - 1, "FlapA+");
    count += 1;
    const auto runs = [](const std::map<int, std::string>& at) {
        std::string text;
        int next = 0;
        for (const auto& [i, name] : at) {
            if (i > next) text += "-:" + std::to_string(i - next) + ", ";
            text += name + ", ";
            next = i + 1;
        }
        return text.substr(0, text.size() - 2);
    };
    return "<level w=\"" + std::to_string(WIDTH) + "\" h=\"" + std::to_string(HEIGHT) + "\" leftX=\"0\" leftY=\"" +
           std::to_string(GROUND) + "\" rightX=\"" + std::to_string(WIDTH - 1) + "\" rightY=\"" +
           std::to_string(GROUND) + "\">\n<floor>" + runs(floor) + "</floor>\n<tileA>" + runs(tiles) +
           "</tileA>\n<entity>" + runs(entity) + "</entity>\n</level>\n";
}

bool PlayCrowd(std::vector<double>& out, std::string& error) {
    const fs::path dir = fs::temp_directory_path() / ("dipflux-hazards-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int placed = 0;
    std::ofstream(dir / "crowd.xml") << CrowdChunk(placed);
    std::ofstream(dir / "chunk-list.txt") << "crowd\n";
    std::ofstream(dir / "stand.replay") << "dipflux-replay 1\nseed 9\nscene Main\nend " << FRAMES << "\n";
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = (dir / "stand.replay").string();
    config.levelsDir = dir.string();
    config.draw = false;
    const bool started = game.Start(config, error);
    std::vector<double> us;
    double allocs = 0, actorsMin = 1e9, actorsMax = 0;
    int64_t frame = 0;
    while (started && !game.Done()) {
        const long before = AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        const long n = AllocationCount() - before;
        game.AfterFrame();
        if (++frame <= WARM_UP) continue;
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        allocs += double(n);
        const GameController* gc = GameController::In(game.GetEngine().GetScene());
        const double actors = gc && gc->map ? double(gc->map->actors.size()) : 0;
        actorsMin = std::min(actorsMin, actors);
        actorsMax = std::max(actorsMax, actors);
    }
    fs::remove_all(dir);
    if (!started) return false;
    if (us.empty() || actorsMin < 200 || actorsMax <= actorsMin) {
        error = "the crowd did not play: " + std::to_string(int(actorsMin)) + " to " + std::to_string(int(actorsMax)) +
                " actors live (a bullet adds one)";
        return false;
    }
    const double frames = double(us.size());
    out = {actorsMin, actorsMax, allocs / frames};
    SummarizeFrames(us).AppendTo(out);
    return true;
}

void BM_HazardCrowdFrame(benchmark::State& state) {
    std::vector<double> f;
    for (auto _ : state) {
        std::string error;
        if (!RunInChild(PlayCrowd, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    ReportFrameStats(state, FrameStats::From(f, 3));
    state.counters["actors_min"] = f[0];
    state.counters["actors_max"] = f[1];
    state.counters["allocs_per_frame"] = f[2];
}
BENCHMARK(BM_HazardCrowdFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
