#pragma once
// Cuts a run of elements out of a list and returns it.

#include <algorithm>
#include <cstdint>
#include <vector>

// Returns up to size elements of source from start and removes them from source. A range
// reaching past either end is cut to the part inside the list.
template <class T>
std::vector<T> Splice(std::vector<T>& source, int start, int size) {
    const int count = int(source.size());
    const int first = std::clamp(start, 0, count);
    const int64_t end = int64_t(start) + std::max(size, 0);
    const int last = int(std::clamp<int64_t>(end, first, count));
    std::vector<T> cut(std::make_move_iterator(source.begin() + first),
                       std::make_move_iterator(source.begin() + last));
    source.erase(source.begin() + first, source.begin() + last);
    return cut;
}
