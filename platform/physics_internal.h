#pragma once
// Inside the physics adapter only: the Box2D side of PhysicsWorld, shared by the world,
// its contact handling and its queries.

#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/collider.h"
#include "platform/contact_events.h"
#include "platform/physics_world.h"

// World units per metre at the Box2D boundary: one grid cell is one metre.
constexpr float UNITS_PER_METRE = 16.0f;

inline b2Vec2 ToB2(Vec2 v) { return b2Vec2(v.x / UNITS_PER_METRE, v.y / UNITS_PER_METRE); }
inline Vec2 FromB2(const b2Vec2& v) { return Vec2(v.x * UNITS_PER_METRE, v.y * UNITS_PER_METRE); }

// A 2D affine map: p -> m * p + t.
struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;  // column-major: (m00, m10) is the x axis
    float tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    bool operator==(const Affine2&) const = default;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    b2Body* body = nullptr;       // the body its fixture is on
    bool ownBody = false;         // a static body of its own, following its object
    b2Fixture* fixture = nullptr;
    Affine2 shapeMap;             // collider-object space to body space, in world units
    int layer = -1;
    bool shapeDirty = true;
    int queueIndex = -1;          // place in the dirty list, -1 when not queued
    bool tooSmallLogged = false;
};

struct TouchingPair {
    uint32_t lo = 0, hi = 0;  // collider ids, lo < hi
    bool trigger = false;
    Collision contact;        // self = lo's collider; normal from lo towards hi
    bool operator<(const TouchingPair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

// A one-way platform's decision for one contact, kept for the contact's life.
struct OneWayDecision {
    b2Contact* contact = nullptr;
    uint32_t platform = 0, other = 0;
    int layer = 0;
    bool grouped = false;
    bool rejected = false;
};

struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener {
    b2World world{b2Vec2(0, 0)};
    std::unordered_map<uint32_t, ColliderEntry> entries;
    std::vector<SceneObject*> dirtyObjects;
    std::vector<ColliderEntry*> dirtyColliders;
    std::vector<RigidBody*> dirtyBodies;
    std::vector<OneWayDecision> oneWay;
    std::vector<TouchingPair> previous, current, events;
    std::vector<uint8_t> eventKinds;
    // Velocity of B relative to A before the solver ran, per contact of this step.
    std::vector<std::pair<const b2Contact*, b2Vec2>> approach;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    ColliderEntry* EntryOf(b2Fixture* fixture) const {
        return reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
    }
    Collider* Find(uint32_t id) const {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : it->second.collider;
    }
    void SyncBody(RigidBody& body);
    // Builds, moves or refilters the entry's fixture to match its collider's object.
    void SyncCollider(ColliderEntry& entry);
    // An unchanged shape: its own static body follows the object's pose; a new layer refilters.
    void FollowObject(ColliderEntry& entry, const b2Vec2& position, float angle);
    // The body a new fixture goes on: the host's, or a static body of the entry's own.
    void PlaceOnBody(ColliderEntry& entry, b2Body* host, const b2Vec2& position, float angle);
    void DropFixture(ColliderEntry& entry);
    void DestroyBody(RigidBody& body);
    void QueueSubtree(SceneObject& object);
    void WriteBack();
    void CollectEvents();
    void DeliverEvents();
    bool Accepts(const ColliderEntry& entry, uint32_t mask, bool triggers) const;
};

// The 2D part of an object's world transform.
Affine2 WorldAffine(const SceneObject& object);
// Position and angle (radians) of an affine map, its scale and mirroring left out.
void PoseOf(const Affine2& map, b2Vec2& position, float& angle);
