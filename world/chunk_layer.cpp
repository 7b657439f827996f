#include "world/chunk_layer.h"

#include <algorithm>

const std::string* ChunkLayer::Find(Pos p) const {
    const CellId id = IdAt(p);
    return id == CellNames::NO_ID ? nullptr : &CellNames::NameOf(id);
}

CellId ChunkLayer::IdAt(Pos p) const { return Inside(p) ? ids[IndexOf(p)] : CellNames::NO_ID; }

void ChunkLayer::SetId(Pos p, CellId id) {
    if (!Inside(p)) {
        if (id == CellNames::NO_ID) return;
        Reserve(p, p);
    }
    CellId& cell = ids[IndexOf(p)];
    count += size_t(id != CellNames::NO_ID) - size_t(cell != CellNames::NO_ID);
    cell = id;
}

void ChunkLayer::Reserve(Pos from, Pos to) {
    int64_t newLeft = std::min(from.x, to.x), newTop = std::min(from.y, to.y);
    int64_t newRight = std::max(from.x, to.x), newBottom = std::max(from.y, to.y);
    if (!ids.empty()) {
        if (Inside({int32_t(newLeft), int32_t(newTop)}) && Inside({int32_t(newRight), int32_t(newBottom)})) return;
        newLeft = std::min<int64_t>(newLeft, left);
        newTop = std::min<int64_t>(newTop, top);
        newRight = std::max<int64_t>(newRight, int64_t(left) + columns - 1);
        newBottom = std::max<int64_t>(newBottom, int64_t(top) + rows - 1);
    }
    const int32_t newColumns = int32_t(newRight - newLeft + 1), newRows = int32_t(newBottom - newTop + 1);
    std::vector<CellId> grown(size_t(newColumns) * size_t(newRows), CellNames::NO_ID);
    for (int32_t r = 0; r < rows; ++r) {
        const auto from = ids.begin() + ptrdiff_t(size_t(r) * size_t(columns));
        const size_t at = size_t(top + r - newTop) * size_t(newColumns) + size_t(left - newLeft);
        std::copy(from, from + columns, grown.begin() + ptrdiff_t(at));
    }
    ids = std::move(grown);
    left = int32_t(newLeft);
    top = int32_t(newTop);
    columns = newColumns;
    rows = newRows;
}

void ChunkLayer::clear() {
    ids = {};
    left = top = columns = rows = 0;
    count = 0;
}

std::pair<Pos, const std::string&> ChunkLayer::Iterator::operator*() const {
    const size_t columns = size_t(layer->columns);
    const Pos p(layer->left + int32_t(index % columns), layer->top + int32_t(index / columns));
    return {p, CellNames::NameOf(layer->ids[index])};
}

ChunkLayer::Iterator& ChunkLayer::Iterator::operator++() {
    ++index;
    SkipEmpty();
    return *this;
}

void ChunkLayer::Iterator::SkipEmpty() {
    while (index < layer->ids.size() && layer->ids[index] == CellNames::NO_ID) ++index;
}
