/*
 * Maps cell positions to 16-bit name ids over one bounding box, held as a row-by-row grid or as a
 * sorted list of packed 32-bit entries. Lookups work on either form, but a change to a listed
 * layer first goes through Expand. StartList and Compact apply the same size test, so both choose
 * the form alike. Every stored index counts from the current left, top and columns, so these
 * change only together with the data.
 */
#include "world/chunk_layer.h"

#include <algorithm>

const std::string* ChunkLayer::Find(Pos p) const {
    const CellId id = IdAt(p);
    return id == CellNames::NO_ID ? nullptr : &CellNames::NameOf(id);
}

CellId ChunkLayer::ListedId(size_t index) const {
    // With the id bits zero, the key sorts at or before any entry for its index: index 3 gives
    // 0x00030000, which lands on 0x00030005.
    const uint32_t key = uint32_t(index) << 16;
    const auto found = std::lower_bound(cells.begin(), cells.end(), key);
    return found != cells.end() && (*found & 0xFFFF0000u) == key ? CellId(*found & 0xFFFFu) : CellNames::NO_ID;
}

void ChunkLayer::SetOutsideGrid(Pos p, CellId id) {
    if (!Inside(p)) {
        if (id == CellNames::NO_ID) return;
        Reserve(p, p);
    }
    Expand();
    CellId& cell = ids[IndexOf(p)];
    // Unsigned wraparound cancels out here: emptying a named cell adds 0 - 1, and replacing one
    // name by another adds 0.
    count += size_t(id != CellNames::NO_ID) - size_t(cell != CellNames::NO_ID);
    cell = id;
}

void ChunkLayer::Reserve(Pos from, Pos to) {
    int64_t newLeft = std::min(from.x, to.x), newTop = std::min(from.y, to.y);
    int64_t newRight = std::max(from.x, to.x), newBottom = std::max(from.y, to.y);
    if (columns > 0) {
        if (Inside({int32_t(newLeft), int32_t(newTop)}) && Inside({int32_t(newRight), int32_t(newBottom)})) return;
        newLeft = std::min<int64_t>(newLeft, left);
        newTop = std::min<int64_t>(newTop, top);
        newRight = std::max<int64_t>(newRight, int64_t(left) + columns - 1);
        newBottom = std::max<int64_t>(newBottom, int64_t(top) + rows - 1);
    }
    // Must come before the box changes, as list indices are relative to the old width.
    Expand();
    const int32_t newColumns = int32_t(newRight - newLeft + 1), newRows = int32_t(newBottom - newTop + 1);
    std::vector<CellId> grown(size_t(newColumns) * size_t(newRows), CellNames::NO_ID);
    for (int32_t r = 0; r < rows; ++r) {
        const auto row = ids.begin() + ptrdiff_t(size_t(r) * size_t(columns));
        // A box at (2, 1) growing to start at (0, 0) with 5 columns puts its first row at 1 * 5 +
        // 2 = 7.
        const size_t at = size_t(top + r - newTop) * size_t(newColumns) + size_t(left - newLeft);
        std::copy(row, row + columns, grown.begin() + ptrdiff_t(at));
    }
    ids = std::move(grown);
    left = int32_t(newLeft);
    top = int32_t(newTop);
    columns = newColumns;
    rows = newRows;
}

namespace {

// Whether a layer of `named` cells over `area` cells is kept as a list.
bool KeptAsList(size_t named, size_t area, size_t maxArea) {
    // With 2-byte ids the list must take under half the grid's bytes: of 100 cells, 24 named pass
    // (192 < 200) and 25 do not.
    return area <= maxArea && named * 2 * sizeof(uint32_t) < area * sizeof(CellId);
}

}  // namespace

bool ChunkLayer::StartList(Pos from, Pos to, size_t named) {
    if (columns > 0 || sparse) return false;
    const int64_t width = int64_t(to.x) - from.x + 1, height = int64_t(to.y) - from.y + 1;
    if (width <= 0 || height <= 0 || !KeptAsList(named, size_t(width) * size_t(height), MAX_LIST_AREA)) return false;
    left = from.x;
    top = from.y;
    columns = int32_t(width);
    rows = int32_t(height);
    sparse = true;
    cells.reserve(named);
    return true;
}

void ChunkLayer::Compact() {
    if (sparse || !KeptAsList(count, ids.size(), MAX_LIST_AREA)) return;
    // Relies on count matching the grid's named cells exactly, since the loop writes by position;
    // scanning upwards leaves the list sorted for ListedId.
    cells.resize(count);
    size_t listed = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != CellNames::NO_ID) cells[listed++] = uint32_t(i) << 16 | ids[i];
    }
    std::vector<CellId>().swap(ids);  // gives the grid's memory back
    sparse = true;
}

void ChunkLayer::Expand() {
    if (!sparse) return;
    ids.assign(size_t(columns) * size_t(rows), CellNames::NO_ID);
    for (uint32_t cell : cells) ids[cell >> 16] = CellId(cell & 0xFFFFu);
    std::vector<uint32_t>().swap(cells);
    sparse = false;
}

void ChunkLayer::clear() {
    std::vector<CellId>().swap(ids);
    std::vector<uint32_t>().swap(cells);
    sparse = false;
    // Zero columns put every position outside the box, so the next Reserve starts afresh.
    left = top = columns = rows = 0;
    count = 0;
}

std::pair<Pos, const std::string&> ChunkLayer::Iterator::operator*() const {
    // The index means a list slot or a grid cell by form, so a switch of form invalidates a walk
    // in progress.
    if (layer->sparse) {
        const uint32_t cell = layer->cells[index];
        return {layer->PosOf(cell >> 16), CellNames::NameOf(CellId(cell & 0xFFFFu))};
    }
    return {layer->PosOf(index), CellNames::NameOf(layer->ids[index])};
}
