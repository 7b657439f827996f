/*
 * Prepares a scene for tiles and, separately, returns process-wide level state to its start; the
 * reset takes no scene and leaves scene objects alone.
 */
#include "level/level_setup.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/fps.h"
#include "gfx/gfx.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/space.h"
#include "level/tile.h"
#include "platform/process_state.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "util/rng.h"
#include "world/chunk_tables.h"
#include "world/map_statics.h"

Recycler* SetUpLevelScene(Scene& scene) {
    Recycler* pool = Recycler::Create(scene, "level");
    // Lib::Init runs first as the argument, so the layer and mask tables are built from a
    // catalogue that already exists.
    Tile::SetupWorldsAndMasking(Lib::Init(scene));
    Space::Register();
    return pool;
}

void ResetLevelProcessState() {
    ResetPlatformProcessState();
    Rng::Reset();
    ChunkTables::Reset();
    MapStatics::ResetStatics();
    SoundManager::Reset();
    Recycler::Reset();
    Gfx::Reset();
    GfxView::Reset();
    CameraControl::Reset();
    Tile::ResetStatics();
    Tile::ResetLayers();
}
