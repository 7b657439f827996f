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

// The rules the character plays by. Invincible: a hazard neither kills nor is a way out
// (the character passes it), and a fall out of the level brings it back where it stood.
// Forgiving input and the fixed buttons change no move of the model (they change when a
// press acts and which button makes it), so they need no rule here.
struct PocketRules {
    bool invincible = false;
};

// Every pocket of chunk c under rules, left to right.
std::vector<Pocket> FindPockets(const Chunk& c, const PocketRules& rules = {});

// The warning text for a pocket of chunk c.
std::string PocketText(const Chunk& c, const Pocket& p);
