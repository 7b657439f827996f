/*
 * Runs the walking character step by step: Main picks the work for the current state, and the idle
 * step probes the floor, walls and crushing solids before it reads input and writes the velocity.
 * Built must come first, since it fills in the stats, colliders and body that the other methods
 * use and measures the probe points. The probe points are kept per world and added to the current
 * position, so the same detection code serves both gravity directions. Facing, floor grace and the
 * turn counters carry over between steps, and StepFinish closes a step by publishing the state and
 * updating the move segment and the area.
 */
#include "actors/player.h"
#include "actors/player_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/game_link.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/ease_gfx.h"
#include "gfx/lib.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/preference_store.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/tuning.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"


namespace {
// Floor rays start this far back from the foot, so a foot sunk into the floor by the
// solver still sees it; the distance is measured from the foot.
constexpr float RAY_BACKOFF = 1;
// The physics solver keeps resting bodies up to this far from the surface.
constexpr float CONTACT_SKIN = 0.5f;

PhysicsWorld& Physics(const SceneObject& o) { return o.GetScene().Physics(); }
Vec2 XY(Vec3 v) { return Vec2(v.x, v.y); }
}  // namespace

// A value outside the enum falls past the switch and reads as "IDLE".
std::string Player::StateName(State s) {
    switch (s) {
        case State::IDLE: return "IDLE";
        case State::SWAP: return "SWAP";
        case State::PIPE: return "PIPE";
        case State::PORTAL: return "PORTAL";
        case State::ENDING: return "ENDING";
    }
    return "IDLE";
}

Player::Player(TileContext* m, const TileDef& def, Checkpoint* cp, bool hidden)
    : Actor(m, def), checkpoint(cp), hiddenStart(hidden) {
    saveFromGarbage = true;
}

// Defined here because the header only forward-declares EaseGfx, and destroying the unique_ptr
// that holds one needs the complete type.
Player::~Player() = default;

GameLink* Player::Link() const { return GameLink::Of(*this); }

// Takes the parts found on the template and adds those it lacks, so later code can use the stats'
// body, box and wheels without null checks. The order at the end matters: the world is set before
// gravity is switched on and before the probes are measured.
void Player::Built() {
    if (!gameObject) return;
    // The drawing sits on a child centred on the body, so it turns over with the world.
    if (!renderer) {
        if (SceneObject* look = gameObject->FindChild("look")) renderer = look->Get<SpriteRenderer>();
    }
    stats = gameObject->Get<PlayerStats>();
    if (!stats) stats = gameObject->Add<PlayerStats>();
    stats->player = this;
    stats->map = map;
    stats->ReadTuning(gameObject->Get<Tuning>());
    std::vector<CircleCollider*> wheels;
    gameObject->GetAll(wheels);
    if (wheels.size() >= 2) {
        // The order in which the colliders are returned doesn't matter: the one with the smaller x
        // offset becomes the left wheel. With fewer than two wheels both pointers are left alone,
        // and the fallback below adds a pair if either is null.
        stats->leftWheel = wheels[0]->Offset().x <= wheels[1]->Offset().x ? wheels[0] : wheels[1];
        stats->rightWheel = stats->leftWheel == wheels[0] ? wheels[1] : wheels[0];
    }
    stats->bodyBox = gameObject->Get<BoxCollider>();
    stats->rigidBody = gameObject->Get<RigidBody>();
    if (!stats->rigidBody) {
        stats->rigidBody = gameObject->Add<RigidBody>();
        Log("player template has no rigid body; one is added");
    }
    stats->rigidBody->SetFreezeRotation(true);
    if (!stats->bodyBox) {
        stats->bodyBox = gameObject->Add<BoxCollider>();
        stats->bodyBox->SetSize(Vec2(10, 14));
        stats->bodyBox->SetOffset(Vec2(0, 11));
        Log("player template has no body box; a 10 x 14 box is added");
    }
    if (!stats->leftWheel || !stats->rightWheel) {
        for (float x : {-3.f, 3.f}) {
            auto* w = gameObject->Add<CircleCollider>();
            w->SetRadius(3);
            w->SetOffset(Vec2(x, 3));
            (x < 0 ? stats->leftWheel : stats->rightWheel) = w;
        }
        Log("player template has no wheels; two of radius 3 are added");
    }
    collider = stats->bodyBox;
    // Velocity, SetVelocity and SetPhysActive go through body, so it has to be set before
    // SetPhysActive runs below.
    body = stats->rigidBody;
    bumpEffectorDist = (stats->bodyBox->Size().x + 16) / 2;
    if (renderer && Catalogue()) {
        anim = map ? map->AddAnim(renderer, Catalogue()->Scenes("playerScenes"), "") : nullptr;
    }
    if (SceneObject* arrows = gameObject->FindChild("arrows")) stats->arrows = arrows->Get<SpriteRenderer>();
    if (stats->arrows && Catalogue() && map) {
        stopArrowsAnim = map->AddAnim(stats->arrows, Catalogue()->Scenes("stopArrowsScenes"), "hide");
    }
    facing = TileDir::RIGHT;
    SetAnim(hiddenStart ? "walkARight" : "checkpointARight");
    stats->speed = 0;
    stats->turnAroundCount = -8;
    // Starting with full grace means the first DetectFloor sees a character already on the floor,
    // so it plays no landing and the animation chosen above stays.
    stats->onFloor = stats->onFloorGrace;
    SetWorld(World::A);
    SetPhysActive(true);
    BuildProbes();
    // Both ends start at the same point, so no movement from the origin is reported before the
    // first step.
    startMove = endMove = transform->LocalPosition();
}

