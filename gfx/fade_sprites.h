#pragma once
// FadeSprites: fades a group of sprites in over `frames` updates when it starts (their
// animations held until it is in), keeps them, and once Fade() is called fades them out
// over the same count and removes its object.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"

class SpriteRenderer;

class FadeSprites : public Behaviour {
public:
    enum class State { IN = 0, STAY = 1, OUT = 2 };

    int frames = 10;
    std::vector<SpriteRenderer*> renderers;
    // Animations of the group: off while it fades, on once it is in.
    std::vector<std::function<void(bool on)>> animators;

    void Start() override;
    void Update() override;
    void Fade();
    State GetState() const { return state; }

private:
    void Colour(float alpha);
    void Animate(bool on);
    State state = State::IN;
    float step = 1;
    int count = 0;
    ::Colour c{1, 1, 1, 1};
};
