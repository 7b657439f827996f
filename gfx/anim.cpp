/*
 * Steps through named frame lists on a sprite renderer. SetScene picks a scene and shows its first
 * frame; Main then shows the frame at the counter and moves it on, and handles the end of the list
 * on the update after the last frame: follow-on, loop or finish. Drawing, colour and finishing go
 * through virtual calls, so a subclass can draw on something else.
 */
#include "gfx/anim.h"

#include <cmath>

#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

const Trans Anim::defaultTrans;

Anim::Anim(SpriteRenderer* renderer, std::shared_ptr<AnimScenes> scenes, const std::string& sceneSet,
           bool noDefaultTrans)
    : renderer(renderer), scenes(std::move(scenes)), noDefaultTrans(noDefaultTrans) {
    // With no renderer nothing starts and the table may stay null; a subclass then sets transform
    // and starts a scene itself.
    if (!renderer) return;
    transform = &renderer->Object();
    if (!this->scenes) {
        this->scenes = std::make_shared<AnimScenes>();
    } else if (!sceneSet.empty()) {
        SetScene(sceneSet, false, "", nullptr);
    }
}

void Anim::AddScene(const std::string& key, std::shared_ptr<const AnimScene> value) {
    (*scenes)[key] = std::move(value);
}

void Anim::AddNewSceneKey(const std::string& newKey, const std::string& oldKey) {
    const auto it = scenes->find(oldKey);
    if (it != scenes->end()) (*scenes)[newKey] = it->second;
}

void Anim::Show(const Sprite* sprite) {
    if (sprite && renderer) renderer->sprite = sprite;
}

void Anim::Tint(Colour colour) {
    if (renderer) renderer->colour = colour;
}

void Anim::FinishEffect() {
    if (renderer) Recycler::Put(renderer);
    active = false;
}

bool Anim::HasScene(const std::string& key) const {
    if (scenes && scenes->find(key) != scenes->end()) return true;
    Log("no anim scene called: %s", key.c_str());
    return false;
}

void Anim::ApplyStartTrans() {
    if (!transform) return;
    if (overrideTrans) {
        overrideTrans->ApplyTo(*transform);
    } else if (!scene->transFrames) {
        if (!noDefaultTrans) defaultTrans.ApplyTo(*transform);
    } else {
        // Without an entry for frame 0 the object keeps the transform it already had.
        const auto it = scene->transFrames->find(0);
        if (it != scene->transFrames->end() && it->second) it->second->ApplyTo(*transform);
    }
}

void Anim::SetScene(const std::string& key, bool supersede, const std::string& newTag,
                    const Trans* newOverride) {
    if (!active || (!supersede && key == name)) return;
    if (!HasScene(key)) return;
    overrideTrans = newOverride;
    // A bare pointer: the table's entry is what keeps the scene alive here, so replacing that
    // entry during play needs another owner for the old scene.
    scene = scenes->find(key)->second.get();
    name = key;
    tag = newTag.empty() ? scene->tag : newTag;
    frame = 0;
    if (!scene->frames.empty()) Show(scene->frames[0]);
    ApplyStartTrans();
}

void Anim::DelayScene(int delay, const std::string& key, bool supersede, const std::string& newTag,
                      const Trans* newOverride) {
    SetScene(key, supersede, newTag, newOverride);
    // Comes after SetScene, whose first frame would cover the blank. With delay 3, three Main
    // calls only count down and the fourth shows frame 0.
    Show(Lib::Blank());
    sceneDelay = delay;
}

void Anim::Main() {
    if (sceneDelay >= 1) {
        --sceneDelay;
        return;
    }
    // With hideDelay 3, two updates are transparent and the third restores full colour and plays
    // on; the frame counter waits meanwhile.
    if (hideDelay > 0) {
        --hideDelay;
        if (hideDelay > 0) {
            Tint(Colour{1, 1, 1, 0});
            return;
        }
        Tint(Colour{1, 1, 1, 1});
    }
    if (!scene) return;
    int count = scene->FrameCount();
    if (frame >= float(count)) {
        // A single drawing with no follow-on simply stays, so the finish flags act only on scenes
        // of two frames or more.
        if (count < 2 && scene->segue.empty()) return;
        if (!scene->segue.empty()) {
            const AnimScene* before = scene;
            SetScene(scene->segue, false, tag, overrideTrans);
            // A follow-on that could not be found (or names itself) would repeat the end
            // every update; keep the last drawing instead.
            if (scene == before) return;
            // The follow-on's first frame is shown in this same update, so count must now be its
            // own.
            count = scene->FrameCount();
            if (count == 0) return;
        } else if (!scene->loop) {
            if (destroyOnFinish) {
                FinishEffect();
            } else if (destroyAnimOnFinish) {
                active = false;
            }
            return;
        } else {
            // Subtracting instead of zeroing keeps a fraction: 4.5 in a scene of 4 becomes 0.5.
            frame -= float(count);
        }
    }
    const int index = int(frame);
    if (index >= 0 && index < count) Show(scene->frames[size_t(index)]);
    if (transform) {
        if (overrideTrans) {
            overrideTrans->ApplyTo(*transform);
        } else if (scene->transFrames) {
            const auto it = scene->transFrames->find(index);
            if (it != scene->transFrames->end() && it->second) it->second->ApplyTo(*transform);
        }
    }
    frame += 1;
}

void Anim::SetFrame(float n) {
    if (!scene || scene->frames.empty()) return;
    const float count = float(scene->FrameCount());
    if (n >= count) n = std::fmod(n, count);
    // A frame before the first (or no number at all, or an endless one) is the first.
    if (!(n >= 0)) n = 0;
    frame = n;
    // A null entry stands for the drawing before it: at 2 in {A, null, null, B} the search goes
    // back to A, while frame stays 2.
    int i = int(n);
    while (i > 0 && !scene->frames[size_t(i)]) --i;
    Show(scene->frames[size_t(i)]);
}