// Measures the probe points from the current collider offsets and stores them as world A's, with
// world B's mirrored in y. It must therefore run while the colliders stand as in A: a wheel of
// radius 3 at y 3 gives a foot at y 0, but the same wheel already flipped to -3 would give -6.
// With the fallback parts the feet are at (-3, 0) and (3, 0) and the hips at x -9 and 9.
void Player::BuildProbes() {
    const float r = stats->rightWheel->Radius();
    const Vec2 lw = stats->leftWheel->Offset(), rw = stats->rightWheel->Offset();
    const Vec2 box = stats->bodyBox->Offset(), size = stats->bodyBox->Size();
    bodyHeight = size.y;
    const float lr = stats->leftWheel->Radius();
    const auto both = [](PerWorld<Vec2>& t, Vec2 a) {
        t.a = a;
        t.b = Vec2(a.x, -a.y);
        t.c = a;
    };
    both(footLeft, Vec2(lw.x, lw.y - lr));
    both(footRight, Vec2(rw.x, rw.y - r));
    both(hipLeft, Vec2(footLeft.a.x - 2 * lr, HIP_HEIGHT));
    both(hipRight, Vec2(footRight.a.x + 2 * r, HIP_HEIGHT));
    both(toeLeft, Vec2(hipLeft.a.x, footLeft.a.y + 8 * r));
    both(toeRight, Vec2(hipRight.a.x, footRight.a.y + 8 * r));
    both(centerBody, Vec2(0, size.y / 2));
    both(head, Vec2(box.x, size.y + 1));
    both(feet, Vec2(box.x, -1));
    // The corners are not simply mirrored, because the top left must stay the upper one. A 10 x 14
    // box centred at y 11 spans (-5, 18) to (5, 0) in world A and (-5, 0) to (5, -18) in world B.
    topLeft.a = topLeft.c = Vec2(box.x - size.x / 2, box.y + size.y / 2);
    bottomRight.a = bottomRight.c = Vec2(box.x + size.x / 2, 0);
    topLeft.b = Vec2(topLeft.a.x, 0);
    bottomRight.b = Vec2(bottomRight.a.x, -(box.y + size.y / 2));
}

// ---- small helpers ----

Vec3 Player::Position() const { return transform ? transform->LocalPosition() : Vec3(0, 0, 0); }
Vec2 Player::Velocity() const { return body ? body->Velocity() : Vec2(0, 0); }
void Player::SetVelocity(Vec2 v) {
    if (body) body->SetVelocity(v);
}

// Scene names are prefix, world and direction in that order, such as "walk" + "A" + "Right".
// SetFacing relies on the direction coming last when it swaps the ending.
std::string Player::AnimName(const std::string& prefix, World w, TileDir f) const {
    return prefix + WorldString(w) + DIR_TO_STRING[f];
}
std::string Player::AnimName(const std::string& prefix) const { return AnimName(prefix, world, facing); }

void Player::SetAnim(const std::string& name) {
    if (anim) anim->SetScene(name);
}
std::string Player::CurrentAnim() const { return anim ? anim->name : std::string(); }

