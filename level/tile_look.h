#pragma once
// TileLook: how the look rule (Tile::GetSprite) dresses a tile of one id: which catalogue
// entry it shows and how that entry is picked, the sorting layer and order, the world it
// sets, the geometry it adds and the idle animation it plays. The ground line's and the
// scenery's looks are the level's own (tile_look.cpp); every level object brings its looks
// with its class (Tile::RegisterClass, from actors/level_objects.cpp).

#include "world/tile_dir.h"

struct TileLook {
    enum class Kind {
        SPRITE,               // the sprite named field
        FIRST,                // entry 0 of the sprite list field
        NTH,                  // entry idN of the list
        NTH_LESS_ONE,         // entry idN - 1 of the list
        TEMPLATE,             // a copy of the template field
        TEMPLATE_NTH_LESS_ONE // a copy of entry idN - 1 of the template list field
    };
    enum class Geo { NONE, FLOOR, WALL, LEDGE, FLAP };
    // The sorting order: the cell's column, less the sprite's width (backdrops), less 1000
    // more for cloud backdrops.
    enum class Order { COLUMN, LESS_WIDTH, LESS_WIDTH_CLOUD };

    const char* id;            // the tile's id: the cell name without number or marks
    Kind kind;
    const char* field;         // the catalogue field
    const char* sortingLayer;  // of sprite kinds; templates bring their own
    TileWorld world;           // NONE: the class sets it (templates of "by name" cells)
    Geo geo = Geo::NONE;
    Order order = Order::COLUMN;
    const char* scenes = nullptr;  // played by the look rule: dictionary, scene "idle" + world
};
