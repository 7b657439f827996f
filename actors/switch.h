#pragma once
// Switch: a pad that flips each time the character steps on it and toggles everything
// wired to its cell: doors and portals change over, gaps open or close. Its setting lives
// in the map (off at the start of every game). It flips when the first of the
// character's colliders enters and not again until all of them have left.

#include "level/tile.h"

class Collider;

class Switch : public Tile {
public:
    static const char* PowerStr(bool power) { return power ? "on" : "off"; }
    static constexpr float B_LIFT = 16;

    Switch(TileContext* map, const TileDef& def);
    void Built() override;

    void Hit(Collider& c);
    void Exit(Collider& c);
    // Re-reads the map's setting, shows it and queues its sound.
    void RefreshPower();
    // Toggles every actor and gap wired to this switch's cell.
    void Propagate();
    void Reset() override;
    void Kill(bool pool) override;

    bool power = false;
    int contacts = 0;  // the character's colliders on the pad now
};
