#pragma once
// SwipePlate: turns the pointer's movement on the full-screen swipe plate into at most one
// swipe direction per frame. Presses reach it only through the interface, so a press on a
// button goes to the button instead. One plate per process: its state is static.

#include <functional>

#include "platform/math_types.h"
#include "world/tile_dir.h"

// What the pointer did this frame, in screen pixels measured from a corner of the view (the
// game gives the lower-left one, y up); SwipeView::screenToWorld converts them.
struct PointerFrame {
    bool hasTouch = false;     // at least one touch is down
    Vec2 touch{0, 0};          // the first touch
    bool touchBegan = false;   // the first touch began this frame
    Vec2 mouse{0, 0};
    bool mouseWentDown = false;  // the left button went down this frame
    bool mouseHeld = false;      // the left button is held
};

// How the plate sees the screen: the view's size in world units, world units per screen
// pixel, the camera's position and its conversion of a screen point to a world point.
struct SwipeView {
    float width = 0;
    float height = 0;
    float widthToScreen = 1;
    float heightToScreen = 1;
    Vec2 cameraPosition{0, 0};
    std::function<Vec2(Vec2 screen)> screenToWorld;
};

class SwipePlate {
public:
    static constexpr float SWIPE_TOLERANCE = 5;  // world units a drag must pass
    static constexpr float SWIPE_BORDER_X = 20;  // strips at the left and right edges
    static constexpr float SWIPE_BORDER_Y = 6;   // strips at the top and bottom edges

    // The plate's gesture: one plate per process, as there is one pointer.
    struct State {
        Vec2 position{0, 0};      // pointer, world units relative to the camera
        Vec2 downPosition{0, 0};  // where the current gesture is measured from
        Vec2 delta{0, 0};         // position - downPosition at the last evaluation
        bool platePressed = false;     // a press began on the plate and is still on it
        bool onPlateReleased = false;  // that press ended since the last Read
        bool pressed = false;      // held on the plate this frame
        bool onPress = false;      // the press began this frame
        TileDir swipe = TileDir::NONE;  // this frame's swipe, or NONE
        bool touchDevice = false;  // a touch has been seen: the mouse is ignored for good
    };
    static State state;
    static TileDir Swipe() { return state.swipe; }  // this frame's swipe, or NONE

    // Once per frame, before anything else reads input.
    static void Read(const PointerFrame& pointer, const SwipeView& view);
    // True when the screen point lies inside the border strips of the view.
    static bool IsInsideSwipeArea(Vec2 screen, const SwipeView& view);

    // The interface's pointer events on the plate (press on it, release after it).
    static void OnPointerDown();
    static void OnPointerUp();

    static void Reset();  // start-of-process state
};
