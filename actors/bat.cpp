/*
 * Settles the contact between a path-following enemy and the character. The touch callback set up
 * in Built leads to Hit, which compares local heights and either hurts the character or goes on to
 * Death. Death records the cell in the chunk's level state, plays a separate effect and
 * deactivates the object instead of destroying it, so Reset can bring the same object back.
 */
#include "actors/bat.h"

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/scene_object.h"

Bat::Bat(TileContext* m, const TileDef& def) : PathActor(m, def) {}

void Bat::Built() {
    SetWorldById();
    // The template's box is a trigger on the detector layer: it stops nothing (the
    // character's probes and swaps pass it), it only tells of the touch.
    if (gameObject) gameObject->SetLayer(Layers().detectorIndex);
    collider = gameObject ? gameObject->Get<BoxCollider>() : nullptr;
    if (collider && map) {
        map->RegisterCollider(collider, this);
        map->AddColliderEnter(collider, [this](Collider& c) { Hit(c); });
    }
    PathActor::Built();
    ShowIdle(true);
    prop |= TileProp::STOMP_DEATH;
    CheckDeadHide();
}

// The first call creates the animation and later ones switch its scene. Recording the facing drawn
// lets Main spot a turn.
void Bat::ShowIdle(bool force) {
    if (!renderer || !map || !Catalogue()) return;
    if (!anim) anim = map->AddAnim(renderer, Catalogue()->Scenes(ScenesName()), SceneName("idle"));
    else anim->SetScene(SceneName("idle"), force);
    shownFacing = facing;
}

void Bat::Main() {
    PathActor::Main();
    // A hidden bat keeps its "hide" scene even if its facing changes.
    if (facing != shownFacing && anim && gameObject && gameObject->ActiveSelf()) ShowIdle(false);
}

// The comparison is strict and mirrored between the worlds. With the bat at 50, a character wins
// above 46 in world A and below 54 in world B; exactly 46 or 54 loses.
bool Bat::CharacterWins(bool swapping, TileWorld w, float playerY, float batY) {
    if (swapping) return true;
    return w == TileWorld::B ? playerY < batY + STOMP_MARGIN : playerY > batY - STOMP_MARGIN;
}

void Bat::Hit(Collider&) {
    // Each of the character's colliders reports its touch: only the first counts.
    if (!Alive() || !gameObject || !gameObject->ActiveSelf()) return;
    GameLink* link = GameLink::Of(*this);
    Player* p = link ? link->ThePlayer() : nullptr;
    if (!p || !p->active || !p->transform || !transform) return;
    const bool swapping = p->state == Player::State::SWAP;
    if (!CharacterWins(swapping, p->world, p->transform->LocalPosition().y, transform->LocalPosition().y)) {
        p->Hit(this, false);
        return;
    }
    SoundManager::QueueSound("stomp-enemy");
    Death();
    // A swap carries the character on its own move: it passes through, no bounce.
    if (!swapping) p->Jump(p->stats->jumpSpeed, false, true);
}

void Bat::Death() {
    // A second death in the same life stops here, so the kill is counted once.
    if (!Alive() || !map || !chunk) return;
    map->Level().Of(*chunk).dead.insert(chunkPos);
    if (transform && Catalogue()) {
        map->TempAnim(transform->LocalPosition(), "die", Catalogue()->Scenes(ScenesName()), SceneName("die"), 0, 0,
                      "deathFx");
    }
    if (anim) anim->SetScene("hide");
    if (gameObject) gameObject->SetActive(false);
    if (GameLink* link = GameLink::Of(*this)) link->Count(RunEvent::KILL, id);
}

void Bat::Reset() {
    // Position and visibility have to be read before PathActor::Reset, which may change them. The
    // delayed "idle" is for a bat that was hidden or has jumped to another place; one that stayed
    // put keeps its current scene.
    const Vec3 before = transform ? transform->LocalPosition() : Vec3(0, 0, 0);
    const bool hidden = !Alive() || (gameObject && !gameObject->ActiveSelf());
    PathActor::Reset();
    const Vec3 after = transform ? transform->LocalPosition() : before;
    const Vec3 d = after - before;
    if ((d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f || hidden) && anim) {
        anim->DelayScene(RESPAWN_SHOW_DELAY, SceneName("idle"));
        shownFacing = facing;
    }
    if (map && chunk) map->Level().Of(*chunk).dead.erase(chunkPos);
}

void Bat::Kill(bool) {
    if (anim) anim->active = false;
    anim = nullptr;
    Tile::Kill(false);
}
