/*
 * Requests a screen capture when F12 is pressed. Several of these parts may be added, but Start
 * makes one primary, with In as the test, and Update ignores the keys of the rest.
 */
#include "gfx/screenshotter.h"

#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/screen_capture.h"

// Finds a top object by its exact name, and only once its Start has made it primary.
Screenshotter* Screenshotter::In(const Scene& scene) {
    for (int i = 0; i < scene.TopCount(); ++i) {
        const SceneObject* o = scene.Top(i);
        if (o->IsDestroyed() || o->name != "Screenshotter") continue;
        if (Screenshotter* shooter = o->Get<Screenshotter>(); shooter && shooter->primary) return shooter;
    }
    return nullptr;
}

void Screenshotter::AddTo(Scene& scene, const std::string& folder, int limit) {
    if (In(scene)) return;
    SceneObject* o = scene.Create("Screenshotter");
    scene.KeepAcrossLoads(o);
    Screenshotter* shooter = o->Add<Screenshotter>();
    shooter->folder = folder;
    shooter->limit = limit;
}

void Screenshotter::Start() {
    // primary is still false on this part, so In cannot find the part itself.
    if (In(Object().GetScene())) {
        Object().GetScene().Destroy(&Object());
        return;
    }
    primary = true;
}

void Screenshotter::Update() {
    if (!primary || !Input::GetKeyDown(Key::F12)) return;
    if (folder.empty()) {
        if (taken++ == 0) Log("screenshot: this run has no folder to write it to (a headless run writes beside its --prefs store)");
        return;
    }
    if (limit >= 0 && taken >= limit) {
        // With limit 3, the fourth press finds taken at 3, logs and sets it to 4; later presses
        // stay silent.
        if (taken == limit) Log("screenshot: this run has written its %d; further F12 presses write nothing", limit);
        taken = limit + 1;
        return;
    }
    ++taken;
    ScreenCapture::Request(folder, FILE_PREFIX);
}

