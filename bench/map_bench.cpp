// Scrolling the camera across a generated level at the character's walking speed: the time
// of each frame update's streaming and animation step, the live tiles, and the heap
// allocations of frames that create no column (counted through a replaced operator new).
// Argument: the number of chunks (1: one chunk of 900 columns, walked to and fro).

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/frame_stats.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_setup.h"
#include "level/map.h"
#include "level/space.h"
#include "level/tile.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "util/rng.h"


namespace {

constexpr int CHUNK_WIDTH = 60;
constexpr int HEIGHT = 16;
constexpr int GROUND = 10;
constexpr float WALK = 2;  // world units per frame update (60 per second)
constexpr int FRAMES = 30000;

// A chunk of w columns: ground with a step every 20 columns, a ledge, gems, walls,
// backdrop and a small gap of space cells, like the shipped chunks' density.
std::string ChunkText(int w) {
    std::vector<std::string> floor(size_t(w * HEIGHT), "-"), tileA = floor, entity = floor, backA = floor;
    for (int x = 0; x < w; ++x) {
        const int row = (x / 20) % 2 ? GROUND - 1 : GROUND;
        floor[size_t(row * w + x)] = (x % 30 == 25 || x % 30 == 26) ? "SpaceA" : "Floor";
        // The faces of each step, so the line stays one connected run.
        if (row == GROUND - 1 && (x % 20 == 0 || x % 20 == 19)) floor[size_t(GROUND * w + x)] = "Floor";
        if (x % 4 == 0) entity[size_t((row - 2) * w + x)] = "GemA";
        if (x % 12 == 5) tileA[size_t((row - 4) * w + x)] = "LedgeA";
        if (x % 15 == 7) tileA[size_t((row - 1) * w + x)] = "SolidA";
        if (x % 10 == 3) backA[size_t(2 * w + x)] = "BackgroundA1";
    }
    const auto join = [](const std::vector<std::string>& cells) {
        std::string s;
        for (const auto& c : cells) s += (s.empty() ? "" : ",") + c;
        return s;
    };
    const int endRow = ((w - 1) / 20) % 2 ? GROUND - 1 : GROUND;
    return "<level w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(HEIGHT) + "\" leftX=\"0\" leftY=\"" +
           std::to_string(GROUND) + "\" rightX=\"" + std::to_string(w - 1) + "\" rightY=\"" +
           std::to_string(endRow) + "\">\n<floor>" + join(floor) + "</floor>\n<tileA>" + join(tileA) +
           "</tileA>\n<entity>" + join(entity) + "</entity>\n<backA>" + join(backA) + "</backA>\n</level>\n";
}

void BM_StreamingFrame(benchmark::State& state) {
    const int chunkCount = int(state.range(0));
    LogOutput::SetEchoToStderr(false);
    ChunkTables::Reset();
    Recycler::Reset();
    Tile::ResetStatics();
    Rng::Init(1);
    DataFolder::Set(DIPFLUX_DATA_DIR);
    CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
    SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
    std::vector<ChunkDocument> docs;
    std::string list;
    // The one chunk is as wide as the mirror builder's walk reaches (900 columns); the camera
    // walks to and fro across it, and straight on through the 1,000 chunks.
    const int width = chunkCount == 1 ? 900 : CHUNK_WIDTH;
    const std::string text = ChunkText(width);
    for (int i = 0; i < chunkCount; ++i) {
        docs.push_back({"c" + std::to_string(i), "c" + std::to_string(i) + ".xml", text});
        list += "c" + std::to_string(i) + "\n";
    }
    ChunkTables::ReadChunks(docs);
    ChunkTables::ReadChunkList(list, "chunk-list");
    ChunkTables::PlaceChain();

    {
        Scene scene;
        SetUpLevelScene(scene);
        Camera camera;
        camera.position.x = 40 * 16;
        Map map(&camera);
        for (int i = 0; i < 5; ++i) map.ChunkCheck();

        std::vector<double> frameMicros;
        frameMicros.reserve(FRAMES);
        long quietFrames = 0, quietAllocations = 0;
        int tilesMin = 1 << 30, tilesMax = 0;
        float step = WALK;
        const float lastX = float(ChunkTables::Records().width - 40) * 16;
        for (auto _ : state) {
            if (camera.position.x + step > lastX || camera.position.x + step < 40 * 16) step = -step;
            camera.position.x += step;
            const int left = map.leftX, right = map.rightX;
            const long before = AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            map.ChunkCheck();
            map.StepAnims();
            const auto end = std::chrono::steady_clock::now();
            const long made = AllocationCount() - before;
            scene.FlushDestroyed();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            if (map.leftX == left && map.rightX == right) {
                ++quietFrames;
                quietAllocations += made;
            }
            tilesMin = std::min(tilesMin, map.LiveTiles());
            tilesMax = std::max(tilesMax, map.LiveTiles());
        }
        ReportFrameStats(state, SummarizeFrames(frameMicros));
        state.counters["live_tiles_min"] = tilesMin;
        state.counters["live_tiles_max"] = tilesMax;
        state.counters["quiet_frame_allocs"] = quietFrames ? double(quietAllocations) / double(quietFrames) : 0;
        map.Abandon();
    }
    Tile::ResetStatics();
    Recycler::Reset();
    ChunkTables::Reset();
}
BENCHMARK(BM_StreamingFrame)->Arg(1)->Arg(1000)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace
