/*
 * Passes requests from poles on to the character and keeps the current checkpoint in three places:
 * the character's pointer, the restart chunk and the stored name. Without a character the requests
 * do nothing.
 */
#include "actors/checkpoint_progress.h"

#include "actors/player.h"
#include "actors/player_stats.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

// When c is already current, the returned previous one is c itself, so the caller must compare.
// The listener runs last and sees the new values.
Checkpoint* CheckpointProgress::MakeCurrent(Checkpoint& c, Chunk& chunk) {
    if (!player) return nullptr;
    Checkpoint* previous = player->checkpoint;
    player->checkpoint = &c;
    checkpointChunk = &chunk;
    Prefs::SetString(StoredKeys::CHECKPOINT, chunk.name);
    if (reached) reached(chunk);
    return previous;
}

bool CheckpointProgress::IsCurrent(const Checkpoint& c) const { return player && player->checkpoint == &c; }

void CheckpointProgress::Forget(const Checkpoint& c) {
    // The restart chunk and the stored name stay, so a restart still knows where to begin.
    if (IsCurrent(c)) player->checkpoint = nullptr;
}

void CheckpointProgress::StopCharacter() {
    if (player) player->StopAndWait();
}

void CheckpointProgress::OpenPrompt() {
    if (player) player->DeathPopup();
}

void CheckpointProgress::ArmLanding(const Tile& source, std::function<void()> action) {
    if (!player) return;
    // A newer landing action replaces a pending one, whoever armed it.
    player->landingCallback = std::move(action);
    player->landingSource = &source;
}

void CheckpointProgress::CancelLanding(const Tile& source) {
    if (!player || player->landingSource != &source) return;
    player->landingCallback = nullptr;
    player->landingSource = nullptr;
}

// A stored name that no chunk has falls back to the first chunk; an empty list gives null.
Chunk* CheckpointProgress::StoredCheckpoint() {
    if (const auto stored = Prefs::GetString(StoredKeys::CHECKPOINT)) {
        const auto it = ChunkTables::Records().chunks.find(*stored);
        if (it != ChunkTables::Records().chunks.end()) return it->second.get();
    }
    return ChunkTables::Records().chunkList.empty() ? nullptr : ChunkTables::Records().chunkList.front();
}
