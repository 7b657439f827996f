/*
 * Lends out parts on scene objects and takes them back for reuse. A typed request goes through Get
 * to Take, which pops an idle part or makes one and places its object, and then sets the
 * properties a former user may have changed. Put parks the object, or destroys it when the stack
 * of its kind is full. The static calls work on shared.current, so a Recycler has to be attached
 * before the first request.
 */
#include "gfx/recycler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

Recycler::Shared Recycler::shared;

namespace {
constexpr Colour SHOW_COL{1, 1, 1, 1};
}

void Recycler::OnAttach() {
    Behaviour::OnAttach();
    shared.current = this;
}

void Recycler::OnDetach() {
    Behaviour::OnDetach();
    // The idle objects go with the scene that held the pool.
    pool.clear();
    // A newer pool may have attached before this one detaches; its pointer must survive.
    if (shared.current == this) shared.current = nullptr;
}

// poolAnchor hangs under the holder, so idle objects belong to the pool's own tree, while
// defaultAnchor is a separate top object for parts in use.
Recycler* Recycler::Create(Scene& scene, const char* defaultAnchorName) {
    SceneObject* holder = scene.Create("recycler");
    Recycler* recycler = holder->Add<Recycler>();
    recycler->poolAnchor = scene.Create("poolAnchor", holder);
    recycler->defaultAnchor = scene.Create(defaultAnchorName);
    return recycler;
}

void Recycler::Init() {
    // Every stack emptied; the stacks themselves stay, so refilling them allocates nothing.
    if (!shared.current) return;
    // The stacks let go of the parts before their objects are destroyed. Parts in use are in
    // neither place and can still be given back.
    for (auto& entry : shared.current->pool) entry.second.clear();
    if (shared.current->poolAnchor) DestroyChildren(shared.current->poolAnchor);
}

void Recycler::DestroyChildren(SceneObject* root) {
    if (!root) return;
    Scene& scene = root->GetScene();
    // Counting down keeps the remaining indexes valid even if Destroy shortens the child list.
    for (int i = root->ChildCount() - 1; i >= 0; --i) scene.Destroy(root->Child(i));
    while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1)->SetParent(nullptr, false);
}

void Recycler::Put(Component* item, SceneObject* trans) {
    if (!item) return;
    SceneObject& object = trans ? *trans : item->Object();
    // A destroyed object is dropped here; parking it would leave an entry that Take has to throw
    // away.
    if (object.IsDestroyed()) return;
    if (!shared.current) {
        // No pool in the scene: nothing could hand the part out again.
        object.SetParent(nullptr, false);
        object.GetScene().Destroy(&object);
        return;
    }
    // Keyed by the part's own class, so a BoxCollider passed as a Component lands in the stack
    // that Get<BoxCollider> reads. The first return of a kind creates its stack.
    std::vector<Component*>& stack = shared.current->pool[std::type_index(typeid(*item))];
    // Has to precede the size test: with a full stack, a second return would otherwise go on to
    // destroy an object the stack still holds.
    if (std::find(stack.begin(), stack.end(), item) != stack.end()) {
        Log("'%s' is already idle in the pool; the second return is ignored", object.name.c_str());
        return;
    }
    // With poolSize 100, a part arriving at 99 idle ones is kept and one arriving at 100 is
    // destroyed.
    if (int(stack.size()) < shared.current->poolSize) {
        stack.push_back(item);
        object.SetParent(shared.current->poolAnchor, false);
        object.SetActive(false);
        return;
    }
    object.SetParent(nullptr, false);
    object.GetScene().Destroy(&object);
}

// Get casts the result to T unchecked, so the part must be of the given kind, whether it comes
// from the stack or from make. Without a pool the result is null, which the typed requests pass
// on.
Component* Recycler::Take(const std::type_index& kind, const char* kindName, Vec3 v,
                          const char* name, SceneObject* parent, Component* (*make)(SceneObject&)) {
    if (!shared.current) {
        Log("no object pool in the scene; '%s' cannot be handed out", name ? name : kindName);
        return nullptr;
    }
    // Kinds come as short names already; a qualified one keeps the text after its first dot.
    const char* base = name ? name : kindName;
    // Only the kind's name is cut; a name given by the caller keeps its dots.
    if (!name) {
        if (const char* dot = std::strchr(kindName, '.')) base = dot + 1;
    }
    char fullName[160];
    // Name "spark" with shared.names at 12 gives "spark-12", and the next object gets 13. Text
    // beyond 159 characters is cut from the end, where the number stands.
    std::snprintf(fullName, sizeof fullName, "%s-%d", base, shared.names);
    ++shared.names;

    Component* item = nullptr;
    auto found = shared.current->pool.find(kind);
    if (found != shared.current->pool.end()) {
        std::vector<Component*>& stack = found->second;
        // Parked objects can be destroyed from elsewhere; their entries are popped and dropped
        // until a live one turns up or the stack is empty.
        while (!stack.empty() && !item) {
            Component* top = stack.back();
            stack.pop_back();
            if (!top->Object().IsDestroyed()) item = top;
        }
    }
    SceneObject* object = nullptr;
    if (item) {
        object = &item->Object();
        object->name.assign(fullName);
        // Contacts are paired by collider id: a reused collider starts with none.
        for (int i = 0; i < object->PartCount(); ++i) {
            // Goes over the whole object because an effector's object also carries a box. The ids
            // change while the object is still inactive.
            if (auto* collider = PartCast<Collider>(object->Part(i))) collider->TakeNewId();
        }
        object->SetActive(true);
    } else {
        object = shared.current->Object().GetScene().Create(fullName, nullptr);
        item = make(*object);
    }
    SceneObject* target = parent ? parent : shared.current->defaultAnchor;
    // Under defaultAnchor a reused object keeps its former layer. The collider and effector
    // requests set their own layer afterwards, which overrides this one.
    if (parent) object->SetLayer(parent->Layer());
    object->SetLocalRotation(Quat(1, 0, 0, 0));
    object->SetLocalScale(Vec3(1, 1, 1));
    object->SetLocalPosition(v);
    object->SetParent(target, false);
    return item;
}

