// Frame cost against level length: Replays/solution.replay played through the whole game
// (no drawing) on a level of the shipped chunks copied under new names, one copy of the chain (45
// chunks) or 240 (10,800), starting at the first checkpoint or at the far end (the
// last copy's first checkpoint: the character and the camera start there). Per frame
// update `median_us`, `p99_us`, `max_us` and `slowest1pct_us` (frame_stats.h), and
// `new_game_max_us` and `other_max_us`, the slowest frame that started a new game and
// the slowest of the others; target: every case
// within 20 % of the one-copy level. Each run proves its fixture: the chain holds every
// copied chunk and the game started at the asked checkpoint, or the run fails; it also
// fails on any frame over 33 ms that did not start a new game (a death's reset, which
// in this level-testing mode reads the level again, included).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/player.h"
#include "bench/frame_stats.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "game/run_ledger.h"
#include "platform/frame_loop.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

namespace fs = std::filesystem;

constexpr double LONGEST_FRAME_US = 33000;  // a frame at 30 a second, but for a new game

std::vector<std::string> ShippedChain() {
    std::ifstream in(DIPFLUX_DATA_DIR "/Levels/chunk-list");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('+'));
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::string CopyName(int copy, const std::string& name) { return "k" + std::to_string(copy) + "_" + name; }

// The folder of `copies` copies of the shipped chain; made once per size.
std::string LevelFolder(int copies) {
    const fs::path folder = fs::temp_directory_path() /
                            ("dipflux-long-level-" + std::to_string(getpid()) + "-" + std::to_string(copies));
    if (fs::exists(folder / "chunk-list.txt")) return folder.string();
    fs::create_directories(folder);
    std::ostringstream list;
    const std::vector<std::string> chain = ShippedChain();
    for (int copy = 0; copy < copies; ++copy) {
        for (const std::string& name : chain) {
            fs::copy_file(DIPFLUX_DATA_DIR "/Levels/chunks/" + name + ".xml", folder / (CopyName(copy, name) + ".xml"),
                          fs::copy_options::overwrite_existing);
            list << CopyName(copy, name) << "\n";
        }
    }
    std::ofstream(folder / "chunk-list.txt") << list.str();
    // An author's folder, written long before the game starts: a file saved in the last
    // second is read again at every reset.
    const auto written = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) fs::last_write_time(file.path(), written);
    return folder.string();
}

bool PlayTimed(const std::string& folder, size_t chunks, const std::string& start, bool allowDeaths,
               std::vector<double>& times, int& deaths, std::string& error) {
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = DIPFLUX_DATA_DIR "/Replays/solution.replay";
    config.levelsDir = folder;
    config.startCheckpoint = start;
    config.draw = false;
    // Up to the last checkpoint (reached at frame 14,734): the ending would leave the game
    // scene for its movie.
    config.frames = 14780;
    if (!game.Start(config, error)) return false;
    if (ChunkTables::Records().chunkList.size() != chunks) {
        error = "the level holds " + std::to_string(ChunkTables::Records().chunkList.size()) + " chunks, not " +
                std::to_string(chunks);
        return false;
    }
    int games = 0;
    while (!game.Done()) {
        game.Frame();
        const double us = game.GetEngine().LastUpdateSeconds() * 1e6;
        game.AfterFrame();
        // The first frame starts the game: at the asked checkpoint, or the run is void.
        const GameController* running = GameController::In(game.GetEngine().GetScene());
        // A frame that started a new game is kept as a negative figure.
        const bool newGame = running && running->games != games;
        if (running) games = running->games;
        times.push_back(newGame ? -us : us);
        const Chunk* at = running ? running->progress.checkpointChunk : nullptr;
        if (times.size() == 1 && (!at || at->name != start)) {
            error = "the game did not start at " + start;
            return false;
        }
    }
    const GameController* gc = GameController::In(game.GetEngine().GetScene());
    if (!gc || !gc->player || !gc->progress.checkpointChunk || gc->progress.checkpointChunk->name == start) {
        error = "the replay did not reach a later checkpoint";
        return false;
    }
    // Near the origin the run is the solution's own, without a death. Five million units
    // out a float keeps half units, so the cells' 0.05-unit inset rounds away and the
    // route's closest moves can go otherwise: there the deaths are counted, not refused.
    deaths = gc->ledger.Tally().Of(RunEvent::DEATH);
    if (!allowDeaths && deaths != 0) {
        error = "the replay died " + std::to_string(deaths) + " times: not the same route";
        return false;
    }
    return true;
}

void BM_LevelLength(benchmark::State& state) {
    const int copies = int(state.range(0));
    const bool farEnd = state.range(1) != 0;
    const int chunks = copies * int(ShippedChain().size());
    const std::string folder = LevelFolder(copies);
    const std::string start = CopyName(farEnd ? copies - 1 : 0, ShippedChain().front());
    std::vector<double> times;
    for (auto _ : state) {
        std::vector<double> run;
        std::string error;
        if (!RunInChild([&](std::vector<double>& out, std::string& why) {
                int deaths = 0;
                if (!PlayTimed(folder, size_t(chunks), start, farEnd, out, deaths, why)) return false;
                out.push_back(deaths);  // the last figure: the run's deaths
                return true;
            }, run, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["deaths"] = run.back();
        run.pop_back();
        times.insert(times.end(), run.begin(), run.end());
    }
    double newGameMax = 0, otherMax = 0;
    int newGames = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i] < 0) {
            times[i] = -times[i];
            newGameMax = std::max(newGameMax, times[i]);
            ++newGames;
            continue;
        }
        otherMax = std::max(otherMax, times[i]);
        if (times[i] > LONGEST_FRAME_US) {
            const std::string error = "frame " + std::to_string(i) + " of the runs took " +
                                      std::to_string(int(times[i] / 1000)) + " ms and started no new game";
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["chunks"] = chunks;
    state.counters["new_games"] = newGames;
    state.counters["new_game_max_us"] = newGameMax;
    state.counters["other_max_us"] = otherMax;
    ReportFrameStats(state, SummarizeFrames(times));
}
// Arguments: copies of the shipped chain, far end (0: the first checkpoint, 1: the last copy's).
BENCHMARK(BM_LevelLength)->Args({1, 0})->Args({240, 0})->Args({240, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

// The generated folders go with the process.
struct Cleanup {
    ~Cleanup() {
        for (int copies : {1, 240}) {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("dipflux-long-level-" + std::to_string(getpid()) + "-" +
                                                         std::to_string(copies)),
                           ignored);
        }
    }
} cleanup;

}  // namespace
