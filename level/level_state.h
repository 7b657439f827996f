#pragma once
// LevelState: what one game changes of the level. Owned by the game's Map and gone with
// it; the chunk records stay as they were read. Per chunk: the enemies killed in this
// game, the entity cells switched off, the area cells' actions, the live tile made from
// each cell, the gems collected (looked up in the store when the game starts) and those
// taken while level testing; per
// space group: open or closed, and its live tiles.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "util/node_pool.h"
#include "world/pos.h"

class Chunk;
class Space;
class SpaceGroup;
class Tile;

// What an area cell does: id names the action ("Tutorial0", "CamPushUp"), the same for
// every cell of it, so walking on within an area runs nothing.
struct AreaAction {
    std::string id;
    std::function<void()> enter, leave;
};

struct ChunkState {
    std::unordered_set<Pos> dead;      // enemies killed in this game
    std::unordered_set<Pos> disabled;  // entity cells that make no tile
    std::unordered_map<Pos, AreaAction> areaSwitch;
    // The live tile of each cell; entries come and go with every column: their nodes are
    // pooled.
    std::unordered_map<Pos, Tile*, std::hash<Pos>, std::equal_to<Pos>, PoolAllocator<std::pair<const Pos, Tile*>>>
        tileLookup;
    int gemsCollected = 0;
    // Gems taken in a level-testing game: stored nowhere, taken until the next game.
    std::unordered_set<Pos> gemsTakenUnstored;
};

struct SpaceGroupState {
    bool active = true;  // closed: the cells are solid
    std::vector<Space*> tiles;
};

class LevelState {
public:
    // The state of chunk c in this game, made on first use.
    ChunkState& Of(const Chunk& c);
    const ChunkState* Find(const Chunk& c) const;
    // The state of a space group, at the group's default on first use.
    SpaceGroupState& Of(const SpaceGroup& g);

    // After a death: nothing dead or disabled, every gap at its default, and no gap tile
    // listed (the live ones join again on their Reset).
    void NewLife();

    // The frame count of the last "flap" a bird queued (0 at the start of a game).
    int birdSfxTriggerCount = 0;

private:
    std::unordered_map<const Chunk*, ChunkState> chunks;
    std::unordered_map<const SpaceGroup*, SpaceGroupState> groups;
};
