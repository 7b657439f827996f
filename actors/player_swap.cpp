// The world swap: measure with rays how far to sink and rise, sink to the ground, cross
// it and rise in the other world; a blocked way, or one without a floor of the other
// world to come down on, bounces back.

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/ease_gfx.h"
#include "gfx/easing.h"
#include "level/level_listener.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {
constexpr float INF = std::numeric_limits<float>::infinity();
// The landing probe starts this far back from the foot, so a floor the foot touches counts.
constexpr float LANDING_BACKOFF = 1;
}  // namespace

void Player::BeginSwap() {
    state = State::SWAP;
    swapState = SwapState::BEGIN;
    swapFail = false;
    // An action kept for the bounce of an earlier swap that went through is void now.
    postSwapAction = nullptr;
    swapStart = Position();
    swapTo = FLIP_WORLD[world];
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    physics.Sync();
    const Vec2 at(swapStart.x, swapStart.y);
    const Vec2 castDir = CAST_DIR[world];
    const auto dist = [&](Vec2 from, uint32_t mask, float missed) {
        const auto hit = physics.RayCast(from, castDir, SWAP_CAST_DIST, mask, false);
        return hit ? hit->distance : missed;
    };
    const Vec2 fl = at + footLeft[world], fr = at + footRight[world];
    const float d = std::max(dist(fl, Layers().floorMask[world], 0), dist(fr, Layers().floorMask[world], 0));
    const float h = bodyHeight;
    const float S = std::min(dist(fl, Layers().swapBlockMask[world], INF), dist(fr, Layers().swapBlockMask[world], INF));
    const float beyond = (d + 0.001f) * float(WORLD_SCALE[world]);
    const float ml = dist(Vec2(fl.x, at.y - beyond), Layers().floorMask[swapTo], INF);
    const float mr = dist(Vec2(fr.x, at.y - beyond), Layers().floorMask[swapTo], INF);
    const float M = std::min(ml, mr) + d + 0.001f;
    const float L = 2 * d + h;
    swapDownDist = d;
    float u = 0;
    if (S >= L && M >= L) {
        u = d;
    } else if (S < M) {
        if (d > S - h) {
            swapFail = true;
            swapDownDist = std::min(d, S);
        } else {
            u = S - h - d;
        }
    } else if (d + h > M) {
        swapFail = true;
    } else {
        u = M - h - d;
    }
    if (!swapFail) {
        swapUpDist = NibbleDist(u, SWAP_NIBBLE_STEP, std::max(u - SWAP_NIBBLE_SPAN, 0.f));
        swapEnd = Vec3(swapStart.x, swapStart.y + (swapUpDist + swapDownDist) * float(WORLD_SCALE[swapTo]), 0);
        // A swap begun in the air over an open gap finds no floor to sink to and would
        // turn over where it is, in the sky, with no floor of the new world to fall back
        // to: the character would leave the level. A way without a landing counts as
        // blocked, and the character bounces back.
        swapFail = !LandingAhead(swapEnd, swapTo);
    }
    if (swapFail) swapTo = world;
    const Vec3 p = Position();
    swapCross = Vec3(p.x, p.y - swapDownDist * float(WORLD_SCALE[world]), p.z);
    if (swapFail) {
        swapEnd = swapCross;
        body->SetGravityScale(0);
        body->SetVelocity(Vec2(0, 0));
    } else {
        SetPhysActive(false);
        gameObject->SetLayer(Layers().playerSwapIndex);
    }
    move = std::make_unique<EaseGfx>(gameObject, swapStart, swapCross, Easing::QuartEaseIn,
                                     std::ceil(swapDownDist / stats->swapSpeed), EaseGfx::Transit::POSITION);
    stats->onFloor = 0;
    stats->canSwap = false;
    SetAnim(AnimName("swapBegin"));
    SoundManager::QueueSound("swap-start");
}

