/*
 * Combines the interface's press and release events with per-frame pointer data to find swipes.
 * OnPointerDown and OnPointerUp set flags in the static state, and Read uses them to decide
 * whether movement counts, then measures the drag from downPosition. A release stays flagged until
 * the next Read, so the last stretch of a drag is still judged.
 */
#include "ui/swipe_plate.h"

#include <cmath>

SwipePlate::State SwipePlate::state;

bool SwipePlate::IsInsideSwipeArea(Vec2 screen, const SwipeView& view) {
    const float x = screen.x * view.widthToScreen;
    const float y = screen.y * view.heightToScreen;
    // In a view 320 wide, x counts from 20 up to but not including 300.
    return x >= SWIPE_BORDER_X && x < view.width - SWIPE_BORDER_X && y >= SWIPE_BORDER_Y &&
           y < view.height - SWIPE_BORDER_Y;
}

void SwipePlate::OnPointerDown() {
    state.platePressed = true;
    state.onPlateReleased = false;
}

void SwipePlate::OnPointerUp() {
    if (state.platePressed) {
        state.platePressed = false;
        state.onPlateReleased = true;
    }
}

void SwipePlate::Read(const PointerFrame& pointer, const SwipeView& view) {
    if (pointer.hasTouch) {
        state.touchDevice = true;
    }
    state.pressed = false;
    state.onPress = false;
    // Relative to the camera, so a camera moving under a still pointer is no drag.
    const auto toCameraRelative = [&](Vec2 screen) {
        const Vec2 world = view.screenToWorld ? view.screenToWorld(screen) : screen;
        return world - view.cameraPosition;
    };

    if (state.touchDevice) {
        if (state.platePressed && pointer.hasTouch && !IsInsideSwipeArea(pointer.touch, view)) {
            // Entering a border strip drops the press without flagging a release, so a later
            // OnPointerUp is ignored and a new press must begin the next gesture.
            state.platePressed = false;
        }
        if (pointer.hasTouch && state.platePressed) {
            state.position = toCameraRelative(pointer.touch);
            state.pressed = true;
            if (pointer.touchBegan) {
                state.downPosition = state.position;
                state.onPress = true;
            }
        }
    } else {
        if (state.platePressed && !IsInsideSwipeArea(pointer.mouse, view)) {
            state.platePressed = false;
        }
        state.position = toCameraRelative(pointer.mouse);
        if (state.platePressed) {
            if (pointer.mouseWentDown) {
                state.onPress = true;
                state.downPosition = state.position;
            }
            if (pointer.mouseHeld) {
                state.pressed = true;
            }
        }
    }

    state.swipe = TileDir::NONE;
    if (state.pressed || state.onPlateReleased) {
        state.delta = state.position - state.downPosition;
        if (std::sqrt(state.delta.x * state.delta.x + state.delta.y * state.delta.y) > SWIPE_TOLERANCE) {
            // The longer axis decides and a tie goes to the vertical: (-6, 4) is about 7.2 long,
            // past the tolerance of 5, and gives LEFT.
            if (std::fabs(state.delta.x) > std::fabs(state.delta.y)) {
                state.swipe = state.delta.x < 0 ? TileDir::LEFT : TileDir::RIGHT;
            } else {
                state.swipe = state.delta.y < 0 ? TileDir::DOWN : TileDir::UP;
            }
            // Measuring restarts here, so one long drag can give further swipes in later frames,
            // each needing its own distance.
            state.downPosition = state.position;
        }
    }
    state.onPlateReleased = false;
}

void SwipePlate::Reset() { state = State{}; }
