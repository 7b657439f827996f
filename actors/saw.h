#pragma once
// Saw: a path follower that always kills the character it touches. Its path is drawn
// along the ground it travels; every saw spins in step with the game's frame count.

#include "actors/path_actor.h"

class Collider;

class Saw : public PathActor {
public:
    static constexpr float RADIUS = 7.5f;  // of the trigger at the saw's centre, units

    Saw(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(Collider& c);
    void Kill(bool pool) override;
};
