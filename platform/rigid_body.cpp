/*
 * Keeps a body's settings in the component and mirrors them to a Box2D body when one exists.
 * Velocity, spin, gravity scale and frozen rotation are stored first and then forwarded, so they
 * can be set before there is a body. The kinematic, simulated and enabled flags are only stored
 * here; Changed then leaves it to the physics world to act on them.
 */
#include "platform/rigid_body.h"

#include <box2d/box2d.h>

#include "platform/physics_world.h"
#include "platform/scene.h"

namespace {
constexpr float UNITS = 16.0f;  // world units per metre, as in the physics adapter
b2Body* B(void* body) { return static_cast<b2Body*>(body); }
}  // namespace

Vec2 RigidBody::Velocity() const {
    // The stored velocity answers only while there is no body; after that the simulation's own
    // value counts.
    if (!body) return velocity;
    const b2Vec2 v = B(body)->GetLinearVelocity();
    return {v.x * UNITS, v.y * UNITS};
}

void RigidBody::SetVelocity(Vec2 value) {
    velocity = value;
    if (body) {
        // Box2D works in metres, so 32 units per second are passed as 2. Waking is explicit
        // because Box2D does not wake a sleeping body for a zero velocity.
        B(body)->SetLinearVelocity(b2Vec2(value.x / UNITS, value.y / UNITS));
        B(body)->SetAwake(true);
    }
}

float RigidBody::AngularVelocity() const {
    return body ? B(body)->GetAngularVelocity() * 180.0f / b2_pi : angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (body) B(body)->SetAngularVelocity(degreesPerSecond * b2_pi / 180.0f);
}

void RigidBody::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body) {
        B(body)->SetGravityScale(scale);
        B(body)->SetAwake(true);
    }
}

void RigidBody::SetKinematic(bool on) {
    if (kinematic == on) return;
    kinematic = on;
    Changed();
}

void RigidBody::SetFreezeRotation(bool on) {
    freezeRotation = on;
    if (body) B(body)->SetFixedRotation(on);
}

void RigidBody::SetSimulated(bool on) {
    if (simulated == on) return;
    simulated = on;
    Changed();
}

void RigidBody::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    Changed();
}

void RigidBody::Changed() {
    // Without an object there is no scene to tell, so a flag set before attaching is just stored.
    if (object) object->GetScene().Physics().BodyChanged(*this);
}

void RigidBody::OnAttach() { object->GetScene().Physics().BodyAdded(*this); }
void RigidBody::OnDetach() { object->GetScene().Physics().BodyRemoved(*this); }
