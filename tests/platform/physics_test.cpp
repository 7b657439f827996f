/*
 * Drops boxes on floors and ledges and sends queries into small scenes, then compares resting
 * heights and hits with values worked out from the sizes. A box rests at the surface plus half its
 * height, so one number tells whether it was held or fell through. Tests that loop over cases
 * build a fresh scene for each, and those using the fixture's helpers also move target there and
 * back. Queries are expected to see the scene as it is now, without a step in between.
 */
#include <glm/gtc/constants.hpp>

#include "physics_fixture.h"

namespace {

TEST_F(PhysicsTest, TheLayerMatrixKeepsTheTwoWorldsApart) {
    struct Case {
        const char* mover;
        const char* floor;
        bool stops;
    };
    const Case cases[] = {
        {"playerA", "floorA", true},   {"playerA", "floorB", false}, {"playerB", "floorB", true},
        {"playerB", "floorA", false},  {"playerA", "tileC", true},   {"playerB", "tileC", true},
        {"playerA", "tileB", false},   {"playerB", "tileA", false},  {"playerA", "ledgeB", false},
        {"playerB", "flapUpA", false}, {"playerA", "flapDownA", true}, {"playerSwap", "floorA", false},
        {"playerSwap", "tileC", false}, {"Default", "Default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mover) + " on " + c.floor);
        // The matrix is asked first and then the simulation, so a failure shows whether the table
        // or its use in contacts is wrong.
        EXPECT_EQ(CollisionLayers::Collides(Layer(c.mover), Layer(c.floor)), c.stops);
        Scene fresh;
        SceneObject* floor = fresh.Create("floor");
        floor->SetLayer(Layer(c.floor));
        floor->Add<BoxCollider>()->SetSize({64, 16});
        SceneObject* box = fresh.Create("box");
        box->SetLayer(Layer(c.mover));
        box->SetLocalPosition({0, 20, 0});
        box->Add<BoxCollider>()->SetSize({8, 8});
        box->Add<RigidBody>();
        // One second is long enough to fall from y 20 and settle, or to drop well below the floor.
        for (int i = 0; i < 60; ++i) fresh.Physics().Step(1.0f / 60);
        // Resting on the floor's top (y 8) puts the box's centre at 12.
        if (c.stops) EXPECT_NEAR(box->Position().y, 12, 0.5f);
        else EXPECT_LT(box->Position().y, -20);
    }
}

TEST_F(PhysicsTest, DetectorTriggersSeeThePlayersOfBothWorldsOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"playerA", true}, {"playerB", true}, {"playerSwap", true}, {"floorA", false}, {"tileC", false}};
    for (const auto& [layer, seen] : cases) {
        SCOPED_TRACE(layer);
        // This asks the matrix alone; nothing is simulated.
        EXPECT_EQ(CollisionLayers::Collides(Layer("detector"), Layer(layer)), seen);
    }
}

