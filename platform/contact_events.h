#pragma once
// Contact events, collected during a physics step and delivered after it. Order within one
// step: trigger enter, stay, exit, then collision enter, stay, exit; within each kind by
// the pair of collider ids (older colliders first). Each event goes to both colliders'
// listeners, the lower id's first.

#include "platform/math_types.h"

class Collider;

struct Collision {
    Collider* self = nullptr;   // the collider whose listener is called
    Collider* other = nullptr;
    int pointCount = 0;         // 0..2 contact points (0 on exit)
    Vec2 points[2]{};           // world units
    Vec2 normal{0, 0};          // unit, pointing from self towards other
    Vec2 relativeVelocity{0, 0};  // other's velocity minus self's before the solver, units/s
};

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& /*self*/, Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*self*/, Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*self*/, Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};
