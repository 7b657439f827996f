/*
 * Builds the objects the physics tests share and steps the world they stand in. The helpers create
 * objects in the scene that target points to, so a test can switch to a scene of its own and keep
 * using them. A Recorder added to an object turns its contact events into text that can be
 * compared in order.
 */
#pragma once
// Small physics scenes: static boxes, falling boxes, a listener that records events.

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"

class PhysicsTest : public EngineTest {
protected:
    // Without a RigidBody the box stays where it is put; Body adds one to the same object.
    SceneObject* StaticBox(const char* name, const char* layer, Vec2 at, Vec2 size, bool trigger = false) {
        SceneObject* o = target->Create(name);
        o->SetLayer(Layer(layer));
        o->SetLocalPosition(Vec3(at, 0));
        auto* box = o->Add<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }
    SceneObject* Body(const char* name, const char* layer, Vec2 at, Vec2 size, Vec2 velocity = {0, 0}) {
        SceneObject* o = StaticBox(name, layer, at, size);
        auto* rb = o->Add<RigidBody>();
        // With rotation frozen a box lands flat, so its resting height is the surface plus half
        // its size.
        rb->SetFreezeRotation(true);
        rb->SetVelocity(velocity);
        return o;
    }
    // A one-way ledge 16 x 2 whose top faces up (or down when turned half round).
    SceneObject* Ledge(const char* layer, Vec2 at, const char* mask, bool faceDown = false) {
        SceneObject* o = target->Create("ledge");
        o->SetLayer(Layer(layer));
        o->SetLocalPosition(Vec3(at, 0));
        // Half a turn about z leaves the box's outline the same and points its holding side down.
        if (faceDown) o->SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 0, 1)));
        auto* effector = o->Add<PlatformEffector>();
        effector->surfaceArc = 179;
        effector->colliderMask = Mask(mask);
        auto* box = o->Add<BoxCollider>();
        // The ledge reaches 24 to either side of its centre and 1 above and below it.
        box->SetSize({48, 2});
        box->SetUsedByEffector(true);
        return o;
    }
    void Steps(int n) {
        // The step is fixed, so 60 calls make one simulated second on any machine.
        for (int i = 0; i < n; ++i) target->Physics().Step(1.0f / 60);
    }

    Scene scene;
    // A test that points this at a local scene must set it back before that scene goes out of
    // scope.
    Scene* target = &scene;  // where the helpers build
};

// Writes every event it hears as "kind self other" (object names).
class Recorder : public Behaviour {
public:
    // Borrowed from the test and may stay null, in which case nothing is written. The vector must
    // outlive the steps.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;
    void Note(const char* kind, Collider& self, Collider& other) {
        // The names are copied into the string at once, so the list stays readable after the
        // objects are destroyed.
        if (log) log->push_back(std::string(kind) + " " + self.Object().name + " " + other.Object().name);
    }
    void OnTriggerEnter(Collider& s, Collider& o) override { Note("triggerEnter", s, o); }
    void OnTriggerStay(Collider& s, Collider& o) override { Note("triggerStay", s, o); }
    void OnTriggerExit(Collider& s, Collider& o) override { Note("triggerExit", s, o); }
    void OnCollisionEnter(const Collision& c) override {
        Note("collisionEnter", *c.self, *c.other);
        // A copy is kept for checks after the step. Its self and other still point to live
        // colliders, so they are good only while those exist.
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("collisionStay", *c.self, *c.other); }
    void OnCollisionExit(const Collision& c) override { Note("collisionExit", *c.self, *c.other); }
};
