#pragma once
// Shame: the chunk's name as a text label over its first column, on the "fx" layer but
// never drawn (its text is switched off and never laid out, so it costs no glyphs); it
// joins the map's shame list while it lives, telling whoever inspects the level objects
// which chunk they are in.

#include <string>

#include "level/tile.h"

class SpriteText;

class Shame : public Tile {
public:
    Shame(TileContext* map, const TileDef& def);
    void Built() override;
    // Leaves the shame list; the label's object goes with the tile.
    void Kill(bool pool) override;

    std::string msg;
    SpriteText* textMesh = nullptr;  // on the tile's own object
};
