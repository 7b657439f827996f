#include "world/level_setup.h"

#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "world/space.h"
#include "world/tile.h"

Recycler* SetUpLevelScene(Scene& scene) {
    SceneObject* holder = scene.Create("recycler");
    Recycler* pool = holder->Add<Recycler>();
    pool->poolAnchor = scene.Create("poolAnchor", holder);
    pool->defaultAnchor = scene.Create("level");
    Tile::anchor = pool->defaultAnchor;
    Lib::Init();
    Tile::SetupWorldsAndMasking(*Lib::inst);
    Space::Register();
    return pool;
}
