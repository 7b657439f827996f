#pragma once
// Shame: the chunk's name as a label over its first column, never shown (its text is off);
// it tells whoever inspects the level objects which chunk they are in.

#include <string>

#include "level/tile.h"

class Shame : public Tile {
public:
    Shame(TileContext* map, const TileDef& def);
    void Built() override;
    void Kill(bool pool) override;

    std::string msg;
};
