#include "game/run_figures.h"

#include "util/stored_keys.h"
#include "platform/preference_store.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

int RunFigures::deaths = 0;
int RunFigures::pipes = 0;
int RunFigures::teleports = 0;

std::string RunFigures::CheckpointChunk() {
    return Prefs::GetString(StoredKeys::CHECKPOINT).value_or("");
}

int RunFigures::UnlockedCheckpoints() {
    int count = 0;
    for (const Chunk* chunk : ChunkTables::Records().chunkList) {
        if (chunk && Prefs::GetInt(StoredKeys::CheckpointUnlocked(chunk->name)) == 1) ++count;
    }
    return count;
}

void RunFigures::Reset() {
    deaths = 0;
    pipes = 0;
    teleports = 0;
}
