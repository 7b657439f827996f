#pragma once
// The level objects: every class of this folder that a cell of a chunk builds, each
// declared once in level_objects.cpp with its factory and the looks of its ids. The game
// and the level viewer enter them all with LevelObjects::Register(); a palette of objects
// lists them with All() and CellsOf().
//
// Adding a kind of level object: its class (a .h and .cpp here, in CMakeLists.txt), one
// entry in level_objects.cpp, and its cell names in world/cell_names.cpp (the chunk reader
// and the level tool check names there, below this folder, so the vocabulary stays in
// world/). A test checks that the two lists agree.

#include <span>
#include <string_view>
#include <vector>

#include "level/tile.h"
#include "level/tile_look.h"
#include "world/cell_names.h"

struct LevelObject {
    using Make = Tile* (*)(TileContext* map, const TileDef& def);

    const char* tileClass;            // the class name the vocabulary gives its cells: "Gem"
    const char* summary;              // a few words for a palette: "a gem to collect"
    Make make;                        // builds one for a cell (the factory runs Build())
    std::span<const TileLook> looks;  // by tile id: "GemA", "GemB"
};

namespace LevelObjects {
// Every level object, in palette order.
std::span<const LevelObject> All();
// The object of a class name, or null.
const LevelObject* Find(std::string_view tileClass);
// The cell names (world/cell_names.h entries) that build the object, in vocabulary order;
// none for a class the map makes itself (the chunk labels).
std::vector<const CellName*> CellsOf(const LevelObject& object);
// Enters every object's class and looks in the tile factory (Tile::RegisterClass); again
// is harmless.
void Register();
}  // namespace LevelObjects
