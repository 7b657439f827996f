#pragma once
// SpaceGroup: one connected run of equal space cells ("SpaceA", "SpaceB", "SpaceAOff",
// "SpaceBOff") in a chunk's floor layer, opened and closed as one by a switch.

#include <string>
#include <unordered_map>
#include <vector>

#include "world/ordered_map.h"
#include "world/pos.h"
#include "world/tile_dir.h"

class Space;  // the live tile of a space cell

class SpaceGroup {
public:
    // Most cells a flood fill takes from its queue; larger runs are cut (and logged).
    static constexpr int MAX_FILL = 302;

    // Flood-fills the run of cells holding exactly id from seed across floor, registering
    // each found cell in lookup.
    SpaceGroup(Pos seed, const std::string& id, const OrderedMap<Pos, std::string>& floor,
               std::unordered_map<Pos, SpaceGroup*>& lookup);

    void Toggle() { SetActive(!active); }
    // Changes the gap's state; the live tiles follow.
    void SetActive(bool state);
    // The state of a new game; the tile list empties (live tiles reset themselves).
    void Reset();

    std::string id;
    TileWorld world = TileWorld::A;
    std::vector<Pos> spaces;         // in discovery order
    std::vector<Space*> spaceTiles;  // live tiles of its cells
    bool active = true;              // closed: the cells are solid
    bool defaultActive = true;
    int stillQueued = 0;             // cells left waiting when the fill hit MAX_FILL

    // Called for each live tile when the state changes; the tiles' owner installs it.
    static void (*toggleTile)(Space* tile);
};
