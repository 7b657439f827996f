#pragma once
// One-way platform effector: the colliders on its object marked UsedByEffector let bodies
// through from every side but the top. "Top" is the object's local +y turned by its world
// rotation. A contact that begins outside the surface arc stays disabled until it ends.

#include <cstdint>

#include "platform/component.h"

class PlatformEffector : public Component {
public:
    static constexpr const char* KIND = "PlatformEffector";
    const char* KindName() const override { return KIND; }

    float surfaceArc = 180.0f;  // degrees around the top in which contacts hold
    float sideArc = 0.0f;       // degrees around each side in which contacts have no friction
    bool useOneWay = true;
    // A body crossing one grouped platform from the wrong side also passes the other
    // grouped platforms on the same layer it touches on the way (tiles in a row).
    bool useOneWayGrouping = false;
    uint32_t colliderMask = 0xffffffffu;  // layers of the colliders it acts on
};
