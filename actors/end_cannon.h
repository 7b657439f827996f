#pragma once
// EndCannon: the object at the end of the level. The character entering its sensor is
// swallowed: the game stops in its ending state, the camera settles below the cannon,
// the cannon fires (its animation), and when the firing is over the game leaves for the
// ending. It fires once.

#include "level/tile.h"

class Collider;

class EndCannon : public Tile {
public:
    // Frame updates the smoke hangs before the game leaves for the ending.
    static constexpr int ENDING_HOLD = 45;

    EndCannon(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(Collider& c);
    void Kill(bool pool) override;

    Collider* sensor = nullptr;
    SceneObject* animFab = nullptr;
    bool triggered = false;
};
