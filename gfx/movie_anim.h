#pragma once
// MovieAnim: an animation that plays one scene to its end, keeps its last drawing for
// hold more frame updates and then runs its end action once (the end cannon's firing,
// which hands over to the ending). A looping scene never ends.

#include <functional>
#include <string>

#include "gfx/anim.h"

class MovieAnim : public Anim {
public:
    MovieAnim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& scene,
              std::function<void()> onEnd);

    void Main() override;
    bool Ended() const { return ended; }

    int hold = 0;  // frame updates after the last drawing before the action

private:
    std::function<void()> onEnd;
    bool ended = false;
};
