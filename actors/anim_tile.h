#pragma once
// AnimTile: a decoration with an animation of its own. Clouds drift left at a speed of
// their own (under one unit per frame update), waiting while they are more than a view's
// width ahead of the character.

#include "level/tile.h"

class AnimTile : public Tile {
public:
    AnimTile(TileContext* map, const TileDef& def);
    void Built() override;
};
