#pragma once
// The per-world collision layer numbers and masks of the level, taken once from the
// catalogue's masks (and the "detector" and "playerSwap" layers by name). Tile derives
// from this, so the game reads them as Tile::Layers().floorLayer[world] and so on.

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

// Every collision layer number and mask a world's tiles and players use, built once from
// the catalogue and then only read.
struct LayerTables {
    int tileAIndex = 0, tileBIndex = 0, tileCIndex = 0, floorAIndex = 0, floorBIndex = 0, ledgeAIndex = 0,
        ledgeBIndex = 0, flapUpAIndex = 0, flapUpBIndex = 0, flapDownAIndex = 0, flapDownBIndex = 0,
        playerAIndex = 0, playerBIndex = 0, detectorIndex = 0, playerSwapIndex = 0;

    PerWorld<int> tileLayer, floorLayer, ledgeLayer, flapUpLayer, flapDownLayer, playerLayer;
    PerWorld<uint32_t> floorMask, swapBlockMask, playerMask, bumpMask, tileLedgeFloorMask;
    uint32_t detectorMask = 0, allMonsterMask = 0;

    // The tables of the catalogue's masks (and the "detector" and "playerSwap" layers).
    static LayerTables FromCatalogue(const Lib& lib);
};

class TileLayers {
public:
    // The tables the last SetupWorldsAndMasking built (all 0 before it).
    static const LayerTables& Layers() { return layers; }

    // Builds the tables from the catalogue's masks. Before any tile exists.
    static void SetupWorldsAndMasking(const Lib& lib);
    // The number of the highest set bit of n (n > 0); 0 for 0.
    static int LogBase2(uint32_t n);
    static void ResetLayers();  // every table 0

private:
    // Process-wide: one catalogue per process, so one set of layer tables.
    static LayerTables layers;
};