bool Player::LandingAhead(Vec3 at, World w) {
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    const Vec2 castDir = CAST_DIR[w];
    for (const Vec2 foot : {footLeft[w], footRight[w]}) {
        const Vec2 from = Vec2(at.x, at.y) + foot - castDir * LANDING_BACKOFF;
        if (physics.RayCast(from, castDir, SWAP_CAST_DIST + LANDING_BACKOFF, Layers().floorMask[w], false)) return true;
    }
    return false;
}

bool Player::TurnRule() {
    if ((dir == TileDir::LEFT || dir == TileDir::RIGHT) && dir == FLIP_DIR[facing]) {
        SetFacing(dir);
        return true;
    }
    return false;
}

void Player::StompCheck(World w) {
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    static std::vector<Collider*> found;  // kept, so a probe allocates nothing
    const Vec3 p = Position();
    physics.OverlapAreaAll(Vec2(p.x, p.y) + topLeft[w], Vec2(p.x, p.y) + bottomRight[w], ~0u, found);
    for (Collider* c : found) {
        Tile* t = map ? map->TileOf(c) : nullptr;
        // An enemy killed already (hidden, marked dead for this life) stays in the list and
        // on its path: it dies once. A picture that cannot die makes no sound.
        if (!t || t == this || !t->active || !(t->prop & TileProp::STOMP_DEATH) || !t->Alive()) continue;
        if (t->gameObject && !t->gameObject->ActiveSelf()) continue;
        t->Death();
        if (!t->Alive()) SoundManager::QueueSound("stomp-enemy");
    }
}

void Player::SwapStep() {
    const bool moving = move && move->active;
    switch (swapState) {
        case SwapState::BEGIN:
            // The begin scene chains into the sinking one when it has played.
            if (CurrentAnim().rfind("swapBegin", 0) != 0) {
                swapState = SwapState::DOWN;
                StompCheck(world);
            }
            break;
        case SwapState::DOWN:
            if (moving) {
                TurnRule();
                move->Main();
                StompCheck(world);
            } else if (swapFail) {
                SetAnim(AnimName("land"));
                falling = false;  // bounced back in the air: the next floor probe shows the fall
                swapState = SwapState::NONE;
                body->SetGravityScale(float(WORLD_SCALE[world]));
                state = State::IDLE;
                gameObject->SetLayer(Layers().playerLayer[world]);
                if (GameLink* link = Link()) link->Shake(0, SHAKE_BIG);
                SoundManager::QueueSound("hit-solid");
                if (postSwapAction) {
                    auto call = std::move(postSwapAction);
                    postSwapAction = nullptr;
                    call();
                }
            } else {
                swapState = SwapState::CROSS;
                SetAnim(AnimName("swapCross"));
                SoundManager::QueueSound("swap-cross");
                Effect(std::string("swapFx") + WorldString(swapTo));
                if (map) map->FlipFloorAnims(swapTo);
                if (GameLink* link = Link()) {
                    link->Shake(0, SHAKE_SMALL);
                    link->Count(RunEvent::CROSSING);
                }
                StompCheck(world);
            }
            break;
        case SwapState::CROSS:
            StompCheck(world);
            // The cross scene chains through the swap jump into the other world's jump.
            if (CurrentAnim().find("jumpUp") != std::string::npos || !anim) {
                move = std::make_unique<EaseGfx>(gameObject, swapCross, swapEnd, Easing::Linear,
                                                 std::ceil(std::fabs(swapUpDist) / stats->swapSpeed),
                                                 EaseGfx::Transit::POSITION);
                swapState = SwapState::UP;
                StompCheck(swapTo);
            }
            break;
        case SwapState::UP:
            if (moving) {
                TurnRule();
                move->Main();
                StompCheck(swapTo);
            } else {
                swapState = SwapState::NONE;
                SetWorld(swapTo);
                SetPhysActive(true);
                state = State::IDLE;
                stats->speed = 0;
                SetVelocity(Vec2(0, stats->swapBoostY * float(WORLD_SCALE[world])));
            }
            break;
        case SwapState::NONE: state = State::IDLE; break;
    }
}