void Player::Effect(const std::string& name, Vec2 offset, const char* scenes, const std::string& pool) {
    if (!map || !Catalogue() || !transform) return;
    map->TempAnim(Position() + Vec3(offset, 0), pool.empty() ? name : pool, Catalogue()->Scenes(scenes), name);
}

// Switches between a body moved by physics and a still, weightless, kinematic one; both ways clear
// the velocity. The gravity sign is read from world at the time of the call and SetWorld doesn't
// touch it, so after a change of world this has to be called again for gravity to follow.
void Player::SetPhysActive(bool value) {
    if (!body) return;
    body->SetGravityScale(value ? float(WORLD_SCALE[world]) : 0.f);
    body->SetVelocity(Vec2(0, 0));
    body->SetKinematic(!value);
}

// Moves the character's layer, colliders, drawing and music to world w, but neither its position
// nor its gravity. The music part compares w with the old world, so it has to come before world is
// assigned.
void Player::SetWorld(World w) {
    if (w != world && (w == World::A || w == World::B)) {
        // The other world's track goes on from the same point, so the swap sounds like one
        // piece changing colour.
        const std::optional<float> position = SoundManager::PlaybackTime(music[world]);
        SoundManager::PlayMusic(music[w], 0.2f, true, position.value_or(0));
    }
    world = w;
    if (gameObject) gameObject->SetLayer(Layers().playerLayer[w]);
    // The body mirrors about the origin line: colliders and the drawing flip sides.
    if (stats) {
        for (Collider* part : {static_cast<Collider*>(stats->bodyBox), static_cast<Collider*>(stats->leftWheel),
                               static_cast<Collider*>(stats->rightWheel)}) {
            if (!part) continue;
            const Vec2 o = part->Offset();
            // The sign is put on the absolute offset rather than flipped, so setting the same
            // world twice changes nothing: 11 becomes -11 in a world of negative scale, stays -11
            // on a repeat, and returns to 11 in the other.
            part->SetOffset(Vec2(o.x, std::fabs(o.y) * float(WORLD_SCALE[w] < 0 ? -1 : 1)));
        }
    }
    // Only a drawing on a child is moved; if the renderer sat on the body's own object, this would
    // shift the whole character.
    if (renderer && gameObject && &renderer->Object() != gameObject) {
        const Vec3 at = renderer->Object().LocalPosition();
        renderer->Object().SetLocalPosition(Vec3(at.x, std::fabs(at.y) * float(WORLD_SCALE[w]), at.z));
    }
    if (map) map->SetPlayerWorld(w);
}

// Keeps the last step as a segment from startMove to endMove, so it must run once per step, after
// the position has changed.
void Player::UpdateMove() {
    startMove = endMove;
    endMove = Position();
}

void Player::LoadInput() { LoadKeyboard(); }

void Player::LoadKeyboard() {
    GameLink* link = Link();
    input = link ? link->ReadInput() : TileDir::NONE;
    dir = input;
}

// ---- the frame step ----

void Player::Main() {
    // The idle step calls StepFinish itself because it has several exits; the other states do it
    // here. A portal or the ending leaves the character to others and only keeps the bookkeeping
    // going.
    switch (state) {
        case State::PIPE: PipeStep(); StepFinish(); return;
        case State::PORTAL:
        case State::ENDING: StepFinish(); return;
        case State::SWAP: SwapStep(); StepFinish(); return;
        case State::IDLE: IdleStep(); return;
    }
}

void Player::StepFinish() {
    stats->state = int(state);
    UpdateMove();
    UpdateAreaSwitch();
}

// Compares the action id of the cell under the character with the current one and acts only on a
// change. Moving between cells with the same id keeps the leave action taken from the first of
// them. Without a chunk at this place the current area simply stays.
void Player::UpdateAreaSwitch() {
    if (!map) return;
    const Pos cell = PosVec(Position() + Vec3(0, 8 * float(WORLD_SCALE[world]), 0));
    Chunk* c = map->GetChunkAt(cell.x, 1);
    if (!c) return;
    const Pos local = cell - Pos(c->x, c->y);
    const ChunkState* level = map->Level().Find(*c);
    const auto it = level ? level->areaSwitch.find(local) : decltype(level->areaSwitch.end()){};
    // The null test on level comes first, so the empty iterator made above for a missing level is
    // never compared.
    const bool found = level && it != level->areaSwitch.end();
    static const std::string NO_AREA;
    const std::string& action = found ? it->second.id : NO_AREA;
    if (action == areaCurrent) return;
    if (!areaCurrent.empty()) {
        // The leave action is taken out and the area cleared before the call, so the action
        // already sees the character outside any area. Leaving runs before the next area's enter
        // action.
        auto leave = std::move(areaLeave);
        areaCurrent.clear();
        areaLeave = nullptr;
        if (leave) leave();
    }
    if (found) {
        areaCurrent = it->second.id;
        areaLeave = it->second.leave;
        if (it->second.enter) it->second.enter();
    }
}

