#include "gfx/movie_anim.h"

MovieAnim::MovieAnim(SpriteRenderer* r, std::shared_ptr<AnimScenes> s, const std::string& sceneName,
                     std::function<void()> end)
    : Anim(r, std::move(s), sceneName), onEnd(std::move(end)) {}

void MovieAnim::Main() {
    Anim::Main();
    if (ended || !scene || scene->loop || frame < float(scene->FrameCount())) return;
    if (hold > 0) {
        --hold;
        return;
    }
    ended = true;
    // The action may end the game that owns this animation: it runs last.
    if (auto call = std::move(onEnd)) call();
}
