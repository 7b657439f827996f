#include "gfx/fps.h"

#include "platform/game_time.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

const FPS* FPS::In(const Scene& scene) {
    const SceneObject* o = scene.FindTop(OBJECT);
    return o ? o->Get<FPS>() : nullptr;
}

double FPS::Now() const { return clock ? clock() : Time::clock.time; }

void FPS::Start() {
    frames = 0;
    running = true;
    secondStart = Now();
}

void FPS::Update() {
    if (!running) return;
    // A second that has ended is counted before this update, which opens the next.
    const double now = Now();
    if (now - secondStart >= 1) {
        value = frames;
        frames = 0;
        measured = true;
        // A long stall counts as one second; the next starts now.
        secondStart = now - secondStart < 2 ? secondStart + 1 : now;
    }
    frames += 1;
}

void FPS::OnDetach() {
    running = false;
    Behaviour::OnDetach();
}
