#pragma once
// FadeSprites: fades a group in over `frames` updates when it starts (its animations held
// until it is in), keeps it, and once Fade() is called fades it out, then removes its
// object. Renderers are drawn white at the fade's alpha; interface images keep their own
// colour, their alpha scaled by the fade's.
//
// Beyond the plain group: `outFrames` gives the fade-out its own length (0: `frames`), a
// fade-out asked while fading in starts from the alpha reached, and `holdWhilePaused`
// stops the fade while the game's time scale is 0.

#include <functional>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"

class SpriteRenderer;
class UiImage;

class FadeSprites : public Behaviour {
public:
    enum class State { IN = 0, STAY = 1, OUT = 2 };

    int frames = 10;
    int outFrames = 0;
    bool holdWhilePaused = false;
    std::vector<SpriteRenderer*> renderers;
    std::vector<std::pair<UiImage*, ::Colour>> images;  // each with its full colour
    // Animations of the group: off while it fades, on once it is in.
    std::vector<std::function<void(bool on)>> animators;

    void Start() override;
    void Update() override;
    void Fade();
    State GetState() const { return state; }
    float Alpha() const { return c.a; }
    // Shows the group at alpha a now (before its first update, say).
    void Colour(float alpha);

private:
    void Animate(bool on);
    State state = State::IN;
    float step = 1;
    int count = 0;
    ::Colour c{1, 1, 1, 0};
};
