#include "level/tile_layers.h"

#include "gfx/lib.h"
#include "platform/collision_layers.h"
#include "platform/log.h"

int TileLayers::tileAIndex, TileLayers::tileBIndex, TileLayers::tileCIndex, TileLayers::floorAIndex,
    TileLayers::floorBIndex, TileLayers::ledgeAIndex, TileLayers::ledgeBIndex, TileLayers::flapUpAIndex,
    TileLayers::flapUpBIndex, TileLayers::flapDownAIndex, TileLayers::flapDownBIndex,
    TileLayers::playerAIndex, TileLayers::playerBIndex, TileLayers::detectorIndex, TileLayers::playerSwapIndex;
PerWorld<int> TileLayers::tileLayer, TileLayers::floorLayer, TileLayers::ledgeLayer,
    TileLayers::flapUpLayer, TileLayers::flapDownLayer, TileLayers::playerLayer;
PerWorld<uint32_t> TileLayers::floorMask, TileLayers::swapBlockMask, TileLayers::playerMask,
    TileLayers::bumpMask, TileLayers::tileLedgeFloorMask;
uint32_t TileLayers::detectorMask, TileLayers::allMonsterMask;

int TileLayers::LogBase2(uint32_t v) {
    static constexpr int MultiplyDeBruijnBitPosition[32] = {0, 9,  1,  10, 13, 21, 2,  29, 11, 14, 16,
                                                           18, 22, 25, 3,  30, 8,  12, 20, 28, 15, 17,
                                                           24, 7,  19, 27, 23, 6,  26, 5,  4,  31};
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return MultiplyDeBruijnBitPosition[uint32_t(v * 0x07C4ACDDu) >> 27];
}

void TileLayers::SetupWorldsAndMasking(const Lib& lib) {
    const auto layer = [&](const char* mask) {
        const uint32_t m = lib.Mask(mask);
        if (m == 0) Log("catalogue mask %s holds no layer", mask);
        return LogBase2(m);
    };
    tileAIndex = layer("tileAMask");
    tileBIndex = layer("tileBMask");
    tileCIndex = layer("tileCMask");
    floorAIndex = layer("floorAMask");
    floorBIndex = layer("floorBMask");
    ledgeAIndex = layer("ledgeAMask");
    ledgeBIndex = layer("ledgeBMask");
    flapUpAIndex = layer("flapUpAMask");
    flapUpBIndex = layer("flapUpBMask");
    flapDownAIndex = layer("flapDownAMask");
    flapDownBIndex = layer("flapDownBMask");
    playerAIndex = layer("playerAMask");
    playerBIndex = layer("playerBMask");
    detectorIndex = CollisionLayers::NameToLayer("detector");
    playerSwapIndex = CollisionLayers::NameToLayer("playerSwap");
    if (detectorIndex < 0) detectorIndex = 0;
    if (playerSwapIndex < 0) playerSwapIndex = 0;

    tileLayer = {tileAIndex, tileBIndex, tileCIndex};
    floorLayer = {floorAIndex, floorBIndex, 0};
    ledgeLayer = {ledgeAIndex, ledgeBIndex, 0};
    flapUpLayer = {flapUpAIndex, flapUpBIndex, 0};
    flapDownLayer = {flapDownAIndex, flapDownBIndex, 0};
    playerLayer = {playerAIndex, playerBIndex, 0};
    floorMask = {lib.Mask("floorAMask"), lib.Mask("floorBMask"), 0};
    swapBlockMask = {lib.Mask("swapBlockAMask"), lib.Mask("swapBlockBMask"), 0};
    playerMask = {lib.Mask("playerAMask"), lib.Mask("playerBMask"), 0};
    bumpMask = {lib.Mask("bumpAMask"), lib.Mask("bumpBMask"), 0};
    tileLedgeFloorMask = {lib.Mask("tileLedgeFloorAMask"), lib.Mask("tileLedgeFloorBMask"), 0};
    detectorMask = lib.Mask("detectorMask");
    allMonsterMask = lib.Mask("allMonsterMask");
}

void TileLayers::ResetLayers() {
    tileAIndex = tileBIndex = tileCIndex = floorAIndex = floorBIndex = ledgeAIndex = ledgeBIndex = 0;
    flapUpAIndex = flapUpBIndex = flapDownAIndex = flapDownBIndex = playerAIndex = playerBIndex = 0;
    detectorIndex = playerSwapIndex = 0;
    tileLayer = floorLayer = ledgeLayer = flapUpLayer = flapDownLayer = playerLayer = {};
    floorMask = swapBlockMask = playerMask = bumpMask = tileLedgeFloorMask = {};
    detectorMask = allMonsterMask = 0;
}
