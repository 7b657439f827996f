/*
 * Puts the half-rate switch on a scene object, keeps it across loads and finds it again by name.
 */
#include "gfx/frame_skip.h"

#include "platform/scene.h"
#include "platform/scene_object.h"

FrameSkip* FrameSkip::Create(Scene& scene) {
    SceneObject* o = scene.Create("FrameSkip");
    return o->Add<FrameSkip>();
}

bool FrameSkip::Yes(const Scene& scene) {
    // Must be the name Create gives, or Yes stays false.
    const SceneObject* host = scene.FindTop("FrameSkip");
    const FrameSkip* skip = host ? host->Get<FrameSkip>() : nullptr;
    return skip && skip->IsLive() && skip->yes;
}

void FrameSkip::Start() { Object().GetScene().KeepAcrossLoads(&Object()); }
