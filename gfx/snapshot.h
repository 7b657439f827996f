#pragma once
// Snapshot: part of a scene rendered into pixels by an offscreen renderer of its own, as a
// camera at a given place would see it (sprites only; the interface canvas is not drawn).
// Nothing in the game calls it; it serves tools and tests.

#include <cstdint>
#include <vector>

#include "platform/math_types.h"

class Scene;

namespace Snapshot {

constexpr int TEX_MAX = 2048;  // the largest side rendered

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// What a camera at camPos sees over width x height pixels, pixelsToUnits pixels to a world
// unit; the background is transparent black when transparency is set, else opaque black.
// Empty (width 0) when a side is not in 1..TEX_MAX or no renderer can be made.
Pixels GetTexture(const Scene& scene, Vec2 camPos, int width, int height, float pixelsToUnits = 1,
                  bool transparency = true);

}  // namespace Snapshot
