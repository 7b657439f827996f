#pragma once
// SketchKey: the characters of a chunk document's picture comment (what `dipflux-level
// sketch` compiles and the level editor writes): each stands for a layer and cell name
// above the ground line (world A) and below it (world B). Ground characters stand for the
// floor layer whatever their row.

#include <span>

struct SketchChar {
    char c;
    const char* layerA;
    const char* nameA;  // "" where the character means nothing in that world
    const char* layerB;
    const char* nameB;
    // A writer draws the cell with this character; false for the spellings a hand author
    // may use as well ('H' for '#') and for scenery whose variant the compiler picks.
    bool written = true;
};

namespace SketchKey {
// The ground characters (the floor line, spikes, spaces).
std::span<const SketchChar> Ground();
// Everything else: tiles, entities, scenery, areas; '.' is the empty cell.
std::span<const SketchChar> Objects();
// The character c, or null.
const SketchChar* Find(char c);
bool IsGround(char c);
}  // namespace SketchKey
