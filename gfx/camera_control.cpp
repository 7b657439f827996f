/*
 * Eases a camera after a target between the level's sides, shakes it, and places interface items
 * against the view's edges. Init must come first, as following and placing both work from the
 * shared measures it computes. Follow turns the character's state into a look-ahead and sets the
 * target; Main moves the unrounded position real towards it and hands a rounded, shaken one to
 * Place. Start jumps there without easing.
 */
#include "gfx/camera_control.h"

#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"

CameraControl::Shared CameraControl::shared;

namespace {

// Moves v toward goal by at most step along the straight line, arriving when closer.
Vec2 MoveTowards(Vec2 v, Vec2 goal, float step) {
    const Vec2 d = goal - v;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= step || length == 0) return goal;
    return v + d / length * step;
}

float RoundEven(float v) { return std::nearbyint(v); }  // default rounding: halves to even

}  // namespace

void CameraControl::Init(int screenW, int screenH) {
    ViewMeasures& view = shared.view;
    // At least 1, so that a window of no size cannot cause a division by zero.
    view.screenWidth = std::max(1, screenW);
    view.screenHeight = std::max(1, screenH);
    // The height in units is fixed and the width follows the window's shape: at 1920 by 1080, x is
    // 16/9 of s.
    const float s = ROOT_SIZE.y * 0.5f;
    const float x = s * float(view.screenWidth) / float(view.screenHeight);
    view.corners[int(Corner::TR)] = Vec3(x, s, 0);
    view.corners[int(Corner::TL)] = Vec3(-x, s, 0);
    view.corners[int(Corner::BR)] = Vec3(x, -s, 0);
    view.corners[int(Corner::BL)] = Vec3(-x, -s, 0);
    // These bare indexes rely on Corner numbering the top right 0, the top left 1 and a bottom
    // corner 2.
    view.width = view.corners[0].x - view.corners[1].x;
    view.height = view.corners[0].y - view.corners[2].y;
    view.viewSize = Vec2(view.width, view.height);
    view.halfWidth = view.width / 2;
    view.halfHeight = view.height / 2;
    view.widthToScreen = view.width / float(view.screenWidth);
    view.heightToScreen = view.height / float(view.screenHeight);
    Log("set camera size: (%.2f, %.2f) tiles:(%.2f, %.2f)", view.width, view.height, view.width * 0.0625f, view.height * 0.0625f);
}

void CameraControl::Reset() { shared = Shared{}; }

const GfxView::Rect& GfxView::Visible() { return CameraControl::shared.visible; }
void GfxView::Set(Vec2 centre, Vec2 halfSize) { CameraControl::shared.visible = Rect{centre, halfSize}; }
void GfxView::Reset() { CameraControl::shared.visible = Rect{}; }

CameraControl::CameraControl(Camera* cam) : cam(cam) {}

void CameraControl::setTarget(Vec3 v, Vec2 newInterpolation) {
    target = Vec3(MapConstrainX(v.x), v.y, v.z);
    interpolation = newInterpolation;
}

float CameraControl::MapConstrainX(float x) const {
    const float length = levelLength;
    const float o = levelLeft;
    // With a level from 0 to 1000 and a view 400 wide, x 50 becomes 200 and 950 becomes 800, so
    // the view stops at the level's sides. A level narrower than the view is centred instead, as
    // the two limits would cross.
    if (length >= shared.view.width) return o + std::min(std::max(x - o, shared.view.width / 2), length - shared.view.width / 2);
    return o + length / 2;
}

void CameraControl::Place(Vec3 p) {
    cameraPosition = p;
    if (cam) cam->position = Vec2(p.x, p.y);
    // Effects test whether they are off screen against this shared.view.
    GfxView::Set(Vec2(p.x, p.y), Vec2(shared.view.halfWidth, shared.view.halfHeight));
}

void CameraControl::Shift(Vec3 d) {
    levelLeft += d.x;
    target += d;
    real += d;
    // Shifts the placed position, not real, to keep the rounding and shake it already has; with
    // target and real moved alike, no pan follows.
    const Vec3 at = cam ? Vec3(cam->position.x, cam->position.y, cameraPosition.z) : cameraPosition;
    Place(at + Vec3(d.x, d.y, 0));
}

