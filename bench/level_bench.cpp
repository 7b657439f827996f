// Reading a generated level, from document text to the placed chain with mirrors: the
// start-up cost of the chunk reader. Target: 1,000 chunks of 60 x 16 in at most 300 ms
// (Release), growing linearly with the number of chunks.

#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "world/chunk_tables.h"

namespace {

constexpr int WIDTH = 60, HEIGHT = 16, GROUND = 10;

// One 60 x 16 chunk: a ground line at row 10 with a two-row rise, a drop back, a spike
// run, a space gap, fill below the line, scenery, gems, a switch wired to the gap, a saw.
std::string GeneratedChunk(int n) {
    std::string floor;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool raised = x >= 20 && x <= 40;
            const int top = raised ? GROUND - 2 : GROUND;
            const bool face = (x == 20 || x == 40) && y >= GROUND - 2 && y <= GROUND;
            const char* name = "-";
            if (y == top || face) {
                name = (x >= 8 && x <= 10) ? "Spikes" : (x >= 48 && x <= 50) ? "SpaceA" : "Floor";
            }
            floor += name;
            floor += ',';
        }
    }
    floor.pop_back();
    const int gemRow = GROUND - 1;
    return "<level w=\"60\" h=\"16\" leftX=\"0\" leftY=\"10\" rightX=\"59\" rightY=\"10\">\n"
           "<floor>" + floor + "</floor>\n"
           "<backA>-:62,BackgroundA1,-:9,BackgroundA2,-:20,CloudA</backA>\n"
           "<tileB>-:" + std::to_string((GROUND + 2) * WIDTH) + ",SolidFillB:" +
           std::to_string((HEIGHT - GROUND - 2) * WIDTH) + "</tileB>\n"
           "<entity>-:" + std::to_string(gemRow * WIDTH + 2) + ",GemA:4,-:" +
           std::to_string(n % 7) + ",SwitchAOn,-:10,SawA</entity>\n"
           "<conn sx=\"" + std::to_string(6 + n % 7) + "\" sy=\"9\" mx=\"49\" my=\"10\"/>\n"
           "<path x=\"" + std::to_string(17 + n % 7) + "\" y=\"9\" pts=\"[17,9]>[30,9]\"/>\n"
           "</level>\n";
}

void BM_ReadLevel(benchmark::State& state) {
    LogOutput::SetEchoToStderr(false);
    const int count = int(state.range(0));
    std::vector<ChunkDocument> documents;
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string name = "g" + std::to_string(i);
        documents.push_back({name, name + ".xml", GeneratedChunk(i)});
        list += name + "\n";
    }
    for (auto _ : state) {
        ChunkTables::ReadChunks(documents);
        ChunkTables::ReadChunkList(list, "chunk-list");
        ChunkTables::PlaceChain();
        benchmark::DoNotOptimize(ChunkTables::Records().width);
        state.PauseTiming();
        if (ChunkTables::Records().chunkList.size() != size_t(count)) state.SkipWithError("chunks were left out");
        ChunkTables::Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ReadLevel)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
