// The character's assist rules: forgiving input (an early jump or swap kept a few frame
// updates) and invincibility's way back to safe ground. Off, neither changes anything.

#include "actors/game_link.h"
#include "actors/player.h"
#include "actors/player_stats.h"
#include "world/map_statics.h"
#include "platform/log.h"
#include "platform/rigid_body.h"

TileDir Player::TakeKept(bool& fromKept) {
    fromKept = false;
    if (dir != TileDir::NONE || kept == Kept::NONE) return dir;
    const GameLink* link = Link();
    const int now = link ? link->FrameCount() : 0;
    if (now > keptUntil) {
        kept = Kept::NONE;
        return dir;
    }
    fromKept = true;
    const TileDir jumpDir = world == World::B ? TileDir::DOWN : TileDir::UP;
    return kept == Kept::JUMP ? jumpDir : FLIP_DIR[jumpDir];
}

void Player::KeepPress(Kept action, bool fromKept) {
    if (assists.forgivingFrames <= 0 || fromKept) return;
    const GameLink* link = Link();
    kept = action;
    keptUntil = (link ? link->FrameCount() : 0) + assists.forgivingFrames;
}

void Player::NoteSafeGround() {
    // Feet on a floor this very frame (not in the grace after an edge).
    if (!stats || stats->onFloor < stats->onFloorGrace || !transform) return;
    // Kept apart from the origin shift, which moves the level back now and then.
    safeGround = Position() - MapStatics::origin.offset;
    safeWorld = world;
    safeFacing = facing;
}

void Player::BackToSafeGround() {
    const Vec3 at = safeGround + MapStatics::origin.offset;
    Log("invincible: back to safe ground at %s", PosVec(at).ToString().c_str());
    kept = Kept::NONE;
    Teleport(at, safeWorld);
    SetPhysActive(true);
    // Set, not turned: a turn here would count towards the stop after quick turns.
    facing = safeFacing;
    SetAnim(AnimName("walk"));
    if (stats) stats->speed = 0;
}
