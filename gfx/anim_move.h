#pragma once
// AnimMove: an animation that drifts its renderer's object instead of stepping frames. Each
// frame update the object moves by `speed` while its x is less than the leader's x plus
// the view's width, so a drift far ahead of the character waits for it; without a leader
// it always moves. It never finishes by itself.

#include <functional>

#include "gfx/anim.h"
#include "platform/math_types.h"

class AnimMove : public Anim {
public:
    // Where the leader is now (false: none to wait for).
    using Leader = std::function<bool(Vec3& position)>;

    AnimMove(SpriteRenderer* renderer, Vec3 speed, Leader leader = nullptr);
    void Main() override;

    Vec3 speed{0, 0, 0};  // world units per frame update

private:
    Leader leader;
};
