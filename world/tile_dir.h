#pragma once
// The direction and world flag sets of the grid, and small tables keyed by them.

#include <array>
#include <cstddef>
#include <cstdint>

// Directions as bit flags, clockwise from UP; single directions key the tables.
enum class TileDir : int32_t { NONE = 0, UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8, ALL_DIRS = 15 };

// Worlds as bit flags: A above the ground line, B its upside-down mirror below, C the
// colliders that act in both.
enum class TileWorld : int32_t { NONE = 0, A = 1, B = 2, C = 4 };

constexpr TileDir operator|(TileDir a, TileDir b) { return TileDir(int32_t(a) | int32_t(b)); }
constexpr TileDir operator&(TileDir a, TileDir b) { return TileDir(int32_t(a) & int32_t(b)); }
constexpr TileDir operator~(TileDir a) { return TileDir(~int32_t(a) & 15); }
constexpr TileWorld operator|(TileWorld a, TileWorld b) {
    return TileWorld(int32_t(a) | int32_t(b));
}
constexpr TileWorld operator&(TileWorld a, TileWorld b) {
    return TileWorld(int32_t(a) & int32_t(b));
}
constexpr bool Any(TileDir d) { return d != TileDir::NONE; }
constexpr bool Any(TileWorld w) { return w != TileWorld::NONE; }

// Index of a single direction (UP 0 .. LEFT 3); -1 for NONE or a combination.
constexpr int DirIndex(TileDir d) {
    switch (d) {
        case TileDir::UP: return 0;
        case TileDir::RIGHT: return 1;
        case TileDir::DOWN: return 2;
        case TileDir::LEFT: return 3;
        default: return -1;
    }
}

// Index of a single world (A 0, B 1, C 2); -1 otherwise.
constexpr int WorldIndex(TileWorld w) {
    switch (w) {
        case TileWorld::A: return 0;
        case TileWorld::B: return 1;
        case TileWorld::C: return 2;
        default: return -1;
    }
}

// A constant table with one entry for NONE and one per single direction. Looking up a
// combination is a caller's fault; it reads the NONE entry rather than out of range.
template <class T>
struct DirTable {
    std::array<T, 5> entries;  // NONE, UP, RIGHT, DOWN, LEFT
    constexpr const T& operator[](TileDir d) const { return entries[size_t(DirIndex(d) + 1)]; }
};

// A constant table with one entry per single world; NONE and combinations read fallback.
template <class T>
struct WorldTable {
    std::array<T, 3> entries;  // A, B, C
    T fallback;
    constexpr const T& operator[](TileWorld w) const {
        const int index = WorldIndex(w);
        return index < 0 ? fallback : entries[size_t(index)];
    }
};
