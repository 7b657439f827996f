#include "level/level_state.h"

#include "level/space.h"
#include "world/chunk.h"
#include "world/space_group.h"

ChunkState& LevelState::Of(const Chunk& c) {
    const auto it = chunks.find(&c);
    if (it != chunks.end()) return it->second;
    ChunkState& state = chunks[&c];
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

void LevelState::SetActive(const SpaceGroup& g, bool active) {
    SpaceGroupState& state = Of(g);
    if (state.active == active) return;
    for (Space* tile : state.tiles) tile->Toggle();
    state.active = active;
}

void LevelState::Toggle(const SpaceGroup& g) { SetActive(g, !Of(g).active); }

void LevelState::NewLife() {
    for (auto& [chunk, state] : chunks) {
        state.dead.clear();
        state.disabled.clear();
    }
    for (auto& [group, state] : groups) {
        state.active = group->defaultActive;
        state.tiles.clear();
    }
}
