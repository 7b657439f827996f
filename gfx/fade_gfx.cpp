/*
 * Steps two timed effects, one bringing a sprite's alpha to a target and one sliding its object
 * home. Each Main uses up wait first, then works out the alpha or the offset from the updates left
 * and clears active at the end. Kill sets the final look itself, so an effect cut short ends the
 * same way.
 */
#include "gfx/fade_gfx.h"

#include <string>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

FadeGfx::FadeGfx(SpriteRenderer* r, float start, float target, int count, int wait, bool destruct)
    : Gfx(r), target(target), count(count), wait(wait), destruct(destruct) {
    SetAlpha(start);
    step = count > 0 ? (target - start) / float(count) : 0;
    active = true;
}

void FadeGfx::Main() {
    if (wait > 0) {
        --wait;
        return;
    }
    count = count > 0 ? count - 1 : 0;
    // Counting back from target lands on it exactly: 0 to 1 in 4 updates gives step 0.25 and
    // alphas 0.25, 0.5, 0.75, 1.
    SetAlpha(target - step * float(count));
    if (count == 0) active = false;
}

void FadeGfx::Kill(bool pool) {
    if (renderer && !renderer->Object().IsDestroyed()) renderer->colour = Colour{1, 1, 1, target};
    if (destruct) Gfx::Kill(pool);
}

RiseGfx::RiseGfx(SpriteRenderer* r, int wait, bool up) : Gfx(r), wait(wait), up(up) {
    if (gameObject) {
        home = gameObject->LocalPosition();
        gameObject->SetLocalPosition(home + Vec3(0, up ? -DROP : DROP, 0));
    }
    SetAlpha(0);
    active = true;
}

void RiseGfx::Main() {
    if (ObjectGone()) {
        Log("rise effect of '%s': its object is gone", renderer && gameObject ? gameObject->name.c_str() : "?");
        active = false;
        return;
    }
    if (wait > 0) {
        --wait;
        return;
    }
    ++count;
    // The 16 units shrink to 14.4 on the first counted update and to 0 on the tenth.
    const float left = DROP * float(DELAY - count) / float(DELAY);
    gameObject->SetLocalPosition(home + Vec3(0, up ? -left : left, 0));
    if (up) FadeAlpha(0.1f);
    if (count >= DELAY) active = false;
}

void RiseGfx::Kill(bool pool) {
    if (ObjectGone()) return;
    gameObject->SetLocalPosition(home);
    SetAlpha(1);
    if (!up) Gfx::Kill(pool);
}
