/*
 * Moves an object by a fixed step per update unless it is too far ahead of its leader.
 */
#include "gfx/anim_move.h"

#include "gfx/camera_control.h"
#include "platform/scene_object.h"

AnimMove::AnimMove(SceneObject* o, Vec3 s) : Anim(nullptr, nullptr, ""), speed(s), object(o) {}

void AnimMove::Main() {
    if (!object) return;
    const SceneObject* lead = leader ? leader() : nullptr;
    // Leader at 100, view 427 wide: from 527 on the object waits.
    if (lead && object->LocalPosition().x >= lead->LocalPosition().x + CameraControl::View().width) return;
    object->SetPosition(object->Position() + speed);
}
