#pragma once
// The game's one object pool. Sprite renderers, box and circle colliders and one-way
// platform effectors are handed out on active scene objects and given back with Put;
// idle ones wait, inactive, under poolAnchor, at most poolSize per kind. Requests reset
// the properties the typed requests list; everything else keeps the last user's value. A
// collider handed out again takes a new id, so it starts with no contacts of the last user.

#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

#include "platform/behaviour.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/math_types.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/template.h"

class Recycler : public Behaviour {
public:
    // The pool of the running scene (one scene runs at a time), or null.
    static Recycler* Current() { return shared.current; }
    // How many names have been handed out (the number the next one carries).
    static int NamesHandedOut() { return shared.names; }
    static constexpr int POOL_SIZE = 100;  // idle parts kept per kind unless poolSize is set

    // Idle parts by kind, last in first out; they go with this pool's scene.
    std::map<std::type_index, std::vector<Component*>> pool;
    int poolSize = POOL_SIZE;  // most idle parts kept per kind

    SceneObject* poolAnchor = nullptr;     // parent of idle objects
    SceneObject* defaultAnchor = nullptr;  // parent of objects asked for without one
    PhysicsMaterial defaultMaterial;       // given to every collider handed out

    static constexpr const char* KIND = "Recycler";
    const char* KindName() const override { return KIND; }

    // The pool part on a new object "recycler" of scene, idle objects parked under its child
    // "poolAnchor", objects asked for without a parent under a new top object of the given
    // name.
    static Recycler* Create(Scene& scene, const char* defaultAnchorName);
    // An empty pool (every stack emptied); destroys every idle object under poolAnchor. At
    // every new game.
    static void Init();
    // Destroys every child of root, last first, and detaches them all from root.
    static void DestroyChildren(SceneObject* root);
    // Gives a part back; trans is the object to park (null: the part's own object). A part
    // already idle in the pool is logged and left alone, so no two owners share it.
    static void Put(Component* item, SceneObject* trans = nullptr);

    // A part of kind T on an active object named name + "-" + NamesHandedOut() (null name: the
    // kind's name), at local position v under parent (null: defaultAnchor, layer kept;
    // otherwise the parent's layer), with identity rotation and unit scale.
    template <class T>
    static T* Get(Vec3 v, const char* name, SceneObject* parent);

    static SpriteRenderer* GetSpriteRenderer(Vec3 v, const Sprite* sprite, std::string_view sortingLayer,
                                             const char* name, SceneObject* parent);
    static BoxCollider* GetBoxCollider(Vec3 v, Vec2 size, Vec2 offset, int layer, const char* name,
                                       SceneObject* parent);
    static CircleCollider* GetCircleCollider(Vec3 v, float radius, Vec2 offset, int layer,
                                             const char* name, SceneObject* parent);
    static PlatformEffector* GetEffector(Vec3 v, Vec2 size, Vec2 offset, uint32_t colliderMask,
                                         int layer, const char* name, SceneObject* parent);
    // Not pooled: a fresh copy of a template named name (null: its own name) under parent.
    static SceneObject* Get(Vec3 v, const Template& source, const char* name, SceneObject* parent);

    // Idle parts of the running pool: of one kind, or of every kind (0 without a pool).
    static size_t IdleCount(const std::type_index& kind);
    static size_t IdleCount();

    static void Reset();  // no pool, no inst, counters at their start values; for tests

private:
    void OnAttach() override;
    void OnDetach() override;
    // Pops an idle part of the kind or makes a new object with one; names and places it.
    static Component* Take(const std::type_index& kind, const char* kindName, Vec3 v,
                           const char* name, SceneObject* parent, Component* (*make)(SceneObject&));

    // Process-wide: the running scene's pool (set when the part is added, cleared when it
    // goes) and the running number of every handed-out object's name, over every scene,
    // so no two objects of a run share a name.
    struct Shared {
        Recycler* current = nullptr;
        int names = 0;
    };
    static Shared shared;
};

template <class T>
T* Recycler::Get(Vec3 v, const char* name, SceneObject* parent) {
    return static_cast<T*>(Take(std::type_index(typeid(T)), T::KIND, v, name, parent,
                                [](SceneObject& o) -> Component* { return o.Add<T>(); }));
}
