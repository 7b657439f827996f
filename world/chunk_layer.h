#pragma once
// ChunkLayer: one layer of a chunk's named cells as a grid of small ids (CellNames'
// interned names), one 16-bit id a cell over the smallest box that holds the layer's
// cells. A chunk of a few hundred cells costs a few hundred bytes a layer, and finding
// a cell is an index, not a hash. Walks visit the named cells in row order (top row
// first, left to right), the order a cell list is written in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/cell_names.h"
#include "world/pos.h"

class ChunkLayer {
public:
    // The name at p, or nullptr when the cell holds none. The string is the interned
    // name: it lives for the process.
    const std::string* Find(Pos p) const;
    bool Contains(Pos p) const { return IdAt(p) != CellNames::NO_ID; }
    CellId IdAt(Pos p) const;
    // Puts a name in a cell (replacing what it held); an empty name, or one the name
    // table has no room for, empties it.
    void Set(Pos p, std::string_view name) { SetId(p, CellNames::Intern(name)); }
    void SetId(Pos p, CellId id);
    void Erase(Pos p) { SetId(p, CellNames::NO_ID); }
    // Makes room for every cell from `from` to `to` (inclusive corners) at once, so that
    // filling a known area grows the grid once.
    void Reserve(Pos from, Pos to);

    size_t size() const { return count; }  // named cells
    bool empty() const { return count == 0; }
    void clear();

    // The box the grid covers: cells from Origin() to Origin() + Extent() - (1, 1).
    Pos Origin() const { return {left, top}; }
    Pos Extent() const { return {columns, rows}; }

    class Iterator {
    public:
        std::pair<Pos, const std::string&> operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        friend class ChunkLayer;
        Iterator(const ChunkLayer* layer, size_t index) : layer(layer), index(index) { SkipEmpty(); }
        void SkipEmpty();
        const ChunkLayer* layer;
        size_t index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, ids.size()}; }

private:
    bool Inside(Pos p) const {
        return p.x >= left && p.y >= top && int64_t(p.x) - left < columns && int64_t(p.y) - top < rows;
    }
    size_t IndexOf(Pos p) const { return size_t(p.y - top) * size_t(columns) + size_t(p.x - left); }

    int32_t left = 0, top = 0, columns = 0, rows = 0;
    std::vector<CellId> ids;  // rows x columns, row by row; NO_ID where empty
    size_t count = 0;
};
