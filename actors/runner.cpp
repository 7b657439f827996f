/*
 * Waits with gravity off until a sight ray meets the character, then charges back and forth as a
 * ground enemy. Built measures the body box and derives the probe areas from it. Main casts the
 * ray while waiting, and while running sets the velocity, lets DetectBump turn it round, and looks
 * for hazards. The two flags differ: running means charging now, travelled means it has charged
 * since the last Reset, which changes how it is removed. Death hides the object without destroying
 * it, so that Reset can bring it back in its cell with its first facing.
 */
#include "actors/runner.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "actors/enemy_rules.h"
#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/contact_events.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"

namespace {
Vec2 XY(Vec3 v) { return Vec2(v.x, v.y); }
// Kept, so the per-frame queries allocate nothing.
std::vector<Collider*>& Found() {
    // Main and DetectBump share this one buffer, so results must be read before the next query
    // refills it.
    static std::vector<Collider*> found;
    return found;
}
}  // namespace

Runner::Runner(TileContext* m, const TileDef& def) : Actor(m, def) {}

void Runner::Built() {
    if (!gameObject) return;
    SetWorldById();
    // It collides like the character of its world (and opens its one-way walls alike).
    gameObject->SetLayer(Layers().playerLayer[world]);
    // The drawing turns with the facing (its scenes mirror it); the body never turns.
    gameObject->SetLocalRotation(Quat(1, 0, 0, 0));
    // Turning at walls overwrites facing, so Reset needs this copy.
    startFacing = facing;
    auto* box = gameObject->Get<BoxCollider>();
    collider = box;
    body = gameObject->Get<RigidBody>();
    // Without gravity a waiting runner stays where its cell put it; Main turns gravity on when the
    // charge starts.
    if (body) body->SetGravityScale(0);
    if (box) {
        width = box->Size().x;
        height = box->Size().y;
        rayOffset = box->Offset();
    }
    if (map && collider) {
        map->RegisterCollider(collider, this);
        map->AddCollisionEnter(collider, [this](const Collision& c) { Hit(c); });
    }
    // While it lives, a rebuilt column of its chunk makes no second runner here.
    EnemyRules::MarkDisabled(*this, true);
    bumpEffectorDist = (width + 16) / 2;
    look = gameObject->FindChild("look");
    if (look) renderer = look->Get<SpriteRenderer>();
    if (renderer && map && Catalogue()) anim = map->AddAnim(renderer, Catalogue()->Scenes("runnerScenes"), Scene("idle"));
    const float w = width, h = height;
    // World B's body hangs below its position and world A's stands above it, so the probes are
    // mirrored. With width 16 and height 20, testLeft is (-10, 5) in world A and (-10, -15) in
    // world B.
    if (world == World::B) {
        topLeft = Vec2(-w / 4, 0);
        bottomRight = Vec2(w / 4, -h);
        testLeft = Vec2(-2 - w / 2, -(h - 5));
        testRight = Vec2(w / 2, -(h - 5));
    } else {
        topLeft = Vec2(-w / 4, h);
        bottomRight = Vec2(w / 4, 0);
        testLeft = Vec2(-2 - w / 2, 5);
        testRight = Vec2(w / 2, 5);
    }
    // A thin upright strip just outside the body, 5 units short of it at both ends so that floor
    // and ceiling don't count as walls. At height 20 it covers y 5 to 15 in world A and -15 to -5
    // in world B.
    testBox = Vec2(2, h - 10);
    prop |= TileProp::STOMP_DEATH;
    if (map) map->AddActor(this);
    CheckDeadHide();
}

std::string Runner::Scene(const char* action) const {
    return std::string(action) + WorldString(world) + DIR_TO_STRING[facing];
}

// A missing anim counts as hidden too, so such a runner neither charges nor takes hits, and Death
// may use anim unchecked after this test.
bool Runner::Hidden() const { return !anim || anim->name == "hide"; }

Vec3 Runner::LookCentre() const {
    const Vec3 p = transform ? transform->LocalPosition() : Vec3(0, 0, 0);
    return look ? p + look->LocalPosition() : p;
}

void Runner::Main() {
    if (!transform || !body) return;
    GameLink* link = GameLink::Of(*this);
    if (!link) return;
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    if (!Hidden()) {
        const Vec3 p = transform->LocalPosition();
        if (running) {
            // The vertical speed is passed through, so gravity keeps building up during a fall.
            body->SetVelocity(Vec2(facing == TileDir::RIGHT ? SPEED : -SPEED, body->Velocity().y));
            DetectBump();
            auto& found = Found();
            physics.OverlapAreaAll(XY(p) + topLeft, XY(p) + bottomRight, Layers().detectorMask, found);
            Tile* hazard = nullptr;
            for (Collider* c : found) {
                // The search ends at the first collider that belongs to a tile; the waiting check
                // below runs when none does.
                if ((hazard = map->TileOf(c))) break;
            }
            if (!hazard) {
                // Out of sight and not falling: it waits again where it is.
                if (!link->OnScreen(p, width) && std::fabs(body->Velocity().y) < 0.1f) {
                    if (anim) anim->SetScene(Scene("idle"));
                    ResetBody();
                    // travelled stays set here, so a runner that waits again is still kept by
                    // GarbageCollect.
                    running = false;
                }
            } else if (hazard->prop & TileProp::KILL_RUNNER) {
                Death();
            }
        } else if (link->OnScreen(p, width)) {
            const Player* character = link->ThePlayer();
            const Vec2 ahead = XY(DIR_TO_STEP[facing]);
            const uint32_t mask = Layers().bumpMask[world] | Layers().playerMask[world];
            cast = physics.RayCast(XY(p) + rayOffset, ahead, SIGHT, mask);
            // The mask holds walls as well as the character, so a wall in between is hit first and
            // fails this comparison.
            if (cast && character && character->stats && cast->collider == character->stats->bodyBox) {
                running = travelled = true;
                body->SetGravityScale(float(WORLD_SCALE[world]));
                if (anim) anim->SetScene(Scene("run"));
                SoundManager::QueueSound(std::string("runner") + char('0' + Rng::GetInt1(3)));
            }
        }
    }
    // Stands outside the Hidden test, so a runner that died after charging is removed as well. It
    // comes last because nothing may use the runner after Kill.
    if (travelled && transform && !link->OnScreen(transform->LocalPosition(), CameraControl::View().width)) Kill(true);
}

