#pragma once
// ChunkLayer: one layer of a chunk's named cells as small ids (CellNames' interned
// names) over the smallest box that holds the layer's cells. While a chunk is read the
// box is a grid, one 16-bit id a cell; Compact() then keeps a layer that fills less than
// half its box as a sorted list of its cells (4 bytes each), so a layer of a dozen
// scattered cells costs a few dozen bytes, and finding a cell is an index or a short
// binary search, never a hash. Walks visit the named cells in row order (top row first,
// left to right), the order a cell list is written in.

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
    CellId IdAt(Pos p) const {
        if (!Inside(p)) return CellNames::NO_ID;
        return sparse ? ListedId(IndexOf(p)) : ids[IndexOf(p)];
    }
    // Puts a name in a cell (replacing what it held); an empty name, or one the name
    // table has no room for, empties it.
    void Set(Pos p, std::string_view name) { SetId(p, CellNames::Intern(name)); }
    void SetId(Pos p, CellId id) {
        if (sparse || !Inside(p)) return SetOutsideGrid(p, id);
        CellId& cell = ids[IndexOf(p)];
        count += size_t(id != CellNames::NO_ID) - size_t(cell != CellNames::NO_ID);
        cell = id;
    }
    void Erase(Pos p) { SetId(p, CellNames::NO_ID); }
    // Makes room for every cell from `from` to `to` (inclusive corners) at once, so that
    // filling a known area grows the grid once.
    void Reserve(Pos from, Pos to);
    // Keeps a sparse layer as its list of cells (a later change makes it a grid again).
    void Compact();
    // Starts an empty layer as the list Compact would keep for `cells` named cells over
    // the box from `from` to `to`, so that no grid is made only to be dropped; false (the
    // layer unchanged) when Compact would keep a grid. The cells then come by Append.
    bool StartList(Pos from, Pos to, size_t cells);
    // Lists a cell of the box after every cell listed so far (row order); no cell twice.
    void Append(Pos p, CellId id) {
        cells.push_back(uint32_t(IndexOf(p)) << 16 | id);
        ++count;
    }

    size_t size() const { return count; }  // named cells
    bool empty() const { return count == 0; }
    void clear();

    // The box the layer covers: cells from Origin() to Origin() + Extent() - (1, 1).
    Pos Origin() const { return {left, top}; }
    Pos Extent() const { return {columns, rows}; }

    class Iterator {
    public:
        std::pair<Pos, const std::string&> operator*() const;
        // The cell and its id, without looking the name up.
        Pos At() const { return layer->PosOf(layer->sparse ? layer->cells[index] >> 16 : index); }
        CellId Id() const { return layer->sparse ? CellId(layer->cells[index] & 0xFFFFu) : layer->ids[index]; }
        Iterator& operator++() {
            ++index;
            SkipEmpty();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index != other.index; }
        bool operator==(const Iterator& other) const { return index == other.index; }

    private:
        friend class ChunkLayer;
        Iterator(const ChunkLayer* layer, size_t index) : layer(layer), index(index) { SkipEmpty(); }
        void SkipEmpty() {
            if (layer->sparse) return;
            while (index < layer->ids.size() && layer->ids[index] == CellNames::NO_ID) ++index;
        }
        const ChunkLayer* layer;
        size_t index;  // into the grid, or into the list
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, sparse ? cells.size() : ids.size()}; }

private:
    static constexpr size_t MAX_LIST_AREA = 1u << 16;  // a listed cell keeps its index in 16 bits

    bool Inside(Pos p) const {
        return p.x >= left && p.y >= top && int64_t(p.x) - left < columns && int64_t(p.y) - top < rows;
    }
    size_t IndexOf(Pos p) const { return size_t(p.y - top) * size_t(columns) + size_t(p.x - left); }
    Pos PosOf(size_t index) const {
        return {left + int32_t(index % size_t(columns)), top + int32_t(index / size_t(columns))};
    }
    void Expand();  // the list back to a grid
    CellId ListedId(size_t index) const;
    void SetOutsideGrid(Pos p, CellId id);  // SetId where the grid must grow or come back

    int32_t left = 0, top = 0, columns = 0, rows = 0;
    bool sparse = false;
    std::vector<CellId> ids;      // the grid: rows x columns, row by row; NO_ID where empty
    std::vector<uint32_t> cells;  // the list: index << 16 | id, by index
    size_t count = 0;
};
