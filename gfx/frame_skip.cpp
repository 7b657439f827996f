#include "gfx/frame_skip.h"

#include "platform/scene.h"
#include "platform/scene_object.h"

FrameSkip::State FrameSkip::state;

FrameSkip* FrameSkip::Create(Scene& scene) {
    SceneObject* o = scene.Create("FrameSkip");
    return o->Add<FrameSkip>();
}

void FrameSkip::Start() {
    state.host = &Object();
    Object().GetScene().KeepAcrossLoads(state.host);
}

void FrameSkip::OnDetach() {
    if (state.host == &Object()) state = State{};
    Behaviour::OnDetach();
}

void FrameSkip::Reset() { state = State{}; }
