/*
 * A kept scene object compares GameIsRunning with the last state it applied at each update, and
 * tells the window system only when the two differ.
 */
#include "app/screensaver_guard.h"

#include "game/game_controller.h"
#include "platform/behaviour.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/window.h"

namespace {

class ScreensaverGuard : public Behaviour {
public:
    Engine* engine = nullptr;

    void Update() override {
        // Without a window nothing is recorded either, so the state is still applied once one
        // exists.
        if (!engine || !engine->GetWindow()) return;
        const bool running = GameIsRunning(engine->GetScene());
        if (running == holding) return;
        holding = running;
        Window::AllowScreensaver(!running);
        LogDebug("screensaver %s", running ? "held off" : "allowed");
    }

private:
    // Starts as "allowed", so the first call to the window system comes when the game first runs.
    bool holding = false;
};

}  // namespace

bool GameIsRunning(const Scene& scene) {
    const GameController* gc = GameController::In(scene);
    if (!gc || gc->paused) return false;
    return gc->state == GameController::State::IDLE || gc->state == GameController::State::CAMERA_PAN;
}

void AddScreensaverGuard(Engine& engine) {
    Scene& scene = engine.GetScene();
    SceneObject* guard = scene.Create("ScreensaverGuard");
    guard->Add<ScreensaverGuard>()->engine = &engine;
    scene.KeepAcrossLoads(guard);
}
