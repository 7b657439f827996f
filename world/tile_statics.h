#pragma once
// The grid's constant tables and grid-to-world conversions. Tile derives from this, so
// the game reads them as Tile::FLIP_DIR, Tile::ScreenVec and so on.

#include <array>
#include <cstdint>

#include "platform/math_types.h"
#include "util/pixel_fix.h"
#include "world/pos.h"
#include "world/tile_dir.h"

// A world-space rectangle: left, bottom, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class TileStatics {
public:
    using Dir = TileDir;
    using World = TileWorld;

    // Direction indices (DIR_TO_INT of UP .. LEFT).
    static constexpr int UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;

    // Added to every cell centre so sprite edges never fall exactly on pixel boundaries.
    static constexpr Vec3 PIX_FIX = ::PIX_FIX;

    // Clockwise, the order in which all four neighbours are visited.
    static constexpr std::array<Dir, 4> DIRS{Dir::UP, Dir::RIGHT, Dir::DOWN, Dir::LEFT};
    static constexpr std::array<Dir, 4> INT_TO_DIR = DIRS;
    static constexpr DirTable<int> DIR_TO_INT{{-1, 0, 1, 2, 3}};
    static constexpr DirTable<Dir> FLIP_DIR{
        {Dir::NONE, Dir::DOWN, Dir::LEFT, Dir::UP, Dir::RIGHT}};
    static constexpr DirTable<Dir> BRANCH_DIR{
        {Dir::NONE, Dir::RIGHT | Dir::LEFT, Dir::UP | Dir::DOWN, Dir::RIGHT | Dir::LEFT,
         Dir::UP | Dir::DOWN}};
    static constexpr DirTable<const char*> DIR_TO_STRING{{"none", "Up", "Right", "Down", "Left"}};
    // World unit vectors (world y grows upwards); NONE has none and reads zero.
    static constexpr DirTable<Vec3> DIR_TO_STEP{
        {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(-1, 0, 0)}};

    // Rotations about the axis out of the screen: ROT[i] turns a sprite drawn pointing up
    // to point in the direction of index i (identity, -90, 180, +90 degrees).
    static const std::array<Quat, 4> ROT;
    static const DirTable<Quat> DIR_TO_ROT;
    static const Quat FLIPPEDX;  // 180 degrees about the vertical axis: mirrors left-right

    // Per world: the opposite world, the sign of gravity and vertical offsets, the cast
    // direction of floor probes, and the music track.
    static constexpr WorldTable<World> FLIP_WORLD{{World::B, World::A, World::C}, World::NONE};
    static constexpr WorldTable<int> WORLD_SCALE{{1, -1, 0}, 0};
    static constexpr WorldTable<Vec2> CAST_DIR{{Vec2(0, -1), Vec2(0, 1), Vec2(0, 0)}, Vec2(0, 0)};
    static constexpr WorldTable<const char*> music{{"trackA", "trackB", ""}, ""};

    // "A", "B", "C"; "" for 0, 3 and anything outside 1 to 4.
    static const char* WorldString(World w);
    static const char* WorldString(int w) { return WorldString(World(w)); }

    // Builds the rotation tables; the start-up sequence calls it before reading chunks.
    // They are constant, so this only checks them.
    static void InitRotationConstants();

    // Centre of cell (x, y) in world units, origin shift included.
    static Vec3 ScreenVec(int x, int y);
    static Vec3 ScreenVec(Pos p) { return ScreenVec(p.x, p.y); }
    // The same with fractional cell offsets fx, fy (fy grows downwards like y).
    static Vec3 ScreenVec(Pos p, float fx, float fy);
    // The cell containing world point v (origin shift removed; PIX_FIX is not).
    static Pos PosVec(Vec3 v);
    // World vector of length value in direction d; zero for NONE and combinations.
    static Vec3 DirOffset(Dir d, float value);
    // Cell (x, y) as a world rectangle inset by PIX_FIX, without the origin shift.
    static Rect RectAtTile(int x, int y);
    // value when at most limit; else the last of value, value - interval, ... above limit.
    static float NibbleDist(float value, float interval, float limit);
    // Rotates the bits of n under rangeMask (width bits from bit 0) by amount; positive
    // amounts towards the low bits. A direction set turns r quarter turns clockwise with -r.
    static int32_t RotateBits(int32_t n, int amount, int32_t rangeMask, int width);
};
