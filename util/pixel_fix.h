#pragma once
// The nudge added to positions drawn on the cell grid, so sprite edges never fall exactly
// on pixel boundaries: tiles (Tile::PIX_FIX) and falling effects use the same one.

#include "platform/math_types.h"

inline constexpr Vec3 PIX_FIX{0.05f, 0.05f, 0.0f};
