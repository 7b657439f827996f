#pragma once
// The map's grid scale and origin shift. Map derives from this.

#include "platform/math_types.h"

class MapStatics {
public:
    static constexpr float SCALE = 16;  // world units per cell
    static constexpr float INV_SCALE = 0.0625f;

    // The origin shift. offset: the accumulated shift, added by every grid-to-world
    // conversion and removed by every world-to-grid one, so grid positions stay fixed while
    // the scene moves. on: whether the game shifts the origin, set at the first checkpoint
    // reached in the process (a later scene starts far out at that checkpoint).
    struct OriginShift {
        Vec3 offset{0, 0, 0};
        bool on = false;
    };
    static OriginShift origin;

    static void ProtectPhys(Vec3 v) { origin.offset += v; }
    static Vec3 ScreenVec(Vec3 v) { return {v.x, -v.y, v.z}; }
    static void ResetStatics() { origin = OriginShift{}; }
};
