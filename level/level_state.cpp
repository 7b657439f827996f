/*
 * Keeps one game's changes beside the chunk and group records, keyed by record address and filled
 * in on first use.
 */
#include "level/level_state.h"

#include "world/chunk.h"
#include "world/space_group.h"

ChunkState& LevelState::Of(const Chunk& c) {
    const auto it = chunks.find(&c);
    if (it != chunks.end()) return it->second;
    ChunkState& state = chunks[&c];
    // Copied only when the entry is made; later calls return the stored count.
    state.gemsCollected = c.GemsCollected();
    return state;
}

const ChunkState* LevelState::Find(const Chunk& c) const {
    const auto it = chunks.find(&c);
    return it == chunks.end() ? nullptr : &it->second;
}

SpaceGroupState& LevelState::Of(const SpaceGroup& g) {
    const auto it = groups.find(&g);
    if (it != groups.end()) return it->second;
    SpaceGroupState& state = groups[&g];
    state.active = g.defaultActive;
    return state;
}

void LevelState::NewLife() {
    for (auto& [chunk, state] : chunks) {
        // The tile lookup, area actions and gem count survive a death.
        state.dead.clear();
        state.disabled.clear();
    }
    for (auto& [group, state] : groups) {
        // Reads through the key, so the group records must still exist here.
        state.active = group->defaultActive;
        state.tiles.clear();
    }
}
