#pragma once
// The pocket check: places in a chunk where the character, once there, walks to and fro
// for ever, with no move that leads out of the chunk, to a checkpoint or the end, to a
// spring, pipe or portal, or to a death (which restarts the game).
//
// It walks a model of the character over the chunk's cell grid in both worlds: standing
// cells, walking (turning at walls), falls and jumps (the character's speeds and the
// level's gravity), swaps through the ground and turns. Each
// chunk is looked at alone, from its entry and exit on the ground line (in both worlds)
// and its checkpoint. See tools/level/README.md for what this proves and what not.

#include <string>
#include <vector>

#include "world/pos.h"

class Chunk;

struct Pocket {
    char world = 'A';  // 'A' or 'B'
    Pos first, last;   // the leftmost and rightmost standing cells of the pocket (chunk cells)
};

// Every pocket of chunk c, left to right.
std::vector<Pocket> FindPockets(const Chunk& c);

// The warning text for a pocket of chunk c.
std::string PocketText(const Chunk& c, const Pocket& p);
