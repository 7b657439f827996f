/*
 * Redirects an animation's drawing, colour and ending to an interface image, while the stepping
 * stays with the base.
 */
#include "gfx/anim_for_image.h"

#include "platform/scene_object.h"
#include "platform/ui_parts.h"

AnimForImage::AnimForImage(UiImage* image, std::shared_ptr<AnimScenes> table, const std::string& sceneSet,
                           bool noDefault)
    : Anim(nullptr, std::move(table), "", noDefault), image(image) {
    // The base got no renderer and so began nothing; starting here lets the scene's first drawing
    // reach this class's Show.
    if (!image) return;
    transform = &image->Object();
    if (!scenes) scenes = std::make_shared<AnimScenes>();
    else if (!sceneSet.empty()) SetScene(sceneSet);
}

void AnimForImage::Show(const Sprite* sprite) {
    if (sprite && image) image->sprite = sprite;
}

void AnimForImage::Tint(Colour colour) {
    if (image) image->colour = colour;
}

void AnimForImage::FinishEffect() { active = false; }

bool AnimForImage::HasScene(const std::string& key) const { return scenes && scenes->find(key) != scenes->end(); }