TEST_F(PhysicsTest, AOneWayLedgeHoldsFromAboveAndLetsThroughFromBelow) {
    struct Case {
        const char* what;
        bool faceDown;      // a world-B ledge, turned half round
        float gravity;      // gravity scale of the box
        Vec2 start;
        Vec2 velocity;
        float endAbove;     // the box ends on this side of the ledge (+1 above, -1 below)
    };
    // A gravity scale of -1 makes the turned cases fall upwards. The box from y -30 rises to the
    // ledge and is stopped under it. The one from y 20 is thrown down through it, then comes back
    // up and is held there too. The box at x 60 passes beside because the ledge ends at x 24.
    const Case cases[] = {
        {"falls onto it from above", false, 1, {0, 30}, {0, 0}, +1},
        {"jumps up through it from below", false, 1, {0, -20}, {0, 160}, +1},
        {"falls past it beside", false, 1, {60, 30}, {0, 0}, -1},
        {"turned ledge holds from below on screen", true, -1, {0, -30}, {0, 0}, -1},
        {"turned ledge lets through from above", true, -1, {0, 20}, {0, -160}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene fresh;
        target = &fresh;
        Ledge("ledgeA", {0, 0}, "playerA", c.faceDown);
        SceneObject* box = Body("box", "playerA", c.start, {8, 8}, c.velocity);
        box->Get<RigidBody>()->SetGravityScale(c.gravity);
        // Three seconds leave time to cross the ledge, turn round and come to rest.
        Steps(180);
        const float y = box->Position().y;
        // The ledge spans y -1 to 1 and half the box is 4, so it rests at 1 + 4 = 5, or at -1 - 4
        // = -5 under a turned ledge.
        if (c.endAbove > 0) {
            EXPECT_NEAR(y, 5, 0.5f);  // resting on the ledge's top at y 1
        } else if (c.faceDown) {
            EXPECT_NEAR(y, -5, 0.5f);  // hanging under the turned ledge
        } else {
            EXPECT_LT(y, -20);
        }
        target = &scene;
    }
}

TEST_F(PhysicsTest, AContactBegunFromTheWrongSideStaysOffWhileItLasts) {
    // A slow box rising into a ledge: it is still inside when its upward speed is gone,
    // and must fall back through rather than be pushed up on top.
    Ledge("ledgeA", {0, 0}, "playerA");
    // Its top starts at y -4, 3 below the ledge's underside, so it enters from the side that lets
    // through. That decision has to hold when the box starts to fall again.
    SceneObject* box = Body("box", "playerA", {0, -8}, {8, 8}, {0, 60});
    Steps(120);
    EXPECT_LT(box->Position().y, -20);
}

TEST_F(PhysicsTest, RayCastsAndOverlapsFilterByMaskAndTriggers) {
    // Along the x axis the gem covers 16 to 24, wallA 32 to 48 and wallB 52 to 68. The ray from
    // the origin therefore meets them in that order.
    StaticBox("wallA", "tileA", {40, 0}, {16, 16});
    StaticBox("gem", "detector", {20, 0}, {8, 8}, true);
    StaticBox("wallB", "tileB", {60, 0}, {16, 16});
    struct Case {
        const char* mask;
        bool triggers;
        const char* closest;  // "" for none
        int all;
    };
    const Case cases[] = {
        {"tileA", true, "wallA", 1},
        {"tileA detector", true, "gem", 2},
        {"tileA detector", false, "wallA", 1},
        {"tileA tileB detector", true, "gem", 3},
        {"tileB", true, "wallB", 1},
        {"floorA", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + (c.triggers ? " with triggers" : " without"));
        const uint32_t mask = Mask(c.mask);
        // The direction is 2 long here, so a caller need not pass a unit vector.
        const auto hit = scene.Physics().RayCast({0, 0}, {2, 0}, 100, mask, c.triggers);
        // A miss becomes the empty string, which is how the table writes "none".
        EXPECT_EQ(hit ? hit->collider->Object().name : std::string(), c.closest);
        std::vector<RaycastHit> hits;
        EXPECT_EQ(scene.Physics().RayCastAll({0, 0}, {1, 0}, 100, mask, hits, c.triggers), c.all);
        // The hits come back sorted from near to far.
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
        std::vector<Collider*> found;
        // The area from x 10 to 70 takes in all three objects, so it must count the same as the
        // ray.
        EXPECT_EQ(scene.Physics().OverlapAreaAll({10, -2}, {70, 2}, mask, found, c.triggers), c.all);
    }
    const auto hit = scene.Physics().RayCast({0, 0}, {1, 0}, 100, Mask("tileA"));
    ASSERT_TRUE(hit);
    // The near face of wallA is at 40 - 8 = 32, and its normal points back at the ray.
    EXPECT_NEAR(hit->distance, 32, 0.05f);
    EXPECT_NEAR(hit->point.x, 32, 0.05f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {1, 0}, 30, Mask("tileA")));  // too short
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {0, 0}, 30, Mask("tileA")));  // no direction

    // The gem's top is at y 4, so the circle's centre is 2 away from it: a radius of 3 reaches it
    // and 1.5 does not.
    EXPECT_NE(scene.Physics().OverlapCircle({20, 6}, 3, Mask("detector")), nullptr);
    EXPECT_EQ(scene.Physics().OverlapCircle({20, 6}, 1.5f, Mask("detector")), nullptr);
    // The centre lies inside the gem, so only the trigger filter can make this a miss.
    EXPECT_EQ(scene.Physics().OverlapCircle({20, 0}, 1, Mask("detector"), false), nullptr);
    // Turned 45 degrees its lowest corner lies 5.66 below its centre; the wall's top is at 8.
    EXPECT_EQ(scene.Physics().OverlapBox({40, 14}, {8, 8}, 45, Mask("tileA")), nullptr);
    // One unit lower the turned corner is at 13 - 5.66 = 7.34, inside the wall. Unturned, the box
    // ends at 13 - 4 = 9 and misses.
    EXPECT_NE(scene.Physics().OverlapBox({40, 13}, {8, 8}, 45, Mask("tileA")), nullptr);
    EXPECT_EQ(scene.Physics().OverlapBox({40, 13}, {8, 8}, 0, Mask("tileA")), nullptr);
}

