// The player's level checks beyond the physics probes: leaving the level, and the one-way
// platforms switched off after a teleport. Spikes, mines and enemies kill through their
// own colliders.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "audio/sound_manager.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {
PhysicsWorld& Physics(const SceneObject& o) { return o.GetScene().Physics(); }
Vec2 XY(Vec3 v) { return Vec2(v.x, v.y); }
}  // namespace

// Each world is tested only at the edge it falls towards: rows grow downwards, so A leaves past
// bottomRow and B, which falls the other way, before topRow. Going over the opposite edge does not
// count. The result is true for a death and for an invincible return alike.
bool Player::DetectOutOfWorld() {
    // No chunks, or a top row below the bottom one, means there is no range to compare with.
    if (ChunkTables::Records().chunkList.empty() || ChunkTables::Records().topRow > ChunkTables::Records().bottomRow) return false;
    const int row = PosVec(Position()).y;
    const bool out = world == World::B ? row < ChunkTables::Records().topRow - OUT_OF_WORLD_ROWS
                                       : row > ChunkTables::Records().bottomRow + OUT_OF_WORLD_ROWS;
    if (!out) return false;
    Log("the player left the level at row %d", row);
    if (assists.invincible) BackToSafeGround();
    else Death();
    return true;
}

void Player::StupidPlatformEffectors() {
    PhysicsWorld& physics = Physics(*gameObject);
    std::vector<Collider*> found;
    const Vec2 at = XY(Position());
    physics.OverlapAreaAll(at + topLeft[world], at + bottomRight[world], ~0u, found);
    for (Collider* c : found) {
        Tile* t = map ? map->TileOf(c) : nullptr;
        // Only the tile's own collider is taken, since the release switches t->collider back on
        // and no other.
        if (!t || !t->effector || t->collider != c) continue;
        platformEffectorsAreAPain.emplace_back(t, c);
        c->SetEnabled(false);
    }
}

void Player::ReleasePlatformEffectors() {
    if (state == State::SWAP || platformEffectorsAreAPain.empty()) return;
    auto& list = platformEffectorsAreAPain;
    // A tile collected since is no longer the owner of its collider in the map's table.
    const auto live = [this](const std::pair<Tile*, Collider*>& e) { return map && map->TileOf(e.second) == e.first; };
    for (auto& e : list) {
        if (live(e)) ReleasePlatformEffector(*e.first);
    }
    // Releasing comes first, so a platform switched on above leaves the list in the same call.
    // live is asked before Enabled, so the collider of a collected tile is never dereferenced.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::pair<Tile*, Collider*>& e) { return !live(e) || e.second->Enabled(); }),
               list.end());
}

void Player::ReleasePlatformEffector(Tile& t) {
    if (!t.transform || !t.collider) return;
    const Vec3 me = Position(), it = t.transform->LocalPosition();
    // In A with the platform at y 100, a character at 108 still waits and one at 109 frees it.
    // From below, only being more than 8 units off sideways does.
    const bool clear = (world == World::A && me.y - it.y > 8) || (world == World::B && it.y - me.y > 8) ||
                       std::fabs(me.x - it.x) > 8 || (world != World::A && world != World::B);
    if (clear) t.collider->SetEnabled(true);
}
