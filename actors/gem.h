#pragma once
// Gem: the collectible, a path follower. Taking one stores it at once under its key (the
// tile's chunk string, such as "c12(4,7)GemA"), so it shows taken in every later game and
// cannot be taken again; the game's gem count rises and the three gem sounds play in turn.
// In the level-testing modes nothing is stored: a taken gem is remembered in the game's
// level state (ChunkState::gemsTakenUnstored), so only until the next new game.

#include <string>

#include "actors/path_actor.h"

class Collider;

class Gem : public PathActor {
public:
    static constexpr float RADIUS = 8;  // of the trigger, units

    // The sound of a gem taken with the game's gem count before it: "gem1" to "gem3".
    static const char* SoundFor(int gemsBefore);

    Gem(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(Collider& c);
    void Reset() override {}  // a gem once taken stays taken
    void Kill(bool pool) override;
    // Not taken yet (in the store, or in this game while level testing).
    bool ToTake() const;

    std::string chunkString;
};
