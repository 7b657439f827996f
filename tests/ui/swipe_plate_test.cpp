/*
 * Feeds the swipe reader made-up pointer frames and checks the direction it reports after each
 * one. A press or release is announced through OnPointerDown or OnPointerUp, then Read takes the
 * frame and Swipe gives the result for that frame alone. The reader's state is static and shared
 * by the tests, so it is reset before each test and between independent cases.
 */
#include "ui/swipe_plate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Dir = TileDir;

// A 400 x 240 view at one pixel per unit; screen y grows downwards, world y upwards.
class SwipePlateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SwipePlate::Reset();
        view.width = 400;
        view.height = 240;
        // Flips y, so screen y 114 becomes world y 126, and adds the camera position. Capturing
        // this makes the function follow later changes to view, which the camera test needs.
        view.screenToWorld = [this](Vec2 screen) {
            return Vec2(screen.x, view.height - screen.y) + view.cameraPosition;
        };
    }

    // One frame of the mouse at (x, y) with the button held; the press starts on the first.
    Dir MouseFrame(float x, float y, bool wentDown = false, bool held = true) {
        PointerFrame frame;
        frame.mouse = {x, y};
        frame.mouseWentDown = wentDown;
        frame.mouseHeld = held;
        // The press is announced before Read, so that the same frame already counts as the start
        // of the drag.
        if (wentDown) SwipePlate::OnPointerDown();
        SwipePlate::Read(frame, view);
        return SwipePlate::Swipe();
    }
    Dir TouchFrame(float x, float y, bool began = false) {
        PointerFrame frame;
        frame.hasTouch = true;
        frame.touch = {x, y};
        frame.touchBegan = began;
        if (began) SwipePlate::OnPointerDown();
        SwipePlate::Read(frame, view);
        return SwipePlate::Swipe();
    }
    // The frame has neither a held button nor a touch, only a mouse position, so Read has to
    // finish the drag from what OnPointerUp left pending.
    Dir Release(float x, float y) {
        SwipePlate::OnPointerUp();
        PointerFrame frame;
        frame.mouse = {x, y};
        SwipePlate::Read(frame, view);
        return SwipePlate::Swipe();
    }

    SwipeView view;
};

TEST_F(SwipePlateTest, SingleDragsGiveTheirDirection) {
    struct Case {
        float dx, dy;  // screen pixels
        Dir expected;
    };
    // The length of the whole drag is held against the tolerance of 5, not each axis alone: (4,
    // -4) is about 5.66 long and swipes, while (3, 3) is about 4.24 and does not. The longer axis
    // then picks the direction.
    const Case cases[] = {
        {5, 0, Dir::NONE},       // exactly the tolerance is not enough
        {5.01f, 0, Dir::RIGHT},
        {-6, 0, Dir::LEFT},
        {0, -6, Dir::UP},        // up the screen is up in the world
        {0, 6, Dir::DOWN},
        {4, -4, Dir::UP},        // equal distances count as vertical
        {-4, 4, Dir::DOWN},
        {6, -5.9f, Dir::RIGHT},
        {3, 3, Dir::NONE},
    };
    for (const Case& c : cases) {
        SwipePlate::Reset();
        EXPECT_EQ(MouseFrame(200, 120, true), Dir::NONE);
        EXPECT_EQ(MouseFrame(200 + c.dx, 120 + c.dy), c.expected) << c.dx << "," << c.dy;
        EXPECT_EQ(MouseFrame(200 + c.dx, 120 + c.dy), Dir::NONE) << "a swipe lasts one frame";
    }
}

TEST_F(SwipePlateTest, LongDragSwipesAgainFromWhereTheLastSwipeWasSeen) {
    MouseFrame(100, 120, true);
    std::vector<Dir> seen;
    for (float x = 102; x <= 112; x += 2) seen.push_back(MouseFrame(x, 120));
    // From 100 the swipe comes at 106, the first point more than 5 away. Measuring restarts there,
    // so 108 and 110 are too near and 112 swipes again.
    const std::vector<Dir> expected{Dir::NONE, Dir::NONE, Dir::RIGHT,
                                    Dir::NONE, Dir::NONE, Dir::RIGHT};
    EXPECT_EQ(seen, expected);
}

