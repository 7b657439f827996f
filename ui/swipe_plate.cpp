#include "ui/swipe_plate.h"

#include <cmath>

Vec2 SwipePlate::position{0, 0};
Vec2 SwipePlate::downPosition{0, 0};
Vec2 SwipePlate::delta{0, 0};
bool SwipePlate::platePressed = false;
bool SwipePlate::onPlateReleased = false;
bool SwipePlate::pressed = false;
bool SwipePlate::onPress = false;
TileDir SwipePlate::swipe = TileDir::NONE;
bool SwipePlate::touchDevice = false;

bool SwipePlate::IsInsideSwipeArea(Vec2 screen, const SwipeView& view) {
    const float x = screen.x * view.widthToScreen;
    const float y = screen.y * view.heightToScreen;
    return x >= SWIPE_BORDER_X && x < view.width - SWIPE_BORDER_X && y >= SWIPE_BORDER_Y &&
           y < view.height - SWIPE_BORDER_Y;
}

void SwipePlate::OnPointerDown() {
    platePressed = true;
    onPlateReleased = false;
}

void SwipePlate::OnPointerUp() {
    if (platePressed) {
        platePressed = false;
        onPlateReleased = true;
    }
}

void SwipePlate::Read(const PointerFrame& pointer, const SwipeView& view) {
    if (pointer.hasTouch) {
        touchDevice = true;
    }
    pressed = false;
    onPress = false;
    // Relative to the camera, so a camera moving under a still pointer is no drag.
    const auto toCameraRelative = [&](Vec2 screen) {
        const Vec2 world = view.screenToWorld ? view.screenToWorld(screen) : screen;
        return world - view.cameraPosition;
    };

    if (touchDevice) {
        if (platePressed && pointer.hasTouch && !IsInsideSwipeArea(pointer.touch, view)) {
            platePressed = false;
        }
        if (pointer.hasTouch && platePressed) {
            position = toCameraRelative(pointer.touch);
            pressed = true;
            if (pointer.touchBegan) {
                downPosition = position;
                onPress = true;
            }
        }
    } else {
        if (platePressed && !IsInsideSwipeArea(pointer.mouse, view)) {
            platePressed = false;
        }
        position = toCameraRelative(pointer.mouse);
        if (platePressed) {
            if (pointer.mouseWentDown) {
                onPress = true;
                downPosition = position;
            }
            if (pointer.mouseHeld) {
                pressed = true;
            }
        }
    }

    swipe = TileDir::NONE;
    if (pressed || onPlateReleased) {
        delta = position - downPosition;
        if (std::sqrt(delta.x * delta.x + delta.y * delta.y) > SWIPE_TOLERANCE) {
            if (std::fabs(delta.x) > std::fabs(delta.y)) {
                swipe = delta.x < 0 ? TileDir::LEFT : TileDir::RIGHT;
            } else {
                swipe = delta.y < 0 ? TileDir::DOWN : TileDir::UP;
            }
            downPosition = position;
        }
    }
    onPlateReleased = false;
}

void SwipePlate::Reset() {
    position = downPosition = delta = Vec2(0, 0);
    platePressed = onPlateReleased = pressed = onPress = touchDevice = false;
    swipe = TileDir::NONE;
}
