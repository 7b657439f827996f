/*
 * Checks the camera from measuring the screen to placing screen decorations. Init turns a screen
 * size into a view 240 units high, and the other parts work from that shared view: smoothing
 * towards a target, shakes, the limits of the level, look-ahead while following the player and
 * anchoring at corners and edges. As the view is shared, a test that needs a certain size has to
 * call Init before it measures or places anything. The expected numbers are worked out from the
 * view's half width and half height.
 */
#include "gfx/camera_control.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"

namespace {

class CameraControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        CameraControl::Reset();
    }
    void TearDown() override {
        // Log lines are collected in logLines, so the capture is dropped here, before that vector
        // is destroyed.
        LogOutput::Reset();
        CameraControl::Reset();
    }
    Camera camera;
    std::vector<std::string> logLines;
};

TEST_F(CameraControlTest, MeasuresTheViewOfAScreen) {
    // The height is always 240, so the scale is 240 / 1080 = 0.2222 and the width 1920 * 0.2222 =
    // 426.67. Divided by tiles of 16, that gives the logged 26.67 by 15.
    CameraControl::Init(1920, 1080);
    EXPECT_NEAR(CameraControl::View().width, 426.66666f, 1e-3);
    EXPECT_EQ(CameraControl::View().height, 240);
    EXPECT_NEAR(CameraControl::View().widthToScreen, 0.2222f, 1e-4);
    EXPECT_NEAR(CameraControl::View().heightToScreen, 0.2222f, 1e-4);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "set camera size: (426.67, 240.00) tiles:(26.67, 15.00)");

    struct Case { int w, h; float x; };
    // Screens of 2:1 and 16:9 count as long and get an offset of 8, while 4:3 gets none.
    for (const Case c : {Case{2160, 1080, 8}, Case{1920, 1080, 8}, Case{1024, 768, 0}}) {
        CameraControl::Init(c.w, c.h);
        EXPECT_EQ(CameraControl::OffsetForCapsuleScreen().x, c.x) << c.w << "x" << c.h;
    }
}

// The engine's screen is the view's pixel grid: a narrow window gives a narrow view, and a
// re-measure (a resized window) replaces every measure, the level's start included.
TEST_F(CameraControlTest, ANarrowViewIsMeasuredAsItIsDrawn) {
    // Measured wide first, so that a value left over from 427 would show up in the checks for 250.
    CameraControl::Init(427, 240);
    CameraControl::Init(250, 240);
    EXPECT_EQ(CameraControl::View().width, 250);
    EXPECT_EQ(CameraControl::View().halfWidth, 125);
    EXPECT_EQ(CameraControl::View().viewSize, Vec2(250, 240));
    EXPECT_EQ(CameraControl::View().widthToScreen, 1);
    EXPECT_EQ(CameraControl::View().screenWidth, 250);
    EXPECT_EQ(CameraControl::OffsetForCapsuleScreen().x, 0) << "a square view is no long screen";
    CameraControl control(&camera);
    control.SetLevel(0, 999 * 16);
    // The view's centre can go no further left than half its width, so 40 is raised to 125. A half
    // width kept from the first measure would give 213.5.
    EXPECT_EQ(control.MapConstrainX(40), 125) << "the level's first column at the view's left edge";
    EXPECT_EQ(logLines.back(), "set camera size: (250.00, 240.00) tiles:(15.62, 15.00)");
}

TEST_F(CameraControlTest, SmoothsAndLandsOnWholeUnitsRoundingHalvesToEven) {
    CameraControl control(&camera);
    control.SetLevel(0, 999 * 16);
    control.real = Vec3(300, 10, 0);
    control.setTarget(Vec3(320, 20, 0), Vec2(0.5f, 0.5f));
    // Half of the way from 300 to 320 is 310, and from 10 to 20 it is 15. The camera then stands
    // 0.05 past the whole unit.
    control.Main();
    EXPECT_FLOAT_EQ(camera.position.x, 310.05f);
    EXPECT_FLOAT_EQ(camera.position.y, 15.05f);
    // The start is set again so that the second step also begins at y 10. Half of the way to 11 is
    // 10.5, the tie that has to round to the even 10.
    control.real = Vec3(300, 10, 0);
    control.setTarget(Vec3(320, 11, 0), Vec2(0.5f, 0.5f));
    control.Main();
    EXPECT_FLOAT_EQ(camera.position.y, 10.05f) << "round(10.5) is 10";
}

