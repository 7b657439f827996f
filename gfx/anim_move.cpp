#include "gfx/anim_move.h"

#include <utility>

#include "gfx/camera_control.h"
#include "platform/scene_object.h"

AnimMove::AnimMove(SpriteRenderer* r, Vec3 s, Leader l) : Anim(r, nullptr, ""), speed(s), leader(std::move(l)) {}

void AnimMove::Main() {
    if (!active || !transform) return;
    const Vec3 at = transform->LocalPosition();
    Vec3 lead;
    if (leader && leader(lead) && at.x >= lead.x + CameraControl::View().width) return;
    transform->SetLocalPosition(at + speed);
}
