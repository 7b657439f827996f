#pragma once
// A part with game logic: a per-frame call (30 per second), a fixed-step call before each
// physics step, and the contact events of the colliders on its object (and, for a rigid
// body's object, of the colliders attached to that body). Events arrive after the step,
// so a handler may destroy, disable or re-layer anything.

#include "platform/component.h"
#include "platform/contact_events.h"

class Behaviour : public Component, public ContactListener {
public:
    static constexpr const char* KIND = "Behaviour";
    const char* KindName() const override { return KIND; }

    virtual void Start() {}        // before its first Update or FixedUpdate
    virtual void Update() {}       // once per frame update
    virtual void FixedUpdate() {}  // before each physics step (none while time scale is 0)

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    friend class Scene;
    bool started = false;
};
