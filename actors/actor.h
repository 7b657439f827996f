#pragma once
// Actor: a tile with per-frame logic and an optional rigid body. Its facing starts RIGHT
// for a tile flipped in x, else LEFT.

#include <string>

#include "level/tile.h"

class Collider;
class RigidBody;

class Actor : public Tile {
public:
    // An entity-layer tile of map for the cell of def.
    Actor(TileContext* map, const TileDef& def);

    virtual void Main() {}
    virtual void SwitchToggle(bool /*animate*/) {}
    // A one-way wall counts as touching only at contact distance; other solids always.
    bool IsBumpCollision(const Collider* c) const;

    RigidBody* body = nullptr;
    TileDir facing = TileDir::LEFT;
    float bumpEffectorDist = 0;
};