TEST_F(CameraControlTest, ShakesAlternateAndDecayAndOnlyAStrongerOneReplaces) {
    struct Case { float shake; std::vector<float> offsets; };
    // The sign changes with each update and the size drops by one after each pair, down to 0. The
    // first value is there as soon as Shake returns, so it is read before Main.
    const Case cases[] = {{4, {4, -4, 3, -3, 2, -2, 1, -1, 0}}, {-4, {-4, 4, -3, 3, -2, 2, -1, 1, 0}}};
    for (const Case& c : cases) {
        CameraControl control(&camera);
        control.Shake(0, c.shake);
        std::vector<float> seen;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            seen.push_back(control.shakeOffset.y);
            control.Main();
        }
        EXPECT_EQ(seen, c.offsets) << c.shake;
    }
    CameraControl control(&camera);
    control.Shake(0, 5);
    // Weaker than the 5 that is running, so it is ignored. Strength is compared without the sign,
    // which is why -5 replaces 3 further down.
    control.Shake(0, 3);
    EXPECT_EQ(control.shakeOffset.y, 5);
    control.Shake(3, 0);
    control.Shake(-5, 0);
    EXPECT_EQ(control.shakeOffset.x, -5);
    EXPECT_EQ(control.shakeDirX, -1);
    control.ShakeDir(TileDir::UP, 9);
    EXPECT_EQ(control.shakeOffset.y, -9);
}

TEST_F(CameraControlTest, KeepsTheViewInsideTheLevel) {
    CameraControl control(&camera);
    // The level reaches from -800 to 800. The centre has to stay half a view away from both ends,
    // and 0 lies between those limits and passes unchanged.
    control.SetLevel(-800, 1600);  // 101 columns, origin shifted by -800
    const float w = CameraControl::View().width;
    EXPECT_FLOAT_EQ(control.MapConstrainX(-5000), -800 + w / 2);
    EXPECT_FLOAT_EQ(control.MapConstrainX(5000), -800 + 1600 - w / 2);
    EXPECT_FLOAT_EQ(control.MapConstrainX(0), 0);
    control.Shift(Vec3(800, 0, 0));  // the origin moves back: the level's edges with it
    EXPECT_FLOAT_EQ(control.MapConstrainX(-5000), w / 2);
    // At 160 wide no position keeps both edges out of view, so the answer is the middle, -800 + 80
    // = -720, whatever is asked for.
    control.SetLevel(-800, 160);  // narrower than the view: centred
    EXPECT_FLOAT_EQ(control.MapConstrainX(123), -800 + 80);
}

