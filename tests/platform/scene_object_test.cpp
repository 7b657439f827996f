/*
 * Exercises scene objects as nodes of a tree held by a Scene: world transforms derived through
 * parents, changes of parent, activity and layers coming from above, and destruction in the middle
 * of an update pass. Each test builds its own Scene, so no object carries over into another test.
 * Objects come from Scene::Create as raw pointers that the tests never delete. Destruction takes
 * two steps: Destroy marks an object and FlushDestroyed removes it, so pointers stay usable
 * between the two. Refused calls are checked by their log line.
 */
#include "platform/scene_object.h"

#include <glm/gtc/constants.hpp>

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/scene.h"

namespace {

using SceneObjectTest = EngineTest;

// glm::angleAxis wants radians, hence the conversion. A positive angle about z turns +x towards
// +y, so TurnZ(90) takes (8, 0, 0) to (0, 8, 0).
Quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }
Quat TurnY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

// Compares axis by axis with a tolerance, since turns computed in float leave tiny residues where
// the exact result would be 0.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneObjectTest, WorldPositionComposesParentTranslationRotationAndScale) {
    struct Case {
        const char* what;
        Vec3 parentPosition;
        Quat parentRotation;
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 expectedWorld;
    };
    // Quat takes w first, so Quat(1, 0, 0, 0) is no rotation. The second case fixes an order:
    // scaling first gives x = 10 + 2 * 1 = 12, while adding first would give (10 + 1) * 2 = 22.
    const Case cases[] = {
        {"translation adds", {10, 20, 0}, Quat(1, 0, 0, 0), {1, 1, 1}, {1, 2, 3}, {11, 22, 3}},
        {"scale before translation", {10, 0, 0}, Quat(1, 0, 0, 0), {2, 3, 1}, {1, 1, 0}, {12, 3, 0}},
        {"quarter turn", {0, 0, 0}, TurnZ(90), {1, 1, 1}, {8, 0, 0}, {0, 8, 0}},
        {"half turn flips both axes", {0, 0, 0}, TurnZ(180), {1, 1, 1}, {8, 7, 0}, {-8, -7, 0}},
        {"mirroring by rotation about y", {0, 0, 0}, TurnY(180), {1, 1, 1}, {8, 7, 0}, {-8, 7, 0}},
        {"negative scale mirrors", {5, 0, 0}, Quat(1, 0, 0, 0), {1, -1, 1}, {0, 4, 0}, {5, -4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        SceneObject* parent = scene.Create("parent");
        parent->SetLocalPosition(c.parentPosition);
        parent->SetLocalRotation(c.parentRotation);
        parent->SetLocalScale(c.parentScale);
        SceneObject* child = scene.Create("child", parent);
        child->SetLocalPosition(c.childLocal);
        ExpectNear(child->Position(), c.expectedWorld);
    }
}

TEST_F(SceneObjectTest, ReparentingKeepsOrDropsTheWorldTransform) {
    Scene scene;
    SceneObject* a = scene.Create("a");
    a->SetLocalPosition({100, 0, 0});
    a->SetLocalRotation(TurnZ(90));
    SceneObject* b = scene.Create("b");
    b->SetLocalPosition({0, 50, 0});
    SceneObject* child = scene.Create("child", a);
    child->SetLocalPosition({10, 0, 0});
    // The quarter turn of a takes the local (10, 0, 0) to (0, 10, 0), then its position adds 100
    // to x.
    ExpectNear(child->Position(), {100, 10, 0});

    // With true the world place is kept and the local one is solved anew: (100, 10) less b's (0,
    // 50) is (100, -40).
    child->SetParent(b, true);
    ExpectNear(child->Position(), {100, 10, 0});
    ExpectNear(child->LocalPosition(), {100, -40, 0});
    // The turn travels into the local rotation.
    ExpectNear(Vec3(child->WorldMatrix()[0]), {0, 1, 0});

    // With false the local values stay and the world place moves: a's turn makes (100, -40) into
    // (40, 100), and its position adds 100 to x.
    child->SetParent(a, false);
    ExpectNear(child->LocalPosition(), {100, -40, 0});
    ExpectNear(child->Position(), {140, 100, 0});
    // Both child lists must follow the move: the child is appended to a's and gone from b's.
    EXPECT_EQ(a->Child(a->ChildCount() - 1), child);
    EXPECT_EQ(b->ChildCount(), 0);

    child->SetParent(nullptr, true);
    EXPECT_EQ(child->Parent(), nullptr);
    ExpectNear(child->Position(), {140, 100, 0});
}

TEST_F(SceneObjectTest, ParentingUnderItsOwnDescendantIsRefused) {
    Scene scene;
    SceneObject* top = scene.Create("top");
    SceneObject* middle = scene.Create("middle", top);
    SceneObject* leaf = scene.Create("leaf", middle);
    // This would close a loop of parents, in which a walk up to the root never ends. The links
    // stay as they were.
    top->SetParent(leaf, false);
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(leaf->Parent(), middle);
    EXPECT_TRUE(Logged("cannot be parented under itself"));
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsEveryAncestorAndFindChildWalksPaths) {
    Scene scene;
    SceneObject* panel = scene.Create("panel");
    SceneObject* buttons = scene.Create("buttons", panel);
    SceneObject* ok = scene.Create("ok", buttons);
    EXPECT_EQ(panel->FindChild("buttons/ok"), ok);
    // Each path step looks at direct children only, so the bare name of a grandchild finds
    // nothing.
    EXPECT_EQ(panel->FindChild("ok"), nullptr);
    EXPECT_EQ(panel->FindChild("buttons/none"), nullptr);

    // Only panel's own flag changes. ok keeps its flag, which is why switching panel on again is
    // enough to bring ok back.
    panel->SetActive(false);
    EXPECT_TRUE(ok->ActiveSelf());
    EXPECT_FALSE(ok->ActiveInHierarchy());
    panel->SetActive(true);
    EXPECT_TRUE(ok->ActiveInHierarchy());

    // An out of range layer is dropped, not clamped: ok stays on 0 instead of moving to 31.
    ok->SetLayer(40);
    EXPECT_EQ(ok->Layer(), 0);
    EXPECT_TRUE(Logged("layer 40 of 'ok' is not 0 to 31"));
    // A new object takes its parent's layer; the name plays no part, so a child of on7 gets that
    // object's layer 0.
    EXPECT_EQ(scene.Create("inherits", scene.Create("on7"))->Layer(), 0);
    SceneObject* seven = scene.Create("seven");
    seven->SetLayer(7);
    EXPECT_EQ(scene.Create("child", seven)->Layer(), 7);
}

// Counts its calls and can destroy objects from inside its own update.
class Counter : public Behaviour {
public:
    // Notes its name before destroying anything, so the run is on record even when the target is
    // this object's own ancestor.
    void Update() override {
        ++updates;
        order->push_back(Object().name);
        if (destroyOnUpdate) Object().GetScene().Destroy(destroyOnUpdate);
        if (spawnOnUpdate) {
            // Cleared before the spawn, so later updates add no further objects. The new counter
            // is given the list at once, because Update writes through that pointer without a null
            // check.
            spawnOnUpdate = false;
            Object().GetScene().Create("spawned")->Add<Counter>()->order = order;
        }
    }
    int updates = 0;
    std::vector<std::string>* order = nullptr;
    SceneObject* destroyOnUpdate = nullptr;
    bool spawnOnUpdate = false;
};

TEST_F(SceneObjectTest, DestructionIsDeferredToTheEndOfTheUpdate) {
    Scene scene;
    std::vector<std::string> order;
    SceneObject* first = scene.Create("first");
    SceneObject* second = scene.Create("second");
    SceneObject* secondChild = scene.Create("secondChild", second);
    auto* a = first->Add<Counter>();
    auto* b = second->Add<Counter>();
    auto* c = secondChild->Add<Counter>();
    a->order = b->order = c->order = &order;
    // Walked last first: secondChild destroys second (and so itself) ...
    c->destroyOnUpdate = second;
    c->spawnOnUpdate = true;

    scene.RunUpdates();
    // ... so second, now destroyed, is skipped, first still runs, the new one waits.
    EXPECT_EQ(order, (std::vector<std::string>{"secondChild", "first"}));
    EXPECT_TRUE(second->IsDestroyed());
    // The child was not named in the Destroy call; it goes inactive through its destroyed parent.
    EXPECT_FALSE(secondChild->ActiveInHierarchy());
    EXPECT_EQ(scene.FindTop("second"), nullptr);  // found no more, though not yet freed
    EXPECT_EQ(second->name, "second");            // still valid memory until the flush

    scene.FlushDestroyed();
    EXPECT_EQ(scene.TopCount(), 2);  // first and spawned
    // Emptied so that the next comparison sees the second pass alone, in which the newest top
    // object again runs first.
    order.clear();
    scene.RunUpdates();
    EXPECT_EQ(order, (std::vector<std::string>{"spawned", "first"}));
}

TEST_F(SceneObjectTest, KeptObjectsSurviveASceneChange) {
    Scene scene;
    SceneObject* kept = scene.Create("music");
    SceneObject* child = scene.Create("track", kept);
    scene.Create("level");
    scene.KeepAcrossLoads(kept);
    scene.KeepAcrossLoads(child);  // not at the top: refused
    EXPECT_TRUE(Logged("only top objects are kept"));
    // The child needs no mark of its own: it survives as part of the kept tree, while the unmarked
    // level goes.
    scene.DestroyAllButKept();
    ASSERT_EQ(scene.TopCount(), 1);
    EXPECT_EQ(scene.Top(0), kept);
    EXPECT_EQ(kept->FindChild("track"), child);
}

}  // namespace
