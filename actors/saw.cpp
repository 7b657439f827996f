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
    CircleCollider* circle =
        Recycler::GetCircleCollider(Vec3(0, 0, 0), RADIUS, Vec2(0, 0), Layers().detectorIndex, id.c_str(), gameObject);
    if (circle) {
        circle->SetTrigger(true);
        collider = circle;
        if (map) {
            map->RegisterCollider(circle, this);
            map->AddColliderEnter(circle, [this](Collider& c) { Hit(c); });
        }
    }
    if (renderer && map && Lib::inst) {
        anim = map->AddAnim(renderer, Lib::inst->Scenes("sawScenes"), std::string("idle") + WorldString(world));
        anim->SetFrame(float(FrameCount()));
    }
    AddPathDots();
}

void Saw::Hit(Collider&) {
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (p && p->active) p->Death();
}

void Saw::Kill(bool pool) {
    if (anim) anim->active = false;
    anim = nullptr;
    Tile::Kill(pool);
}
