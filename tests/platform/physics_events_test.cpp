/*
 * Steps small scenes and compares the contact events that behaviours receive with the exact list
 * expected. Recorders turn events into strings, while a Reactor changes the scene from inside a
 * handler to show that delivery survives it. Events are looked at after a step has returned, so a
 * change made between steps shows up in the next one. The last tests cover where bodies end up and
 * how unusable collider sizes are treated.
 */
#include "physics_fixture.h"

namespace {

using ContactEventTest = PhysicsTest;

TEST_F(ContactEventTest, EventsComeAfterTheStepInAStableOrderWithPointsAndNormals) {
    std::vector<std::string> events;
    StaticBox("floor", "floorA", {0, 0}, {64, 16});
    SceneObject* gem = StaticBox("gem", "detector", {0, 14}, {6, 6}, true);
    // The box starts touching the gem and one step above the floor's top (y 8).
    SceneObject* box = Body("box", "playerA", {0, 12.5f}, {8, 8}, {0, -60});
    auto* boxEars = box->Add<Recorder>();
    boxEars->log = &events;
    gem->Add<Recorder>()->log = &events;

    // At 60 units a second the box moves 1 unit a step, so its bottom goes from 8.5 to about 7.5
    // and meets the floor at 8. It overlaps the gem from the start, because the gem spans y 11 to
    // 17.
    Steps(1);
    // The floor has no Recorder, so its side of the collision is missing from the list. The gem
    // and the box both listen, which gives two trigger lines.
    EXPECT_EQ(events, (std::vector<std::string>{"triggerEnter gem box", "triggerEnter box gem",
                                                 "collisionEnter box floor"}));
    ASSERT_EQ(boxEars->collisions.size(), 1u);
    const Collision& hit = boxEars->collisions[0];
    EXPECT_EQ(&hit.self->Object(), box);
    EXPECT_EQ(hit.other->Object().name, "floor");
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);  // from the box towards the floor
    ASSERT_EQ(hit.pointCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(hit.points[i].y, 8, 0.3f);
        // The two points are the box's lower corners, half its width of 8 to either side.
        EXPECT_NEAR(std::abs(hit.points[i].x), 4, 0.3f);
    }
    // The velocity is that of the other collider as seen from self: 0 - (-60) is positive.
    EXPECT_GT(hit.relativeVelocity.y, 0);  // the floor comes up at the falling box

    events.clear();
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"triggerStay gem box", "triggerStay box gem",
                                                 "collisionStay box floor"}));
    events.clear();
    // Moving the box sends nothing by itself; the exits arrive with the next step.
    box->SetLocalPosition({100, 12, 0});  // out of both
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"triggerExit gem box", "triggerExit box gem",
                                                 "collisionExit box floor"}));
}

// Reacts to the first collision with a given change to the scene.
class Reactor : public Behaviour {
public:
    enum class Act { DESTROY_OTHER, DESTROY_SELF, RELAYER_SELF, DISABLE_OTHER } act;
    int enters = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        Scene& scene = Object().GetScene();
        switch (act) {
            case Act::DESTROY_OTHER: scene.Destroy(&c.other->Object()); break;
            case Act::DESTROY_SELF: scene.Destroy(&Object()); break;
            // "playerB" does not collide with "floorA", so the box loses its support although both
            // objects live on.
            case Act::RELAYER_SELF: Object().SetLayer(CollisionLayers::NameToLayer("playerB")); break;
            case Act::DISABLE_OTHER: c.other->SetEnabled(false); break;
        }
    }
    void OnTriggerEnter(Collider&, Collider& other) override {
        if (act == Act::DESTROY_OTHER) Object().GetScene().Destroy(&other.Object());
    }
};

