#include "gfx/frame_skip.h"

#include "platform/scene.h"
#include "platform/scene_object.h"

bool FrameSkip::yes = false;
SceneObject* FrameSkip::host = nullptr;

FrameSkip* FrameSkip::Create(Scene& scene) {
    SceneObject* o = scene.Create("FrameSkip");
    return o->Add<FrameSkip>();
}

void FrameSkip::Start() {
    host = &Object();
    Object().GetScene().KeepAcrossLoads(host);
}

void FrameSkip::OnDetach() {
    if (host == &Object()) {
        host = nullptr;
        yes = false;
    }
    Behaviour::OnDetach();
}

void FrameSkip::Reset() {
    yes = false;
    host = nullptr;
}
