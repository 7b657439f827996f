/*
 * Holds the run's counters as statics that other code raises, and answers checkpoint questions
 * from the stored preferences. Reset clears the counters only; the stored checkpoints stay.
 */
#include "game/run_figures.h"

#include "util/stored_keys.h"
#include "platform/preference_store.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

int RunFigures::deaths = 0;
int RunFigures::gemsTaken = 0;
RunFigures::Kills RunFigures::kills;

// The first matching part wins, so an id with both "Runner" and "Bat" counts as a runner. An id
// with none of the four counts nowhere.
void RunFigures::CountKill(const std::string& id) {
    // In this order, as the achievement tallies read ids.
    if (id.find("Runner") != std::string::npos) kills.runner += 1;
    else if (id.find("Bat") != std::string::npos) kills.bat += 1;
    else if (id.find("Shooter") != std::string::npos) kills.shooter += 1;
    else if (id.find("Walker") != std::string::npos) kills.walker += 1;
}
int RunFigures::pipes = 0;
int RunFigures::teleports = 0;
bool RunFigures::ended = false;
int RunFigures::springs = 0;

std::string RunFigures::CheckpointChunk() {
    return Prefs::GetString(StoredKeys::CHECKPOINT).value_or("");
}

int RunFigures::UnlockedCheckpoints() {
    int count = 0;
    for (const Chunk* chunk : ChunkTables::Records().chunkList) {
        // Goes by the present chain, so an unlocked chunk that has left it is not counted.
        if (chunk && Prefs::GetInt(StoredKeys::CheckpointUnlocked(chunk->name)) == 1) ++count;
    }
    return count;
}

void RunFigures::Reset() {
    deaths = 0;
    gemsTaken = 0;
    kills = Kills();
    pipes = 0;
    teleports = 0;
    ended = false;
    springs = 0;
}