TEST_F(ContactEventTest, HandlersMayDestroyDisableOrRelayerAnything) {
    struct Case {
        const char* what;
        Reactor::Act act;
        bool floorLives;
        bool boxLives;
        bool boxFallsThrough;
    };
    const Case cases[] = {
        {"destroying the floor", Reactor::Act::DESTROY_OTHER, false, true, true},
        {"destroying itself", Reactor::Act::DESTROY_SELF, true, false, false},
        {"moving to the other world's layer", Reactor::Act::RELAYER_SELF, true, true, true},
        {"switching the floor's collider off", Reactor::Act::DISABLE_OTHER, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene fresh;
        // The helpers build in whatever scene target points to, so it is redirected before the
        // first object is made.
        target = &fresh;
        std::vector<std::string> events;
        SceneObject* floor = StaticBox("floor", "floorA", {0, 0}, {64, 16});
        floor->Add<Recorder>()->log = &events;
        // A second box in the same step, so that a handler runs while events remain.
        SceneObject* other = Body("other", "playerA", {20, 12.5f}, {8, 8}, {0, -60});
        other->Add<Recorder>()->log = &events;
        SceneObject* box = Body("box", "playerA", {-20, 12.5f}, {8, 8}, {0, -60});
        auto* reactor = box->Add<Reactor>();
        reactor->act = c.act;
        // Sixty steps make one simulated second. The flush comes after each pair of steps, so a
        // step also runs between a Destroy call and the flush.
        for (int frame = 0; frame < 30; ++frame) {
            Steps(2);
            fresh.FlushDestroyed();
        }
        EXPECT_EQ(fresh.FindTop("floor") != nullptr, c.floorLives);
        SceneObject* survivor = fresh.FindTop("box");
        EXPECT_EQ(survivor != nullptr, c.boxLives);
        // The reactor belongs to the box, so it may be read only if the box is still there.
        if (survivor) {
            EXPECT_EQ(reactor->enters, 1);
            if (c.boxFallsThrough) {
                EXPECT_LT(survivor->Position().y, -20);
            } else {
                EXPECT_NEAR(survivor->Position().y, 12, 0.5f);
            }
        }
        // The fresh scene dies at the end of this pass, so target must stop pointing to it first.
        target = &scene;
    }
}

TEST_F(ContactEventTest, ALeavingTriggerIsReportedWhenItsColliderIsSwitchedOff) {
    std::vector<std::string> events;
    SceneObject* sensor = StaticBox("sensor", "detector", {0, 0}, {16, 16}, true);
    SceneObject* player = Body("player", "playerA", {0, 0}, {8, 8});
    // Without gravity the player stays inside the sensor, so the exit can come only from the
    // collider being switched off.
    player->Get<RigidBody>()->SetGravityScale(0);
    player->Add<Recorder>()->log = &events;
    Steps(1);
    sensor->Get<BoxCollider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"triggerEnter player sensor", "triggerExit player sensor"}));
}

TEST_F(ContactEventTest, BodiesWriteTheirPlaceBackAndCarryChildColliders) {
    SceneObject* body = Body("body", "playerA", {0, 40}, {8, 8});
    SceneObject* feet = target->Create("feet", body);
    // The feet get a collider but no RigidBody, so their shape moves with the parent's body, and
    // BodyCount stays at 2 below.
    feet->SetLocalPosition({0, -6, 0});
    feet->SetLayer(Layer("playerA"));
    feet->Add<BoxCollider>()->SetSize({4, 4});
    StaticBox("floor", "floorA", {0, 0}, {64, 16});
    Steps(90);
    // The feet (bottom at -8 below the body's centre) rest on the floor's top at 8.
    EXPECT_NEAR(body->Position().y, 16, 0.5f);
    EXPECT_NEAR(feet->Position().y, 10, 0.5f);
    EXPECT_EQ(scene.Physics().BodyCount(), 2);  // the body's and the floor's
}

TEST_F(ContactEventTest, ANegativeOrTinyColliderIsLoggedAndNeverCrashes) {
    SceneObject* o = StaticBox("wall", "tileA", {0, 0}, {16, 16});
    o->Get<BoxCollider>()->SetSize({-16, 8});
    EXPECT_TRUE(Logged("box collider on 'wall' has a negative size (-16, 8); using (16, 8)"));
    // The ray runs from x -30 to 30 and still finds the wall, so the negative width acts as its
    // absolute value.
    EXPECT_TRUE(scene.Physics().RayCast({-30, 0}, {1, 0}, 60, Mask("tileA")));
    o->Get<BoxCollider>()->SetSize({0, 8});
    // A width of 0 leaves nothing to hit, even though the height is fine.
    EXPECT_FALSE(scene.Physics().RayCast({-30, 0}, {1, 0}, 60, Mask("tileA")));
    EXPECT_TRUE(Logged("collider on 'wall' is too small to act"));
    o->SetLocalScale({0, 0, 1});
    o->Get<BoxCollider>()->SetSize({16, 16});
    Steps(1);
    // The zero scale makes the collider too small a second time, but the line is not repeated.
    EXPECT_EQ(CountLogged("too small"), 1);
}

}  // namespace
