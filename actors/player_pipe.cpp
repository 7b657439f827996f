// The character's pipe journey: drawn into a mouth, carried piece by piece at a fixed
// speed (straight on at junctions, round corners with a clang), and out of the last piece,
// possibly in the other world; thrown when it leaves away from its floor.

#include <cmath>
#include <string>
#include <vector>

#include "actors/game_link.h"
#include "actors/pipe.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "gfx/anim.h"
#include "gfx/lib.h"
#include "platform/collider.h"
#include "platform/physics_world.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "util/rng.h"

namespace {
bool Single(TileDir d) { return DirIndex(d) >= 0; }
}  // namespace

// The journey heads away from entryDir: a mouth with entryDir LEFT is travelled RIGHT. Physics
// stays off until EndPipe, while PipeStep places the character through its transform.
void Player::BeginPipe(Pipe& pipe) {
    state = State::PIPE;
    nextPipe = &pipe;
    pipeDir = FLIP_DIR[pipe.entryDir];
    SetPhysActive(false);
    if (gameObject) gameObject->SetLayer(Layers().playerSwapIndex);
    SetAnim("hide");
    pipeOffset = PIPE_OFFSET[pipe.world];
    SoundManager::QueueSound("pipe-in");
    turnCamClamp = 0;
}

// Returns the distance still to go, 0 on arrival. PipeStep takes a rest of one step or less as
// arrived: from 20 units at speed 8 the first call returns 12 and the second 4, so the piece is
// done without landing exactly on its point.
float Player::MoveTowardsPoint(Vec3 target, float step) {
    const Vec3 at = Position();
    const Vec3 d = target - at;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (dist <= step || dist == 0) {
        transform->SetLocalPosition(target);
        return 0;
    }
    transform->SetLocalPosition(at + d * (step / dist));
    return dist - step;
}

// Works in two phases: while nextPipe is set the character heads for that piece, and StepPipe then
// picks the following one. Once nextPipe is null, it heads for a point beyond lastPipe, where
// EndPipe finishes.
void Player::PipeStep() {
    const float speed = float(stats->pipeSpeed);
    if (nextPipe) {
        // The mouth swallows first.
        if (nextPipe->anim && nextPipe->anim->name.find("entering") != std::string::npos) return;
        if (!nextPipe->transform) {
            nextPipe = nullptr;
            return;
        }
        if (MoveTowardsPoint(nextPipe->transform->LocalPosition() + pipeOffset, speed) <= speed) StepPipe();
        return;
    }
    if (!lastPipe || !lastPipe->transform) {
        EndPipe();
        return;
    }
    const Vec3 out = lastPipe->transform->LocalPosition() + DirOffset(pipeDir, PIPE_EXIT_DIST) + pipeOffset;
    if (MoveTowardsPoint(out, speed) <= speed) EndPipe();
}

void Player::StepPipe() {
    lastPipe = nextPipe;
    nextPipe = nullptr;
    if (!lastPipe || !lastPipe->transform || !gameObject) return;
    PhysicsWorld& physics = gameObject->GetScene().Physics();
    physics.Sync();
    const Vec3 probe = lastPipe->transform->LocalPosition() + DirOffset(pipeDir, PIPE_PROBE_AHEAD);
    static std::vector<Collider*> found;  // kept, so a step allocates nothing
    found.clear();
    physics.OverlapCircleAll(Vec2(probe.x, probe.y), BUMP_DETECT_RADIUS, 1u << Layers().tileCIndex, found);
    Pipe* next = nullptr;
    for (Collider* c : found) {
        // The probe may touch the piece just reached, which must not become its own successor.
        if (auto* p = dynamic_cast<Pipe*>(map ? map->TileOf(c) : nullptr); p && p != lastPipe) {
            next = p;
            break;
        }
    }
    // A piece closed towards the one behind does not join it: the journey ends here.
    if (next && !Any(next->pipeDir & FLIP_DIR[pipeDir])) next = nullptr;
    // Straight on wins whenever the piece is open that way. Otherwise a single side opening
    // decides: going RIGHT into a piece open LEFT and DOWN turns pipeDir to DOWN; without a single
    // one the journey ends with pipeDir unchanged. After a turn, pipeDir already holds the way out
    // of next, though the character has yet to reach it.
    if (next && !Any(next->pipeDir & pipeDir)) {
        const TileDir turned = next->pipeDir & BRANCH_DIR[pipeDir];
        if (Single(turned)) pipeDir = turned;
        else next = nullptr;
    }
    if (!next) {
        SetAnim(AnimName("pipe", lastPipe->world, facing));
        return;
    }
    nextPipe = next;
    if (next->isCorner && map && Catalogue() && next->transform) {
        Anim* clang = map->TempAnim(next->transform->LocalPosition(), "clang", Catalogue()->Scenes("pipeScenes"), "clang");
        const auto trans = Catalogue()->pipeCornerTrans.find(int(next->pipeDir));
        if (trans != Catalogue()->pipeCornerTrans.end()) {
            if (clang) clang->SetScene("clang", true, "", trans->second);
            SoundManager::QueueSound("pipe-corner" + std::to_string(Rng::GetInt1(3)));
        }
    }
    pipeOffset = PIPE_OFFSET[next->world];
}

void Player::EndPipe() {
    state = State::IDLE;
    const World w = lastPipe ? lastPipe->world : world;
    if (lastPipe) {
        lastPipe->UsePipe();
        if (lastPipe->entryDir == TileDir::LEFT || lastPipe->entryDir == TileDir::RIGHT) facing = lastPipe->entryDir;
    }
    swapTo = w;
    // Compared before SetWorld, which changes world.
    const bool crossed = w != world;
    SetWorld(w);
    if (crossed && map) map->FlipFloorAnims(w);  // the ground line shows the world it is in now
    SetPhysActive(true);
    SetAnim(AnimName("walk"));
    stats->onFloor = 0;
    stats->canSwap = true;
    SoundManager::QueueSound("pipe-out");
    // Leaving against the pull of its world, the character is thrown; the default tuning gives 150
    // * 1.5 = 225.
    if ((w == World::A && pipeDir == TileDir::UP) || (w == World::B && pipeDir == TileDir::DOWN)) {
        Jump(stats->jumpSpeed * stats->springRatio, false, false);
    }
    if (GameLink* link = Link()) link->Count(RunEvent::PIPE_JOURNEY);
}

// PipeStep copes with the nulls left here: without nextPipe it makes for lastPipe's exit, and
// without both it ends the journey where the character is.
void Player::ForgetPipe(const Pipe& pipe) {
    if (lastPipe == &pipe) lastPipe = nullptr;
    if (nextPipe == &pipe) nextPipe = nullptr;
}

// EndPipe leaves lastPipe set, which lets a sideways mouth take the character back shortly after.
// Success is read from state, which BeginPipe sets to PIPE.
bool Player::PipeReentry() {
    if (!lastPipe || lastPipe->FramesSinceUse() > Pipe::REENTRY_FRAMES) return false;
    if (lastPipe->entryDir != TileDir::LEFT && lastPipe->entryDir != TileDir::RIGHT) return false;
    lastPipe->EnterPipe();
    return state == State::PIPE;
}
