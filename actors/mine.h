#pragma once
// Mine: a fixed hazard with a round trigger, SMALL_RADIUS for "MineSmall" and
// LARGE_RADIUS for the others ("MineA", "MineB", drawn over the corner of four cells).
// Touching it kills the character. Every mine pulses in step with the game's frame count.

#include "level/tile.h"

class CircleCollider;

class Mine : public Tile {
public:
    static constexpr float SMALL_RADIUS = 6;
    static constexpr float LARGE_RADIUS = 12;

    Mine(TileContext* map, const TileDef& def);
    void Built() override;
    void Hit(Collider& c);

    CircleCollider* circle = nullptr;
};