void CameraControl::SkipPan() {
    // real has to jump too, or the next Main would ease from the old place.
    real = target;
    Place(Vec3(RoundEven(real.x), RoundEven(real.y), cameraPosition.z));
}

void CameraControl::Main() {
    // Covers a fraction of the remaining way: at 0.1, from 0 to 100, it reaches 10, then 19. real
    // stays unrounded because small steps would be lost to rounding, and the shake is added only
    // to the placed position, so it does not build up.
    real.x += (target.x - real.x) * interpolation.x;
    real.y += (target.y - real.y) * interpolation.y;
    Place(Vec3(RoundEven(real.x + shakeOffset.x) + 0.05f, RoundEven(real.y + shakeOffset.y) + 0.05f,
               cameraPosition.z));
    UpdateShakes();
}

void CameraControl::MainJustShakes() {
    Place(Vec3(RoundEven(real.x + shakeOffset.x), RoundEven(real.y + shakeOffset.y), cameraPosition.z));
    UpdateShakes();
}

void CameraControl::UpdateShakes() {
    // Flips the sign at each step and takes 1 off on the way back to the starting side: 2 with dir
    // 1 goes 2, -2, 1, -1, 0. The end is tested by equality, so strengths need to be whole numbers
    // to reach it.
    const auto step = [](float& o, int dir) {
        if (o == 0) return;
        const float before = o;
        o = -before;
        if (dir == -1 && before > 0) o = 1 - before;
        if (dir == 1 && before < 0) o = -1 - before;
    };
    step(shakeOffset.y, shakeDirY);
    step(shakeOffset.x, shakeDirX);
}

void CameraControl::Shake(float x, float y) {
    if (!shared.screenShake) return;
    // On each axis only a stronger shake replaces the one running. A strength of 0 is never
    // stronger, so the zeros from ShakeDir leave the other axis alone.
    if (std::fabs(shakeOffset.x) < std::fabs(x)) {
        shakeOffset.x = x;
        shakeDirX = x >= 1 ? 1 : -1;
    }
    if (std::fabs(shakeOffset.y) < std::fabs(y)) {
        shakeOffset.y = y;
        shakeDirY = y >= 1 ? 1 : -1;
    }
}

void CameraControl::ShakeDir(TileDir dir, float strength) {
    switch (dir) {
        case TileDir::NONE:
        case TileDir::UP: Shake(0, -strength); break;
        case TileDir::DOWN: Shake(0, strength); break;
        case TileDir::RIGHT: Shake(strength, 0); break;
        case TileDir::LEFT: Shake(-strength, 0); break;
        default: break;
    }
}

void CameraControl::Follow(const CameraFollowInput& p, Vec2& cameraLook) {
    // Taken before the changes below, so a new rate reaches setTarget one update later.
    const Vec2 I = currentInterpolation;
    const Vec2 d = currentInterpolation - DEFAULT_INTERPOLATION;
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        currentInterpolation = MoveTowards(currentInterpolation, DEFAULT_INTERPOLATION, INTERPOLATION_TRANSITION_SPEED);
    }
    // During a pan this leaves the camera where it is, shake included; only the rates have eased
    // back.
    if (p.cameraPan) return;
    if (!p.ending) {
        const float W = float(p.worldScale);
        float lx = p.facingRight ? p.turnCamClamp : -p.turnCamClamp;
        float ly = 0;
        if (p.onFloor) {
            currentInterpolation = MoveTowards(currentInterpolation, Vec2(0.5f, 0.05f), 0.01f);
            ly = p.cameraWalk.y * shared.view.height * W;
            lx = lx * p.cameraWalk.x * shared.view.width;
            // Held at the present value, so the view does not swing sideways while turnStop is
            // set.
            if (p.turnStop && !p.tutorialShowing) lx = cameraLook.x;
        } else if (p.state == CameraFollowInput::State::SWAP) {
            ly = 0;
            lx = lx * p.cameraSwap.x * shared.view.width;
        } else if (p.state == CameraFollowInput::State::OTHER) {
            lx = ly = 0;
        } else {
            // W's sign says which way is up: with W 1 a velocity of 5 is rising and -5 falling,
            // with W -1 the reverse. A velocity of 0 counts as rising.
            const bool rising = p.verticalVelocity == 0 || ((W > 0) != (p.verticalVelocity < 0));
            const Vec2 factor = rising ? p.cameraJump : p.cameraFall;
            ly = factor.y * shared.view.height * W;
            lx = lx * factor.x * shared.view.width;
        }
        if (p.tutorialShowing) {
            lx += p.tutorialOffset.x * shared.view.width;
            ly += p.tutorialOffset.y * shared.view.height;
        } else if (pushY != 0) {
            // Pushing the way W points looks further: with a view 200 high and W 1, pushY 1 adds
            // 80 and -1 takes off 40.
            ly += (pushY == int(W) ? 0.4f : 0.2f) * shared.view.height * float(pushY);
        }
        // The caller must keep cameraLook between calls, as it nears the wanted look by at most
        // cameraAdjustSpeed each time.
        cameraLook = MoveTowards(cameraLook, Vec2(lx, ly), p.cameraAdjustSpeed);
        setTarget(Vec3(p.playerPosition.x + cameraLook.x, p.playerPosition.y + cameraLook.y, p.playerPosition.z), I);
    }
    // Also runs while ending, when no new target is set, so the camera settles on the last one.
    Main();
}

