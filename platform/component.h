#pragma once
// The base of every part a scene object carries. A part belongs to exactly one object,
// is made by SceneObject::Add and freed with its object.

class Scene;
class SceneObject;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The kind's short name ("SpriteRenderer", "BoxCollider"); the pool names objects by it.
    virtual const char* KindName() const = 0;

    SceneObject& Object() const { return *object; }
    bool Enabled() const { return enabled; }
    virtual void SetEnabled(bool on) { enabled = on; }
    // Enabled, and its object active in the hierarchy and not destroyed.
    bool IsLive() const;
    // The number of the part's own kind (part_kind.h), -1 before it is on an object.
    int KindIndex() const { return kindIndex; }

protected:
    friend class SceneObject;
    // Called once the part is on its object (registration with the scene), and before it
    // is freed.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

    SceneObject* object = nullptr;
    bool enabled = true;

private:
    int kindIndex = -1;
};
