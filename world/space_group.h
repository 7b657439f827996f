#pragma once
// SpaceGroup: one connected run of equal space cells ("SpaceA", "SpaceB", "SpaceAOff",
// "SpaceBOff") in a chunk's floor layer, opened and closed as one by a switch (whether it
// is open in a game is in the map's LevelState).

#include <string>
#include <unordered_map>
#include <vector>

#include "world/chunk_layer.h"
#include "world/pos.h"
#include "world/tile_dir.h"

class SpaceGroup {
public:
    // Most cells a flood fill takes from its queue; larger runs are cut (and logged).
    static constexpr int MAX_FILL = 302;

    // Flood-fills the run of cells holding exactly id from seed across floor, registering
    // each found cell in lookup.
    SpaceGroup(Pos seed, const std::string& id, const ChunkLayer& floor,
               std::unordered_map<Pos, SpaceGroup*>& lookup);

    std::string id;
    TileWorld world = TileWorld::A;
    std::vector<Pos> spaces;    // in discovery order
    bool defaultActive = true;  // closed at the start of a game: the cells are solid
    int stillQueued = 0;        // cells left waiting when the fill hit MAX_FILL
};