void Player::IdleStep() {
    DetectFloor();
    DetectBump();
    // A true result ends the step at once, before input, velocity and StepFinish.
    if (DetectCrush() || DetectOutOfWorld()) return;
    if (state != State::IDLE || !active) {
        StepFinish();
        return;
    }
    if (landingCallback && stats->onFloor > 0) {
        // The callback is moved out and cleared before it runs, so it may set a new landing
        // callback without having it wiped afterwards.
        auto call = std::move(landingCallback);
        landingCallback = nullptr;
        landingSource = nullptr;
        call();
    }
    LoadKeyboard();
    if (dir != TileDir::NONE) {
        stats->turnStopCount = 0;
        if (stats->turnStop) {
            // SetFacing must run while turnStop is still set, as that selects the plain walk scene
            // instead of the turning one. Afterwards facing equals dir, so the reversal branch
            // below doesn't turn the character a second time.
            if (dir == TileDir::LEFT || dir == TileDir::RIGHT) SetFacing(dir);
            stats->turnStop = false;
            if (stopArrowsAnim) stopArrowsAnim->SetScene("hide");
        }
        const TileDir jumpDir = world == World::B ? TileDir::DOWN : TileDir::UP;
        // A jump goes away from the other world, up in A and down in B, and needs floor or
        // remaining grace. The opposite direction asks for a swap, which depends on canSwap alone
        // and so can also start in the air.
        if (dir == jumpDir) {
            if (stats->onFloor > 0) {
                Jump(stats->jumpSpeed, floorTile && (floorTile->prop & TileProp::PUFFS), false);
            }
        } else if (dir == FLIP_DIR[jumpDir]) {
            if (stats->canSwap) {
                // Returning here keeps the walking velocity below from overwriting what the swap
                // has set up.
                BeginSwap();
                StepFinish();
                return;
            }
        } else if (dir == FLIP_DIR[facing]) {
            SetFacing(dir);
            if (PipeReentry()) {
                StepFinish();
                return;
            }
        }
    }
    Vec2 v = Velocity();
    if (stats->turnStop) {
        v.x = 0;
    } else {
        // Speed climbs back to baseSpeed after SetFacing has zeroed it, and min stops the last
        // increment from overshooting. A speed already above baseSpeed is left as it is.
        if (stats->speed < stats->baseSpeed) stats->speed = std::min(stats->speed + stats->speedAcc, stats->baseSpeed);
        v.x = facing == TileDir::RIGHT ? stats->speed : -stats->speed;
    }
    SetVelocity(v);
    StepFinish();
}