void CameraControl::Start(const CameraFollowInput& p, Vec2& cameraLook) {
    const float W = float(p.worldScale);
    cameraLook = Vec2(p.cameraWalk.x * shared.view.width, p.cameraWalk.y * shared.view.height * W);
    if (p.tutorialShowing) {
        cameraLook += p.tutorialOffset * shared.view.viewSize;
    } else if (pushY != 0) {
        cameraLook.y += (pushY == int(W) ? 0.4f : 0.2f) * shared.view.height * float(pushY);
    }
    setTarget(Vec3(p.playerPosition.x + cameraLook.x, p.playerPosition.y + cameraLook.y, target.z),
              DEFAULT_INTERPOLATION);
    SkipPan();
}

Vec3 CameraControl::OffsetForCapsuleScreen() {
    const float longer = float(std::max(shared.view.screenWidth, shared.view.screenHeight));
    const float shorter = float(std::min(shared.view.screenWidth, shared.view.screenHeight));
    // 1920 by 1080 gives 1.78 and so a side margin of 8; 4 to 3 gives 1.33 and none. An upright
    // window is judged the same way.
    return longer / shorter >= 1.7f ? Vec3(8, 0, 0) : Vec3(0, 0, 0);
}

Vec3 CameraControl::TuckToCorner(Vec2 size, Vec2 scale, float z, Corner corner, float offset) {
    // Half the scaled size comes off because the result is the item's middle: with a half width of
    // 160, a width of 20 and offset 4, TR gives x 146, or 138 with the wide-screen margin.
    const float hw = size.x * scale.x / 2, hh = size.y * scale.y / 2;
    const Vec3 c = OffsetForCapsuleScreen();
    switch (corner) {
        case Corner::TR: return {shared.view.halfWidth - hw - offset - c.x, shared.view.halfHeight - hh - offset - c.y, z - c.z};
        case Corner::TL: return {c.x + hw + offset - shared.view.halfWidth, c.y + shared.view.halfHeight - hh - offset, c.z + z};
        case Corner::BR: return {shared.view.halfWidth - hw - offset - c.x, hh + offset - shared.view.halfHeight, z - c.z};
        case Corner::BL: return {c.x + hw + offset - shared.view.halfWidth, hh + offset - shared.view.halfHeight, c.z + z};
    }
    return {0, 0, z};
}

Vec3 CameraControl::TuckToEdge(Vec2 size, float z, Edge e, float offset) {
    switch (e) {
        case Edge::T: return {0, shared.view.halfHeight - (size.y / 2 + offset), z};
        case Edge::R: return {shared.view.halfWidth - (size.x / 2 + offset), 0, z};
        case Edge::B: return {0, size.y / 2 + offset - shared.view.halfHeight, z};
        case Edge::L: return {size.x / 2 + offset - shared.view.halfWidth, 0, z};
    }
    return {0, 0, z};
}

// Size plays no part here: the object's own position lands offset units in from both sides, and
// its z is kept.
void CameraControl::TuckToCorner(SceneObject& item, Corner c, float offset) {
    const float sx = (c == Corner::TR || c == Corner::BR) ? 1.0f : -1.0f;
    const float sy = (c == Corner::TR || c == Corner::TL) ? 1.0f : -1.0f;
    const float z = item.LocalPosition().z;
    item.SetLocalPosition(Vec3(sx * (shared.view.halfWidth - offset), sy * (shared.view.halfHeight - offset), z));
}

