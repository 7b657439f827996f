/*
 * Gives timed effects their shared base: numbering, alpha, rounded placing and the ways to end,
 * plus the test for what is in view. Main is left to the derived kinds, which use the helpers here
 * while they run; Kill then ends the effect as killMethod says.
 */
#include "gfx/gfx.h"

#include <algorithm>
#include <cmath>

#include "gfx/recycler.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

int Gfx::gfxCount = 0;

float RoundHalfEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    if (fraction > 0.5f) return lower + 1;
    if (fraction < 0.5f) return lower;
    // 2.5 gives 2 and 3.5 gives 4. fmod of a negative odd number is -1, so comparing with 0 also
    // works below zero: -1.5 gives -2.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

Gfx::Gfx() : gfxNum(++gfxCount) {}

Gfx::Gfx(SpriteRenderer* r) : Gfx() {
    renderer = r;
    if (r) {
        gameObject = &r->Object();
        holder = gameObject;
    }
}

bool Gfx::ObjectGone() const { return !gameObject || gameObject->IsDestroyed(); }

void Gfx::Kill(bool pool) {
    switch (killMethod) {
        case KillMethod::NONE:
            break;
        case KillMethod::LEVEL_SPRITE_POOL:
            if (!renderer || renderer->Object().IsDestroyed()) break;
            if (pool) {
                Recycler::Put(renderer);
            } else {
                renderer->Object().GetScene().Destroy(&renderer->Object());
            }
            // The renderer now belongs to the pool or is destroyed; null makes a second Kill do
            // nothing here.
            renderer = nullptr;
            break;
        case KillMethod::DESTROY_OBJ:
            if (gameObject) gameObject->GetScene().Destroy(gameObject);
            break;
    }
}

void Gfx::SetPosition(float x, float y, float z) {
    // v keeps the unrounded position and only the holder is rounded, so movement worked out from v
    // loses no fractions.
    v = Vec3(x, y, z);
    if (holder) holder->SetLocalPosition(Vec3(RoundHalfEven(x), RoundHalfEven(y), z));
}

void Gfx::SetAlpha(float alpha) {
    if (renderer) renderer->colour.a = std::clamp(alpha, 0.0f, 1.0f);
}

void Gfx::FadeAlpha(float step) {
    if (renderer) SetAlpha(renderer->colour.a + step);
}

void Gfx::Reset() { gfxCount = 0; }

bool GfxView::OnScreen(Vec3 point, float border) {
    const Rect& visible = Visible();
    const Vec2 centre = visible.centre;
    const float hw = visible.halfSize.x + border, hh = visible.halfSize.y + border;
    // The lower edge counts as inside and the upper as outside: with hh 120 around 0, y -120
    // passes and 120 does not.
    return point.x >= centre.x - hw && point.x < centre.x + hw && point.y >= centre.y - hh &&
           point.y < centre.y + hh;
}