TEST_F(CameraControlTest, FollowRuleEasesTheInterpolationBackAndPicksLookAheads) {
    CameraControl control(&camera);
    control.SetLevel(0, 999 * 16);
    CameraFollowInput player;
    player.playerPosition = Vec3(2000, 0, 0);
    Vec2 look(0, 0);

    control.currentInterpolation = CameraControl::TELEPORT_INTERPOLATION;
    int updates = 0;
    // The comparison is exact, so the easing has to land on the default value and not just come
    // close to it. The limit of 100 ends the loop if it does not.
    while (control.currentInterpolation != CameraControl::DEFAULT_INTERPOLATION && updates < 100) {
        control.Follow(player, look);  // in the air
        ++updates;
    }
    EXPECT_EQ(updates, 41);

    player.onFloor = true;
    control.Follow(player, look);
    EXPECT_NEAR(control.currentInterpolation.y, 0.12f, 1e-6);
    for (int i = 0; i < 50; ++i) control.Follow(player, look);
    EXPECT_NEAR(control.currentInterpolation.y, 0.12f, 1e-6) << "both moves cancel out on the floor";

    // In the air with no vertical speed the jump factors apply, not the fall factors.
    player.onFloor = false;
    player.cameraJump = Vec2(0, 0.25f);
    player.cameraFall = Vec2(0, -0.25f);
    // Large enough for look to reach its goal in one update, even from 60 to -60, so each check
    // below sees the final value: a factor of 0.25 times the view height of 240.
    player.cameraAdjustSpeed = 1000;
    control.Follow(player, look);
    EXPECT_FLOAT_EQ(look.y, 0.25f * 240);
    player.verticalVelocity = -10;
    control.Follow(player, look);
    EXPECT_FLOAT_EQ(look.y, -0.25f * 240);
    // With the world turned over, a positive speed is a fall, and the look-ahead goes to +60, the
    // side the player is falling towards.
    player.worldScale = -1;  // world B falls upwards
    player.verticalVelocity = 10;
    control.Follow(player, look);
    EXPECT_FLOAT_EQ(look.y, 0.25f * 240);
}

}  // namespace

namespace {

TEST(CameraAnchors, CornersEdgesAndAStripAlongTheTop) {
    LogOutput::SetEchoToStderr(false);
    CameraControl::Init(1024, 768);  // 320 x 240, not a long screen
    // Half the size and the margin are taken off the corner at (160, 120): x is 160 - 10 - 5 = 145
    // and y is 120 - 5 - 5 = 110. In the next check a scale of 2 doubles the half size to 20 and
    // 10.
    EXPECT_EQ(CameraControl::TuckToCorner(Vec2(20, 10), Vec2(1, 1), 0, CameraControl::Corner::TR, 5.0f),
              Vec3(160 - 10 - 5, 120 - 5 - 5, 0));
    EXPECT_EQ(CameraControl::TuckToCorner(Vec2(20, 10), Vec2(2, 2), 0, CameraControl::Corner::BL, 5.0f),
              Vec3(20 + 5 - 160, 10 + 5 - 120, 0));
    // Along an edge only one axis is set: y is 5 + 8 - 120 = -107 and x stays centred.
    EXPECT_EQ(CameraControl::TuckToEdge(Vec2(20, 10), 0, CameraControl::Edge::B, 8.0f), Vec3(0, 5 + 8 - 120, 0));
    CameraControl::Init(1920, 1080);  // long: right corners move 8 further in
    EXPECT_FLOAT_EQ(CameraControl::TuckToCorner(Vec2(20, 10), Vec2(1, 1), 0, CameraControl::Corner::TR, 5.0f).x,
                    CameraControl::View().halfWidth - 10 - 5 - 8);

    // Back to the view 320 wide, as the number of copies below depends on the width.
    CameraControl::Init(1024, 768);
    Scene scene;
    SceneObject* border = scene.Create("cloudBorder");
    auto* image = border->Add<UiImage>();
    image->size = Vec2(64, 16);
    SceneObject* anchor = CameraControl::TileImageAlongEdge(*image, CameraControl::Edge::T);
    EXPECT_EQ(anchor->name, "cloudBorderAnchor");
    // The image itself moves under the new anchor as its first child, followed by the five copies.
    ASSERT_EQ(anchor->ChildCount(), 1 + 5) << "ceil(320 / 64) copies beside the image";
    EXPECT_EQ(border->LocalPosition(), Vec3(32 - 160, 120 - 8, 0));
    // The last copy is centred at 192, so its left edge is at 160, exactly the right edge of the
    // view, and the strip leaves no gap.
    EXPECT_EQ(anchor->Child(5)->LocalPosition(), Vec3(32 - 160 + 5 * 64, 120 - 8, 0));
    EXPECT_EQ(anchor->Child(5)->name, "cloudBorder5");
    // This test has no fixture to clean up after it, so it resets the shared view itself.
    CameraControl::Reset();
}

}  // namespace
