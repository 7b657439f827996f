// Where a game starts: the checkpoint chunk of the next game and the player start that
// a checkpoint cell offers as the map makes it.

#include "actors/checkpoint.h"
#include "actors/player.h"
#include "game/game_controller.h"
#include "level/map.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

Chunk* GameController::StartChunk(const std::string& chosen) {
    if (ChunkTables::Records().chunkList.empty()) return nullptr;
    Chunk* start = ChunkTables::Records().chunkList.front();
    // Level testing plays the level from its start at every game: the checkpoints reached
    // move nothing. A choice in the browser names a chunk, as a reset may read the level again.
    if (Debugging()) {
        const auto it = ChunkTables::Records().chunks.find(chosen);
        const bool inChain = it != ChunkTables::Records().chunks.end() && it->second->index >= 0;
        return inChain ? it->second.get() : start;
    }
    if (const auto stored = Prefs::GetString(StoredKeys::CHECKPOINT)) {
        const auto it = ChunkTables::Records().chunks.find(*stored);
        // A chunk outside the chain, or one without a player start (it would start a game
        // without a character at every launch), gives way to the first chunk, which is
        // stored in its place.
        if (it != ChunkTables::Records().chunks.end() && it->second->index >= 0 && it->second->hasCheckpoint) {
            start = it->second.get();
        } else {
            Log("couldn't load checkpoint from chunk: %s", stored->c_str());
            Prefs::SetString(StoredKeys::CHECKPOINT, start->name);
        }
    }
    return start;
}

void GameController::PlayerStart(Tile* tile) {
    auto* checkpoint = dynamic_cast<Checkpoint*>(tile);
    // Level testing takes the first start made; a game takes the one of its checkpoint chunk.
    if (player || !checkpoint || (!Debugging() && checkpoint->chunk != progress.checkpointChunk)) return;
    // The character stands on its checkpoint's cell, turned and mirrored as that cell is.
    const TileDef def{"Player", checkpoint->chunkPos, "entity", checkpoint->rot, checkpoint->flippedX, checkpoint->chunk};
    const bool hidden = checkpoint->state == Checkpoint::State::HIDDEN;
    player = Tile::Make<Player>(checkpoint->map, def, checkpoint, hidden);
    // The player shares its cell with its checkpoint: the cell keeps naming the checkpoint.
    if (checkpoint->map) checkpoint->map->Level().Of(*checkpoint->chunk).tileLookup[checkpoint->chunkPos] = checkpoint;
    progress.player = player;
    progress.checkpointChunk = checkpoint->chunk;
    checkpoint->BecomeCurrent(false);
}
