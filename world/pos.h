#pragma once
// Pos: an integer grid cell. x grows to the right, y grows downwards (row 0 is the top
// row of a chunk), so "up" is y - 1.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "world/tile_dir.h"

struct Pos {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Pos() = default;
    constexpr Pos(int32_t x, int32_t y) : x(x), y(y) {}

    // A copy moved step cells in direction d; NONE or a combination leaves it unchanged.
    Pos Dir(TileDir d, int step = 1) const {
        Pos moved = *this;
        moved.Step(d, step);
        return moved;
    }
    void Step(TileDir d, int step = 1) {  // the same, in place
        switch (d) {
            case TileDir::UP: y -= step; break;
            case TileDir::RIGHT: x += step; break;
            case TileDir::DOWN: y += step; break;
            case TileDir::LEFT: x -= step; break;
            default: break;
        }
    }
    // One cell towards dest, in place: x down first, then y up, x up, y down.
    void Step(Pos dest);
    // The direction of p when it shares a column or a row; NONE otherwise or when equal.
    TileDir DirTo(Pos p) const;
    int DistTo(Pos p) const;  // Manhattan distance
    bool Aligned(Pos p) const { return x == p.x || y == p.y; }
    // Neighbours clockwise from above; diagonals only when eightWay; itself last on request.
    std::vector<Pos> GetNeighbours(bool eightWay, bool andCenter) const;

    // (x * scale + offsetX, -y * scale + offsetY, offsetZ)
    Vec3 ToVector3(float scale, float offsetX = 0, float offsetY = 0, float offsetZ = 0) const;
    std::string ToString() const;  // "(3,-2)"

    // Points of a path text such as "[3,5]>[3,9]>[7,9]". With loop and more than two
    // points, a closed path drops its repeated end, an open one is walked back (0,1,2,3
    // becomes 0,1,2,3,2,1). An unreadable path gives an empty list.
    static std::vector<Pos> ParsePath(std::string_view text, bool loop);
    // As ParsePath; false and the reason when a number is unreadable or a point unfinished.
    static bool TryParsePath(std::string_view text, bool loop, std::vector<Pos>& points,
                             std::string* error = nullptr);
    // The distance between the first two points of the looped path, 0 with fewer than 2.
    static int ParsePathDist(std::string_view text);

    constexpr Pos operator+(Pos p) const { return {x + p.x, y + p.y}; }
    constexpr Pos operator-(Pos p) const { return {x - p.x, y - p.y}; }
    constexpr Pos operator*(int n) const { return {x * n, y * n}; }
    // Truncates towards zero; a division by 0 leaves the position unchanged.
    constexpr Pos operator/(int n) const { return n == 0 ? *this : Pos{x / n, y / n}; }
    constexpr bool operator==(const Pos&) const = default;
};

template <>
struct std::hash<Pos> {
    size_t operator()(const Pos& p) const noexcept {
        return std::hash<uint64_t>()((uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y));
    }
};