// Casts a ray from each foot in the gravity direction and refreshes onFloor, floorTile, falling
// and canSwap. onFloor is a countdown, not a flag: contact refills it to onFloorGrace and each
// step without contact takes one off. With a grace of 4, a character that walks off an edge can
// still jump during the next 3 steps.
void Player::DetectFloor() {
    const float before = stats->onFloor;
    floorTile = nullptr;
    const float vy = Velocity().y;
    // While moving away from the floor there is nothing to land on, so a jump that has just left
    // the ground isn't caught again by the floor it is still close to. floorTile is already null
    // by then.
    if ((world == World::A && vy > 0.0001f) || (world == World::B && vy < -0.0001f)) return;
    PhysicsWorld& physics = Physics(*gameObject);
    physics.Sync();
    const Vec2 castDir = CAST_DIR[world];
    const Vec2 at = XY(Position());
    if (stats->onFloor > 0) stats->onFloor -= 1;
    float d = std::numeric_limits<float>::infinity();
    Collider* last = nullptr;
    const auto cast = [&](Vec2 foot, float& dist) -> Collider* {
        const auto hit = physics.RayCast(at + foot - castDir * RAY_BACKOFF, castDir, FLOOR_CAST_DIST + RAY_BACKOFF,
                                         Layers().tileLedgeFloorMask[world], false);
        if (!hit) return nullptr;
        // Undoes the backed-off start. A foot 0.3 above the floor hits at 1.3 and gives 0.3,
        // within the 0.51 tolerance; a foot sunk by 0.4 hits at 0.6 and gives -0.4, which counts
        // as contact too.
        dist = hit->distance - RAY_BACKOFF;
        return hit->collider;
    };
    float dl = d, dr = d;
    Collider* cl = cast(footLeft[world], dl);
    Collider* cr = cast(footRight[world], dr);
    const float tolerance = RAY_TOLERANCE + CONTACT_SKIN;
    if (cl) {
        d = dl;
        if (dl < tolerance) {
            stats->onFloor = stats->onFloorGrace;
            if (Tile* t = map ? map->TileOf(cl) : nullptr) floorTile = t;
        }
    }
    if (cr && dr < tolerance) {
        stats->onFloor = stats->onFloorGrace;
        // With both feet down, the right foot's tile wins only if it is nearer or the left foot
        // found no tile.
        if (dr < d || !floorTile) {
            if (Tile* t = map ? map->TileOf(cr) : nullptr) floorTile = t;
        }
    }
    last = cr ? cr : cl;
    const bool groundHit = last && last->Object().Layer() == Layers().tileCIndex;
    if (stats->onFloor > 0) {
        falling = false;
        stats->canSwap = true;
        // before is the countdown from the start of the step, so this is a landing only when the
        // grace had fully run out; a short gap in the floor plays nothing.
        if (before <= 0 && state == State::IDLE) {
            if (!stats->turnStop) SetAnim(AnimName("land"));
            if ((floorTile && (floorTile->prop & TileProp::PUFFS)) || groundHit) {
                Effect(AnimName("landPuff"));
                SoundManager::QueueSound("land");
            }
        }
    } else if (state == State::IDLE && ((world == World::A && vy <= 0) || (world == World::B && vy > 0))) {
        if (!falling) {
            falling = true;
            SetAnim(AnimName("jumpDown"));
        }
        // Coming down close to a tile of this layer takes the swap away; Jump and the next floor
        // contact give it back.
        if (stats->canSwap && groundHit && dl <= stats->minSwapFailDist) stats->canSwap = false;
    }
}

// Probes two points on the facing side and turns the character round when either is blocked or
// when it has walked past the map's first or last x. Each step without either lets turnCamClamp
// recover, from 0.1 after a turn to 1 in about 180 steps.
void Player::DetectBump() {
    PhysicsWorld& physics = Physics(*gameObject);
    const Vec2 at = XY(Position());
    const Vec2 hip = facing == TileDir::RIGHT ? hipRight[world] : hipLeft[world];
    const Vec2 toe = facing == TileDir::RIGHT ? toeRight[world] : toeLeft[world];
    static std::vector<Collider*> found;  // kept, so a probe allocates nothing
    const auto any = [&](Vec2 point) {
        found.clear();
        physics.OverlapCircleAll(at + point, BUMP_DETECT_RADIUS, Layers().tileLedgeFloorMask[world], found);
        for (Collider* c : found) {
            if (IsBumpCollision(c)) return true;
        }
        return false;
    };
    stats->hipCollision = any(hip);
    stats->toeCollision = any(toe);
    if (!stats->hipCollision && !stats->toeCollision) {
        const float x = Position().x;
        const bool pastEnd = map && ((facing == TileDir::LEFT && x < map->firstX()) ||
                                     (facing == TileDir::RIGHT && x > map->lastX()));
        if (!pastEnd) {
            turnCamClamp = std::min(1.f, turnCamClamp + CAM_CLAMP_STEP);
            return;
        }
    }
    const GameLink* link = Link();
    const int now = link ? link->FrameCount() : 0;
    // Bumps in the ignored direction don't count on the recorded frame and the one after it: with
    // ignoreBumpCount at 50, frames 50 and 51 are ignored and 52 turns.
    if (ignoreBumpDir == facing && now - ignoreBumpCount <= 1) return;
    TurnAround();
}

bool Player::DetectCrush() {
    PhysicsWorld& physics = Physics(*gameObject);
    const Vec2 at = XY(Position());
    const auto solid = [&](Vec2 point) {
        return physics.OverlapCircle(at + point, CRUSH_DETECT_RADIUS, Layers().bumpMask[world], false) != nullptr;
    };
    // Solids must press from two opposite sides at once, head and feet or both hips; one side
    // alone is an ordinary floor or wall.
    if ((solid(head[world]) && solid(feet[world])) || (solid(hipLeft[world]) && solid(hipRight[world]))) {
        Death();
        return true;
    }
    return false;
}

