// The controller's camera pan: the camera eases to a point while the game waits, then the
// pan's end action runs (a portal's exit).

#include "game/camera_pan.h"

#include <utility>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/game_controller.h"
#include "gfx/camera_control.h"
#include "gfx/easing.h"
#include "level/tile.h"
#include "platform/scene_object.h"

void CameraPanMove::Begin(Vec3 from, Vec3 to, int n) {
    start = from;
    dest = to;
    // A count of zero or less becomes a one-frame move, so the first Step lands on dest.
    frames = n > 0 ? n : 1;
    t = 0;
    active = true;
}

Vec3 CameraPanMove::Step() {
    if (!active) return dest;
    t += 1;
    // The last step returns dest itself, free of rounding: with 4 frames, steps 1 to 3 ease and
    // step 4 arrives.
    if (t >= frames) {
        active = false;
        return dest;
    }
    const auto ease = [this](float b, float e) {
        return float(Easing::QuadEaseInOut(double(t), double(b), double(e) - double(b), double(frames)));
    };
    return Vec3(ease(start.x, dest.x), ease(start.y, dest.y), ease(start.z, dest.z));
}

void GameController::CameraPan(Vec3 target, int frames, std::function<void()> action, TileDir facing, TileWorld world) {
    // With no camera to move, the action still runs, at once and with the state unchanged.
    if (!camControl) {
        if (action) action();
        return;
    }
    const ViewMeasures& view = CameraControl::View();
    const float f = facing == TileDir::LEFT ? -1.f : 1.f;
    const float w = world == TileWorld::B ? -1.f : 1.f;
    Vec2 look(0.2f * view.width * f, 0.1f * view.height * w);
    if (player && player->stats) {
        look = Vec2(player->stats->cameraWalk.x * view.width * f, player->stats->cameraWalk.y * view.height * w);
        // UpdateGfx hands cameraLook to Follow, so following resumes with the offset the pan ended
        // on.
        player->stats->cameraLook = look;
        player->turnCamClamp = 1;
    }
    const SceneObject* anchor = Tile::Anchor();
    const Vec3 a = anchor ? anchor->Position() : Vec3(0, 0, 0);
    // The target is relative to the anchor, whose position is added; only x goes through
    // MapConstrainX.
    const Vec3 dest(camControl->MapConstrainX(target.x + look.x + a.x), target.y + look.y + a.y,
                    camControl->cameraPosition.z + a.z);
    const Vec3 from = cam ? Vec3(cam->position.x, cam->position.y, camControl->cameraPosition.z) : camControl->cameraPosition;
    camPan.Begin(from, dest, frames);
    camControl->real = camControl->target = dest;
    camPanEndAction = std::move(action);
    state = State::CAMERA_PAN;
}

void GameController::StepCameraPan() {
    if (camPan.active) {
        if (camControl) camControl->PlaceAt(camPan.Step());
        return;
    }
    // Reached on the call after the arriving step. The state and the stored action are cleared
    // before the action runs, because it may start another pan, which sets both.
    state = State::IDLE;
    auto action = std::move(camPanEndAction);
    camPanEndAction = nullptr;
    if (action) action();
}
