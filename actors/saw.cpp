/*
 * Sets up a path-following hazard whose trigger calls Hit, which kills the active character
 * whatever its world.
 */
#include "actors/saw.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/collider.h"

Saw::Saw(TileContext* m, const TileDef& def) : PathActor(m, def) {}

void Saw::Built() {
    SetWorldById();
    PathActor::Built();
    if (!gameObject) return;
    collider = TakeTrigger(RADIUS, id.c_str(), [this](Collider& c) { Hit(c); });
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("sawScenes"), std::string("idle") + WorldString(world));
        anim->SetFrame(float(FrameCount()));
    }
    AddPathDots();
}

void Saw::Hit(Collider&) {
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    // An inactive character is left alone, so touching the saw then causes no further death.
    if (p && p->active) p->Death();
}

void Saw::Kill(bool pool) {
    // Stopped before the pointer is dropped, since the saw can't reach the anim afterwards.
    if (anim) anim->active = false;
    anim = nullptr;
    Tile::Kill(pool);
}
