/*
 * Gathers a connected run of equal space cells breadth-first from a seed, and takes the group's
 * world and starting state from the id's text.
 */
#include "world/space_group.h"

#include <deque>
#include <unordered_set>

#include "platform/log.h"
#include "world/tile_statics.h"

SpaceGroup::SpaceGroup(Pos seed, const std::string& id, const ChunkLayer& floor,
                       std::unordered_map<Pos, SpaceGroup*>& lookup)
    : id(id),
      world(id.find('B') != std::string::npos ? TileWorld::B : TileWorld::A),
      spaces{seed},
      defaultActive(id.find("Off") == std::string::npos) {
    // The lookup keeps this object's address, so the group must not move while the lookup is used.
    lookup[seed] = this;
    std::deque<Pos> queue{seed};
    std::unordered_set<Pos> seen{seed};
    int taken = 0;
    while (!queue.empty()) {
        if (taken == MAX_FILL) {
            stillQueued = int(queue.size());
            Log("SpaceGroup broke while loop, %d still in queue", stillQueued);
            break;
        }
        const Pos p = queue.front();
        queue.pop_front();
        ++taken;
        for (TileDir d : TileStatics::DIRS) {
            const Pos n = p.Dir(d);
            // Marking a cell before its name is checked means no cell is queued or looked up
            // twice.
            if (!seen.insert(n).second) continue;
            const std::string* name = floor.Find(n);
            if (name && *name == id) {
                spaces.push_back(n);
                lookup[n] = this;
                queue.push_back(n);
            }
        }
    }
}