void CameraControl::TuckToEdge(SceneObject& item, Edge e, float offset) {
    const float z = item.LocalPosition().z;
    const Vec3 p = e == Edge::T   ? Vec3(0, shared.view.halfHeight - offset, z)
                   : e == Edge::R ? Vec3(shared.view.halfWidth - offset, 0, z)
                   : e == Edge::B ? Vec3(0, offset - shared.view.halfHeight, z)
                                  : Vec3(offset - shared.view.halfWidth, 0, z);
    item.SetLocalPosition(p);
}

// Takes separate insets for x and y and adds no wide-screen margin, unlike the overload with a
// single offset.
Vec3 CameraControl::TuckToCorner(Vec2 size, Vec2 scale, float z, Corner corner, Vec2 offset) {
    const float hw = size.x * scale.x / 2, hh = size.y * scale.y / 2;
    const float x = (corner == Corner::TR || corner == Corner::BR) ? shared.view.halfWidth - hw - offset.x
                                                                   : hw + offset.x - shared.view.halfWidth;
    const float y = (corner == Corner::TR || corner == Corner::TL) ? shared.view.halfHeight - hh - offset.y
                                                                   : hh + offset.y - shared.view.halfHeight;
    return {x, y, z};
}

// One part of offset moves inwards and the other along the edge: at T, y goes down and x to the
// right.
Vec3 CameraControl::TuckToEdge(Vec2 size, float z, Edge e, Vec2 offset) {
    switch (e) {
        case Edge::T: return {offset.x, shared.view.halfHeight - (size.y / 2 + offset.y), z};
        case Edge::R: return {shared.view.halfWidth - (size.x / 2 + offset.x), offset.y, z};
        case Edge::B: return {offset.x, size.y / 2 + offset.y - shared.view.halfHeight, z};
        case Edge::L: return {size.x / 2 + offset.x - shared.view.halfWidth, offset.y, z};
    }
    return {0, 0, z};
}

void CameraControl::FitCameraSize(UiImage& image, float padding) { image.size = Vec2(shared.view.width + padding, shared.view.height + padding); }

void CameraControl::FitCameraSize(SpriteRenderer& renderer, float padding) {
    // A sprite of no size would divide by zero. Otherwise a width of 32 in a view of 320 without
    // padding gives a scale of 10.
    if (!renderer.sprite || renderer.sprite->w <= 0 || renderer.sprite->h <= 0) return;
    renderer.Object().SetLocalScale(Vec3((shared.view.width + padding) / float(renderer.sprite->w),
                                         (shared.view.height + padding) / float(renderer.sprite->h), 0));
}

SceneObject* CameraControl::TileImageAlongEdge(UiImage& image, Edge e) {
    SceneObject& object = image.Object();
    Scene& scene = object.GetScene();
    // The anchor goes under the image's old parent and holds the whole row, so moving the returned
    // object moves all of it.
    SceneObject* anchor = scene.Create(object.name + "Anchor", object.Parent());
    const Vec2 size = image.DrawnSize();
    const float w = size.x, h = size.y;
    Vec3 at;
    if (e == Edge::T) at = Vec3(w / 2 - shared.view.halfWidth, shared.view.halfHeight - h / 2, 0);
    else if (e == Edge::R) at = Vec3(shared.view.halfWidth - w / 2, h / 2 - shared.view.halfHeight, 0);
    else at = Vec3(w / 2 - shared.view.halfWidth, h / 2 - shared.view.halfHeight, 0);
    object.SetParent(anchor, false);
    object.SetLocalPosition(at);
    if (w <= 0) return anchor;
    // The return above keeps a zero width out of this division. A view of 320 and a width of 50
    // give 7 copies, which with the original span 400 units.
    const int n = int(std::ceil(shared.view.width / w));
    for (int i = 1; i <= n; ++i) {
        SceneObject* copy = scene.Create(object.name + std::to_string(i), anchor);
        auto* part = copy->Add<UiImage>();
        part->sprite = image.sprite;
        part->size = image.size;
        part->colour = image.colour;
        copy->SetLocalPosition(at + Vec3(w * float(i), 0, 0));
    }
    return anchor;
}
