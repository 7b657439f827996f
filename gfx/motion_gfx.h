#pragma once
// Effects that move a sprite by themselves: falling with gravity, along a Bezier curve,
// and the data of falling debris. Values are world units per frame update.

#include "gfx/gfx.h"

// Falls from pos: each update speed = speed * damping + gravity (z only adds gravity),
// v += speed, placed at whole units plus the grid's sub-unit offset. Ends once that point
// is more than 16 units off screen.
class GravityGfx : public Gfx {
public:
    static constexpr float OFF_SCREEN_BORDER = 16;
    GravityGfx(SpriteRenderer* r, Vec3 pos, Vec3 speed, Vec3 damping, Vec3 gravity);
    void Main() override;

    Vec3 speed, damping, gravity;
};

// Moves along the cubic Bezier curve start, startAnchor, destAnchor, dest: waits
// startDelay updates, then t grows by speed per update; at the end it rests endDelay
// updates. A speed of 0 or less would never arrive: logged, and the object jumps to dest.
class BezierGfx : public Gfx {
public:
    BezierGfx(Vec3 start, Vec3 dest, Vec3 startAnchor, Vec3 destAnchor, float speed,
              SceneObject* object, int startDelay, int endDelay);
    void Main() override;
    static Vec3 CalculateBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

    Vec3 start, dest, startAnchor, destAnchor;
    float speed = 0;
    float t = 0;
    int startDelay = 0;
    int endDelay = 0;
};

// Debris that the level's breaking objects set up: a pooled sprite, its speed and size.
// It moves nothing itself; it ends after count updates so its sprite goes back to the pool.
class DebrisGfx : public Gfx {
public:
    static constexpr float DAMPING = 0.98f;
    static constexpr int COUNT = 45;
    DebrisGfx(SpriteRenderer* r, Vec3 v, Vec3 speed, float size);
    void Main() override;

    Vec3 speed{0, 0, 0};
    float size = 1;
    float damping = DAMPING;
    int count = COUNT;
};

// A falling leaf: spin, spin step, gravity and sideways speed drawn from the one random
// stream in that order; starts transparent.
class LeafDebrisGfx : public DebrisGfx {
public:
    static constexpr float LEAF_DAMPING = 0.9f;
    static constexpr int LEAF_COUNT = 90;
    LeafDebrisGfx(SpriteRenderer* r, Vec3 v);

    float spin = 0;
    float spinStep = 0;
    float fall = 0;
};
