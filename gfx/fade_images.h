#pragma once
// FadeImages: fades a group of interface images out over `frames` updates once Fade() is
// called (their animations stopped), then removes its object.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"

class UiImage;

class FadeImages : public Behaviour {
public:
    int frames = 10;
    std::vector<UiImage*> images;
    // Animations of the group, switched off when the fade starts.
    std::vector<std::function<void(bool on)>> animators;

    void Fade();
    void Update() override;
    bool Fading() const { return fading; }

private:
    bool fading = false;
    float step = 0;
    Colour c{1, 1, 1, 1};
};
