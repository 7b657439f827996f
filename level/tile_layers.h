#pragma once
// The per-world collision layer numbers and masks of the level, taken once from the
// catalogue's masks (and the "detector" and "playerSwap" layers by name). Tile derives
// from this, so the game reads them as Tile::floorLayer[world] and so on.

#include <cstdint>

#include "world/tile_dir.h"

class Lib;

// One value per world A, B, C; NONE and combinations read A's.
template <class T>
struct PerWorld {
    T a{}, b{}, c{};
    T& operator[](TileWorld w) { return w == TileWorld::B ? b : w == TileWorld::C ? c : a; }
    const T& operator[](TileWorld w) const { return w == TileWorld::B ? b : w == TileWorld::C ? c : a; }
};

class TileLayers {
public:
    static int tileAIndex, tileBIndex, tileCIndex, floorAIndex, floorBIndex, ledgeAIndex, ledgeBIndex,
        flapUpAIndex, flapUpBIndex, flapDownAIndex, flapDownBIndex, playerAIndex, playerBIndex,
        detectorIndex, playerSwapIndex;

    static PerWorld<int> tileLayer, floorLayer, ledgeLayer, flapUpLayer, flapDownLayer, playerLayer;
    static PerWorld<uint32_t> floorMask, swapBlockMask, playerMask, bumpMask, tileLedgeFloorMask;
    static uint32_t detectorMask, allMonsterMask;

    // Builds every table above from the catalogue's masks. Before any tile exists.
    static void SetupWorldsAndMasking(const Lib& lib);
    // The number of the highest set bit of n (n > 0); 0 for 0.
    static int LogBase2(uint32_t n);
    static void ResetLayers();  // every table 0
};
