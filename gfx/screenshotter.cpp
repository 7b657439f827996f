/*
 * Keeps one running instance that turns a press of F12 into a capture request. AddTo makes the
 * object, Start claims inst or destroys the newcomer, and OnDetach frees inst again.
 */
#include "gfx/screenshotter.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/screen_capture.h"
#include "platform/user_folder.h"

Screenshotter* Screenshotter::inst = nullptr;

void Screenshotter::AddTo(Scene& scene) {
    // inst is set in Start, not here; if two are added before either starts, the second removes
    // itself there.
    if (inst) return;
    SceneObject* o = scene.Create("Screenshotter");
    scene.KeepAcrossLoads(o);
    o->Add<Screenshotter>();
}

void Screenshotter::Start() {
    if (inst && inst != this) {
        Object().GetScene().Destroy(&Object());
        return;
    }
    inst = this;
    if (folder.empty()) folder = UserDataFolder();
}

void Screenshotter::Update() {
    if (inst != this || !Input::GetKeyDown(Key::F12)) return;
    if (folder.empty()) {
        Log("screenshot: no per-user data folder to write it to");
        return;
    }
    ScreenCapture::Request(folder, FILE_PREFIX);
}

void Screenshotter::OnDetach() {
    // A removed duplicate must leave inst alone, because it points to the one still running.
    if (inst == this) inst = nullptr;
    Behaviour::OnDetach();
}
