#pragma once
// EditChunk: the chunk an author edits, as plain values: its size, the named cells of each
// layer, the paths of path followers and the connections (switch to door, gap or portal;
// portal to portal). Both worlds live in one grid: world A above the ground line, world B
// below it. Value semantics: the undo history keeps whole copies, and two chunks compare
// equal exactly when they would be written as the same document.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/pos.h"

// Cells in reading order: row by row, left to right (the order a cell list is written in).
struct PosLess {
    bool operator()(Pos a, Pos b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};
template <class V>
using PosMap = std::map<Pos, V, PosLess>;

class EditChunk {
public:
    static constexpr int MIN_SIDE = 4;
    static constexpr int MAX_WIDTH = 256, MAX_HEIGHT = 64;  // within the reader's 16,384 cells
    static constexpr int DEFAULT_WIDTH = 32, DEFAULT_HEIGHT = 16, DEFAULT_GROUND = 8;

    // A chunk of w x h cells with a ground line of Floor along groundRow.
    static EditChunk Empty(int w = DEFAULT_WIDTH, int h = DEFAULT_HEIGHT, int groundRow = DEFAULT_GROUND);
    // A chunk of w x h cells holding nothing (sides clamped to the limits).
    static EditChunk Blank(int w, int h);

    // The layer a cell name goes into: "floor" for the ground line's names, "tileA"/"tileB"
    // for solid tiles, "backA"/"backB" for scenery, "area" for trigger areas, "mirror" for
    // world B's derived floor, else "entity".
    static std::string LayerOf(std::string_view name);
    // Every layer key in the reader's order.
    static const std::vector<std::string>& LayerKeys();
    // Whether a name lies on the ground line (Floor, Spikes, the spaces).
    static bool IsGround(std::string_view name);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Inside(Pos p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }

    // The name in a layer's cell, or nullptr.
    const std::string* At(const std::string& layer, Pos p) const;
    // Puts name into its layer at p (LayerOf). Outside the chunk: nothing, false.
    bool Paint(Pos p, const std::string& name);
    void Set(const std::string& layer, Pos p, const std::string& name);
    // Empties the topmost named cell at p (entity, area, tiles, scenery, then the floor),
    // with the paths and connections of that cell. False when p held nothing.
    bool EraseAt(Pos p);
    // The topmost name at p and its layer; "" when the cell is empty.
    std::string TopAt(Pos p, std::string* layer = nullptr) const;
    // Every (layer, name) at p, top first.
    std::vector<std::pair<std::string, std::string>> AllAt(Pos p) const;

    const std::map<std::string, PosMap<std::string>>& Layers() const { return layers; }
    const PosMap<std::string>& Paths() const { return paths; }
    const std::vector<std::pair<Pos, Pos>>& Conns() const { return conns; }

    // The path of the actor at p ("" removes it); path text as "[2,6]>[5,6]".
    void SetPath(Pos p, const std::string& pts);
    // Adds a connection (either order is one connection); false for a cell to itself, a
    // cell outside or one already there.
    bool Connect(Pos a, Pos b);
    bool Disconnect(Pos a, Pos b);

    // The topmost ground cell of each column; a column without one takes its nearest
    // neighbour's (left first). Empty when the chunk has no ground at all.
    std::vector<int> GroundRows() const;
    // The entry (leftX, leftY) and exit (rightX, rightY) cells of the ground line.
    Pos Entry() const;
    Pos Exit() const;
    // The row of the ground line at column 0 (the chunk's ground row).
    int GroundRow() const;
    // Moves the whole level vertically so the ground line's row becomes row (cells pushed
    // out of the chunk are dropped). False when row is outside the chunk.
    bool MoveGround(int row);
    // New size: cells, paths and connections outside it are dropped; a wider chunk gets
    // the ground line extended along its last row. False outside the limits.
    bool Resize(int w, int h);

    // The checkpoint cells (Player, PlayerGo), in reading order.
    std::vector<Pos> Checkpoints() const;
    size_t NamedCells() const;

    bool operator==(const EditChunk&) const = default;

private:
    void DropOutside();
    int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    std::map<std::string, PosMap<std::string>> layers;
    PosMap<std::string> paths;
    std::vector<std::pair<Pos, Pos>> conns;
};
