// The endurance run: N frame updates of seeded random input (a direction every 3 to 9
// frames) through the whole game on the shipped level, as `dipflux --headless --replay`
// plays it. Checks that nothing crashes and that resident memory stays flat after the
// warm-up, and prints the run's state hash, so two builds (Debug and Release) can be shown
// to play the same game for the same seed.
//
//   soak [--seed S] [--frames N] [--warmup W] [--slack KIB] [--write-replay FILE]
//
// Prints one JSON line {frames, seed, stateHash, deaths, residentKiB: {warm, end, max, trend},
// allocsPerFrame: {quiet, columns, columnFrames, newGame, newGames}} (heap allocations after
// the warm-up: frames that stream no column, frames that do, a new game's frame); exit
// status 1 when resident memory grows after the warm-up (default a third of the run) by
// more than the slack (default 1024 KiB): the growth is the rise of the least-squares line
// through samples taken evenly after the warm-up, so one sample caught while the
// allocator holds a freed block for a moment does not count as a leak. 2 for a bad
// command line.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/run_stats.h"
#include "bench/allocation_counter.h"
#include "bench/game_harness.h"
#include "game/game_controller.h"
#include "game/run_ledger.h"
#include "level/map.h"
#include "level/tile.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"

namespace {

constexpr const char* DIRECTIONS[] = {"UP", "RIGHT", "DOWN", "LEFT"};

std::string RandomReplay(uint32_t seed, int64_t frames) {
    std::mt19937 random(seed);
    std::string text = "dipflux-replay 1\nseed " + std::to_string(seed) + "\nscene Main\n";
    for (int64_t f = 3 + int64_t(random() % 7); f < frames; f += 3 + int64_t(random() % 7)) {
        text += "frame " + std::to_string(f) + " " + DIRECTIONS[random() % 4] + "\n";
    }
    return text + "end " + std::to_string(frames) + "\n";
}

// Resident memory samples after the warm-up, as (frame, KiB).
constexpr int TREND_SAMPLES = 24;

// The rise over the sampled span of the least-squares line through the samples, in KiB.
double TrendGrowth(const std::vector<std::pair<double, double>>& samples) {
    if (samples.size() < 2) return 0;
    double meanX = 0, meanY = 0;
    for (const auto& [x, y] : samples) {
        meanX += x;
        meanY += y;
    }
    meanX /= double(samples.size());
    meanY /= double(samples.size());
    double covariance = 0, variance = 0;
    for (const auto& [x, y] : samples) {
        covariance += (x - meanX) * (y - meanY);
        variance += (x - meanX) * (x - meanX);
    }
    if (variance == 0) return 0;
    return covariance / variance * (samples.back().first - samples.front().first);
}

int Usage() {
    std::fputs("usage: soak [--seed S] [--frames N] [--warmup W] [--slack KIB] [--write-replay FILE]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t seed = 1;
    int64_t frames = 100000, warmup = -1;
    long slack = 1024;
    std::string replayOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        char* end = nullptr;
        const long long number = std::strtoll(value, &end, 10);
        const bool numeric = end && *end == '\0' && number >= 0;
        if (arg == "--seed" && numeric && number <= 0xffffffffll) seed = uint32_t(number);
        else if (arg == "--frames" && numeric && number > 0) frames = number;
        else if (arg == "--warmup" && numeric) warmup = number;
        else if (arg == "--slack" && numeric) slack = long(number);
        else if (arg == "--write-replay") replayOut = value;
        else return Usage();
    }
    if (warmup < 0) warmup = frames / 3;

    const std::string replayFile = replayOut.empty() ? (std::filesystem::temp_directory_path() /
                                                        ("dipflux-soak-" + std::to_string(getpid()) + ".replay"))
                                                           .string()
                                                     : replayOut;
    std::ofstream(replayFile) << RandomReplay(seed, frames);
    BenchGame game;
    BenchGameConfig config;
    config.replayFile = replayFile;
    config.draw = false;
    std::string error;
    const bool started = game.Start(config, error);
    if (replayOut.empty()) std::filesystem::remove(replayFile);
    if (!started) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 1;
    }
    long warm = 0, max = 0, heapWarm = 0;
    const int64_t sampleEvery = std::max<int64_t>(1, (frames - warmup) / TREND_SAMPLES);
    std::vector<std::pair<double, double>> samples;
    // Heap allocations after the warm-up, in frames that create columns (streaming or a new
    // game's map) and in the others.
    double quietFrames = 0, quietAllocs = 0, columnFrames = 0, columnAllocs = 0, newGameFrames = 0, newGameAllocs = 0;
    RunTotals totals;  // the deaths of every game scene of the run
    while (!game.Done()) {
        const GameController* gc = GameController::In(game.GetEngine().GetScene());
        const Map* map = gc ? gc->map.get() : nullptr;
        const int left = map ? map->leftX : 0, right = map ? map->rightX : 0;
        const int lives = gc ? gc->games : 0;  // a new game counts one more
        const long before = AllocationCount();
        game.Frame();
        const double n = double(AllocationCount() - before);
        gc = GameController::In(game.GetEngine().GetScene());
        totals.Follow(game.GetEngine().GetScene());
        const Map* after = gc ? gc->map.get() : nullptr;
        if (Time::clock.frameCount > warmup) {
            const bool columns = after && (after->leftX != left || after->rightX != right);
            if ((gc ? gc->games : 0) != lives || after != map) {
                newGameFrames += 1;
                newGameAllocs += n;
            } else {
                (columns ? columnFrames : quietFrames) += 1;
                (columns ? columnAllocs : quietAllocs) += n;
            }
        }
        game.AfterFrame();
        if (Time::clock.frameCount == warmup) {
            warm = ResidentKiB();
            heapWarm = HeapInUse();
        }
        if (Time::clock.frameCount >= warmup) {
            const long resident = ResidentKiB();
            max = std::max(max, resident);
            if ((Time::clock.frameCount - warmup) % sampleEvery == 0) {
                samples.emplace_back(double(Time::clock.frameCount), double(resident));
            }
        }
    }
    const double growth = TrendGrowth(samples);
    const long last = ResidentKiB();
    const std::string hash = RunStats::HashState(game.GetEngine().GetScene());
    std::printf("{\"frames\":%lld,\"seed\":%u,\"stateHash\":\"%s\",\"deaths\":%d,"
                "\"residentKiB\":{\"warm\":%ld,\"end\":%ld,\"max\":%ld,\"trend\":%.0f},\"heapKiB\":{\"warm\":%ld,\"end\":%ld},"
                "\"allocsPerFrame\":{\"quiet\":%.4f,\"columns\":%.2f,\"columnFrames\":%.0f,\"newGame\":%.0f,"
                "\"newGames\":%.0f}}\n",
                (long long)Time::clock.frameCount, seed, hash.c_str(), totals.Now().Of(RunEvent::DEATH), warm, last, max, growth, heapWarm / 1024,
                HeapInUse() / 1024,
                quietFrames > 0 ? quietAllocs / quietFrames : 0.0, columnFrames > 0 ? columnAllocs / columnFrames : 0.0,
                columnFrames, newGameFrames > 0 ? newGameAllocs / newGameFrames : 0.0, newGameFrames);
    if (growth > double(slack)) {
        std::fprintf(stderr, "soak: resident memory grows by %.0f KiB after the warm-up, by its trend over %zu samples "
                     "(slack %ld KiB)\n", growth, samples.size(), slack);
        return 1;
    }
    return 0;
}
