#pragma once
// AnimMove: an animation that drifts its object instead of drawing frames. Each frame
// update the object's world position moves by speed while its local x is short of the
// leader's local x plus the view's width (a drift ahead of the view waits for it);
// without a leader it always moves. Stepped in the map's animation list; it never
// finishes by itself.

#include <functional>

#include "gfx/anim.h"
#include "platform/math_types.h"

class SceneObject;

class AnimMove : public Anim {
public:
    AnimMove(SceneObject* object, Vec3 speed);

    void Main() override;

    Vec3 speed;
    SceneObject* object = nullptr;
    // The character's object now (null: none, the drift always moves).
    std::function<const SceneObject*()> leader;
};