TEST_F(PhysicsTest, QueriesSeeChangesMadeSinceTheLastStep) {
    SceneObject* wall = StaticBox("wall", "tileA", {40, 0}, {16, 16});
    const uint32_t mask = Mask("tileA");
    EXPECT_TRUE(scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask));
    // No Step is called in this test, so each query has to pick up the change before it. Each
    // change is undone before the next, so that a miss has a single cause.
    wall->SetLocalPosition({40, 100, 0});
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask));
    wall->SetLocalPosition({40, 0, 0});
    wall->SetLayer(Layer("tileB"));
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask));
    wall->SetLayer(Layer("tileA"));
    wall->Get<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask));
    wall->Get<BoxCollider>()->SetEnabled(true);
    wall->SetActive(false);
    EXPECT_FALSE(scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask));
    wall->SetActive(true);
    wall->Get<BoxCollider>()->SetSize({60, 16});
    const auto hit = scene.Physics().RayCast({0, 0}, {1, 0}, 100, mask);
    ASSERT_TRUE(hit);
    // A width of 60 around x 40 reaches from 10 to 70, so the near face is now 10 away.
    EXPECT_NEAR(hit->distance, 10, 0.05f);
    Vec2 min, max;
    wall->Get<BoxCollider>()->Bounds(min, max);
    EXPECT_NEAR(min.x, 10, 0.05f);
    EXPECT_NEAR(min.y, -8, 0.05f);
    EXPECT_NEAR(max.x, 70, 0.05f);
    EXPECT_NEAR(max.y, 8, 0.05f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, GroupedLedgesLetABodyCrossingFromBelowPassTheNextOneItMeets) {
    for (const bool grouped : {true, false}) {
        SCOPED_TRACE(grouped ? "grouped" : "not grouped");
        Scene fresh;
        target = &fresh;
        SceneObject* first = Ledge("ledgeA", {0, 0}, "playerA");
        SceneObject* second = Ledge("ledgeA", {48, 0}, "playerA");  // meets the first at x 24
        first->Get<PlatformEffector>()->useOneWayGrouping = grouped;
        second->Get<PlatformEffector>()->useOneWayGrouping = grouped;
        // While this collider is off, the box can begin a contact with the first ledge alone.
        second->Get<BoxCollider>()->SetEnabled(false);  // streamed in later
        // Rising from below over the seam: inside the first ledge, rejected.
        SceneObject* box = Body("box", "playerA", {24, -4}, {4, 4}, {0, 30});
        auto* body = box->Get<RigidBody>();
        body->SetGravityScale(0);
        // Eleven steps of 0.5 raise the box from y -4 to 1.5, where it spans -0.5 to 3.5 across
        // the ledge's top at 1.
        Steps(11);
        // With no speed and no gravity left, only a push from a ledge can move the box now.
        body->SetVelocity({0, 0});
        // The second ledge appears while the box sits mostly above its top.
        second->Get<BoxCollider>()->SetEnabled(true);
        Steps(30);
        // Grouping extends the first ledge's rejection to the second, so the box stays near 1.5.
        // Ungrouped, the second judges the box afresh and lifts it to 1 + 2 = 3.
        if (grouped) {
            EXPECT_LT(box->Position().y, 2);  // still inside: nothing pushed it up
        } else {
            EXPECT_GT(box->Position().y, 2.8f);  // the second ledge lifted it on top
        }
        target = &scene;
    }
}

}  // namespace
