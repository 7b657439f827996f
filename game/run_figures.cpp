#include "game/run_figures.h"

#include "util/stored_keys.h"
#include "platform/preference_store.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

int RunFigures::deaths = 0;
bool RunFigures::ended = false;
int RunFigures::springs = 0;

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
    ended = false;
    springs = 0;
}