SpriteRenderer* Recycler::GetSpriteRenderer(Vec3 v, const Sprite* sprite, std::string_view sortingLayer,
                                            const char* name, SceneObject* parent) {
    auto* renderer = Get<SpriteRenderer>(v, name, parent);
    if (!renderer) return nullptr;
    // A reused renderer may come back switched off, tinted or flipped, so these are set on every
    // request.
    renderer->SetEnabled(true);
    renderer->colour = SHOW_COL;
    renderer->flipX = false;
    renderer->flipY = false;
    renderer->SetSortingLayer(sortingLayer);
    renderer->sprite = sprite;
    return renderer;
}

BoxCollider* Recycler::GetBoxCollider(Vec3 v, Vec2 size, Vec2 offset, int layer, const char* name,
                                      SceneObject* parent) {
    auto* box = Get<BoxCollider>(v, name, parent);
    if (!box) return nullptr;
    box->SetEnabled(true);
    box->SetSize(size);
    box->SetOffset(offset);
    // shared.current is not null here: Take would have returned null without a pool.
    box->SetMaterial(shared.current->defaultMaterial);
    box->Object().SetLayer(layer);
    // A caller that wants a trigger has to set it again after each request.
    box->SetTrigger(false);
    return box;
}

CircleCollider* Recycler::GetCircleCollider(Vec3 v, float radius, Vec2 offset, int layer,
                                            const char* name, SceneObject* parent) {
    auto* circle = Get<CircleCollider>(v, name, parent);
    if (!circle) return nullptr;
    circle->SetEnabled(true);
    circle->SetRadius(radius);
    circle->SetOffset(offset);
    circle->SetMaterial(shared.current->defaultMaterial);
    circle->Object().SetLayer(layer);
    circle->SetTrigger(false);
    return circle;
}

// Give back the effector, not its box: Put files by the class of the part passed, so the box would
// be filed as a plain BoxCollider with the effector still on its object.
PlatformEffector* Recycler::GetEffector(Vec3 v, Vec2 size, Vec2 offset, uint32_t colliderMask,
                                        int layer, const char* name, SceneObject* parent) {
    auto* effector = Get<PlatformEffector>(v, name, parent);
    if (!effector) return nullptr;
    effector->SetEnabled(true);
    effector->surfaceArc = 179;
    effector->sideArc = 0;
    effector->useOneWay = true;
    effector->useOneWayGrouping = true;
    effector->colliderMask = colliderMask;
    SceneObject& object = effector->Object();
    // A reused effector still has the box from its first request; a new object needs one added.
    BoxCollider* box = object.Get<BoxCollider>();
    if (!box) box = object.Add<BoxCollider>();
    box->SetEnabled(true);
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetMaterial(shared.current->defaultMaterial);
    box->SetUsedByEffector(true);
    box->SetTrigger(false);
    object.SetLayer(layer);
    return effector;
}

// The pool serves only to find the scene. A null parent leaves the copy at the top of the scene,
// not under defaultAnchor, and the name gets no number.
SceneObject* Recycler::Get(Vec3 v, const Template& source, const char* name, SceneObject* parent) {
    if (!shared.current) {
        Log("no object pool in the scene; template '%s' cannot be copied", source.FileName().c_str());
        return nullptr;
    }
    SceneObject* object = source.Instantiate(shared.current->Object().GetScene(), nullptr);
    if (name) object->name = name;
    object->SetParent(parent, false);
    object->SetLocalPosition(v);
    return object;
}

// Looks up with find, since indexing the map would add an empty stack. Entries whose objects were
// destroyed while parked still count until Take drops them.
size_t Recycler::IdleCount(const std::type_index& kind) {
    if (!shared.current) return 0;
    const auto found = shared.current->pool.find(kind);
    return found == shared.current->pool.end() ? 0 : found->second.size();
}

size_t Recycler::IdleCount() {
    size_t n = 0;
    if (shared.current) {
        for (const auto& [kind, parts] : shared.current->pool) n += parts.size();
    }
    return n;
}

// Parked objects and the Recycler part itself are not destroyed; until another pool attaches,
// requests return null.
void Recycler::Reset() {
    if (shared.current) shared.current->pool.clear();
    shared.current = nullptr;
    shared.names = 0;
}
