/*
 * Runs short per-update effects on scene objects. SpawnGfx saves the object's place and alpha when
 * it is made, changes them in Main and puts them back in Release, so Release has to run for the
 * object to end up as it began. The backdrop simply takes its place from the view's corner, and
 * DestroyGfx counts frames down to the removal of its object.
 */
#include "gfx/spawn_gfx.h"

#include <cmath>
#include <utility>

#include "gfx/flash_setting.h"
#include "platform/game_time.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

SpawnGfx::SpawnGfx(SpriteRenderer* r, FlashMaterial flash) : Gfx(r), flashMaterial(std::move(flash)) {
    killMethod = KillMethod::NONE;
    if (gameObject) home = gameObject->LocalPosition();
    // Read once, so Main and Release keep to the same look even if the setting changes during the
    // hop.
    fade = !FlashSetting::On();
    if (renderer && fade) {
        fullAlpha = renderer->colour.a;
        renderer->colour.a = 0;
    } else if (renderer && flashMaterial.swap) {
        flashMaterial.swap(*renderer, true);
    }
    active = true;
}

void SpawnGfx::Main() {
    --count;
    if (count <= 0) {
        active = false;
        return;
    }
    // From the starting values the height goes 6.64, 11.95, 15.95 over the three moving updates.
    // It is still rising then, so it is Release that brings the object home.
    vy = vy * DAMP + GRAV;
    height -= vy;
    if (height < 0) {
        vy = -vy;
        height = 0;
    }
    if (ObjectGone()) return;
    gameObject->SetLocalPosition(home + Vec3(0, height, 0));
    // count is 3, 2, 1 here: the fade shows 0.25, 0.5 and 0.75 of the full alpha, while the flash
    // amount falls 0.75, 0.5, 0.25.
    if (renderer && fade) renderer->colour.a = fullAlpha * (1 - float(count) / COUNT);
    else if (renderer && flashMaterial.setAmount) flashMaterial.setAmount(*renderer, float(count) / COUNT);
}

void SpawnGfx::Release() {
    if (released) return;
    released = true;
    if (ObjectGone()) return;
    gameObject->SetLocalPosition(home);
    if (renderer && fade) renderer->colour.a = fullAlpha;
    else if (renderer && flashMaterial.swap) flashMaterial.swap(*renderer, false);
}

BackgroundGfx::BackgroundGfx(SceneObject* object) {
    gameObject = holder = object;
    Reset();
    active = true;
}

void BackgroundGfx::Reset() {
    const Vec2 corner = GfxView::BottomLeft();
    v = Vec3(corner.x, corner.y, Z);
    if (holder && !holder->IsDestroyed()) holder->SetLocalPosition(v);
}

void DestroyGfx::Start() {
    if (frames == 0 && clipSeconds) {
        // Rounded up, so a clip that ends partway through a frame gets that whole frame.
        frames = int(std::ceil(clipSeconds(Object()) * float(Time::FRAMES_PER_SECOND)));
    }
}

void DestroyGfx::Update() {
    // Tested before the decrement: frames 3 destroys the object on the third update. A count of 0
    // goes straight to -1 and passes 1 by.
    if (frames == 1) Object().GetScene().Destroy(&Object());
    --frames;
}
