/*
 * Checks the pool that lends out parts by component type and takes them back. Get serves an idle
 * part or makes a new one, and Put deactivates it and parks it under the pool anchor for the next
 * request of that type. The typed requests then set the properties they take. All of this goes
 * through static calls to one pool that belongs to a scene object, so each test resets it and
 * creates it before asking for parts.
 */
#include "gfx/recycler.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/sorting_layers.h"
#include "tests/log_capture.h"

namespace {

// A scene with the pool's object and its two anchors, as the game scene has them.
class RecyclerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        SortingLayers::Reset();
        Recycler::Reset();
        recycler = Recycler::Create(scene, "defaultAnchor");
        // Distinct values, so that the circle collider test can recognise the pool's own material
        // on a reused part.
        recycler->defaultMaterial = PhysicsMaterial{0.1f, 0.2f};
    }
    void TearDown() override { LogOutput::Reset(); }

    Scene scene;
    Recycler* recycler = nullptr;
    std::vector<std::string> logLines;
};

// A name is the one requested, or the component's kind, followed by a counter shared by all types.
// Reuse counts too, so the third request ends in 2 although only two objects exist.
TEST_F(RecyclerTest, NamesCountEveryRequestAndDefaultToTheKind) {
    auto* first = Recycler::Get<SpriteRenderer>({1, 2, 3}, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    SceneObject& object = first->Object();
    EXPECT_EQ(object.name, "SpriteRenderer-0");
    EXPECT_EQ(object.Parent(), recycler->defaultAnchor);
    EXPECT_EQ(object.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(object.ActiveSelf());

    SceneObject* tile = scene.Create("tile");
    // A part takes its parent's layer, so the floor collider must come out on 13.
    tile->SetLayer(13);
    auto* box = Recycler::Get<BoxCollider>({0, 0, 0}, "floor", tile);
    EXPECT_EQ(box->Object().name, "floor-1");
    EXPECT_EQ(box->Object().Layer(), 13);
    Recycler::Put(first);
    // Served from the stack, still counted.
    auto* again = Recycler::Get<SpriteRenderer>({0, 0, 0}, "gem", nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Object().name, "gem-2");
    EXPECT_EQ(Recycler::NamesHandedOut(), 3);
}

// Position, scale and rotation start fresh on reuse, but the layer changes only when a parent
// supplies one. A caller without a parent gets the last user's layer, here 9.
TEST_F(RecyclerTest, GetResetsTransformAndKeepsTheLayerWithoutAParent) {
    auto* renderer = Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    SceneObject& object = renderer->Object();
    object.SetLayer(9);
    object.SetLocalScale({3, 3, 1});
    object.SetLocalRotation(glm::angleAxis(1.0f, Vec3(0, 0, 1)));
    Recycler::Put(renderer);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.Parent(), recycler->poolAnchor);
    // The result can be ignored: the renderer just returned is the only idle one, so it is served
    // again and `object` still refers to it.
    Recycler::Get<SpriteRenderer>({5, 6, 0}, nullptr, nullptr);
    EXPECT_EQ(object.Layer(), 9);
    EXPECT_EQ(object.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(object.LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(object.LocalPosition(), Vec3(5, 6, 0));
}

TEST_F(RecyclerTest, TypedRequestsResetWhatTheyListAndNothingElse) {
    const Sprite sprite;
    auto* renderer = Recycler::GetSpriteRenderer({0, 0, 0}, &sprite, "fx", nullptr, nullptr);
    // Changes everything a later user might inherit, to tell the properties that are reset from
    // those that are kept.
    renderer->colour = Colour{1, 0, 0, 0.5f};
    renderer->flipX = renderer->flipY = true;
    renderer->sortingOrder = 7;
    renderer->SetEnabled(false);
    Recycler::Put(renderer);
    auto* reused = Recycler::GetSpriteRenderer({0, 0, 0}, &sprite, "tile", nullptr, nullptr);
    ASSERT_EQ(reused, renderer);
    EXPECT_EQ(reused->colour, (Colour{1, 1, 1, 1}));
    EXPECT_FALSE(reused->flipX || reused->flipY);
    EXPECT_TRUE(reused->Enabled());
    EXPECT_EQ(reused->SortingLayerName(), "tile");
    // Whoever depends on the sorting order must set it after the request, since a reused renderer
    // brings the old one along.
    EXPECT_EQ(reused->sortingOrder, 7);  // the last user's

    auto* circle = Recycler::GetCircleCollider({0, 0, 0}, 5, {1, 1}, 21, nullptr, nullptr);
    // The trigger flag is no argument of the request, yet it must be cleared, or a solid collider
    // could come back as a trigger.
    circle->SetTrigger(true);
    Recycler::Put(circle);
    circle = Recycler::GetCircleCollider({0, 0, 0}, 3, {0, 0}, 8, nullptr, nullptr);
    EXPECT_FALSE(circle->IsTrigger());
    EXPECT_EQ(circle->Radius(), 3);
    EXPECT_EQ(circle->Object().Layer(), 8);
    EXPECT_EQ(circle->Material(), (PhysicsMaterial{0.1f, 0.2f}));
}

// The effector and its box share one object and return to the pool together. The next request must
// resize that box, not add another.
TEST_F(RecyclerTest, AnEffectorReusesTheBoxColliderOnItsObject) {
    auto* effector = Recycler::GetEffector({0, 0, 0}, {16, 2}, {0, 7}, 0x80000u, 13, nullptr, nullptr);
    SceneObject& object = effector->Object();
    BoxCollider* box = object.Get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), Vec2(16, 2));
    EXPECT_TRUE(box->UsedByEffector());
    EXPECT_FLOAT_EQ(effector->surfaceArc, 179);
    EXPECT_TRUE(effector->useOneWayGrouping);
    EXPECT_EQ(effector->colliderMask, 0x80000u);
    EXPECT_EQ(object.Layer(), 13);
    Recycler::Put(effector);
    auto* again = Recycler::GetEffector({0, 0, 0}, {32, 4}, {0, 0}, 1u, 14, nullptr, nullptr);
    ASSERT_EQ(again, effector);
    // A second box would leave the old 16 by 2 shape on the object beside the new one.
    std::vector<BoxCollider*> boxes;
    object.GetAll(boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], box);
    EXPECT_EQ(box->Size(), Vec2(32, 4));
}

