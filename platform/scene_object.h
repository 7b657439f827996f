#pragma once
// A scene object: name, active flag, layer (0..31), a place in the object tree and a local
// transform, and the parts it carries. Objects are made and owned by a Scene; game code
// holds plain pointers, which stay valid until the end of the frame update in which the
// object was destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/part_kind.h"

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;

    Scene& GetScene() const { return *scene; }

    // Active flag of its own; active in the hierarchy when it and every ancestor are.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Destroyed (by Scene::Destroy) and waiting to be freed at the end of the update.
    bool IsDestroyed() const { return destroyed; }

    int Layer() const { return layer; }
    void SetLayer(int layer);  // 0..31; others are logged and ignored

    // The parent, or null for an object at the top of the scene.
    SceneObject* Parent() const;
    int ChildCount() const { return int(children.size()); }
    SceneObject* Child(int index) const { return children[size_t(index)].get(); }
    // Moves the object under parent (null: the top of the scene), as its last child.
    // keepWorld true keeps the world transform (the local values change); false keeps the
    // local values. Refused with a log line when parent is this object or a descendant.
    void SetParent(SceneObject* parent, bool keepWorld);
    // The direct child of that name; "a/b" walks down. Null when there is none.
    SceneObject* FindChild(const std::string& path) const;
    int SiblingIndex() const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    Vec3 Position() const;            // world position
    void SetPosition(Vec3 position);  // world position, through the parent's inverse
    Quat Rotation() const;            // world rotation (product of the rotations)

    // The first part of kind T (or derived from it), null when there is none. A table
    // look-up per part (part_kind.h), no cast scan.
    template <class T>
    T* Get() const {
        for (const auto& part : parts) {
            if (auto* found = PartCast<T>(part.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (const auto& part : parts) {
            if (auto* found = PartCast<T>(part.get())) out.push_back(found);
        }
    }
    // Adds a new part of kind T; the object owns it.
    template <class T>
    T* Add() {
        auto part = std::make_unique<T>();
        T* raw = part.get();
        part->kindIndex = part_kind::IndexOf<T>();
        AttachPart(std::move(part));
        return raw;
    }
    int PartCount() const { return int(parts.size()); }
    Component* Part(int index) const { return parts[size_t(index)].get(); }

private:
    friend class Scene;
    friend class PhysicsWorld;
    explicit SceneObject(Scene& scene) : scene(&scene) {}
    void AttachPart(std::unique_ptr<Component> part);
    void TransformChanged();
    void MarkDestroyed();

    Scene* scene;
    SceneObject* parent = nullptr;  // the scene's hidden root for top objects
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> parts;
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};
    int layer = 0;
    bool activeSelf = true;
    bool destroyed = false;
    bool kept = false;         // kept across scene loads
    uint32_t physicsMark = 0;  // 1 + place in the physics world's dirty list; 0: none
};