TEST_F(SwipePlateTest, PressesInOrIntoTheBorderStripsAreDropped) {
    struct Case {
        const char* what;
        Vec2 press;
        Vec2 drag;
    };
    const Case cases[] = {
        {"press in the left strip", {10, 120}, {40, 120}},
        {"press in the top strip", {200, 3}, {200, 40}},
        {"drag into the right strip", {370, 120}, {385, 120}},
        {"drag into the bottom strip", {200, 220}, {200, 236}},
    };
    // In this view the strips are 20 wide at the sides and 6 high at top and bottom. The inner
    // edge at 20 and 6 counts as inside, the far one at 380 and 234 as outside.
    for (const Case& c : cases) {
        SwipePlate::Reset();
        EXPECT_EQ(MouseFrame(c.press.x, c.press.y, true), Dir::NONE) << c.what;
        EXPECT_EQ(MouseFrame(c.drag.x, c.drag.y), Dir::NONE) << c.what;
        EXPECT_EQ(Release(c.drag.x, c.drag.y), Dir::NONE) << c.what << ", even when released";
    }
    EXPECT_TRUE(SwipePlate::IsInsideSwipeArea({20, 6}, view));
    EXPECT_FALSE(SwipePlate::IsInsideSwipeArea({380, 120}, view));
    EXPECT_FALSE(SwipePlate::IsInsideSwipeArea({200, 234}, view));
}

TEST_F(SwipePlateTest, ReleaseIsEvaluatedOnceMore) {
    MouseFrame(200, 120, true);
    EXPECT_EQ(MouseFrame(203, 120), Dir::NONE);
    EXPECT_EQ(Release(208, 120), Dir::RIGHT) << "the mouse is read where it is now";
    EXPECT_EQ(Release(230, 120), Dir::NONE) << "only once";

    SwipePlate::Reset();
    TouchFrame(200, 120, true);
    EXPECT_EQ(TouchFrame(203, 120), Dir::NONE);
    // The release frame carries no touch, so the mouse position 260 is not used. The last touch at
    // 203 is only 3 from the press, too short for a swipe.
    EXPECT_EQ(Release(260, 120), Dir::NONE) << "a touch keeps its last held position";
}

TEST_F(SwipePlateTest, CameraMovementAloneMakesNoSwipe) {
    MouseFrame(200, 120, true);
    for (int frame = 0; frame < 10; ++frame) {
        // After two frames the camera has moved 6, more than the tolerance, so a press point kept
        // in world units would already give a false swipe.
        view.cameraPosition.x += 3;
        EXPECT_EQ(MouseFrame(200, 120), Dir::NONE) << frame;
    }
}

TEST_F(SwipePlateTest, PressNotDeliveredToThePlateMakesNoSwipe) {
    PointerFrame frame;  // a press on a button: the plate never hears of it
    frame.mouse = {200, 120};
    frame.mouseWentDown = frame.mouseHeld = true;
    SwipePlate::Read(frame, view);
    frame.mouseWentDown = false;
    // The button stays held and the mouse moves 40 to the right, far enough for a swipe had
    // OnPointerDown been called.
    frame.mouse = {240, 120};
    SwipePlate::Read(frame, view);
    EXPECT_EQ(SwipePlate::Swipe(), Dir::NONE);
}

TEST_F(SwipePlateTest, AfterTheFirstTouchTheMouseIsIgnored) {
    TouchFrame(200, 120, true);
    Release(200, 120);
    // The flag outlasts the release, so the mouse drag of 40 below gives nothing while a new touch
    // still swipes.
    EXPECT_TRUE(SwipePlate::state.touchDevice);
    MouseFrame(200, 120, true);
    EXPECT_EQ(MouseFrame(240, 120), Dir::NONE);
    EXPECT_EQ(TouchFrame(200, 120, true), Dir::NONE);
    EXPECT_EQ(TouchFrame(200, 100), Dir::UP);
}

}  // namespace
