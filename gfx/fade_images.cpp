/*
 * Uses frames itself as the countdown, paints each image white at the remaining share of alpha,
 * then destroys its own object.
 */
#include "gfx/fade_images.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

void FadeImages::Fade() {
    fading = true;
    step = frames > 0 ? 1.0f / float(frames) : 1;
    c = Colour{1, 1, 1, 1};
    for (auto& on : animators)
        if (on) on(false);
}

void FadeImages::Update() {
    if (!fading) return;
    frames -= 1;
    // With 10 frames the first update shows 0.9 and the tenth 0.
    c.a = step * float(std::max(frames, 0));
    for (UiImage* image : images)
        if (image) image->colour = c;
    if (frames <= 0) Object().GetScene().Destroy(&Object());
}
