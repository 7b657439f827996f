/*
 * Builds and tears down the object tree under a hidden root and steps its behaviours. Destroy
 * flags a subtree and queues it; FlushDestroyed later frees it, and the parts' OnDetach takes them
 * off the lists. Behaviour and renderer entries are nulled rather than erased, so a running walk
 * keeps its indices, and the next flush closes the gaps.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"

Scene::Scene() : physics(std::make_unique<PhysicsWorld>()) {
    root.reset(new SceneObject(*this));
    root->name = "(scene)";
}

// Members die in reverse order of declaration, so without the explicit reset the lists would be
// gone before the root's parts unregister from them.
Scene::~Scene() {
    // Objects go first: their parts unregister from the lists and the physics world.
    root.reset();
}

SceneObject* Scene::Create(const std::string& name, SceneObject* parent) {
    SceneObject* owner = parent ? parent : root.get();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this));
    SceneObject* raw = object.get();
    raw->name = name;
    raw->parent = owner;
    raw->layer = parent ? parent->layer : 0;
    owner->children.push_back(std::move(object));
    return raw;
}

void Scene::Destroy(SceneObject* object) {
    // The flags cover the whole subtree, so a later Destroy of a descendant does nothing. The root
    // is refused, so a queued object has a parent.
    if (!object || object->destroyed || object == root.get()) return;
    object->MarkDestroyed();
    ObjectMoved(*object);
    destroyQueue.push_back(object);
}

// Detaching parts may destroy more objects and refill the queue, hence the swap and the loop.
// After Destroy(child) and Destroy(parent) both are queued; the child is dropped here and freed
// with its parent.
void Scene::FlushDestroyed() {
    while (!destroyQueue.empty()) {
        std::vector<SceneObject*> queue;
        queue.swap(destroyQueue);
        // Objects under another destroyed object are freed with it.
        std::erase_if(queue, [](SceneObject* o) { return o->parent->destroyed; });
        for (SceneObject* object : queue) {
            auto& siblings = object->parent->children;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [object](const auto& c) { return c.get() == object; });
            if (it == siblings.end()) continue;
            // Out of the list before it is freed, so code run by the destructor sees a whole child
            // list.
            std::unique_ptr<SceneObject> doomed = std::move(*it);
            siblings.erase(it);
            doomed.reset();
        }
    }
    if (rendererHoles) {
        std::erase(renderers, nullptr);
        rendererHoles = false;
    }
    if (behaviourHoles) {
        std::erase(behaviours, nullptr);
        behaviourHoles = false;
    }
}

void Scene::KeepAcrossLoads(SceneObject* object) {
    if (!object) return;
    if (object->Parent()) {
        Log("'%s' is not at the top of the scene; only top objects are kept across loads",
            object->name.c_str());
        return;
    }
    object->kept = true;
}

void Scene::DestroyAllButKept() {
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        SceneObject* top = root->Child(i);
        if (!top->kept) Destroy(top);
    }
    FlushDestroyed();
}

void Scene::RaiseKept() {
    // Collected first, because SetParent reorders the children being walked. With A and C kept, A
    // B C becomes B C A, then B A C.
    std::vector<SceneObject*> kept;
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (root->Child(i)->kept) kept.push_back(root->Child(i));
    }
    for (SceneObject* top : kept) top->SetParent(nullptr, false);
}

// Backwards, so a behaviour may leave the list during its own call; each is started once,
// just before its first call.
template <class Call>
void Scene::StepBehaviours(Call call) {
    // Entries are reached by index, since Register may reallocate the list. FlushDestroyed must
    // not run inside a call: it shortens the list and may free the behaviour being called.
    for (int i = int(behaviours.size()) - 1; i >= 0; --i) {
        Behaviour* b = behaviours[size_t(i)];
        if (!b || !b->IsLive()) continue;
        if (!b->started) {
            b->started = true;
            b->Start();
            // Start may disable or destroy its own object; the behaviour then gets no call.
            if (!b->IsLive()) continue;
        }
        call(*b);
    }
}

void Scene::RunFixedUpdates() {
    StepBehaviours([](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdates() {
    StepBehaviours([](Behaviour& b) { b.Update(); });
}

void Scene::Register(Behaviour* behaviour) { behaviours.push_back(behaviour); }

void Scene::Unregister(Behaviour* behaviour) {
    auto it = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (it != behaviours.end()) {
        *it = nullptr;
        behaviourHoles = true;
    }
}

uint64_t Scene::Register(SpriteRenderer* renderer) {
    renderers.push_back(renderer);
    return nextSpriteSequence++;
}

void Scene::Unregister(SpriteRenderer* renderer) {
    auto it = std::find(renderers.begin(), renderers.end(), renderer);
    if (it != renderers.end()) {
        *it = nullptr;
        rendererHoles = true;
    }
}

// The canvas copies the live ones before it calls a listener, so these lists may change
// at any time.
void Scene::Unregister(UiButton* button) { std::erase(buttons, button); }
void Scene::Unregister(UiPointerArea* area) { std::erase(pointerAreas, area); }

// Only the object itself is reported, though its descendants move or go inactive with it.
void Scene::ObjectMoved(SceneObject& object) {
    if (physics) physics->ObjectChanged(object);
}

void Behaviour::OnAttach() { Object().GetScene().Register(this); }
void Behaviour::OnDetach() { Object().GetScene().Unregister(this); }
void UiButton::OnAttach() { Object().GetScene().Register(this); }
void UiButton::OnDetach() { Object().GetScene().Unregister(this); }
void UiPointerArea::OnAttach() { Object().GetScene().Register(this); }
void UiPointerArea::OnDetach() { Object().GetScene().Unregister(this); }
