#pragma once
// The editor's palette: every cell name an author places, from the catalogue of cell
// names (world/cell_names.h), grouped by family, each with the picture that shows it. The
// names the reader derives itself (world B's floor, the ends of spike runs), the bare
// alias "Gem" and shooters' bullets are left out: a cell never needs them written.

#include <string>
#include <string_view>
#include <vector>

struct Sprite;

enum class CellFamily { GROUND, SOLID, PICKUP, HAZARD, MECHANISM, SCENERY, AREA };

struct PaletteEntry {
    std::string name;  // the cell name as written, number included ("PipeA3", "Tutorial2")
    CellFamily family;
    char world;        // 'A' or 'B': the world it stands in; ' ' for both (ground, areas)
};

class CellPalette {
public:
    // Every entry, family by family, world A before world B.
    static const std::vector<PaletteEntry>& Entries();
    // The index of a name's entry (marks ignored), -1 for none.
    static int IndexOf(std::string_view name);
    static const char* FamilyName(CellFamily family);
    // Whether a name may be turned ("+") or mirrored ("%"): not on the ground line, not
    // the names the tile factory never turns (springs, gems), not areas.
    static bool CanTurn(std::string_view name);
    // The picture of a name (marks ignored): the drawing its tile shows, from the sprite
    // atlas; the atlas placeholder when there is none. label is a short text for names
    // whose tile has no drawing (the invisible areas).
    static const Sprite* Picture(std::string_view name, std::string* label = nullptr);
};