// Turns the character, restarts its speed from zero and, on the floor, counts quick turns. The
// scene name is worked out before facing changes, because both the ending to cut off and the
// turning scene are named after the old direction.
void Player::SetFacing(TileDir newFacing) {
    std::string next;
    if (stats->onFloor <= 0) {
        next = CurrentAnim();
        const size_t at = next.find(DIR_TO_STRING[facing]);
        // In the air the current scene keeps its kind and only its direction ending is replaced,
        // so a rising character keeps rising: "jumpUpARight" becomes "jumpUpALeft".
        next = (at == std::string::npos ? next : next.substr(0, at)) + DIR_TO_STRING[newFacing];
    } else if (stats->turnStop) {
        next = AnimName("walk", world, newFacing);
    } else {
        next = AnimName("walk") + "Turn";
    }
    if (newFacing != facing) turnCamClamp = CAM_CLAMP;
    facing = newFacing;
    SetAnim(next);
    stats->speed = 0;
    if (stats->onFloor > 0) {
        const GameLink* link = Link();
        const int now = link ? link->FrameCount() : 0;
        // A turn is quick when it comes less than 8 frames after the last one. Turns at frames
        // 100, 105, 109 and 114 have gaps of 5, 4 and 5, so the one at 114 is the third quick turn
        // and stops the character. Direction input in IdleStep clears the count.
        if (now - stats->turnAroundCount < TURN_AROUND_DELAY) {
            stats->turnStopCount += 1;
            if (stats->turnStopCount >= TURN_STOP_DELAY) StopAndWait();
        } else {
            Effect(AnimName("landPuff"));
        }
        stats->turnAroundCount = now;
    }
}

void Player::TurnAround() {
    SoundManager::QueueSound("bump");
    SetFacing(FLIP_DIR[facing]);
}

// Only the horizontal velocity is cleared, so gravity still acts. turnStop then holds the
// character in place until IdleStep reads a direction.
void Player::StopAndWait() {
    SetAnim(AnimName("checkpoint"));
    stats->speed = 0;
    SetVelocity(Vec2(0, Velocity().y));
    stats->turnStop = true;
    if (stopArrowsAnim) {
        // Over the head in either world.
        stats->arrows->Object().SetLocalPosition(Vec3(0, ARROWS_HEIGHT * float(WORLD_SCALE[world]), 0));
        stopArrowsAnim->SetScene("idle");
    }
}

// power is a magnitude; the world's scale gives it its sign. Zeroing onFloor uses up the grace, so
// a second jump can't start in the air.
void Player::Jump(float power, bool puff, bool stomp) {
    SoundManager::QueueSound("jump");
    stats->onFloor = 0;
    falling = false;
    stats->canSwap = true;
    SetVelocity(Vec2(Velocity().x, float(WORLD_SCALE[world]) * power));
    SetAnim(AnimName(stomp ? "stomp" : "jumpUp"));
    if (puff) Effect(AnimName("jumpPuff"));
    if (stomp) {
        Effect("stomp");
        if (GameLink* link = Link()) link->Shake(0, SHAKE_SMALL);
    }
}

void Player::Hit(Tile* source, bool) {
    const bool wasAlive = active;
    Death();
    // Death can refuse, so the hit is logged only when this call really turned active off.
    if (wasAlive && !active && source) Log("hit by %s at %s", source->id.c_str(), PosVec(Position()).ToString().c_str());
}

void Player::Death() {
    // No death while a prompt, a camera pan or the ending is on.
    GameLink* link = Link();
    // The active test makes a second cause of death in the same step harmless: one death gives one
    // count, one effect and one PlayerDied call.
    if (!active || (link && !link->Idle())) return;
    if (link) link->Shake(0, SHAKE_BIG);
    Log("DEATH");
    SetAnim("hide");
    if (stopArrowsAnim) stopArrowsAnim->SetScene("hide");
    SoundManager::QueueSound("death");
    Effect(AnimName("die"), centerBody[world], "playerScenes", std::string("die") + WorldString(world));
    SetPhysActive(false);
    lastPipe = nullptr;
    deaths += 1;
    active = false;
    if (gameObject) gameObject->SetActive(false);
    // The game is told last, when the body is still, the object is off and the death is counted.
    if (link) link->PlayerDied();
}

void Player::DeathPopup() {
    if (GameLink* link = Link()) link->OpenPrompt();
}
