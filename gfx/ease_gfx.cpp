/*
 * Runs a timed move by sampling an easing function once per update. SetMove records the ends and
 * length and rewinds t; each Main then has UpdateMove raise t, work out v axis by axis and pass it
 * to Apply, which alone writes to the object. Finish takes the same path from the last step, so
 * both ways end alike.
 */
#include "gfx/ease_gfx.h"

#include <cmath>

#include "platform/log.h"
#include "platform/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its argument: -90 stays -90 here, and the added turn makes it 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped;
}

}  // namespace

EaseGfx::EaseGfx(SceneObject* object, Vec3 dest, EaseFunction ease, float frames, Transit transit) {
    gameObject = object;
    // Must be set before SetMove, which reaches the object through holder.
    holder = object;
    SetMove(dest, ease, frames, transit);
    active = true;
}

EaseGfx::EaseGfx(SceneObject* object, Vec3 start, Vec3 dest, EaseFunction ease, float frames,
                 Transit transit) {
    gameObject = object;
    holder = object;
    SetMove(start, dest, ease, frames, transit);
    active = true;
}

Vec3 EaseGfx::CurrentValue(const SceneObject& object, Transit transit) {
    switch (transit) {
        case Transit::ROTATION: {
            const Vec3 angles = glm::degrees(glm::eulerAngles(object.LocalRotation()));
            return Vec3(Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z));
        }
        case Transit::SCALE:
            return object.LocalScale();
        case Transit::POSITION:
        default:
            return object.LocalPosition();
    }
}

void EaseGfx::SetMove(Vec3 destValue, EaseFunction easeFunction, float frames, Transit transitKind) {
    ease = easeFunction ? easeFunction : Easing::Linear;
    if (!easeFunction) Log("eased move without an easing function; moving linearly");
    dest = destValue;
    transit = transitKind;
    // Without a holder the start falls back to dest, so no axis has any way to go.
    start = v = holder ? CurrentValue(*holder, transit) : dest;
    steps = frames;
    t = 0;
}

void EaseGfx::SetMove(Vec3 startValue, Vec3 destValue, EaseFunction easeFunction, float frames,
                      Transit transitKind) {
    ease = easeFunction ? easeFunction : Easing::Linear;
    if (!easeFunction) Log("eased move without an easing function; moving linearly");
    start = startValue;
    dest = destValue;
    transit = transitKind;
    v = start;
    // A rotation with a given start is put there too, like the other transits.
    Apply(start);
    steps = frames;
    t = 0;
}

void EaseGfx::Apply(Vec3 value) {
    if (!holder || holder->IsDestroyed()) return;
    switch (transit) {
        case Transit::POSITION:
            holder->SetLocalPosition(value);
            break;
        case Transit::ROTATION:
            holder->SetLocalRotation(Quat(glm::radians(value)));
            break;
        case Transit::SCALE:
            holder->SetLocalScale(value);
            break;
    }
}

bool EaseGfx::UpdateMove() {
    if (t >= steps) return true;
    t += 1;
    for (int axis = 0; axis < 3; ++axis) {
        // An axis with equal ends keeps the value v already has. Angles are eased as plain
        // numbers, not by the shortest turn: 350 to 10 runs down through 180.
        if (start[axis] != dest[axis]) {
            v[axis] = float(ease(double(t), double(start[axis]), double(dest[axis]) - double(start[axis]),
                                 double(steps)));
        }
    }
    if (t < steps) {
        Apply(v);
    } else {
        // These two end where they began, so dest itself is overwritten with start before the
        // closing write.
        if (ease == Easing::Stab || ease == Easing::Nope) dest = start;
        v = dest;
        Apply(dest);
    }
    return t >= steps;
}

void EaseGfx::Main() {
    if (UpdateMove()) active = false;
}

void EaseGfx::Finish() {
    // One step short of the end, so the single UpdateMove below makes the closing write.
    t = steps - 1;
    UpdateMove();
    active = false;
}
