/*
 * Keeps the object tree and works out world transforms on demand by walking up the parents;
 * nothing is cached. Setters write the local values, then call TransformChanged, through which the
 * scene tells the physics world. Changes of layer, activity and parent go the same way.
 */
#include "platform/scene_object.h"

#include <algorithm>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/scene.h"

int part_kind::NewIndex() {
    static int next = 0;
    return next++;
}

bool Component::IsLive() const {
    return enabled && object && !object->IsDestroyed() && object->ActiveInHierarchy();
}

SceneObject::~SceneObject() {
    scene->Physics().ObjectFreed(*this);
    // Children first, then parts from the last to the first, so a collider leaves its body
    // before the body goes.
    children.clear();
    // Each part is detached while all of them still exist; popping then fixes the freeing order,
    // which clear() would leave open.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->OnDetach();
    while (!parts.empty()) parts.pop_back();
}

bool SceneObject::ActiveInHierarchy() const {
    if (destroyed) return false;
    for (const SceneObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    TransformChanged();
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log("layer %d of '%s' is not 0 to 31; ignored", value, name.c_str());
        return;
    }
    if (layer == value) return;
    layer = value;
    TransformChanged();
}

// The root alone has no parent, so an object directly under it reports null, and loops over
// Parent() leave the root's transform out.
SceneObject* SceneObject::Parent() const {
    return parent && parent->parent ? parent : nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    SceneObject* target = newParent ? newParent : scene->root.get();
    // The root is an ancestor of every object in its scene, so this walk also refuses to move the
    // root itself; parent is therefore not null below.
    for (const SceneObject* o = target; o; o = o->parent) {
        if (o == this) {
            Log("'%s' cannot be parented under itself or its own child", name.c_str());
            return;
        }
    }
    if (&target->GetScene() != scene) {
        Log("'%s' cannot move to another scene", name.c_str());
        return;
    }
    // Taken before the move, since it depends on the old parent.
    const glm::mat4 world = WorldMatrix();
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& child) { return child.get() == this; });
    // Taken out before it is added, as both lists may be the same one; the object then becomes the
    // last child.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    target->children.push_back(std::move(self));
    parent = target;
    if (keepWorld) {
        // Under an unrotated parent at x 10 with scale 2, world x 30 becomes local 10 and world
        // scale 1 becomes 0.5. Skew has no place in the local values and is dropped. The parent's
        // scale must not be zero on any axis.
        const glm::mat4 local = glm::inverse(parent->WorldMatrix()) * world;
        Vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
        localRotation = glm::normalize(localRotation);
    }
    TransformChanged();
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    // For "a/b" the first live child named a decides: a second a that holds b is not tried.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name == head && !child->destroyed) {
            return slash == std::string::npos ? child.get()
                                              : child->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return int(i);
    }
    return 0;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    localPosition = position;
    TransformChanged();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    localRotation = rotation;
    TransformChanged();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    localScale = scale;
    TransformChanged();
}

// Scale acts first, then rotation, then translation: the point (1, 0) with scale 2, a quarter turn
// anticlockwise and position (5, 0) lands on (5, 2).
glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 SceneObject::WorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const SceneObject* o = Parent(); o; o = o->Parent()) m = o->LocalMatrix() * m;
    return m;
}

Vec3 SceneObject::Position() const { return Vec3(WorldMatrix()[3]); }

void SceneObject::SetPosition(Vec3 position) {
    const SceneObject* p = Parent();
    localPosition = p ? Vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(position, 1.0f)) : position;
    TransformChanged();
}

Quat SceneObject::Rotation() const {
    // Scale is left out, so a mirroring parent does not show in the result.
    Quat q = localRotation;
    for (const SceneObject* o = Parent(); o; o = o->Parent()) q = o->localRotation * q;
    return q;
}

void SceneObject::AttachPart(std::unique_ptr<Component> part) {
    part->object = this;
    Component* raw = part.get();
    // Stored before OnAttach runs, so the part can already be found with Get.
    parts.push_back(std::move(part));
    raw->OnAttach();
}

void SceneObject::TransformChanged() { scene->ObjectMoved(*this); }

void SceneObject::MarkDestroyed() {
    destroyed = true;
    for (auto& child : children) child->MarkDestroyed();
}
