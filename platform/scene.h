#pragma once
// The scene: owns every scene object, the physics world they share and the per-frame lists
// of behaviours and sprite renderers. Destruction is deferred: a destroyed object is
// inactive at once and freed by FlushDestroyed at the end of the frame update, so a walk
// over a list never meets freed memory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_object.h"

class Behaviour;
class PhysicsWorld;
class SpriteRenderer;
class UiButton;
class UiPointerArea;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object named name, last child of parent (null: the top of the scene),
    // with identity local transform and the parent's layer (0 at the top).
    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // Marks the object and its subtree destroyed and inactive; freed by FlushDestroyed.
    // Null and already destroyed objects are ignored.
    void Destroy(SceneObject* object);
    // Frees every destroyed object (end of the frame update).
    void FlushDestroyed();
    // Keeps a top object (and its subtree) when another scene is loaded.
    void KeepAcrossLoads(SceneObject* object);
    // Destroys every top object that is not kept, and frees them at once.
    void DestroyAllButKept();
    // Moves the kept top objects after the others, in their order: what outlives a scene
    // load (a curtain) is drawn over the new scene from its first frame.
    void RaiseKept();

    int TopCount() const { return root->ChildCount(); }
    SceneObject* Top(int index) const { return root->Child(index); }
    SceneObject* FindTop(const std::string& name) const { return root->FindChild(name); }

    PhysicsWorld& Physics() { return *physics; }

    // Parts of the scene itself rather than of an object (the catalogue): on no object of
    // the tree, kept across scene loads, freed with the scene.
    template <class T>
    T* Part() const {
        return root->Get<T>();
    }
    template <class T>
    T* AddPart() {
        return root->Add<T>();
    }

    // Per-frame calls of every live behaviour, last registered first. Behaviours added
    // during the walk wait for the next one.
    void RunFixedUpdates();
    void RunUpdates();

    // Live sprite renderers in the order they were made (drawing sorts them).
    const std::vector<SpriteRenderer*>& Renderers() const { return renderers; }
    // Every button and pointer area of the scene, live or not, in the order they were
    // attached: the interface's pointer walk reads these, never the whole tree.
    const std::vector<UiButton*>& Buttons() const { return buttons; }
    const std::vector<UiPointerArea*>& PointerAreas() const { return pointerAreas; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class SpriteRenderer;
    friend class UiButton;
    friend class UiPointerArea;
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    // Adds a renderer and gives its creation order in this scene (the drawing's tie-break).
    uint64_t Register(SpriteRenderer* renderer);
    void Unregister(SpriteRenderer* renderer);
    void Register(UiButton* button) { buttons.push_back(button); }
    void Unregister(UiButton* button);
    void Register(UiPointerArea* area) { pointerAreas.push_back(area); }
    void Unregister(UiPointerArea* area);
    void ObjectMoved(SceneObject& object);  // transform, layer or activity changed
    template <class Call>
    void StepBehaviours(Call call);

    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<SceneObject> root;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Behaviour*> behaviours;       // null entries are compacted after updates
    std::vector<SpriteRenderer*> renderers;
    std::vector<UiButton*> buttons;
    std::vector<UiPointerArea*> pointerAreas;
    bool rendererHoles = false;
    uint64_t nextSpriteSequence = 1;
    bool behaviourHoles = false;
};
