#pragma once
// AnimForImage: an animation's scenes played on an interface image instead of a sprite
// renderer: its drawing and colour change, its scene object takes the transforms. A scene
// the table lacks is passed over without a log line, and the end of a one-shot scene only
// stops the animation (an image is not pooled). Nothing in the game makes one yet: it is
// there for interface pictures that move as the world's do.

#include <memory>
#include <string>

#include "gfx/anim.h"

class UiImage;

class AnimForImage : public Anim {
public:
    AnimForImage(UiImage* image, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
                 bool noDefaultTrans = false);

    UiImage* image = nullptr;

protected:
    void Show(const Sprite* sprite) override;
    void Tint(Colour colour) override;
    void FinishEffect() override;
    bool HasScene(const std::string& name) const override;
};
