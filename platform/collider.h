#pragma once
// Box and circle colliders in world units. A collider acts in the physics world while it is
// enabled and its object is active in the hierarchy; it sits on the rigid body of its
// object or the nearest ancestor with one, otherwise on a static body that follows its
// object's transform. Changes take effect before the next step or query.

#include <cstdint>

#include "platform/component.h"
#include "platform/math_types.h"

// Friction and bounce of a collider's surface.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial&) const = default;
};

class Collider : public Component {
public:
    void SetEnabled(bool on) override;
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    const PhysicsMaterial& Material() const { return material; }
    void SetMaterial(const PhysicsMaterial& value);
    // Shaped and handled by the object's one-way platform effector.
    bool UsedByEffector() const { return usedByEffector; }
    void SetUsedByEffector(bool on);

    // Unique for the process, never reused; orders contact events.
    uint32_t Id() const { return id; }
    // Gives the collider a fresh id, as a new collider would have: a pool calls it when it
    // hands the collider out again, so the new user inherits none of the last user's
    // contacts. Those contacts end with no exit events, as a destroyed collider's do.
    void TakeNewId();
    // World-space bounds of the shape (its last synced state), in world units.
    void Bounds(Vec2& min, Vec2& max) const;

protected:
    Collider();
    void Changed();  // asks the physics world to rebuild the shape
    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsWorld;
    uint32_t id;
    Vec2 offset{0, 0};
    PhysicsMaterial material;
    bool trigger = false;
    bool usedByEffector = false;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* KIND = "BoxCollider";
    const char* KindName() const override { return KIND; }
    Vec2 Size() const { return size; }
    // Width and height in world units. A negative size is logged and its absolute value used.
    void SetSize(Vec2 value);

private:
    Vec2 size{1, 1};
};

class CircleCollider : public Collider {
public:
    static constexpr const char* KIND = "CircleCollider";
    const char* KindName() const override { return KIND; }
    float Radius() const { return radius; }
    void SetRadius(float value);  // world units; negative: logged, absolute value used

private:
    float radius = 0.5f;
};
