/*
 * Holds collider settings and tells the scene's physics world when they change. Setters return
 * early on an equal value, so the world hears only of real changes. Until a collider is attached,
 * changes are just stored; attaching then announces it with the values it has.
 */
#include "platform/collider.h"

#include <cmath>

#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/scene.h"

namespace {
uint32_t nextColliderId = 1;
}

Collider::Collider() : id(nextColliderId++) {}

void Collider::TakeNewId() {
    const uint32_t oldId = id;
    id = nextColliderId++;
    // The old id is passed along because the collider itself no longer holds it.
    if (object) object->GetScene().Physics().ColliderRenumbered(*this, oldId);
}

void Collider::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    Changed();
}

void Collider::SetTrigger(bool on) {
    if (trigger == on) return;
    trigger = on;
    Changed();
}

void Collider::SetOffset(Vec2 value) {
    if (offset == value) return;
    offset = value;
    Changed();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    if (material == value) return;
    material = value;
    Changed();
}

// Unlike the other setters, this one sends no change notice to the physics world.
void Collider::SetUsedByEffector(bool on) { usedByEffector = on; }

// Only for an attached collider, as the world is reached through object.
void Collider::Bounds(Vec2& min, Vec2& max) const {
    object->GetScene().Physics().ColliderBounds(*this, min, max);
}

void Collider::Changed() {
    if (object) object->GetScene().Physics().ColliderChanged(*this);
}

void Collider::OnAttach() { object->GetScene().Physics().ColliderAdded(*this); }
void Collider::OnDetach() { object->GetScene().Physics().ColliderRemoved(*this); }

void BoxCollider::SetSize(Vec2 value) {
    if (value.x < 0 || value.y < 0) {
        Log("box collider on '%s' has a negative size (%g, %g); using (%g, %g)",
            object ? object->name.c_str() : "?", double(value.x), double(value.y),
            double(std::abs(value.x)), double(std::abs(value.y)));
        // A size of (-2, 3) becomes (2, 3) before the comparison, so setting it twice reports one
        // change.
        value = glm::abs(value);
    }
    if (size == value) return;
    size = value;
    Changed();
}

void CircleCollider::SetRadius(float value) {
    if (value < 0) {
        Log("circle collider on '%s' has a negative radius %g; using %g",
            object ? object->name.c_str() : "?", double(value), double(-value));
        value = -value;
    }
    if (radius == value) return;
    radius = value;
    Changed();
}