// Counts the trigger events a body hears, as "enter", "stay" or "exit".
class TriggerLog : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider&, Collider&) override { heard.push_back("enter"); }
    void OnTriggerStay(Collider&, Collider&) override { heard.push_back("stay"); }
    void OnTriggerExit(Collider&, Collider&) override { heard.push_back("exit"); }
};

TEST_F(RecyclerTest, AColliderHandedOutAgainStartsWithoutItsLastUsersContacts) {
    SceneObject* player = scene.Create("player");
    player->Add<BoxCollider>()->SetSize({8, 8});
    // Without gravity the player stays over the gem, so a change in the events can come only from
    // the pool.
    player->Add<RigidBody>()->SetGravityScale(0);
    auto* ears = player->Add<TriggerLog>();
    const auto step = [&] { scene.Physics().Step(1.0f / 60); };

    auto* gem = Recycler::GetCircleCollider({0, 0, 0}, 4, {0, 0}, 0, "gem", nullptr);
    gem->SetTrigger(true);
    // The pointer stays the same on reuse, so the id is what tells one loan of the collider from
    // the next.
    const uint32_t firstId = gem->Id();
    step();
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"enter"}));

    // Taken and handed out again between two steps, still over the player: for its new
    // user it is a new contact, not the old one going on.
    ears->heard.clear();
    Recycler::Put(gem);
    auto* next = Recycler::GetCircleCollider({0, 0, 0}, 4, {0, 0}, 0, "next", nullptr);
    ASSERT_EQ(next, gem);
    // Handing the collider out cleared its trigger flag, so the new user sets it again before the
    // step.
    next->SetTrigger(true);
    EXPECT_NE(next->Id(), firstId);
    step();
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"enter"}));
    ears->heard.clear();
    step();
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"stay"}));
}

