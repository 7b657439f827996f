// The game controller's camera: what the follow rule is told of the character, the camera
// step of each frame update, the view test and the origin shift.
#include <cmath>

#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/game_controller.h"
#include "gfx/camera_control.h"
#include "level/map.h"
#include "level/tile.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "ui/game_ui.h"

bool GameController::OnScreen(float x, float y, float border) const {
    if (!cam) return false;
    const Vec2 c = cam->position;
    const float w = CameraControl::View().halfWidth + border, h = CameraControl::View().halfHeight + border;
    return x >= c.x - w && x < c.x + w && y >= c.y - h && y < c.y + h;
}

CameraFollowInput GameController::FollowInput() const {
    CameraFollowInput in;
    in.playerPosition = player->Position();
    in.facingRight = player->facing == TileDir::RIGHT;
    in.turnCamClamp = player->turnCamClamp;
    in.onFloor = player->stats->onFloor > 0;
    in.turnStop = player->stats->turnStop;
    in.state = player->state == Player::State::IDLE  ? CameraFollowInput::State::IDLE
               : player->state == Player::State::SWAP ? CameraFollowInput::State::SWAP
                                                      : CameraFollowInput::State::OTHER;
    in.verticalVelocity = player->Velocity().y;
    in.worldScale = player->GetWorld() == TileWorld::B ? -1 : 1;
    in.cameraWalk = player->stats->cameraWalk;
    in.cameraJump = player->stats->cameraJump;
    in.cameraFall = player->stats->cameraFall;
    in.cameraSwap = player->stats->cameraSwap;
    in.cameraAdjustSpeed = player->stats->cameraAdjustSpeed;
    in.ending = state == State::ENDING;
    if (gameUI) in.tutorialShowing = gameUI->TutorialShowing(in.tutorialOffset);
    return in;
}

void GameController::CameraStart() {
    if (!camControl || !player) return;
    // A push area under the start point counts from the first update.
    player->UpdateAreaSwitch();
    camControl->Start(FollowInput(), player->stats->cameraLook);
}

void GameController::UpdateGfx() {
    if (!map) return;
    map->StepAnims();
    // A pan moves the camera itself.
    if (!camControl) return;
    if (state == State::CAMERA_PAN) {
        // Only the interpolation eases back; the pan places the camera.
        if (player && player->active) {
            CameraFollowInput in = FollowInput();
            in.cameraPan = true;
            camControl->Follow(in, player->stats->cameraLook);
        }
        return;
    }
    // One smoothing and one shake step per update: the follow rule ends with it; without a
    // live character the camera settles where it was heading.
    if (player && player->active) camControl->Follow(FollowInput(), player->stats->cameraLook);
    else camControl->Main();
}

void GameController::FixedUpdate() { OriginShift(); }

void GameController::OriginShift() {
    if (!Map::origin.on || state != State::IDLE || !player || !player->active ||
        player->state != Player::State::IDLE || !cam || !camControl)
        return;
    const Vec2 c = cam->position;
    // Whole multiples of the distance, in one step: a game that starts far out on a long
    // level is brought back at once instead of 800 units a step, with the physics meanwhile
    // running where floats are coarse. Within 1600 units this is the single 800 step.
    const auto step = [](float v) {
        return std::fabs(v) > PROTECT_PHYS_DIST ? -PROTECT_PHYS_DIST * std::trunc(v / PROTECT_PHYS_DIST) : 0.f;
    };
    const Vec3 d(step(c.x), step(c.y), 0);
    if (d.x == 0 && d.y == 0) return;
    if (SceneObject* anchor = Tile::Anchor()) {
        for (int i = 0; i < anchor->ChildCount(); ++i) {
            SceneObject* o = anchor->Child(i);
            o->SetLocalPosition(o->LocalPosition() + d);
        }
    }
    player->startMove += d;
    player->endMove += d;
    camControl->Shift(d);
    Map::ProtectPhys(d);
}
