#pragma once
// The orthographic camera of the game view: what lies within size world units above and
// below its position is shown, over the whole view height.

#include "platform/math_types.h"

struct Camera {
    Vec2 position{0, 0};  // world units, the centre of the view
    float size = 120;     // half the view height in world units (240 units high: 120)
    // Added to the position where the view is drawn only: the game (what streams in
    // around the camera) sees position alone, so a view drawn steadier plays the same.
    Vec2 drawOffset{0, 0};
};
