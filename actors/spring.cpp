#include "actors/spring.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/collider.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

Spring::Spring(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{def.name, def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Spring::Built() {
    SetWorldById();
    if (!gameObject) return;
    // World B's floor is the ground line's top side: a B spring written in the row under
    // the line moves up one cell to stand on it (world A's, mirrored).
    if (world == World::B) AddOffset(Vec3(0, B_LIFT, 0));
    const float width = renderer && renderer->sprite ? float(renderer->sprite->w) : 16.f;
    // The cell's floor side is half a cell from its centre. World B's scenes turn the
    // spring over, its box with it.
    const float drop = HALF_CELL - BOX_RISE + BOX_HEIGHT / 2;
    box = Recycler::GetBoxCollider(Vec3(0, 0, 0), Vec2(width, BOX_HEIGHT), Vec2(0, -drop),
                                   Layers().tileLayer[World::C], id.c_str(), gameObject);
    if (box) {
        colliders.push_back(box);
        if (map) {
            map->RegisterCollider(box, this);
            map->AddCollisionEnter(box, [this](const Collision& c) { Hit(c); });
        }
    }
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("springScenes"), std::string("idle") + WorldString(world));
    }
}

void Spring::Hit(const Collision& collision) {
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p) return;
    if (p->state == Player::State::IDLE) {
        collisionBuffer = collision;
        BoostBuffer();
    } else if (p->state == Player::State::SWAP && p->swapState == Player::SwapState::DOWN) {
        // A swap that bounces back lands the character on the spring again: judged then.
        collisionBuffer = collision;
        p->postSwapAction = [this] { BoostBuffer(); };
    }
}

void Spring::BoostBuffer() {
    const std::optional<Collision> kept = collisionBuffer;
    collisionBuffer.reset();
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!kept || kept->pointCount < 1 || !p || !p->stats) return;
    // The normal points from the character's collider into the spring: down onto a world
    // A spring from above, up onto a world B one from below.
    const bool fromItsSide = world == World::B ? kept->normal.y > 0 : kept->normal.y < 0;
    if (!fromItsSide) return;
    link->Shake(0, 3);
    p->Jump(p->stats->jumpSpeed * p->stats->springRatio, false, false);
    if (anim) anim->SetScene(std::string("hit") + WorldString(world), true);
    SoundManager::QueueSound("spring");
    SoundManager::QueueSound("spring-twang");
    link->Count(RunEvent::SPRING);
}

void Spring::Kill(bool pool) {
    // A bounced-back swap must not call into a spring that is gone.
    if (GameLink* link = GameLink::Of(*this)) {
        if (Player* p = link->ThePlayer(); p && collisionBuffer) p->postSwapAction = nullptr;
    }
    collisionBuffer.reset();
    box = nullptr;
    Tile::Kill(pool);
}