// The pool keeps 100 idle parts of a type. The 101st to come back is destroyed at once instead of
// parked.
TEST_F(RecyclerTest, TheStackHoldsAtMostPoolSizeAndInitDropsEverything) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 101; ++i) boxes.push_back(Recycler::Get<BoxCollider>({0, 0, 0}, nullptr, nullptr));
    for (BoxCollider* box : boxes) Recycler::Put(box);
    EXPECT_EQ(Recycler::IdleCount(typeid(BoxCollider)), 100u);
    EXPECT_TRUE(boxes[100]->Object().IsDestroyed());
    EXPECT_EQ(recycler->poolAnchor->ChildCount(), 100);
    scene.FlushDestroyed();

    Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    Recycler::Init();
    EXPECT_EQ(Recycler::IdleCount(), 0u);
    EXPECT_EQ(recycler->poolAnchor->ChildCount(), 0);
    scene.FlushDestroyed();
    auto* fresh = Recycler::Get<BoxCollider>({0, 0, 0}, nullptr, nullptr);
    // Init empties the stacks but not the counter: the 101 boxes took 0 to 100 and the renderer
    // 101, so this one is 102.
    EXPECT_EQ(fresh->Object().name, "BoxCollider-102");
}

// The second return is only logged. If it were stacked again, the next two requests would share
// one renderer, and each owner would overwrite the other.
TEST_F(RecyclerTest, PuttingAPartBackTwiceDoesNotHandItToTwoOwners) {
    auto* renderer = Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    Recycler::Put(renderer);
    Recycler::Put(renderer);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "'SpriteRenderer-0' is already idle in the pool; the second return is ignored");
    auto* first = Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    auto* second = Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(RecyclerTest, ThePoolGoesWithItsSceneAndALatePartIsDestroyed) {
    auto* idle = Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr);
    Recycler::Put(idle);
    auto* late = Recycler::Get<SpriteRenderer>({0, 0, 0}, "late", nullptr);
    // Taken off its anchor so that it stays alive when the pool's object is destroyed.
    late->Object().SetParent(nullptr, false);
    scene.Destroy(&recycler->Object());
    scene.FlushDestroyed();
    EXPECT_EQ(Recycler::Current(), nullptr);
    EXPECT_EQ(Recycler::IdleCount(), 0u);
    Recycler::Put(late);  // no pool to park it in
    EXPECT_TRUE(late->Object().IsDestroyed());
    // Without a pool a request gives null and makes no part, so callers that may run this late
    // must check for it.
    EXPECT_EQ(Recycler::Get<SpriteRenderer>({0, 0, 0}, nullptr, nullptr), nullptr);
}

// The children leave the level at once, so it can be refilled in the same update, but their memory
// stays until the flush. That is why `b` may still be read in between.
TEST_F(RecyclerTest, DestroyChildrenDetachesAtOnceAndFreesAfterTheUpdate) {
    SceneObject* level = scene.Create("level");
    for (const char* name : {"a", "b", "c"}) scene.Create(name, level);
    SceneObject* b = level->Child(1);
    Recycler::DestroyChildren(level);
    EXPECT_EQ(level->ChildCount(), 0);
    EXPECT_TRUE(b->IsDestroyed());
    scene.FlushDestroyed();
    EXPECT_EQ(scene.FindTop("b"), nullptr);
}

// Copies bypass the pool: they take the requested name as it is, or the template's own when none
// is given, and the name counter does not move.
TEST_F(RecyclerTest, TemplatesAreCopiedNotPooled) {
    const auto source = Template::Parse("<Template><Object name=\"saw\"><CircleCollider radius=\"6\"/></Object></Template>", "saw.xml");
    SceneObject* parent = scene.Create("parent");
    SceneObject* named = Recycler::Get({3, 4, 0}, *source, "saw7", parent);
    SceneObject* unnamed = Recycler::Get({0, 0, 0}, *source, nullptr, parent);
    EXPECT_EQ(named->name, "saw7");
    EXPECT_EQ(unnamed->name, "saw");
    EXPECT_EQ(named->Parent(), parent);
    EXPECT_EQ(named->LocalPosition(), Vec3(3, 4, 0));
    EXPECT_EQ(Recycler::NamesHandedOut(), 0);
}

}  // namespace
