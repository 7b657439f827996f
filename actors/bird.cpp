/*
 * Lets a resting background bird watch for the character, then fly away and remove itself. Main
 * has two phases split by resting: first a distance test each frame, then, after TakeOff, steps of
 * the flight it owns until the bird leaves the view. Birds share the frame of the last flap sound
 * through the level state.
 */
#include "actors/bird.h"

#include <cmath>

#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/anim_move.h"
#include "gfx/lib.h"
#include "level/level_listener.h"
#include "level/level_state.h"
#include "platform/scene_object.h"
#include "util/rng.h"

// The Actor constructor puts every actor on "entity"; a bird's cell is on the background
// layer of its world, the last letter of its name.
Bird::Bird(TileContext* m, const TileDef& def) : Actor(m, def) {
    // A name that is empty or ends in any letter but B falls back to "backA".
    layerKey = !name.empty() && name.back() == 'B' ? "backB" : "backA";
}

Bird::~Bird() = default;

void Bird::Built() {
    if (renderer && map && Catalogue()) {
        anim = map->AddAnim(renderer, Catalogue()->Scenes("birdScenes"), std::string("idle") + WorldString(world), false,
                            0, true);
    }
    resting = true;
    if (map) map->AddActor(this);
}

void Bird::Main() {
    if (!transform) return;
    if (resting) {
        const Player* p = EnemyRules::LiveCharacter(*this);
        if (!p) return;
        // During the rising half of a swap the character's world is not yet the target one, so
        // swapTo is compared as well.
        const bool inWorld = p->world == world || (p->state == Player::State::SWAP &&
                                                   p->swapState == Player::SwapState::UP && p->swapTo == world);
        const Vec3 d = p->Position() - transform->LocalPosition();
        // The axes are tested apart, so the area is a square: offsets of 39 and 39 startle the
        // bird, while 40 on either axis does not. The flight's first step comes with the next
        // Main.
        if (inWorld && std::fabs(d.x) < DIST && std::fabs(d.y) < DIST) TakeOff();
        return;
    }
    if (animMove) animMove->Main();
    GameLink* link = GameLink::Of(*this);
    if (link && !link->OnScreen(transform->LocalPosition(), OFF_SCREEN_BORDER)) Kill(true);
}

void Bird::TakeOff() {
    resting = false;
    const int a = Rng::GetInt1(4), b = Rng::GetInt1(4);
    const float vx = flippedX ? float(a + 1) : -float(a + 1);
    // In world B, away from the ground is towards negative y, so the vertical speed changes sign.
    const float vy = world == World::B ? -float(b + 1) : float(b + 1);
    if (anim) {
        anim->SetScene(std::string("fly") + WorldString(world), false, "",
                       flippedX ? &Lib::TransformsOf(Catalogue()).flipHoriz : nullptr);
    }
    // Waits for the character when it would drift far ahead of it.
    TileContext* m = map;
    animMove = std::make_unique<AnimMove>(
        renderer, Vec3(vx, vy, 0), [m](Vec3& v) { return m && m->Listener() && m->Listener()->PlayerPosition(v); });
    if (!map) return;
    GameLink* link = GameLink::Of(*this);
    const int frame = link ? link->FrameCount() : 0;
    // A reference into the level state: writing it below restarts the wait for the other birds
    // too.
    int& last = map->Level().birdSfxTriggerCount;
    // With a draw of 10 the gap must exceed 50 frames: 51 flaps, 50 stays silent.
    if (Rng::GetInt(SFX_GAP_SPREAD) + SFX_GAP < frame - last) {
        SoundManager::QueueSound("flap");
        last = frame;
    }
}

// A bird in flight ignores collection and is removed by Main once off screen.
void Bird::GarbageCollect(bool pool) {
    if (resting) Kill(pool);
}

void Bird::Kill(bool) {
    if (killed) return;
    if (animMove) animMove->active = false;
    Tile::Kill(false);
}
