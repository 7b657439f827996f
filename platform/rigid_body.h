#pragma once
// A rigid body: the colliders of its object (and of descendants without a body of their
// own) move with it. Velocities in world units per second. The physics step writes the
// body's place back into its object's transform.

#include <cstdint>

#include "platform/component.h"
#include "platform/math_types.h"

class RigidBody : public Component {
public:
    static constexpr const char* KIND = "RigidBody";
    const char* KindName() const override { return KIND; }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool on);  // moved only by its velocity, pushes dynamic bodies
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool on);
    bool Simulated() const { return simulated; }
    void SetSimulated(bool on);  // off: the body and its colliders leave the world

    void SetEnabled(bool on) override;

private:
    friend class PhysicsWorld;
    void OnAttach() override;
    void OnDetach() override;
    void Changed();

    void* body = nullptr;  // the back-end body, owned by the physics world
    Vec2 velocity{0, 0};   // kept while there is no back-end body
    float angularVelocity = 0;
    float gravityScale = 1;
    bool kinematic = false;
    bool freezeRotation = false;
    bool simulated = true;
    int queueIndex = -1;  // place in the physics world's dirty list
};