// Main has already set this frame's velocity, so a turn made here changes the movement from the
// next frame on.
void Runner::DetectBump() {
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    const Vec3 p = transform->LocalPosition();
    const Vec2 corner = XY(p) + (facing == TileDir::LEFT ? testLeft : testRight);
    auto& found = Found();
    physics.OverlapAreaAll(corner, corner + testBox, Layers().tileLedgeFloorMask[world], found);
    bool turn = false;
    for (Collider* c : found) {
        // The runner's own collider may be among the results and must not turn it.
        if (c != collider && IsBumpCollision(c)) {
            turn = true;
            break;
        }
    }
    if (!turn && map) {
        // The facing is part of the test so that a runner still beyond the end doesn't flip again.
        // With firstX at 0, one at -3 facing left turns right, and at -2 facing right it keeps
        // going.
        turn = (facing == TileDir::LEFT && p.x < map->firstX()) || (facing == TileDir::RIGHT && p.x > map->lastX());
    }
    if (turn) {
        facing = FLIP_DIR[facing];
        // Set after the flip, because the scene name contains the facing.
        if (anim) anim->SetScene(Scene("run"));
    }
    // Flaps it runs through open once it is past their centre.
    physics.OverlapCircleAll(XY(p) + Vec2(0, height / 2), 0.45f * height, Layers().tileLedgeFloorMask[world], found);
    for (Collider* c : found) {
        if (c == collider) continue;
        Tile* t = map ? map->TileOf(c) : nullptr;
        if (!t || !t->effector || !t->anim || !t->transform) continue;
        const float tx = t->transform->LocalPosition().x;
        const bool past = (facing == TileDir::LEFT && p.x < tx) || (facing == TileDir::RIGHT && p.x > tx);
        // A flap already playing its flap scene is not triggered again while the runner passes.
        if (past && t->anim->name != std::string("flap") + WorldString(t->world)) t->FlapTrigger();
    }
}

void Runner::Hit(const Collision&) {
    if (Hidden() || !transform) return;
    Player* p = EnemyRules::LiveCharacter(*this);
    if (!p) return;
    // A height of 20 gives thresholds of 6 and -6.
    const float k = STOMP_K * height;
    EnemyRules::Collide(*this, *p, EnemyRules::CharacterWins(*p, transform->LocalPosition().y, k, -k));
}

void Runner::Death() {
    // A second call finds the runner hidden and returns, so one death counts one kill.
    if (Hidden() || !gameObject) return;
    EnemyRules::MarkDead(*this, true);
    EnemyRules::Effect(*this, LookCentre(), "runnerDie", "runnerScenes", Scene("die"), "deathFx");
    anim->SetScene("hide");
    gameObject->SetActive(false);
    if (GameLink* link = GameLink::Of(*this)) link->Count(RunEvent::KILL, id);
}

void Runner::Respawn() {
    const Vec3 at = transform->LocalPosition() + Vec3(rayOffset.x, rayOffset.y, 0);
    EnemyRules::Effect(*this, at, "respawn", "respawnScenes", "idle", "fx");
}

void Runner::ResetBody() {
    body->SetVelocity(Vec2(0, 0));
    body->SetGravityScale(0);
}

void Runner::Reset() {
    if (!gameObject || !body || !map) return;
    // A runner whose cell is no longer over the live columns goes.
    if (!map->OnMap(ScreenVec(pos))) {
        Kill(true);
        return;
    }
    // A living runner plays the effect where it stands before it is moved, then again at its cell;
    // a dead one gets just the second.
    if (gameObject->ActiveSelf()) Respawn();
    else gameObject->SetActive(true);
    SetGfxToTile();
    gameObject->SetLocalRotation(Quat(1, 0, 0, 0));
    facing = startFacing;
    Respawn();
    if (anim) anim->DelayScene(RESPAWN_DELAY, Scene("idle"), true);
    running = false;
    ResetBody();
    travelled = false;
    EnemyRules::MarkDead(*this, false);
    // The new life cleared every disable mark; this runner still stands for its cell.
    EnemyRules::MarkDisabled(*this, true);
}

void Runner::GarbageCollect(bool pool) {
    // A travelled runner may be far from its columns, so Main's distance check removes it instead.
    if (!travelled) Kill(pool);
}

void Runner::Kill(bool) {
    if (killed) return;
    // Releases the cell, so that a rebuilt column can make a runner there again.
    EnemyRules::MarkDisabled(*this, false);
    Tile::Kill(false);
}
