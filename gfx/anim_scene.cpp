/*
 * Holds frame sequences and looks up what belongs to a frame number. Both lookups wrap the number
 * first and then walk backwards to the nearest earlier entry, since drawings and transforms may be
 * given for some frames only.
 */
#include "gfx/anim_scene.h"

#include <cmath>

#include "platform/scene_object.h"

void Trans::ApplyTo(SceneObject& target) const {
    target.SetLocalRotation(localRotation);
    target.SetLocalScale(localScale);
}

AnimScene::AnimScene(std::vector<const Sprite*> frames, bool loop,
                     std::optional<TransFrames> transFrames, std::string segue, std::string tag)
    : frames(std::move(frames)), transFrames(std::move(transFrames)), loop(loop),
      segue(std::move(segue)), tag(std::move(tag)) {}

AnimScene::AnimScene(const SpriteList& list, bool loop, std::optional<TransFrames> transFrames,
                     std::string segue, std::string tag)
    : AnimScene(list.frames, loop, std::move(transFrames), std::move(segue), std::move(tag)) {}

AnimScene::AnimScene(const Sprite* single, bool loop, std::optional<TransFrames> transFrames,
                     std::string segue, std::string tag)
    : AnimScene(std::vector<const Sprite*>{single}, loop, std::move(transFrames), std::move(segue),
                std::move(tag)) {}

namespace {
// With 4 frames, 5.5 gives 1 and -2 gives 0. With a count of 0 nothing wraps.
int WrappedIndex(float n, int count) {
    if (count > 0 && n >= float(count)) n = std::fmod(n, float(count));
    if (!(n >= 0)) n = 0;  // before the first frame, or not a number
    int i = int(n);
    return count > 0 && i >= count ? count - 1 : i;
}
}  // namespace

const Sprite* AnimScene::GetFrame(float n) const {
    if (frames.empty()) return nullptr;
    // Stops above 0, so entry 0 is returned even when it is null.
    for (int i = WrappedIndex(n, FrameCount()); i > 0; --i) {
        if (frames[size_t(i)]) return frames[size_t(i)];
    }
    return frames[0];
}

const Trans* AnimScene::GetTrans(float n, SceneObject* target) const {
    if (!transFrames) return nullptr;
    for (int i = WrappedIndex(n, FrameCount()); i >= 0; --i) {
        const auto it = transFrames->find(i);
        // Only a missing index continues the search; a stored null ends it and is returned, with
        // nothing applied.
        if (it == transFrames->end()) continue;
        if (it->second && target) it->second->ApplyTo(*target);
        return it->second;
    }
    return nullptr;
}
