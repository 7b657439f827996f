#pragma once
// StopPole: a pole that stops the character. Touching its trigger arms the character's
// landing action; when the character next stands on a floor while still at the pole, the
// pole spins and the character stops in its standing pose until the next direction.
// Leaving the pole before landing cancels the stop. Checkpoint derives from it.

#include <string>

#include "level/tile.h"

class CheckpointProgress;
class Collider;

class StopPole : public Tile {
public:
    StopPole(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(Collider& c);
    // The landing action: spins and stops the character if it is still at the pole.
    virtual void HitTrigger();
    void Exit(Collider& c);
    void Reset() override { contacts = 0; }
    void Kill(bool pool) override;

    int contacts = 0;  // contacts of the character's colliders with the trigger now

protected:
    // The template's trigger, routed to Hit and Exit.
    void TakeTrigger();
    // The game's checkpoint progress (the character it stops), or null without a game.
    CheckpointProgress* Progress() const;
};
