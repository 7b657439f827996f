/*
 * Gives the tile factory a maker function for each actor that follows a path, so a cell's class
 * name is enough to build one. Register must run before a level containing such cells is built.
 */
#include "actors/path_followers.h"

#include "actors/bat.h"
#include "actors/gem.h"
#include "actors/saw.h"

namespace PathFollowers {

void Register() {
    Tile::RegisterClass("Bat", [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<Bat>(map, def); });
    Tile::RegisterClass("Walker",
                        [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<Walker>(map, def); });
    Tile::RegisterClass("Saw", [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<Saw>(map, def); });
    Tile::RegisterClass("Gem", [](TileContext* map, const TileDef& def) -> Tile* { return Tile::Make<Gem>(map, def); });
}

}  // namespace PathFollowers
