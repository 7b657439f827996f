/*
 * Turns the catalogue's collision masks into one process-wide set of layer numbers and masks.
 * SetupWorldsAndMasking has FromCatalogue fill a fresh table, reducing each single-layer mask to
 * its number through LogBase2, and stores it where Layers() reads it. It has to run before tiles
 * create colliders, because until then every layer and mask is 0.
 */
#include "level/tile_layers.h"

#include "gfx/lib.h"
#include "platform/collision_layers.h"
#include "platform/log.h"

LayerTables TileLayers::layers;

int TileLayers::LogBase2(uint32_t v) {
    static constexpr int MultiplyDeBruijnBitPosition[32] = {0, 9,  1,  10, 13, 21, 2,  29, 11, 14, 16,
                                                           18, 22, 25, 3,  30, 8,  12, 20, 28, 15, 17,
                                                           24, 7,  19, 27, 23, 6,  26, 5,  4,  31};
    // The shifts copy the highest set bit into every lower one, so only 32 nonzero values remain,
    // and the multiplication gives each its own top five bits as table slot. For 8 the fill gives
    // 15, slot 14, result 3.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return MultiplyDeBruijnBitPosition[uint32_t(v * 0x07C4ACDDu) >> 27];
}

LayerTables LayerTables::FromCatalogue(const Lib& lib) {
    LayerTables t;
    const auto layer = [&](const char* mask) {
        const uint32_t m = lib.Mask(mask);
        // An empty mask is only logged: LogBase2 then gives 0, so the entry falls back to layer 0.
        if (m == 0) Log("catalogue mask %s holds no layer", mask);
        return TileLayers::LogBase2(m);
    };
    t.tileAIndex = layer("tileAMask");
    t.tileBIndex = layer("tileBMask");
    t.tileCIndex = layer("tileCMask");
    t.floorAIndex = layer("floorAMask");
    t.floorBIndex = layer("floorBMask");
    t.ledgeAIndex = layer("ledgeAMask");
    t.ledgeBIndex = layer("ledgeBMask");
    t.flapUpAIndex = layer("flapUpAMask");
    t.flapUpBIndex = layer("flapUpBMask");
    t.flapDownAIndex = layer("flapDownAMask");
    t.flapDownBIndex = layer("flapDownBMask");
    t.playerAIndex = layer("playerAMask");
    t.playerBIndex = layer("playerBMask");
    t.detectorIndex = CollisionLayers::NameToLayer("detector");
    t.playerSwapIndex = CollisionLayers::NameToLayer("playerSwap");
    if (t.detectorIndex < 0) t.detectorIndex = 0;
    if (t.playerSwapIndex < 0) t.playerSwapIndex = 0;

    // Only tiles have a layer of their own for world C, which AddWall uses for solid walls.
    t.tileLayer = {t.tileAIndex, t.tileBIndex, t.tileCIndex};
    t.floorLayer = {t.floorAIndex, t.floorBIndex, 0};
    t.ledgeLayer = {t.ledgeAIndex, t.ledgeBIndex, 0};
    t.flapUpLayer = {t.flapUpAIndex, t.flapUpBIndex, 0};
    t.flapDownLayer = {t.flapDownAIndex, t.flapDownBIndex, 0};
    t.playerLayer = {t.playerAIndex, t.playerBIndex, 0};
    t.floorMask = {lib.Mask("floorAMask"), lib.Mask("floorBMask"), 0};
    t.swapBlockMask = {lib.Mask("swapBlockAMask"), lib.Mask("swapBlockBMask"), 0};
    t.playerMask = {lib.Mask("playerAMask"), lib.Mask("playerBMask"), 0};
    t.bumpMask = {lib.Mask("bumpAMask"), lib.Mask("bumpBMask"), 0};
    t.tileLedgeFloorMask = {lib.Mask("tileLedgeFloorAMask"), lib.Mask("tileLedgeFloorBMask"), 0};
    t.detectorMask = lib.Mask("detectorMask");
    t.allMonsterMask = lib.Mask("allMonsterMask");
    return t;
}

void TileLayers::SetupWorldsAndMasking(const Lib& lib) { layers = LayerTables::FromCatalogue(lib); }

void TileLayers::ResetLayers() { layers = LayerTables{}; }
