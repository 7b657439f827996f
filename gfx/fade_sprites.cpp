#include "gfx/fade_sprites.h"

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

void FadeSprites::Start() {
    state = State::IN;
    count = 0;
    step = frames > 0 ? 1.0f / float(frames) : 1;
    Colour(0);
    Animate(false);
}

void FadeSprites::Update() {
    switch (state) {
        case State::IN:
            count += 1;
            if (count >= frames) {
                Animate(true);
                state = State::STAY;
            }
            Colour(step * float(count));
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
    state = State::OUT;
    c = ::Colour{1, 1, 1, 1};
    Animate(false);
}

void FadeSprites::Colour(float alpha) {
    c.a = alpha;
    for (SpriteRenderer* r : renderers)
        if (r) r->colour = c;
}

void FadeSprites::Animate(bool on) {
    for (auto& animate : animators)
        if (animate) animate(on);
}
