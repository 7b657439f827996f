/*
 * Links a replay's named start with the stored checkpoint, in both directions. StartAtCheckpoint
 * checks the name against the chunk tables and then writes the preferences;
 * StartCheckpointToRecord reads them back and applies the same check. Both need the tables to be
 * read already.
 */
#include "game/replay_start.h"

#include "platform/preference_store.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

// The chain's chunk of that name when it holds a player start, else nullptr.
const Chunk* CheckpointChunk(const std::string& name) {
    const auto found = ChunkTables::Records().chunks.find(name);
    if (found == ChunkTables::Records().chunks.end()) return nullptr;
    const Chunk* chunk = found->second.get();
    return chunk->index >= 0 && chunk->hasCheckpoint ? chunk : nullptr;
}

}  // namespace

bool StartAtCheckpoint(const std::string& name, std::string& why) {
    const auto found = ChunkTables::Records().chunks.find(name);
    if (found == ChunkTables::Records().chunks.end()) {
        why = "no chunk \"" + name.substr(0, 100) + "\" in the level";
        return false;
    }
    if (found->second->index < 0) {
        why = "chunk \"" + name + "\" is not in the chunk list";
        return false;
    }
    // The name is known and in the chain by now, so only a missing checkpoint can fail here.
    if (!CheckpointChunk(name)) {
        why = "chunk \"" + name + "\" has no checkpoint";
        return false;
    }
    Prefs::SetString(StoredKeys::CHECKPOINT, name);
    Prefs::SetInt(StoredKeys::CheckpointUnlocked(name), 1);
    return true;
}

std::string StartCheckpointToRecord() {
    const auto& chain = ChunkTables::Records().chunkList;
    if (chain.empty()) return "";
    const std::optional<std::string> stored = Prefs::GetString(StoredKeys::CHECKPOINT);
    // A stored name that is no longer a checkpoint of the chain counts as none.
    if (!stored || !CheckpointChunk(*stored) || *stored == chain.front()->name) return "";
    return *stored;
}
