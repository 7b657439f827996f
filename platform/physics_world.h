#pragma once
// The scene's one physics world over Box2D, in world units (16 units = 1 metre at the
// back-end boundary). Layers and the collision matrix come from CollisionLayers; the
// step delivers the contact events of the step after it; queries see every change made
// before them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math_types.h"

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{0, 0};   // world units
    Vec2 normal{0, 0};  // unit, of the surface hit
    float distance = 0;  // world units from the origin
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 unitsPerSecondSquared);

    // One step of seconds: applies pending changes, steps, writes the bodies back into
    // their objects and delivers the step's contact events.
    void Step(float seconds);
    // Applies pending changes (object moves, layers, enabled flags, new and freed parts).
    void Sync();

    // The closest collider on the ray (direction need not be unit) within distance, on a
    // layer of mask; triggers too unless includeTriggers is false. A ray starting inside a
    // collider does not hit it.
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                      uint32_t mask, bool includeTriggers = true);
    // Every collider on the ray, nearest first. Returns the count.
    int RayCastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                   std::vector<RaycastHit>& hits, bool includeTriggers = true);
    // The overlapping collider with the lowest id (stable), or null; and all of them in
    // id order. Boxes turn by angle degrees; an area is the box between two corners.
    Collider* OverlapCircle(Vec2 centre, float radius, uint32_t mask, bool includeTriggers = true);
    int OverlapCircleAll(Vec2 centre, float radius, uint32_t mask,
                         std::vector<Collider*>& found, bool includeTriggers = true);
    Collider* OverlapBox(Vec2 centre, Vec2 size, float angle, uint32_t mask,
                         bool includeTriggers = true);
    int OverlapBoxAll(Vec2 centre, Vec2 size, float angle, uint32_t mask,
                      std::vector<Collider*>& found, bool includeTriggers = true);
    Collider* OverlapArea(Vec2 cornerA, Vec2 cornerB, uint32_t mask, bool includeTriggers = true);
    int OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, uint32_t mask, std::vector<Collider*>& found,
                       bool includeTriggers = true);

    int BodyCount() const;  // back-end bodies, for tests and figures

    // Called by scene objects and parts when something the world mirrors changed.
    void ObjectChanged(SceneObject& object);
    void ObjectFreed(SceneObject& object);
    void ColliderAdded(Collider& collider);
    void ColliderChanged(Collider& collider);
    void ColliderRemoved(Collider& collider);
    // The collider's id changed from oldId: its shape stays, its touching pairs end unheard.
    void ColliderRenumbered(Collider& collider, uint32_t oldId);
    void BodyAdded(RigidBody& body);
    void BodyChanged(RigidBody& body);
    void BodyRemoved(RigidBody& body);
    void ColliderBounds(const Collider& collider, Vec2& min, Vec2& max) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};
