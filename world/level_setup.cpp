/*
 * Prepares and tears down the shared state of a level. The pool comes first because Tile::anchor
 * is taken from it.
 */
#include "world/level_setup.h"

#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "world/chunk_tables.h"
#include "world/map_statics.h"
#include "world/space.h"
#include "world/tile.h"

Recycler* SetUpLevelScene(Scene& scene) {
    Recycler* pool = Recycler::Create(scene, "level");
    Tile::anchor = pool->defaultAnchor;
    Lib::Init();
    // Lib::inst is dereferenced here, so this has to stay after Lib::Init.
    Tile::SetupWorldsAndMasking(*Lib::inst);
    Space::Register();
    return pool;
}

void ResetLevelStatics() {
    ChunkTables::Reset();
    Recycler::Reset();
    Tile::ResetStatics();
    Tile::ResetLayers();
    Lib::Reset();
    MapStatics::ResetStatics();
}
