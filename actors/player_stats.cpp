/*
 * Loads the player's tuning values by name and forwards the contacts of its colliders to the map;
 * without a map the contacts are dropped.
 */
#include "actors/player_stats.h"

#include "level/tile_context.h"
#include "platform/tuning.h"

namespace {
// Each axis has its own key and fallback: cameraWalk is read from cameraWalkX and cameraWalkY.
Vec2 ReadVec(const Tuning& t, const std::string& key, Vec2 fallback) {
    return Vec2(t.GetFloat(key + "X", fallback.x, -10, 10), t.GetFloat(key + "Y", fallback.y, -10, 10));
}
}  // namespace

void PlayerStats::ReadTuning(const Tuning* t) {
    if (!t) return;
    // Each field is its own fallback, so a second call falls back on what the first one left, not
    // on the header's defaults.
    baseSpeed = t->GetFloat("baseSpeed", baseSpeed, 0, 1000);
    jumpSpeed = t->GetFloat("jumpSpeed", jumpSpeed, 0, 2000);
    speedAcc = t->GetFloat("speedAcc", speedAcc, 0.01f, 1000);
    springRatio = t->GetFloat("springRatio", springRatio, 0, 10);
    // The range starts above 0 because the swap divides distances by this value: 40 at speed 16
    // gives 2.5, rounded up to 3.
    swapSpeed = t->GetFloat("swapSpeed", swapSpeed, 0.5f, 200);
    pipeSpeed = t->GetInt("pipeSpeed", pipeSpeed, 1, 64);
    onFloorGrace = t->GetFloat("onFloorGrace", onFloorGrace, 1, 30);
    minSwapFailDist = t->GetFloat("minSwapFailDist", minSwapFailDist, 0, 100);
    swapBoostY = t->GetFloat("swapBoostY", swapBoostY, 0, 1000);
    cameraWalk = ReadVec(*t, "cameraWalk", cameraWalk);
    cameraJump = ReadVec(*t, "cameraJump", cameraJump);
    cameraFall = ReadVec(*t, "cameraFall", cameraFall);
    cameraSwap = ReadVec(*t, "cameraSwap", cameraSwap);
    cameraAdjustSpeed = t->GetFloat("cameraAdjustSpeed", cameraAdjustSpeed, 0, 100);
}

void PlayerStats::OnTriggerEnter(Collider&, Collider& other) {
    if (map) map->PassTriggerEnter(other);
}
void PlayerStats::OnTriggerStay(Collider&, Collider& other) {
    if (map) map->PassTriggerStay(other);
}
void PlayerStats::OnTriggerExit(Collider&, Collider& other) {
    if (map) map->PassTriggerExit(other);
}
void PlayerStats::OnCollisionEnter(const Collision& collision) {
    if (map) map->PassCollisionEnter(collision);
}
