#pragma once
// The map's grid scale and origin shift. Map derives from this.

#include "platform/math_types.h"

class MapStatics {
public:
    static constexpr float SCALE = 16;  // world units per cell
    static constexpr float INV_SCALE = 0.0625f;

    // The accumulated origin shift: added by every grid-to-world conversion and removed by
    // every world-to-grid one, so grid positions stay fixed while the scene moves.
    static Vec3 physOffset;

    static void ProtectPhys(Vec3 v) { physOffset += v; }
    static Vec3 ScreenVec(Vec3 v) { return {v.x, -v.y, v.z}; }
    static void ResetStatics() { physOffset = Vec3(0, 0, 0); }
};
