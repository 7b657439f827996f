/*
 * Each Main advances its effect by one update and clears active when it is over, the sign for the
 * owner to kill it. The moving kinds keep their place in v and position the holder from it while
 * that object exists; debris only counts down.
 */
#include "gfx/motion_gfx.h"

#include <cmath>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"
#include "util/pixel_fix.h"

GravityGfx::GravityGfx(SpriteRenderer* r, Vec3 pos, Vec3 speed, Vec3 damping, Vec3 gravity)
    : Gfx(r), speed(speed), damping(damping), gravity(gravity) {
    v = pos;
    active = true;
}

void GravityGfx::Main() {
    // Damping acts on the old speed before gravity is added. With damping 0.5 and gravity -1 the
    // speed settles at -2, since -2 * 0.5 - 1 = -2.
    speed.x = speed.x * damping.x + gravity.x;
    speed.y = speed.y * damping.y + gravity.y;
    speed.z += gravity.z;
    v += speed;
    // Only the shown point is floored; v keeps its fraction, so speeds below one unit still add
    // up.
    const Vec3 point(std::floor(v.x) + PIX_FIX.x, std::floor(v.y) + PIX_FIX.y, v.z);
    if (holder && !holder->IsDestroyed()) holder->SetLocalPosition(point);
    if (!GfxView::OnScreen(point, OFF_SCREEN_BORDER)) active = false;
}

BezierGfx::BezierGfx(Vec3 start, Vec3 dest, Vec3 startAnchor, Vec3 destAnchor, float speed,
                     SceneObject* object, int startDelay, int endDelay)
    : start(start), dest(dest), startAnchor(startAnchor), destAnchor(destAnchor), speed(speed),
      startDelay(startDelay), endDelay(endDelay) {
    gameObject = holder = object;
    if (!(speed > 0)) {
        Log("curved move with speed %g would never arrive; it jumps to its end", double(speed));
        this->speed = 1;
    }
    v = start;
    if (holder) holder->SetLocalPosition(start);
    active = true;
}

Vec3 BezierGfx::CalculateBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void BezierGfx::Main() {
    if (startDelay > 0) {
        --startDelay;
        return;
    }
    if (t >= 1) {
        if (endDelay > 0) --endDelay;
        // With endDelay 2 the arriving update leaves the effect active, and the second update
        // after it ends it.
        if (endDelay <= 0) active = false;
        return;
    }
    t += speed;
    // Speed 0.4 gives 0.4, 0.8, 1: the clamp keeps the curve from running past dest.
    if (t > 1) t = 1;
    const Vec3 point = CalculateBezierPoint(start, startAnchor, destAnchor, dest, t);
    v = Vec3(std::floor(point.x), std::floor(point.y), std::floor(point.z));
    if (holder && !holder->IsDestroyed()) holder->SetLocalPosition(v);
    if (t >= 1 && endDelay <= 0) active = false;
}

DebrisGfx::DebrisGfx(SpriteRenderer* r, Vec3 v, Vec3 speed, float size) : Gfx(r), speed(speed), size(size) {
    this->v = v;
    killMethod = KillMethod::LEVEL_SPRITE_POOL;
    if (renderer) renderer->colour = Colour{1, 1, 1, 1};
    active = true;
}

void DebrisGfx::Main() {
    if (--count <= 0) active = false;
}

LeafDebrisGfx::LeafDebrisGfx(SpriteRenderer* r, Vec3 v) : DebrisGfx(r, v, Vec3(0, 0, 0), 1) {
    spin = Rng::GetFloat(1);
    spinStep = Rng::GetFloat(-0.25f, 0.25f);
    fall = 0.025f + 0.0125f * Rng::GetFloat(1);
    // Uses fall as its range, so fall must be drawn first.
    speed = Vec3(Rng::GetFloat(-fall, fall), 0, 0);
    damping = LEAF_DAMPING;
    count = LEAF_COUNT;
    if (renderer) renderer->colour = Colour{1, 1, 1, 0};
}
