/*
 * Runs a group through fading in, staying and fading out, with count and step shared by both
 * fades. Update moves count up or down and Colour paints the alpha step * count, so a fade-out
 * without its own length counts back from where the fade-in stood. Fade only switches the state;
 * the removal comes from a later Update.
 */
#include "gfx/fade_sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/game_time.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"

void FadeSprites::Start() {
    if (state == State::OUT) return;  // faded out before it began
    state = State::IN;
    count = 0;
    step = frames > 0 ? 1.0f / float(frames) : 1;
    // Hides the group at once, before the first Update raises it.
    Colour(0);
    Animate(false);
}

void FadeSprites::Update() {
    if (holdWhilePaused && Time::clock.timeScale == 0) return;
    switch (state) {
        case State::IN:
            count += 1;
            if (count >= frames) {
                Animate(true);
                state = State::STAY;
            }
            Colour(std::min(1.f, step * float(count)));
            return;
        case State::STAY: return;
        case State::OUT:
            count -= 1;
            if (count < 1) {
                Object().GetScene().Destroy(&Object());
                return;
            }
            Colour(step * float(count));
            return;
    }
}

void FadeSprites::Fade() {
    if (state == State::OUT) return;
    const float alpha = state == State::IN ? std::min(1.f, step * float(count)) : 1.f;
    state = State::OUT;
    if (outFrames > 0) {
        // Its own length from full; from where a fade-in had got to, as much of it.
        step = 1.0f / float(outFrames);
        // Half faded in with outFrames 20 gives count 10, so the fade-out runs down from alpha 0.5
        // in ten updates.
        count = std::max(1, int(std::lround(alpha * float(outFrames))));
    }
    // The :: is needed because the method Colour hides the type inside this class.
    c = ::Colour{1, 1, 1, c.a};
    Animate(false);
}

void FadeSprites::Colour(float alpha) {
    c = ::Colour{1, 1, 1, alpha};
    for (SpriteRenderer* r : renderers)
        if (r) r->colour = c;
    for (auto& [img, full] : images) {
        if (!img) continue;
        img->colour = full;
        img->colour.a = full.a * alpha;
    }
}

void FadeSprites::Animate(bool on) {
    for (auto& animate : animators)
        if (animate) animate(on);
}
