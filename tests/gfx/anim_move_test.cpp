/*
 * Checks an animation that moves its renderer by a fixed step per update and pauses while it is a
 * full view's width ahead of a leader. The renderer comes from the pool, which the fixture resets
 * before and after each test.
 */
#include "gfx/anim_move.h"

#include <gtest/gtest.h>

#include "gfx/camera_control.h"
#include "gfx/recycler.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace {

class AnimMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recycler::Reset();
        Recycler::Create(scene, "level");
        renderer = Recycler::GetSpriteRenderer(Vec3(100, 50, 0), nullptr, "tile", "bird", nullptr);
    }
    void TearDown() override { Recycler::Reset(); }
    Vec3 At() const { return renderer->Object().LocalPosition(); }

    Scene scene;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimMoveTest, DriftsBySpeedAndWaitsAViewWidthAheadOfItsLeader) {
    const float width = CameraControl::View().width;
    struct Case {
        const char* name;
        bool hasLeader;
        float leaderX;
        bool moves;
    };
    // The renderer starts at x 100. A leader at 100 - width is exactly one width behind and stops
    // it, while one unit closer still lets it move.
    const Case cases[] = {
        {"no leader", false, 0, true},
        {"the leader near", true, 100 - width + 1, true},
        {"a view's width ahead of the leader", true, 100 - width, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows share one renderer, so the start position is put back each time.
        renderer->Object().SetLocalPosition(Vec3(100, 50, 0));
        AnimMove::Leader leader;
        if (k.hasLeader) {
            leader = [&k](Vec3& v) {
                v = Vec3(k.leaderX, 0, 0);
                return true;
            };
        }
        AnimMove move(renderer, Vec3(-3, 2, 0), leader);
        move.Main();
        move.Main();
        // Two updates of (-3, 2) lead from (100, 50) to (94, 54).
        EXPECT_EQ(At(), k.moves ? Vec3(94, 54, 0) : Vec3(100, 50, 0));
        EXPECT_TRUE(move.active) << "it never finishes by itself";
    }
}

}  // namespace
