#pragma once
// CameraPanMove: the game camera's eased move to a point over a whole number of frame
// updates (quadratic ease in and out), stepped by the game controller while it is in its
// camera-pan state. A move of n frames arrives exactly at its end on the n-th step.

#include "platform/math_types.h"

struct CameraPanMove {
    void Begin(Vec3 from, Vec3 to, int frames);
    // One frame update's step: the camera's new position; the last one clears active.
    Vec3 Step();

    Vec3 start{0, 0, 0}, dest{0, 0, 0};
    int frames = 0, t = 0;
    bool active = false;
};
