// The level editor's whole frame (input, the editor's update, drawing offscreen) on a
// 64 x 16 chunk with an object in every cell: every entity cell holds an enemy, a gem or a
// mechanism, the tile and scenery layers are full, 64 wires and 64 paths are drawn. A
// replay moves the cursor every frame and paints every fourth, so both kinds of frame are
// measured: `move_*` (the overlay: grid, wires, paths, cursor) and `edit_*` (an edit: the
// undo step, the checker's reading of the chunk, the grid drawn again). The budget is a
// frame at 30 per second, 33,333 us.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/frame_stats.h"
#include "bench/game_harness.h"
#include "editor/cell_palette.h"
#include "editor/chunk_document.h"
#include "editor/edit_chunk.h"
#include "platform/game_time.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 64, H = 16, GROUND = 8;
constexpr int64_t WARM_UP_FRAMES = 10, FRAMES = 400;

// Every cell named: the entity layer cycles through the palette's actors, the others are full.
EditChunk FullChunk() {
    EditChunk c = EditChunk::Empty(W, H, GROUND);
    std::vector<std::string> actors;
    for (const PaletteEntry& e : CellPalette::Entries())
        if (EditChunk::LayerOf(e.name) == "entity" && e.name.rfind("Player", 0) != 0 && e.name != "EndCannon") actors.push_back(e.name);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (y == GROUND) continue;
            const bool a = y < GROUND;
            c.Set("entity", Pos(x, y), actors[size_t(x * 7 + y) % actors.size()]);
            c.Set(a ? "tileA" : "tileB", Pos(x, y), a ? "SolidA" : "SolidB");
            c.Set(a ? "backA" : "backB", Pos(x, y), a ? "BackgroundA3" : "BackgroundB3");
        }
    }
    c.Set("entity", Pos(1, GROUND - 1), "Player");
    for (int x = 0; x < W; ++x) {
        c.Connect(Pos(x, 2), Pos((x + 9) % W, 12));
        c.SetPath(Pos(x, 4), "[" + std::to_string(x) + ",4]>[" + std::to_string((x + 5) % W) + ",1]");
    }
    return c;
}

std::string WriteReplay(const fs::path& folder) {
    std::string text = "dipflux-replay 2\nseed 1\nscene Editor\n";
    const char* moves[] = {"Right", "Right", "Down", "Up"};
    for (int64_t f = 2; f < FRAMES; ++f) {
        text += "frame " + std::to_string(f) + " key " + moves[f % 4] + "\n";
        if (f % 4 == 0) text += "frame " + std::to_string(f) + " key Space\n";  // paints with the chosen name
        if (f % 16 == 0) text += "frame " + std::to_string(f) + " key Tab\n";
    }
    text += "end " + std::to_string(FRAMES) + "\n";
    const fs::path file = folder / "editor.replay";
    std::ofstream(file) << text;
    return file.string();
}

void BM_EditorFrameFullChunk(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("dipflux-editor-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string chunkFile = (folder / "full.xml").string();
    std::ofstream(chunkFile) << WriteChunkDocument(FullChunk());
    const std::string replay = WriteReplay(folder);
    for (auto _ : state) {
        std::vector<double> out;
        std::string error;
        const bool ok = RunInChild(
            [&](std::vector<double>& figures, std::string& why) {
                setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
                BenchGame game;
                BenchGameConfig config;
                config.replayFile = replay;
                config.scene = "Editor";
                config.editFile = chunkFile;
                if (!game.Start(config, why)) return false;
                std::vector<double> moves, edits;
                while (!game.Done()) {
                    const int64_t frame = Time::clock.frameCount;
                    const auto start = std::chrono::steady_clock::now();
                    game.Frame();
                    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
                    game.AfterFrame();
                    if (frame < WARM_UP_FRAMES) continue;
                    (frame % 4 == 0 ? edits : moves).push_back(us);
                }
                SummarizeFrames(moves).AppendTo(figures);
                SummarizeFrames(edits).AppendTo(figures);
                return true;
            },
            out, error);
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        const FrameStats moves = FrameStats::From(out, 0), edits = FrameStats::From(out, FrameStats::FIGURES);
        state.counters["move_median_us"] = moves.median;
        state.counters["move_p99_us"] = moves.p99;
        state.counters["edit_median_us"] = edits.median;
        state.counters["edit_p99_us"] = edits.p99;
        state.counters["edit_max_us"] = edits.max;
        state.counters["budget_us"] = 1e6 / 30;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_EditorFrameFullChunk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
