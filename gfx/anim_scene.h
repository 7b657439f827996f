#pragma once
// Trans and AnimScene: a rotation and scale applied to an animated object, and one named
// frame sequence. A scene shows one entry of its frame list per frame update; a null entry
// keeps the previous drawing. Scenes are shared and read-only once built.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math_types.h"
#include "platform/sprite.h"

class SceneObject;

struct Trans {
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Trans() = default;
    Trans(Quat rotation, Vec3 scale) : localRotation(rotation), localScale(scale) {}
    void ApplyTo(SceneObject& target) const;
};

class AnimScene {
public:
    // Frame index -> transform shown with that frame. The Trans are shared (the catalogue's
    // six, or the caller's); the scene never owns them.
    using TransFrames = std::map<int, const Trans*>;

    AnimScene(std::vector<const Sprite*> frames, bool loop,
              std::optional<TransFrames> transFrames = std::nullopt, std::string segue = "",
              std::string tag = "");
    AnimScene(const SpriteList& list, bool loop, std::optional<TransFrames> transFrames = std::nullopt,
              std::string segue = "", std::string tag = "");
    AnimScene(const Sprite* single, bool loop, std::optional<TransFrames> transFrames = std::nullopt,
              std::string segue = "", std::string tag = "");

    int FrameCount() const { return int(frames.size()); }
    // The drawing for frame n (wrapped): the last non-null entry at or before it, else entry 0.
    const Sprite* GetFrame(float n) const;
    // The latest transform at or before frame n (wrapped), applied to target; null when the
    // scene has none.
    const Trans* GetTrans(float n, SceneObject* target) const;

    std::vector<const Sprite*> frames;
    std::optional<TransFrames> transFrames;
    bool loop = false;
    std::string segue;  // empty: none
    std::string tag;
};

// Scenes by name; one table per kind of object, shared by every animation of that kind.
using AnimScenes = std::unordered_map<std::string, std::shared_ptr<const AnimScene>>;
