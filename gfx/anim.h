#pragma once
// Anim: plays the scenes of one table on one sprite renderer, one frame per frame update:
// loops, hands over to a follow-on scene, applies per-frame transforms, waits out delays
// and gives its renderer back to the pool when a one-shot effect ends. The map keeps the
// live animations and steps them; an inactive one is dropped at the next update.

#include <memory>
#include <string>

#include "gfx/anim_scene.h"
#include "platform/colour.h"
#include "util/node_pool.h"

class SceneObject;
class SpriteRenderer;

class Anim {
public:
    static const Trans defaultTrans;  // identity rotation, scale (1, 1, 1)

    // With a renderer and a table, sceneSet (when not empty) starts at once. Without a
    // table the animation gets an empty one of its own.
    Anim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
         bool noDefaultTrans = false);
    virtual ~Anim() = default;
    // Made and dropped with every animated tile: the memory is pooled.
    static void* operator new(size_t size) { return NodePool::Take(size); }
    static void operator delete(void* p, size_t size) noexcept { NodePool::Give(p, size); }

    // Adds or replaces an entry of the (possibly shared) table; newKey names oldKey's scene.
    void AddScene(const std::string& name, std::shared_ptr<const AnimScene> scene);
    void AddNewSceneKey(const std::string& newKey, const std::string& oldKey);

    // Starts scene name unless it is playing already (and supersede is false). An unknown
    // name is logged ("no anim scene called: NAME") and the current scene plays on.
    virtual void SetScene(const std::string& name, bool supersede = false, const std::string& tag = "",
                          const Trans* overrideTrans = nullptr);
    // SetScene, then the blank sprite for delay frame updates.
    virtual void DelayScene(int delay, const std::string& name, bool supersede = false,
                            const std::string& tag = "", const Trans* overrideTrans = nullptr);
    // One frame update.
    virtual void Main();
    // Jumps to frame n (wrapped) of the current scene and shows its drawing; a frame before
    // the first, or one that is not a number, is the first.
    virtual void SetFrame(float n);

    bool active = true;
    float frame = 0;
    SpriteRenderer* renderer = nullptr;
    SceneObject* transform = nullptr;
    const Trans* overrideTrans = nullptr;
    const AnimScene* scene = nullptr;
    std::string name;
    std::string tag;
    int sceneDelay = 0;
    bool destroyOnFinish = false;
    bool destroyAnimOnFinish = false;
    int hideDelay = 0;
    std::shared_ptr<AnimScenes> scenes;
    bool noDefaultTrans = false;

protected:
    // What the animation draws on: its drawing, its colour, and what a one-shot's end gives
    // back (the renderer to the pool). AnimForImage draws on an interface image instead.
    virtual void Show(const Sprite* sprite);
    virtual void Tint(Colour colour);
    virtual void FinishEffect();
    // Whether the table holds scene name (a missing one is logged here).
    virtual bool HasScene(const std::string& name) const;

private:
    void ApplyStartTrans();
};
